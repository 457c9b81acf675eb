/*
 * Keeps one drag for Line and Rectangle. Press records the button, start cell and colour. Move and
 * ShiftChanged update the end and Shift. Preview shows the clipped shape, and Release with the
 * same button paints it. Subclasses supply only ShapeCells.
 */
#include "ShapeTool.h"

void ShapeTool::Press(ToolContext& context, const ToolEvent& event)
{
    if (m_drag) return;
    // The colour is fixed at the press, so a colour change during the drag does not alter the
    // shape.
    m_drag = Drag{event.button, event.cell, event.cell, context.ColourOf(event.button), event.shift};
}

void ShapeTool::Move(ToolContext&, CellPoint, CellPoint to, bool, bool, bool shift)
{
    if (!m_drag) return;
    m_drag->end = to;
    m_drag->shift = shift;
}

void ShapeTool::ShiftChanged(ToolContext&, bool shift)
{
    if (m_drag) m_drag->shift = shift;
}

void ShapeTool::Release(ToolContext& context, const ToolEvent& event, bool, CellPoint)
{
    if (!m_drag || event.button != m_drag->button) return;
    m_drag->end = event.cell;
    // The drag is copied and ended before painting, so Dragging() is already false while the cells
    // change.
    const Drag drag = *m_drag;
    m_drag.reset();
    context.Paint(ShapeCells(context.picture, drag.start, drag.end, event.shift), drag.colour);
    context.allChanged = true;
}

ToolPreview ShapeTool::Preview(const ToolContext& context) const
{
    if (!m_drag) return {};
    return {context.Clipped(ShapeCells(context.picture, m_drag->start, m_drag->end, m_drag->shift)), m_drag->colour};
}
