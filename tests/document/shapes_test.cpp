#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "Picture.h"
#include "Shapes.h"

namespace {

std::set<CellPoint> AsSet(const std::vector<CellPoint>& cells) { return {cells.begin(), cells.end()}; }

// The properties every line must have, checked for one pair of ends.
void ExpectGoodLine(int x0, int y0, int x1, int y1)
{
    SCOPED_TRACE(testing::Message() << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")");
    const auto cells = LineCells(x0, y0, x1, y1);
    const int dx = x1 - x0, dy = y1 - y0;
    ASSERT_EQ(int(cells.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
    EXPECT_EQ(cells.front(), (CellPoint{x0, y0}));
    EXPECT_EQ(cells.back(), (CellPoint{x1, y1}));
    for (std::size_t i = 1; i < cells.size(); ++i) {
        // Each step moves to one of the 8 neighbours: no gap, no repeat.
        const int sx = std::abs(cells[i].x - cells[i - 1].x), sy = std::abs(cells[i].y - cells[i - 1].y);
        EXPECT_EQ(std::max(sx, sy), 1) << "step " << i;
    }
    for (const CellPoint& c : cells) {
        // Off the ideal line by at most half a cell along the minor axis:
        // |cross product| <= major / 2.
        const long cross = long(c.x - x0) * dy - long(c.y - y0) * dx;
        EXPECT_LE(2 * std::labs(cross), std::max(std::abs(dx), std::abs(dy))) << c.x << "," << c.y;
    }
    EXPECT_EQ(AsSet(cells), AsSet(LineCells(x1, y1, x0, y0))) << "the other direction gives other cells";
}

}  // namespace

TEST(Shapes, FastDragLineHasAll21CellsConnectedWithBothEnds)
{
    ExpectGoodLine(0, 0, 20, 7);
    ExpectGoodLine(20, 7, 0, 0);
    const auto cells = LineCells(0, 0, 20, 7);
    // One cell per column along the long side.
    for (int x = 0; x <= 20; ++x) EXPECT_EQ(cells[x].x, x);
}

TEST(Shapes, EveryLineBetweenNearbyCellsIsGood)
{
    // All octants, the axes, the diagonals, single cells, ties of the error term,
    // and ends outside the picture.
    for (int x0 = -3; x0 <= 3; ++x0)
        for (int y0 = -3; y0 <= 3; ++y0)
            for (int x1 = -6; x1 <= 6; ++x1)
                for (int y1 = -6; y1 <= 6; ++y1) ExpectGoodLine(x0, y0, x1, y1);
    ExpectGoodLine(-40, 5, 70, 36);
    ExpectGoodLine(32, 0, 0, 32);
}

TEST(Shapes, LineIsClippedByThePicture)
{
    Picture p;
    p.SetSize(10, 6);
    const auto before = p.m_cells;
    for (const CellPoint& c : LineCells(-4, -4, 40, 40)) p.SetCell(c.x, c.y, Palette::Red);
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y)
            EXPECT_EQ(p.GetCell(x, y), (x == y && x < 6) ? Palette::Red : before[x][y]) << x << "," << y;
}

TEST(Shapes, SnapEndGoesToTheNearestOfEightDirections)
{
    struct Case {
        int x0, y0, x1, y1;
        CellPoint expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0, 0}},        // no movement
        {0, 0, 10, 1, {10, 0}},      // near horizontal, right
        {5, 5, -3, 4, {-3, 5}},      // near horizontal, left
        {0, 0, 1, 10, {0, 10}},      // near vertical, down
        {4, 9, 3, -20, {4, -20}},    // near vertical, up
        {0, 0, 5, 2, {5, 0}},        // 21.8 degrees: still horizontal
        {0, 0, 12, 5, {9, 9}},       // 22.6 degrees: diagonal, nearest point on it
        {0, 0, 2, 5, {0, 5}},        // 68.2 degrees: still vertical
        {0, 0, 10, 9, {10, 10}},     // near diagonal, right down
        {0, 0, -7, 7, {-7, 7}},      // exactly diagonal, left down
        {0, 0, -6, 8, {-7, 7}},      // near diagonal, left down
        {10, 10, 3, 2, {2, 2}},      // near diagonal, left up
        {1, 30, 12, 21, {11, 20}},   // near diagonal, right up
        {0, 0, 100, -41, {100, 0}},  // far out, horizontal
    };
    for (const Case& c : cases) {
        const CellPoint got = SnapEnd(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(got, c.expected) << "(" << c.x0 << "," << c.y0 << ") to (" << c.x1 << "," << c.y1 << ") gave ("
                                   << got.x << "," << got.y << ")";
    }
}

TEST(Shapes, SnappedLineIsStraight)
{
    for (int x1 = -9; x1 <= 9; ++x1)
        for (int y1 = -9; y1 <= 9; ++y1) {
            const CellPoint end = SnapEnd(3, 4, x1, y1);
            const int dx = end.x - 3, dy = end.y - 4;
            EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << x1 << "," << y1;
            // Never further from the pointer than the start is.
            EXPECT_LE((end.x - x1) * (end.x - x1) + (end.y - y1) * (end.y - y1),
                      (3 - x1) * (3 - x1) + (4 - y1) * (4 - y1));
        }
}

TEST(Shapes, RectangleOutlineAndFillInAnyCornerOrder)
{
    // Boxes of every size from 1 x 1 to 5 x 4, including the 1-wide and 1-tall ones.
    for (int w = 1; w <= 5; ++w)
        for (int h = 1; h <= 4; ++h)
            for (bool filled : {false, true}) {
                SCOPED_TRACE(testing::Message() << w << " x " << h << (filled ? " filled" : " outline"));
                const int l = -1, t = 2, r = l + w - 1, b = t + h - 1;
                const auto cells = RectangleCells(l, t, r, b, filled);
                const auto set = AsSet(cells);
                EXPECT_EQ(set.size(), cells.size()) << "a cell given twice";
                for (int x = l - 1; x <= r + 1; ++x)
                    for (int y = t - 1; y <= b + 1; ++y) {
                        const bool inside = x >= l && x <= r && y >= t && y <= b;
                        const bool edge = x == l || x == r || y == t || y == b;
                        EXPECT_EQ(set.count({x, y}) == 1, inside && (filled || edge)) << x << "," << y;
                    }
                EXPECT_EQ(AsSet(RectangleCells(r, b, l, t, filled)), set);
                EXPECT_EQ(AsSet(RectangleCells(r, t, l, b, filled)), set);
                EXPECT_EQ(AsSet(RectangleCells(l, b, r, t, filled)), set);
            }
    EXPECT_EQ(RectangleCells(1, 1, 4, 3, false).size(), 10u);
    EXPECT_EQ(RectangleCells(1, 1, 4, 3, true).size(), 12u);
}

TEST(Shapes, MirrorAtOddAndEvenWidths)
{
    struct Case {
        int x, width, expected;
    };
    const Case cases[] = {
        {0, 5, 4}, {1, 5, 3}, {2, 5, 2}, {4, 5, 0},     // odd: the centre column maps to itself
        {0, 6, 5}, {2, 6, 3}, {3, 6, 2}, {5, 6, 0},     // even: no column maps to itself
        {0, 33, 32}, {16, 33, 16}, {0, 1, 0}, {31, 32, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MirrorX(c.x, c.width), c.expected) << c.x << " in " << c.width;
        EXPECT_EQ(MirrorX(MirrorX(c.x, c.width), c.width), c.x);
    }
    for (int x = 0; x < 6; ++x) EXPECT_NE(MirrorX(x, 6), x);
}
