#include "ToolTable.h"

#include <array>

std::unique_ptr<Tool> MakePixelTool();
std::unique_ptr<Tool> MakeFloodFillTool();
std::unique_ptr<Tool> MakeLineTool();
std::unique_ptr<Tool> MakeRectangleTool();
std::unique_ptr<Tool> MakePickerTool();
std::unique_ptr<Tool> MakeSelectTool();

namespace {

const std::array<ToolRow, 6> Table = {{
    {"pixel", "Pixel", 'p', MakePixelTool},
    {"floodfill", "FloodFill", 'b', MakeFloodFillTool},
    {"line", "Line", 'l', MakeLineTool},
    {"rectangle", "Rectangle", 'r', MakeRectangleTool},
    {"picker", "Picker", 'i', MakePickerTool},
    {"select", "Select", 's', MakeSelectTool},
}};

}  // namespace

std::span<const ToolRow> Tools() { return Table; }
