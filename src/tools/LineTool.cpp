// Line: from the press to the release; Shift snaps it to horizontal, vertical or 45 degrees.
#include "ShapeTool.h"
#include "ToolTable.h"

namespace {

class LineTool : public ShapeTool {
protected:
    std::vector<CellPoint> ShapeCells(const Picture&, CellPoint start, CellPoint end, bool shift) const override
    {
        if (shift) end = SnapEnd(start.x, start.y, end.x, end.y);
        return LineCells(start.x, start.y, end.x, end.y);
    }
};

}  // namespace

std::unique_ptr<Tool> MakeLineTool() { return std::make_unique<LineTool>(); }
