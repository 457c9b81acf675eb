// BBCode: the fill once per cell, a colour tag per run; runs go on across line ends.
#include "HexColour.h"
#include "SafeFile.h"
#include "Unit3.h"

std::string phpBBExporter::Generate(std::string fill) const
{
    const int columns = Columns();
    const int rows = Rows();

    std::string text;
    text.reserve(40 + rows * (1 + columns * (23 + fill.size())));
    text += "[b][size=16]";
    TColor last = 0xFFFFFFFF;  // the colour of the tag opened last; none yet
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const TColor c = m_cells[x][y];
            if (c != last) {
                last = c;
                if (x != 0 || y != 0) text += "[/color]";
                text += "[color=#";
                AppendHexColour(text, c);
                text += ']';
            }
            text += fill;
        }
        text += '\n';
    }
    text += "[/color][/size][/b]";
    return text;
}

std::string phpBBExporter::FileContent() const { return Generate("**"); }

bool phpBBExporter::SaveToFile(const std::string& fileName) const
{
    return WriteFileSafely(fileName, FileContent());
}
