/*
 * Tests Selection, which marks a rectangle of a picture and can lift its cells, or take a pasted
 * block, into a floating layer that is moved, turned, and then placed or dropped. PictureOf builds
 * pictures from rows of letters, so each cell's colour is a character, and RowsOf and Shown turn
 * pictures back into rows for comparison. Shown asks the selection how each cell looks, so
 * floating cells appear over the picture without writing into it. Placing, and turning a selection
 * that is not floating, do change the picture. Store cells beyond the rows hold '#'.
 */
#include <gtest/gtest.h>

#include "BlockText.h"
#include "Selection.h"

namespace {

using Rows = std::vector<std::string>;

// What the drawing surface shows: the picture's area in use seen through the selection.
Rows Shown(const Picture& picture, const Selection& selection)
{
    Rows rows;
    for (int y = 0; y < picture.Height(); ++y) {
        rows.emplace_back();
        // The cells hold letters, so the narrowing to char keeps them.
        for (int x = 0; x < picture.Width(); ++x) rows.back() += char(selection.ShownCell(picture, x, y));
    }
    return rows;
}

const Rows Start = {"abcde", "fghij", "klmno", "pqrst"};

}  // namespace

TEST(Selection, SelectingIsClippedAndChangesNoCell)
{
    const Picture picture = PictureOf(Start);
    Selection s;
    EXPECT_FALSE(s.Active());
    // Inclusive corners span x 3 to 9 and y -4 to 2. Clipped to the 5 by 4 picture this gives left
    // 3, top 0, width 2, height 3.
    s.Select(CellRect::FromCorners(3, 2, 9, -4), picture);
    EXPECT_TRUE(s.Active());
    EXPECT_FALSE(s.Floating());
    EXPECT_EQ(s.Rect(), (CellRect{3, 0, 2, 3}));
    EXPECT_EQ(Shown(picture, s), Start);
    // A rectangle wholly outside selects nothing.
    s.Select({5, 0, 2, 2}, picture);
    EXPECT_FALSE(s.Active());
}

TEST(Selection, LiftedCellsMoveOverTheHoleAndArePlacedClipped)
{
    Picture picture = PictureOf(Start);
    Selection s;
    s.Select({1, 1, 2, 2}, picture);  // "gh" / "lm"
    // '.' is the background left in the hole; it shows only once the lifted cells move away.
    s.Lift(picture, TColor('.'));
    EXPECT_TRUE(s.Floating());
    EXPECT_EQ(RowsOf(picture), Start) << "lifting changes no cell of the picture";
    EXPECT_EQ(Shown(picture, s), Start) << "the lifted cells cover their hole";

    s.MoveBy(1, 0);
    EXPECT_EQ(Shown(picture, s), (Rows{"abcde", "f.ghj", "k.lmo", "pqrst"}));
    EXPECT_EQ(RowsOf(picture), Start);
    // The top-left is now at (4, 3), so only 'g' still falls inside the picture.
    s.MoveBy(2, 2);  // half of it off the right edge and the bottom
    EXPECT_EQ(Shown(picture, s), (Rows{"abcde", "f..ij", "k..no", "pqrsg"}));
    s.Place(picture);
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(RowsOf(picture), (Rows{"abcde", "f..ij", "k..no", "pqrsg"}));
    // Place cut the off-edge cells, so column 5 of the store keeps its '#'.
    for (int y = 0; y < Picture::MaxSide; ++y) EXPECT_EQ(picture.GetCell(5, y), TColor('#'));
}

TEST(Selection, CancellingAPasteOrALiftLeavesThePicture)
{
    Picture picture = PictureOf(Start);
    Selection s;
    // A paste makes no hole, so moving it uncovers the picture's own cells.
    s.Float(BlockOf({"xy"}), 0, 0);
    EXPECT_EQ(Shown(picture, s), (Rows{"xycde", "fghij", "klmno", "pqrst"}));
    s.MoveBy(0, 3);
    EXPECT_EQ(Shown(picture, s), (Rows{"abcde", "fghij", "klmno", "xyrst"}));
    // Clear drops the floating cells without placing them.
    s.Clear();
    EXPECT_EQ(Shown(picture, s), Start);

    s.Select({0, 0, 5, 4}, picture);
    s.Lift(picture, TColor('.'));
    s.MoveBy(-1, -1);
    s.Clear();
    EXPECT_EQ(RowsOf(picture), Start);
    EXPECT_EQ(Shown(picture, s), Start);
    // Placing or moving with nothing floating does nothing.
    s.MoveBy(1, 1);
    s.Place(picture);
    EXPECT_EQ(RowsOf(picture), Start);
}

