/*
 * Holds the Select tool's state as a rectangle, a floating flag, a floating block, and a hole with
 * its colour. Only Place, and TurnSelected on cells that are not floating, write the picture. Lift
 * or Float starts floating, MoveBy shifts only the rectangle, and Place or Clear ends it.
 */
#include "Selection.h"

#include <utility>

void Selection::Select(CellRect rect, const Picture& picture)
{
    Clear();
    m_rect = rect.ClippedTo(picture);
}

void Selection::Clear() { *this = Selection(); }

void Selection::Float(CellBlock block, int left, int top)
{
    Clear();
    if (block.Empty()) return;
    m_rect = {left, top, block.Width(), block.Height()};
    m_block = std::move(block);
    m_floating = true;
}

void Selection::Lift(const Picture& picture, TColor background)
{
    if (!Active() || m_floating) return;
    m_block = CellBlock::Copy(picture, m_rect);
    m_hole = m_rect;
    m_holeColour = background;
    m_floating = true;
}

void Selection::MoveBy(int dx, int dy)
{
    if (!m_floating) return;
    m_rect.left += dx;
    m_rect.top += dy;
}

void Selection::Place(Picture& picture)
{
    if (!m_floating) return;
    // The hole is filled first, so floating cells moved onto part of their old place cover it.
    FillRect(picture, m_hole, m_holeColour);
    PutBlock(picture, m_block, m_rect.left, m_rect.top);
    Clear();
}

void Selection::TurnSelected(Picture& picture, Turn turn, TColor background)
{
    if (!Active()) return;
    if (m_floating) {
        m_block = Turned(m_block, turn);
        m_rect.width = m_block.Width();
        m_rect.height = m_block.Height();
        return;
    }
    const CellBlock turned = Turned(CellBlock::Copy(picture, m_rect), turn);
    // The background first covers the old rectangle, so none of its cells outside the turned block
    // keep their old colours.
    if (SwapsSides(turn)) FillRect(picture, m_rect, background);
    PutBlock(picture, turned, m_rect.left, m_rect.top);
    // Clipped again, as the turned block may reach past the picture's edge.
    m_rect = CellRect{m_rect.left, m_rect.top, turned.Width(), turned.Height()}.ClippedTo(picture);
}

void Selection::FitTo(const Picture& picture)
{
    if (m_floating) return;
    m_rect = m_rect.ClippedTo(picture);
}

TColor Selection::ShownCell(const Picture& picture, int x, int y) const
{
    // Floating cells lie over the hole, which lies over the picture.
    if (m_floating && m_rect.Contains(x, y)) return m_block.At(x - m_rect.left, y - m_rect.top);
    if (m_hole.Contains(x, y)) return m_holeColour;
    return picture.GetCell(x, y);
}
