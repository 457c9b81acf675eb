/*
 * Cuts rectangles of cells out of a Picture into a CellBlock, flips or turns a block, and writes
 * blocks back into a picture. Copy clips the rectangle to the picture's area before reading, so a
 * block holds only cells that lie inside it. PutBlock passes every cell to Picture::SetCell and
 * does no clipping of its own. TurnPicture chains the three steps: copy the whole area, turn the
 * block, resize the picture when the sides swap, then put the block back at the origin.
 */
#include "CellBlock.h"

#include <algorithm>

// Example: FromCorners(5, 2, 3, 4) gives left 3, top 2, width 3, height 3.
CellRect CellRect::FromCorners(int x0, int y0, int x1, int y1)
{
    const int left = std::min(x0, x1), top = std::min(y0, y1);
    return {left, top, std::max(x0, x1) - left + 1, std::max(y0, y1) - top + 1};
}

CellRect CellRect::ClippedTo(const Picture& picture) const
{
    // Example: {-2, 1, 5, 3} on a 4 x 4 picture gives l 0, t 1, r min(3, 4) = 3, b min(4, 4) = 4,
    // so {0, 1, 3, 3}.
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(Right(), picture.Width()), b = std::min(Bottom(), picture.Height());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

// Negative sizes become 0, which leaves an empty vector.
CellBlock::CellBlock(int width, int height, TColor fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_cells(static_cast<std::size_t>(m_width) * m_height, fill)
{
}

CellBlock CellBlock::Copy(const Picture& picture, CellRect rect)
{
    const CellRect r = rect.ClippedTo(picture);
    // The block is sized from the clipped rectangle, so it can be smaller than the one asked for,
    // or 0 x 0.
    CellBlock block(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) block.Set(x, y, picture.GetCell(r.left + x, r.top + y));
    return block;
}

CellBlock CellBlock::Copy(const Picture& picture)
{
    return Copy(picture, CellRect{0, 0, picture.Width(), picture.Height()});
}

CellBlock Turned(const CellBlock& block, Turn turn)
{
    const int w = block.Width(), h = block.Height();
    CellBlock out = SwapsSides(turn) ? CellBlock(h, w) : CellBlock(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const TColor c = block.At(x, y);
            switch (turn) {
            case Turn::FlipHorizontal: out.Set(w - 1 - x, y, c); break;
            case Turn::FlipVertical: out.Set(x, h - 1 - y, c); break;
            // Example: in a 3 x 2 block, cell (2, 0) goes to (2 - 1 - 0, 2) = (1, 2) of the 2 x 3
            // result.
            case Turn::RotateRight: out.Set(h - 1 - y, x, c); break;
            case Turn::RotateLeft: out.Set(y, w - 1 - x, c); break;
            }
        }
    }
    return out;
}

void PutBlock(Picture& picture, const CellBlock& block, int left, int top)
{
    for (int y = 0; y < block.Height(); ++y)
        for (int x = 0; x < block.Width(); ++x) picture.SetCell(left + x, top + y, block.At(x, y));
}

void FillRect(Picture& picture, CellRect rect, TColor colour)
{
    const CellRect r = rect.ClippedTo(picture);
    for (int y = r.top; y < r.Bottom(); ++y)
        for (int x = r.left; x < r.Right(); ++x) picture.SetCell(x, y, colour);
}

void TurnPicture(Picture& picture, Turn turn)
{
    // The whole area is copied first because turning in place would overwrite cells that are still
    // to be read.
    const CellBlock turned = Turned(CellBlock::Copy(picture), turn);
    // From the sizes, not the block: a picture of 0 x 7 cells turns into one of 7 x 0.
    const int w = picture.Width(), h = picture.Height();
    // The picture is resized before PutBlock so the columns or rows beyond the old sizes lie
    // inside the area in use and are not dropped.
    if (SwapsSides(turn)) picture.SetSize(static_cast<unsigned>(h), static_cast<unsigned>(w));
    PutBlock(picture, turned, 0, 0);
}
