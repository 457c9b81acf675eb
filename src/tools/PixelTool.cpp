// Pixel: paints the cell under the pointer on the press, and every cell on the line
// between two pointer positions while dragged, so that quick strokes leave no gaps.
#include "Tool.h"
#include "ToolTable.h"

namespace {

class PixelTool : public Tool {
public:
    void Press(ToolContext& context, const ToolEvent& event) override
    {
        if (event.inside) context.Paint({event.cell}, context.ColourOf(event.button));
    }

    void Move(ToolContext& context, CellPoint from, CellPoint to, bool leftHeld, bool rightHeld, bool) override
    {
        if (!leftHeld && !rightHeld) return;
        const std::vector<CellPoint> line = LineCells(from.x, from.y, to.x, to.y);
        // With both held the background colour is painted last.
        if (leftHeld) context.Paint(line, context.foreground);
        if (rightHeld) context.Paint(line, context.background);
    }

    void Click(ToolContext& context, CellPoint last) override { context.Paint({last}, context.foreground); }

    void Release(ToolContext& context, const ToolEvent& event, bool held, CellPoint) override
    {
        // Only the right button paints on its release, where it is let go.
        if (held && event.button == ToolButton::Right && event.inside)
            context.Paint({event.cell}, context.background);
    }
};

}  // namespace

std::unique_ptr<Tool> MakePixelTool() { return std::make_unique<PixelTool>(); }