TEST(Selection, APasteIsPlacedOverThePictureWithoutAHole)
{
    Picture picture = PictureOf(Start);
    Selection s;
    s.Float(BlockOf({"xyz", "uvw"}), 0, 0);
    s.MoveBy(-1, 3);
    // At (-1, 3), 'x' falls off the left and the second row falls off the bottom, leaving "yz"
    // over "pq".
    s.Place(picture);
    EXPECT_EQ(RowsOf(picture), (Rows{"abcde", "fghij", "klmno", "yzrst"}));
    // An empty block ends any selection instead of floating.
    s.Float(CellBlock(), 0, 0);
    EXPECT_FALSE(s.Active()) << "an empty paste floats nothing";
}

TEST(Selection, TurningSelectedCellsChangesOnlyThem)
{
    struct Case {
        CellRect rect;
        Turn turn;
        Rows picture;
        CellRect after;
    };
    // RotateRight turns "ghi"/"lmn" into rows "lg", "mh", "ni" at (1, 1), and the freed cells (3,
    // 1) and (3, 2) take '.'. RotateLeft turns "klmn"/"pqrs" into four rows of two, "ns", "mr",
    // "lq", "kp", of which only two fit above the bottom.
    const Case cases[] = {
        {{1, 1, 3, 2}, Turn::FlipHorizontal, {"abcde", "fihgj", "knmlo", "pqrst"}, {1, 1, 3, 2}},
        {{1, 1, 3, 2}, Turn::FlipVertical, {"abcde", "flmnj", "kghio", "pqrst"}, {1, 1, 3, 2}},
        // A turn swaps the sides at the same top-left cell; the rest of the old place takes
        // the background, and what falls outside the picture is cut.
        {{1, 1, 3, 2}, Turn::RotateRight, {"abcde", "flg.j", "kmh.o", "pnist"}, {1, 1, 2, 3}},
        {{0, 2, 4, 2}, Turn::RotateLeft, {"abcde", "fghij", "ns..o", "mr..t"}, {0, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.left << "," << c.rect.top << " turn " << int(c.turn));
        Picture picture = PictureOf(Start);
        Selection s;
        s.Select(c.rect, picture);
        s.TurnSelected(picture, c.turn, TColor('.'));
        EXPECT_EQ(RowsOf(picture), c.picture);
        EXPECT_EQ(s.Rect(), c.after);
        EXPECT_FALSE(s.Floating());
    }
}

TEST(Selection, FloatingCellsTurnAndStayFloating)
{
    Picture picture = PictureOf(Start);
    Selection s;
    s.Select({3, 0, 2, 3}, picture);  // "de" / "ij" / "no"
    s.Lift(picture, TColor('.'));
    // Lift already filled the hole with '.', so the '?' background shows nowhere.
    s.TurnSelected(picture, Turn::RotateRight, TColor('?'));
    EXPECT_TRUE(s.Floating());
    EXPECT_EQ(RowsOf(picture), Start);
    EXPECT_EQ(s.Rect(), (CellRect{3, 0, 3, 2})) << "floating cells are cut only when placed";
    // Rotated right, "de"/"ij"/"no" becomes rows "nid" and "oje" at column 3; 'd' and 'e' lie past
    // the edge, and the hole shows '.' in row 2.
    EXPECT_EQ(Shown(picture, s), (Rows{"abcni", "fghoj", "klm..", "pqrst"}));
    s.Place(picture);
    EXPECT_EQ(RowsOf(picture), (Rows{"abcni", "fghoj", "klm..", "pqrst"}));
}

TEST(Selection, FitsAPictureThatShrank)
{
    Picture picture = PictureOf(Start);
    Selection s;
    s.Select({2, 1, 3, 3}, picture);
    // Shrunk to 3 by 2, the rectangle {2, 1, 3, 3} keeps only cell (2, 1).
    picture.SetSize(3, 2);
    s.FitTo(picture);
    EXPECT_EQ(s.Rect(), (CellRect{2, 1, 1, 1}));
    // In a 1 by 1 picture column 2 lies outside, so nothing stays selected.
    picture.SetSize(1, 1);
    s.FitTo(picture);
    EXPECT_FALSE(s.Active());
}
