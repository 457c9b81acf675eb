/*
 * Keeps the tool rows in one fixed array whose order matches TTool, so a tool's enum value is its
 * row index; Tools() returns a read-only span over it.
 */
#include "ToolTable.h"

#include <array>

std::unique_ptr<Tool> MakePixelTool();
std::unique_ptr<Tool> MakeFloodFillTool();
std::unique_ptr<Tool> MakeLineTool();
std::unique_ptr<Tool> MakeRectangleTool();
std::unique_ptr<Tool> MakePickerTool();

namespace {

const std::array<ToolRow, 5> Table = {{
    {"pixel", "Pixel", 'p', MakePixelTool},
    {"floodfill", "FloodFill", 'b', MakeFloodFillTool},
    {"line", "Line", 'l', MakeLineTool},
    {"rectangle", "Rectangle", 'r', MakeRectangleTool},
    {"picker", "Picker", 'i', MakePickerTool},
}};

}  // namespace

std::span<const ToolRow> Tools() { return Table; }
