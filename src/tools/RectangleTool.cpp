// Rectangle: the outline between the press and the release corners; with Shift, filled.
#include <algorithm>

#include "ShapeTool.h"
#include "ToolTable.h"

namespace {

class RectangleTool : public ShapeTool {
protected:
    std::vector<CellPoint> ShapeCells(const Picture& picture, CellPoint start, CellPoint end,
                                      bool shift) const override
    {
        // Corners far outside the picture are brought to just outside it: the clipped
        // rectangle stays the same, and the cells to go through stay few.
        const auto near = [](int v, int side) { return std::clamp(v, -1, side); };
        const int w = picture.Width(), h = picture.Height();
        return RectangleCells(near(start.x, w), near(start.y, h), near(end.x, w), near(end.y, h), shift);
    }
};

}  // namespace

std::unique_ptr<Tool> MakeRectangleTool() { return std::make_unique<RectangleTool>(); }
