#include "Shapes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

std::vector<CellPoint> LineCells(int x0, int y0, int x1, int y1)
{
    // Bresenham always runs from the smaller end, so where the error term ties,
    // both directions choose the same cells; the order is turned round afterwards.
    const bool reversed = std::pair(x1, y1) < std::pair(x0, y0);
    if (reversed) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    std::vector<CellPoint> cells;
    cells.reserve(std::max(dx, -dy) + 1);
    int err = dx + dy;
    for (int x = x0, y = y0;;) {
        cells.push_back({x, y});
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    if (reversed) std::reverse(cells.begin(), cells.end());
    return cells;
}

CellPoint SnapEnd(int x0, int y0, int x1, int y1)
{
    const long dx = x1 - x0;
    const long dy = y1 - y0;
    const long ax = std::labs(dx);
    const long ay = std::labs(dy);
    // Within 22.5 degrees of an axis: ay < (sqrt 2 - 1) ax, which is (ax + ay)^2 < 2 ax^2.
    const long sum2 = (ax + ay) * (ax + ay);
    if (sum2 < 2 * ax * ax) return {x1, y0};
    if (sum2 < 2 * ay * ay) return {x0, y1};
    // Otherwise the diagonal point nearest to the pointer, halves rounded away from the start.
    const int d = static_cast<int>((ax + ay + 1) / 2);
    return {x0 + (dx < 0 ? -d : d), y0 + (dy < 0 ? -d : d)};
}

std::vector<CellPoint> RectangleCells(int x0, int y0, int x1, int y1, bool filled)
{
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    std::vector<CellPoint> cells;
    for (int y = top; y <= bottom; ++y) {
        if (filled || y == top || y == bottom) {
            for (int x = left; x <= right; ++x) cells.push_back({x, y});
        } else {
            cells.push_back({left, y});
            if (right != left) cells.push_back({right, y});
        }
    }
    return cells;
}
