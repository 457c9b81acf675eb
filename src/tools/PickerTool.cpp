// Picker: the clicked cell's colour becomes the foreground (left or middle button) or
// the background (right). Changes no cell.
#include "Tool.h"
#include "ToolTable.h"

void PickColour(ToolContext& context, const ToolEvent& event)
{
    if (!event.inside) return;
    const TColor colour = context.picture.GetCell(event.cell.x, event.cell.y);
    (event.button == ToolButton::Right ? context.background : context.foreground) = colour;
    context.coloursChanged = true;
}

namespace {

class PickerTool : public Tool {
public:
    bool Edits() const override { return false; }
    void Press(ToolContext& context, const ToolEvent& event) override { PickColour(context, event); }
};

}  // namespace

std::unique_ptr<Tool> MakePickerTool() { return std::make_unique<PickerTool>(); }
