#pragma once
// Rectangles of cells taken out of a picture, their flips and turns, and putting them back.
// The selection, the clipboard and the Image menu work on these.

#include <vector>

#include "Picture.h"

// A rectangle in cell coordinates; it may reach outside the picture.
struct CellRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }    // one past the last column
    int Bottom() const { return top + height; }   // one past the last row
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= left && y >= top && x < Right() && y < Bottom(); }
    // The rectangle between two corner cells, both included, in any order.
    static CellRect FromCorners(int x0, int y0, int x1, int y1);
    // The part of the rectangle inside the picture's area in use; empty when none.
    CellRect ClippedTo(const Picture& picture) const;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// A W x H block of cells, stored row by row.
class CellBlock {
public:
    CellBlock() = default;
    CellBlock(int width, int height, TColor fill = Palette::White);
    // The cells of the rectangle's part inside the picture.
    static CellBlock Copy(const Picture& picture, CellRect rect);
    // The whole area in use.
    static CellBlock Copy(const Picture& picture);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    TColor At(int x, int y) const { return m_cells[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, TColor colour) { m_cells[static_cast<std::size_t>(y) * m_width + x] = colour; }
    friend bool operator==(const CellBlock&, const CellBlock&) = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<TColor> m_cells;
};

// The flips and quarter turns of the Image menu.
enum class Turn { FlipHorizontal, FlipVertical, RotateRight, RotateLeft };

// Whether the turn swaps the width and the height.
constexpr bool SwapsSides(Turn turn) { return turn == Turn::RotateRight || turn == Turn::RotateLeft; }

// The block flipped or turned. Rotate Right (clockwise) sends the cell (x, y) of a W x H block
// to (H - 1 - y, x) of the H x W result; Rotate Left sends it to (y, W - 1 - x).
CellBlock Turned(const CellBlock& block, Turn turn);

// The block's cells written with its top-left cell at (left, top); cells outside the
// picture's area in use are dropped.
void PutBlock(Picture& picture, const CellBlock& block, int left, int top);

// Every cell of the rectangle inside the picture takes the colour.
void FillRect(Picture& picture, CellRect rect, TColor colour);

// The whole area in use flipped or turned in place; a turn swaps the width and the height.
// Cells of the store outside the new area keep theirs.
void TurnPicture(Picture& picture, Turn turn);
