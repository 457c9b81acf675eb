// BBCode: the fill once per cell, a colour tag per run; runs go on across line ends.
#include <optional>

#include "HexColour.h"
#include "TextWriter.h"
#include "Unit3.h"

namespace {

// Closes the tag before and opens the next; the six zeros become its colour.
constexpr char Tag[] = "[/color][color=#000000]";
constexpr std::size_t TagSize = sizeof Tag - 1;
constexpr std::size_t CloseSize = std::string_view(Tag).find("[color");
constexpr std::size_t ColourAt = std::string_view(Tag).find("000000");

}  // namespace

std::string phpBBExporter::Generate(std::string fill) const
{
    const int columns = Columns();
    const int rows = Rows();

    TextWriter text(40 + rows * (1 + columns * (TagSize + fill.size())));
    text.Put("[b][size=16]");
    std::optional<TColor> last;  // the colour of the tag opened last
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const TColor c = m_cells[x][y];
            if (c != last) {
                // The first tag has none before it to close.
                const std::size_t skip = last ? 0 : CloseSize;
                last = c;
                char* out = text.Room(TagSize);
                std::memcpy(out, Tag, TagSize);
                WriteHexColour(out + ColourAt, c);
                if (skip) std::memmove(out, out + skip, TagSize - skip);
                text.Advance(TagSize - skip);
            }
            text.Put(fill);
        }
        text.Put('\n');
    }
    text.Put("[/color][/size][/b]");
    return text.Finish();
}

std::string phpBBExporter::FileContent() const { return Generate("**"); }
