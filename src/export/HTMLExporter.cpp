// An HTML table, one 16 x 16 pixel table cell per picture cell, on a single line.
#include "HexColour.h"
#include "TextWriter.h"
#include "Unit3.h"

namespace {

// One table cell; the six zeros are replaced by the cell's colour.
constexpr char Cell[] = "<td width=\"16\" height=\"16\" BGCOLOR=\"#000000\"></td>";
constexpr std::size_t CellSize = sizeof Cell - 1;
constexpr std::size_t ColourAt = std::string_view(Cell).find("000000");

}  // namespace

std::string HTMLExporter::Generate(std::string) const
{
    const int columns = Columns();
    const int rows = Rows();

    TextWriter text(100 + rows * (9 + columns * CellSize));
    text.Put("<table BORDER=0 CELLPADDING=0 CELLSPACING=0 width=\"");
    text.Put(std::to_string(16 * columns));
    text.Put("\" height=\"");
    text.Put(std::to_string(16 * rows));
    text.Put("\">");
    for (int y = 0; y < rows; ++y) {
        text.Put("<tr>");
        for (int x = 0; x < columns; ++x) {
            char* out = text.Room(CellSize);
            std::memcpy(out, Cell, CellSize);
            WriteHexColour(out + ColourAt, m_cells[x][y]);
            text.Advance(CellSize);
        }
        text.Put("</tr>");
    }
    text.Put("</table>");
    return text.Finish();
}

std::string HTMLExporter::FileContent() const
{
    return "<html><head><title>Kelim!</title></head><body>" + Generate("  ") + "</body></html>";
}
