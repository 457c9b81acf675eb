/*
 * Tests Picture, whose fixed store of cells is larger than its area in use: Width and Height
 * choose the part that counts, and SetCell, Clear and FloodFill act only inside that part. Cells
 * outside the area keep their values, so a later grow brings them back into use. CountCells scans
 * the whole store, and Draw writes m_cells[x][y] directly without the area checks. Each test
 * changes size or cells and then compares m_cells with an expected picture, or counts colours.
 */
#include <gtest/gtest.h>

#include "Picture.h"

namespace {

// Counts over all MaxSide by MaxSide cells, including those beyond Width and Height.
int CountCells(const Picture& p, TColor colour)
{
    int n = 0;
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) n += p.GetCell(x, y) == colour;
    return n;
}

// Sets the area in use from rows of characters; '.' White, '#' Black, 'r' Red.
void Draw(Picture& p, std::initializer_list<const char*> rows)
{
    int y = 0;
    for (const char* row : rows) {
        // Each row writes only as many columns as it has characters; any character other than '#'
        // or 'r' gives White.
        for (int x = 0; row[x]; ++x)
            p.m_cells[x][y] = row[x] == '#' ? Palette::Black : row[x] == 'r' ? Palette::Red : Palette::White;
        ++y;
    }
}

}  // namespace

TEST(Picture, StartStateIsWhite32WithBlackOuterColumnAndRow)
{
    Picture p;
    EXPECT_EQ(p.Width(), 32);
    EXPECT_EQ(p.Height(), 32);
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y)
            EXPECT_EQ(p.GetCell(x, y), (x == 32 || y == 32) ? Palette::Black : Palette::White) << x << "," << y;
    // Growing without Clear brings the black 33rd column and row into use.
    p.SetSize(33, 33);
    EXPECT_EQ(p.GetCell(32, 0), Palette::Black);
    EXPECT_EQ(p.GetCell(0, 32), Palette::Black);
}

TEST(Picture, SizeAboveMaxSideIsCapped)
{
    Picture p;
    // Both 40 and 255 are capped to 33, while 0 is kept as it is.
    p.SetSize(40, 255);
    EXPECT_EQ(p.Width(), 33);
    EXPECT_EQ(p.Height(), 33);
    p.SetWidth(34);
    p.SetHeight(0);
    EXPECT_EQ(p.Width(), 33);
    EXPECT_EQ(p.Height(), 0);
}

TEST(Picture, SetCellIgnoresPositionsOutsideTheArea)
{
    Picture p;
    p.SetSize(10, 5);
    const Picture before = p;
    // (32, 32) lies inside the store but outside the 10 by 5 area, so it is ignored like the
    // negative positions.
    for (auto [x, y] : {std::pair{10, 0}, {0, 5}, {-1, 0}, {0, -1}, {32, 32}, {33, 0}, {1000, 2}})
        p.SetCell(x, y, Palette::Red);
    EXPECT_EQ(p.m_cells, before.m_cells);
    p.SetCell(9, 4, Palette::Red);
    EXPECT_EQ(p.GetCell(9, 4), Palette::Red);
}

TEST(Picture, ZeroWidthOrHeightChangesNothing)
{
    // A zero in either side leaves the area empty, so none of the three calls may touch any cell.
    for (auto [w, h] : {std::pair{0u, 5u}, {5u, 0u}}) {
        Picture p;
        p.SetSize(w, h);
        const Picture before = p;
        p.Clear(Palette::Red);
        p.SetCell(0, 0, Palette::Red);
        p.FloodFill(0, 0, Palette::Red);
        EXPECT_EQ(p.m_cells, before.m_cells);
    }
}

TEST(Picture, ClearKeepsCellsOutsideTheAreaForALaterGrow)
{
    Picture p;
    p.SetSize(20, 20);
    p.Clear(Palette::Red);
    p.SetSize(32, 32);
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y) {
            // The 20 by 20 red corner, then the black 33rd column and row from the start state,
            // and White between them.
            const TColor expected = (x < 20 && y < 20) ? Palette::Red
                                    : (x == 32 || y == 32) ? Palette::Black
                                                           : Palette::White;
            EXPECT_EQ(p.GetCell(x, y), expected) << x << "," << y;
        }
}

TEST(Picture, FloodFillTakesTheEdgeConnectedRegionOnly)
{
    Picture p;
    p.SetSize(5, 4);
    Draw(p, {".#...",
             "#....",
             "..##.",
             "..#.."});
    p.FloodFill(2, 0, Palette::Red);
    // (0,0) touches the region only at a corner; (3,3) is reached round the wall through (4,3).
    Picture expected;
    expected.SetSize(5, 4);
    Draw(expected, {".#rrr",
                    "#rrrr",
                    "rr##r",
                    "rr#rr"});
    EXPECT_EQ(p.m_cells, expected.m_cells);
}

TEST(Picture, FloodFillStopsAtTheAreaEdgeThoughTheStoreHoldsTheOldColour)
{
    Picture p;
    p.SetSize(3, 3);
    p.FloodFill(1, 1, Palette::Red);
    // 9 is the whole 3 by 3 area; column 3 and row 3 are the same White but lie outside the area.
    EXPECT_EQ(CountCells(p, Palette::Red), 9);
    EXPECT_EQ(p.GetCell(3, 0), Palette::White);
    EXPECT_EQ(p.GetCell(0, 3), Palette::White);
}

TEST(Picture, FloodFillStartOutsideOrSameColourChangesNothing)
{
    Picture p;
    const Picture before = p;
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {32, 0}, {0, 32}, {40, 40}}) p.FloodFill(x, y, Palette::Red);
    // Filling with the colour already at the start cell is a no-op.
    p.FloodFill(5, 5, Palette::White);
    EXPECT_EQ(p.m_cells, before.m_cells);
}

TEST(Picture, FloodFillOfFullOneColourPictureChangesEveryCell)
{
    Picture p;
    p.SetSize(33, 33);
    p.Clear(Palette::Navy);
    p.FloodFill(32, 32, Palette::Yellow);
    // CellCount is every cell of the full 33 by 33 area.
    EXPECT_EQ(CountCells(p, Palette::Yellow), Picture::CellCount);
    // A serpentine one-cell path is the deepest case for a recursive fill.
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y) {
            // Walls stand on the odd columns; those with x % 4 == 1 have a gap in row 32 and those
            // with x % 4 == 3 a gap in row 0, so the white path snakes through every even column.
            const bool wall = (x % 2 == 1) && !((x % 4 == 1 && y == 32) || (x % 4 == 3 && y == 0));
            p.m_cells[x][y] = wall ? Palette::Black : Palette::White;
        }
    p.FloodFill(0, 0, Palette::Red);
    EXPECT_EQ(CountCells(p, Palette::White), 0);
    // The 16 walls (columns 1, 3, …, 31) each keep 32 black cells, one cell short of 33 for the
    // gap, and every other cell turns red.
    EXPECT_EQ(CountCells(p, Palette::Red), Picture::CellCount - 16 * 32);
}
