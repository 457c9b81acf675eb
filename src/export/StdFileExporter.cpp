// The native picture file: "kelim", a zero byte, width, height, one palette index per cell.
#include "NativeLayout.h"
#include "Unit3.h"

std::string StdFileExporter::Generate(std::string) const { return {}; }

std::string StdFileExporter::FileContent() const
{
    const int columns = Columns();
    const int rows = Rows();
    std::string bytes(NativeMagic);
    bytes.reserve(NativeHeaderSize + columns * rows);
    bytes += static_cast<char>(columns);
    bytes += static_cast<char>(rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const int index = Palette::ColorToIndex(m_cells[x][y]);
            bytes += static_cast<char>(index < 0 ? 0 : index);  // no palette colour: stored as White
        }
    return bytes;
}
