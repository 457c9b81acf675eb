#pragma once
// What Line and Rectangle share: the press sets one end and starts a drag, the shape
// follows the pointer as a preview while the cells stay as they are, and the release of
// the same button draws it, clipped to the picture and mirrored when Mirror is on.
// Presses of other buttons during the drag change nothing.

#include <optional>

#include "Tool.h"

class ShapeTool : public Tool {
public:
    void Press(ToolContext& context, const ToolEvent& event) override;
    void Move(ToolContext& context, CellPoint from, CellPoint to, bool leftHeld, bool rightHeld, bool shift) override;
    void Release(ToolContext& context, const ToolEvent& event, bool held, CellPoint last) override;
    void ShiftChanged(ToolContext& context, bool shift) override;

    bool Dragging() const override { return m_drag.has_value(); }
    ToolButton DragButton() const override { return m_drag ? m_drag->button : ToolButton::Left; }
    void Cancel() override { m_drag.reset(); }
    ToolPreview Preview(const ToolContext& context) const override;

protected:
    // The shape's cells from one end to the other, Shift as given; may lie outside the picture.
    virtual std::vector<CellPoint> ShapeCells(const Picture& picture, CellPoint start, CellPoint end,
                                              bool shift) const = 0;

private:
    struct Drag {
        ToolButton button;
        CellPoint start;
        CellPoint end;
        TColor colour;
        bool shift;
    };
    std::optional<Drag> m_drag;
};
