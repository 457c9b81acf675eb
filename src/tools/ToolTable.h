#pragma once
// Every drawing tool in one table: its name, its caption in the Tools group, its key and
// how to make it. The window's radio buttons, the tool keys and the switch between tools
// come from here; a new tool is a file and a row.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "Tool.h"

// The tools by their place in the table.
enum TTool : std::int32_t { tlPixel = 0, tlFloodFill = 1, tlLine = 2, tlRectangle = 3, tlPicker = 4 };

struct ToolRow {
    std::string_view name;     // "pixel"
    std::string_view caption;  // "Pixel"
    char key;                  // the letter that chooses it, lower case
    std::unique_ptr<Tool> (*make)();
};

std::span<const ToolRow> Tools();

// Ctrl+click with any tool, and the Picker: the cell's colour becomes the foreground
// (left, middle) or the background (right).
void PickColour(ToolContext& context, const ToolEvent& event);
