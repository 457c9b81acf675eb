#pragma once
// Cells of the drawing tools' shapes. Results may lie outside the picture;
// Picture::SetCell ignores those cells, which clips the shape.

#include <compare>
#include <vector>

struct CellPoint {
    int x;
    int y;
    friend auto operator<=>(const CellPoint&, const CellPoint&) = default;
};

// Every cell of the straight line from (x0, y0) to (x1, y1), both ends included,
// in order from the first end; 8-connected. The same cells whichever end comes first.
std::vector<CellPoint> LineCells(int x0, int y0, int x1, int y1);

// The end (x1, y1) moved onto the nearest horizontal, vertical or 45-degree line through (x0, y0).
CellPoint SnapEnd(int x0, int y0, int x1, int y1);

// The rectangle with corners (x0, y0) and (x1, y1) in any order: its outline, or
// every cell inside it too when filled. Each cell once.
std::vector<CellPoint> RectangleCells(int x0, int y0, int x1, int y1, bool filled);

// Column x reflected across the vertical centre line of a picture `width` cells wide.
constexpr int MirrorX(int x, int width) { return width - 1 - x; }
