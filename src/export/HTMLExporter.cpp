// An HTML table, one 16 x 16 pixel table cell per picture cell, on a single line.
#include "HexColour.h"
#include "SafeFile.h"
#include "Unit3.h"

std::string HTMLExporter::Generate(std::string) const
{
    static constexpr std::string_view cellStart = "<td width=\"16\" height=\"16\" BGCOLOR=\"#";
    static constexpr std::string_view cellEnd = "\"></td>";
    const int columns = Columns();
    const int rows = Rows();

    std::string text;
    text.reserve(100 + rows * (9 + columns * (cellStart.size() + 6 + cellEnd.size())));
    text += "<table BORDER=0 CELLPADDING=0 CELLSPACING=0 width=\"";
    text += std::to_string(16 * columns);
    text += "\" height=\"";
    text += std::to_string(16 * rows);
    text += "\">";
    for (int y = 0; y < rows; ++y) {
        text += "<tr>";
        for (int x = 0; x < columns; ++x) {
            text += cellStart;
            AppendHexColour(text, m_cells[x][y]);
            text += cellEnd;
        }
        text += "</tr>";
    }
    text += "</table>";
    return text;
}

std::string HTMLExporter::FileContent() const
{
    return "<html><head><title>Kelim!</title></head><body>" + Generate("  ") + "</body></html>";
}

bool HTMLExporter::SaveToFile(const std::string& fileName) const
{
    return WriteFileSafely(fileName, FileContent());
}
