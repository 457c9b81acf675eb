// BBCode: the fill once per cell, a colour tag per run; runs go on across line ends.
#include "HexColour.h"
#include "SafeFile.h"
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
    TColor last = 0xFFFFFFFF;  // the colour of the tag opened last; none yet
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const TColor c = m_cells[x][y];
            if (c != last) {
                last = c;
                // The first cell of the picture has no tag before it to close.
                const std::size_t skip = (x == 0 && y == 0) ? CloseSize : 0;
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

bool phpBBExporter::SaveToFile(const std::string& fileName) const
{
    return WriteFileSafely(fileName, FileContent());
}
