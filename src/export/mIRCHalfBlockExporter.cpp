// mIRC text in half blocks. Line k holds rows 2k (upper) and 2k + 1 (lower); each cell pair
// becomes the character whose colour code and UTF-8 bytes together are the shortest.
#include <string_view>

#include "TextWriter.h"
#include "Unit3.h"

namespace {

constexpr int Unset = -1;  // no colour set yet on this line, or (as a need) any colour will do

// The colours set at the current place of a line.
struct Pen {
    int foreground = Unset;
    int background = Unset;
};

// The characters a cell pair can take, in the order that wins a tie.
enum Glyph { Space, Full, Upper, Lower };
constexpr std::string_view GlyphBytes[] = {" ", "\u2588", "\u2580", "\u2584"};

constexpr std::size_t Digits(int n) { return n < 10 ? 1 : 2; }

// What a character needs: its foreground and background, either of them Unset when it shows not.
struct Need {
    int foreground;
    int background;
};

// The code that takes pen to what need asks for: "", "\x03F" or "\x03F,B".
struct Code {
    int foreground = Unset;  // Unset: no code
    int background = Unset;  // Unset: foreground only

    std::size_t Size() const
    {
        if (foreground == Unset) return 0;
        return 1 + Digits(foreground) + (background == Unset ? 0 : 1 + Digits(background));
    }
};

Code CodeFor(const Pen& pen, const Need& need)
{
    if (need.background != Unset && pen.background != need.background) {
        // A background code names a foreground too: the needed one, else the current one,
        // else the background itself.
        const int foreground = need.foreground != Unset ? need.foreground
                               : pen.foreground != Unset ? pen.foreground
                                                         : need.background;
        return {foreground, need.background};
    }
    if (need.foreground != Unset && pen.foreground != need.foreground) return {need.foreground, Unset};
    return {};
}

void Apply(Pen& pen, const Code& code)
{
    if (code.foreground == Unset) return;
    pen.foreground = code.foreground;
    if (code.background != Unset) pen.background = code.background;
}

void Put(TextWriter& text, const Code& code)
{
    if (code.foreground == Unset) return;
    char* out = text.Room(8);
    char* p = out;
    const auto number = [&p](int n) {
        if (n >= 10) *p++ = static_cast<char>('0' + n / 10);
        *p++ = static_cast<char>('0' + n % 10);
    };
    *p++ = '\x03';
    number(code.foreground);
    if (code.background != Unset) {
        *p++ = ',';
        number(code.background);
    }
    text.Advance(static_cast<std::size_t>(p - out));
}

// The palette number of a cell; a colour outside the palette is written as White.
int Number(TColor c)
{
    const int n = Palette::ColorToIndex(c);
    return n < 0 ? 0 : n;
}

}  // namespace

std::string mIRCHalfBlockExporter::Generate(std::string) const
{
    const int columns = Columns();
    const int rows = Rows();
    const int lines = (rows + 1) / 2;
    // At most "\x03NN,NN" and three bytes a cell: no reallocation.
    TextWriter text(static_cast<std::size_t>(lines) * (static_cast<std::size_t>(columns) * 9 + 1));
    for (int line = 0; line < lines; ++line) {
        const int top = 2 * line;
        const bool upperOnly = top + 1 == rows;
        Pen pen;
        for (int x = 0; x < columns; ++x) {
            const int upper = Number(m_cells[x][top]);
            if (upperOnly) {
                // The lower half keeps the client's own background.
                const Code code = CodeFor(pen, {upper, Unset});
                Put(text, code);
                Apply(pen, code);
                text.Put(GlyphBytes[Upper]);
                continue;
            }
            const int lower = Number(m_cells[x][top + 1]);
            const Need needs[] = {{Unset, upper}, {upper, Unset}, {upper, lower}, {lower, upper}};
            // The very first character tells a reader the kind of text: always a half block.
            const bool firstOfText = line == 0 && x == 0;
            const int first = firstOfText || upper != lower ? Upper : Space;
            int best = Unset;
            Code bestCode;
            std::size_t bestSize = 0;
            for (int glyph = first; glyph <= Lower; ++glyph) {
                const Code code = CodeFor(pen, needs[glyph]);
                const std::size_t size = code.Size() + GlyphBytes[glyph].size();
                if (best == Unset || size < bestSize) {
                    best = glyph;
                    bestCode = code;
                    bestSize = size;
                }
            }
            Put(text, bestCode);
            Apply(pen, bestCode);
            text.Put(GlyphBytes[best]);
        }
        text.Put('\n');
    }
    return text.Finish();
}

std::string mIRCHalfBlockExporter::FileContent() const { return Generate({}); }
