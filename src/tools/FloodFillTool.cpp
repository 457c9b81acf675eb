// FloodFill: fills the region of the cell under the last move, with the foreground on a
// left click and with the background on a right release. Mirror does not apply.
#include "Tool.h"
#include "ToolTable.h"

namespace {

class FloodFillTool : public Tool {
public:
    void Click(ToolContext& context, CellPoint last) override { Fill(context, last, context.foreground); }

    void Release(ToolContext& context, const ToolEvent& event, bool held, CellPoint last) override
    {
        if (held && event.button == ToolButton::Right && event.inside) Fill(context, last, context.background);
    }

private:
    static void Fill(ToolContext& context, CellPoint at, TColor colour)
    {
        context.picture.FloodFill(at.x, at.y, colour);
        context.allChanged = true;
    }
};

}  // namespace

std::unique_ptr<Tool> MakeFloodFillTool() { return std::make_unique<FloodFillTool>(); }
