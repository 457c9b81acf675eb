#pragma once
// A drawing tool: turns pointer events on cells into changes of the picture. Plain C++.
// The window keeps the pointer state (the held buttons, the last position), takes the
// undo snapshot before a press of a tool that edits, and shows what the tool reports.

#include <vector>

#include "Picture.h"
#include "Shapes.h"

enum class ToolButton { Left, Middle, Right };

// What a tool works on, and what one event changed.
struct ToolContext {
    Picture& picture;
    TColor& foreground;
    TColor& background;
    bool mirror = false;

    // The cells this event set; with allChanged, any cell of the picture may have changed.
    std::vector<CellPoint> changed;
    bool allChanged = false;
    bool coloursChanged = false;

    // Right paints with the background colour, left and middle with the foreground.
    TColor ColourOf(ToolButton button) const { return button == ToolButton::Right ? background : foreground; }
    // The cells that lie in the picture, each followed by its mirror image when Mirror is on.
    std::vector<CellPoint> Clipped(const std::vector<CellPoint>& cells) const;
    // Sets those cells to the colour.
    void Paint(const std::vector<CellPoint>& cells, TColor colour);
};

struct ToolEvent {
    ToolButton button;
    CellPoint cell;       // under the pointer; may lie outside the picture
    bool shift = false;
    bool inside = false;  // the pointer lies on the picture
};

// Cells shown over the picture without being in it, such as a shape being dragged.
struct ToolPreview {
    std::vector<CellPoint> cells;
    TColor colour = 0;
};

class Tool {
public:
    virtual ~Tool() = default;

    // Whether a press changes cells; a tool that only looks takes no undo snapshot and
    // holds no button.
    virtual bool Edits() const { return true; }
    // A button goes down on the canvas.
    virtual void Press(ToolContext&, const ToolEvent&) {}
    // The pointer moves between two cells; leftHeld: the left or middle button is down.
    virtual void Move(ToolContext&, CellPoint from, CellPoint to, bool leftHeld, bool rightHeld, bool shift)
    {
        (void)from, (void)to, (void)leftHeld, (void)rightHeld, (void)shift;
    }
    // The click of a left release inside the view, at the cell of the last move; comes
    // before that release, and only while the left button's stroke is on.
    virtual void Click(ToolContext&, CellPoint last) { (void)last; }
    // A button goes up; held: its stroke was on. last: the cell of the last move.
    virtual void Release(ToolContext&, const ToolEvent&, bool held, CellPoint last) { (void)held, (void)last; }
    // Shift went down or up with no move.
    virtual void ShiftChanged(ToolContext&, bool shift) { (void)shift; }

    // Whether one button's drag is on that presses of other buttons do not join.
    virtual bool Dragging() const { return false; }
    // The button of that drag.
    virtual ToolButton DragButton() const { return ToolButton::Left; }
    // Ends the drag and changes nothing.
    virtual void Cancel() {}
    // What the tool shows over the picture now.
    virtual ToolPreview Preview(const ToolContext&) const { return {}; }
};
