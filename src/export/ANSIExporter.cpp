// The picture for a terminal: upper half blocks in 24-bit SGR colours, two rows a line.
#include <charconv>
#include <optional>

#include "TextWriter.h"
#include "Unit3.h"

namespace {

// "38;2;R;G;B" (foreground) or "48;2;R;G;B" (background).
void PutColour(TextWriter& text, char layer, TColor c)
{
    // The longest colour written, 48;2;255;255;255, is 16 characters.
    char buffer[20];
    char* p = buffer;
    *p++ = layer;
    *p++ = '8';
    *p++ = ';';
    *p++ = '2';
    // The channels are widened to int, so to_chars writes decimal digits, not a character.
    for (const int channel : {RedOf(c), GreenOf(c), BlueOf(c)}) {
        *p++ = ';';
        p = std::to_chars(p, buffer + sizeof buffer, channel).ptr;
    }
    text.Put(std::string_view(buffer, static_cast<std::size_t>(p - buffer)));
}

}  // namespace

// The fill is not used.
std::string ANSIExporter::Generate(std::string) const
{
    const int columns = Columns();
    const int rows = Rows();
    // Two picture rows make a line, rounded up: 5 rows give 3 lines, the last with only an upper
    // row.
    const int lines = (rows + 1) / 2;
    constexpr std::string_view Upper = "\u2580", Reset = "\x1b[0m\n";
    // Reserves room per column for one escape setting both colours, plus the three UTF-8 bytes of
    // the half block.
    TextWriter text(static_cast<std::size_t>(lines) * (static_cast<std::size_t>(columns) * 44 + Reset.size()));
    for (int line = 0; line < lines; ++line) {
        const int top = 2 * line;
        const bool upperOnly = top + 1 == rows;  // the lower half keeps the terminal's background
        // Both start empty on each line, as the reset ends the previous line's colours, so the
        // first cell always sets them.
        std::optional<TColor> foreground, background;
        for (int x = 0; x < columns; ++x) {
            const TColor upper = Shown(m_cells[x][top]);
            // Escapes are written only when a colour changes, so a run of equal cells costs one
            // escape.
            const bool newForeground = foreground != upper;
            const bool newBackground = !upperOnly && background != Shown(m_cells[x][top + 1]);
            if (newForeground || newBackground) {
                text.Put("\x1b[");
                if (newForeground) {
                    PutColour(text, '3', upper);
                    foreground = upper;
                }
                if (newBackground) {
                    if (newForeground) text.Put(';');
                    background = Shown(m_cells[x][top + 1]);
                    PutColour(text, '4', *background);
                }
                text.Put('m');
            }
            text.Put(Upper);
        }
        text.Put(Reset);
    }
    return text.Finish();
}

std::string ANSIExporter::FileContent() const { return Generate({}); }
