// Select: a drag selects the rectangle of cells between the press and the release; a drag
// that starts inside the selection moves it, lifting selected cells off the picture first.
// A press outside places floating cells (one undo step) and drops the selection.
#include <optional>

#include "Tool.h"
#include "ToolTable.h"

namespace {

class SelectTool : public Tool {
public:
    bool Selects() const override { return true; }

    void Press(ToolContext& context, const ToolEvent& event) override
    {
        if (m_drag || event.button != ToolButton::Left || !context.selection) return;
        Selection& selection = *context.selection;
        const bool inside = selection.Active() && selection.Rect().Contains(event.cell.x, event.cell.y);
        m_drag = Drag{inside, event.cell, event.cell, false};
        if (inside) return;
        if (selection.Floating()) {
            if (context.beforeEdit) context.beforeEdit();
            selection.Place(context.picture);
            context.allChanged = true;
        }
        if (selection.Active()) {
            selection.Clear();
            context.selectionChanged = true;
        }
    }

    void Move(ToolContext& context, CellPoint, CellPoint to, bool, bool, bool) override
    {
        if (!m_drag || to == m_drag->last || !context.selection) return;
        Selection& selection = *context.selection;
        if (m_drag->moving) {
            if (!selection.Floating()) selection.Lift(context.picture, context.background);
            selection.MoveBy(to.x - m_drag->last.x, to.y - m_drag->last.y);
        } else {
            selection.Select(CellRect::FromCorners(m_drag->start.x, m_drag->start.y, to.x, to.y), context.picture);
        }
        m_drag->last = to;
        m_drag->moved = true;
        context.selectionChanged = true;
    }

    void Release(ToolContext& context, const ToolEvent& event, bool, CellPoint) override
    {
        if (!m_drag || event.button != ToolButton::Left) return;
        Move(context, m_drag->last, event.cell, true, false, event.shift);
        // A click that selects nothing: it only dropped the selection.
        if (!m_drag->moving && !m_drag->moved && context.selection) {
            context.selection->Clear();
            context.selectionChanged = true;
        }
        m_drag.reset();
    }

    bool Dragging() const override { return m_drag.has_value(); }
    void Cancel() override { m_drag.reset(); }

private:
    struct Drag {
        bool moving;  // started inside the selection: moves it; else selects
        CellPoint start;
        CellPoint last;
        bool moved;
    };
    std::optional<Drag> m_drag;
};

}  // namespace

std::unique_ptr<Tool> MakeSelectTool() { return std::make_unique<SelectTool>(); }
