/*
 * Tests that flipping and quarter-turning a CellBlock, and turning a Picture in place, move every
 * cell where expected, and that copying, putting and filling rectangles stay inside the picture's
 * area. Blocks and pictures are written as rows of letters, run through Turned, TurnPicture,
 * CellBlock::Copy, PutBlock or FillRect, and read back as rows for comparison. Pictures from
 * PictureOf hold '#' in the store outside their area, so a test can check that those cells were
 * left alone.
 */
#include <gtest/gtest.h>

#include "BlockText.h"

namespace {

using Rows = std::vector<std::string>;

// Gives the turn's name for failure messages; "?" is for a value outside the four named ones.
const char* Name(Turn turn)
{
    switch (turn) {
    case Turn::FlipHorizontal: return "FlipHorizontal";
    case Turn::FlipVertical: return "FlipVertical";
    case Turn::RotateRight: return "RotateRight";
    case Turn::RotateLeft: return "RotateLeft";
    }
    return "?";
}

constexpr Turn AllTurns[] = {Turn::FlipHorizontal, Turn::FlipVertical, Turn::RotateRight, Turn::RotateLeft};

// 33 different letters in a row, and the same read backwards.
const std::string Row33 = "abcdefghijklmnopqrstuvwxyzABCDEFG";
const std::string Row33Reversed(Row33.rbegin(), Row33.rend());

// One letter per row, so "abcd" becomes a block 1 wide and 4 tall.
Rows Column(const std::string& letters)
{
    Rows rows;
    for (char c : letters) rows.push_back(std::string(1, c));
    return rows;
}

// One table entry: a shape, a turn, and the rows expected afterwards. A rotation swaps width and
// height.
struct TurnCase {
    Rows before;
    Turn turn;
    Rows after;
};

// Traced example: RotateRight of {"abc","def"} (3 x 2) sends cell (x, y) to (1 - y, x). So 'd' at
// (0,1) lands at (0,0) and 'a' at (0,0) lands at (1,0), which makes the first row "da".
const TurnCase TurnCases[] = {
    // Odd width, even height.
    {{"abc", "def"}, Turn::FlipHorizontal, {"cba", "fed"}},
    {{"abc", "def"}, Turn::FlipVertical, {"def", "abc"}},
    {{"abc", "def"}, Turn::RotateRight, {"da", "eb", "fc"}},
    {{"abc", "def"}, Turn::RotateLeft, {"cf", "be", "ad"}},
    // Even square.
    {{"ab", "cd"}, Turn::FlipHorizontal, {"ba", "dc"}},
    {{"ab", "cd"}, Turn::FlipVertical, {"cd", "ab"}},
    {{"ab", "cd"}, Turn::RotateRight, {"ca", "db"}},
    {{"ab", "cd"}, Turn::RotateLeft, {"bd", "ac"}},
    // Odd square: the middle cell stays.
    {{"abc", "def", "ghi"}, Turn::FlipHorizontal, {"cba", "fed", "ihg"}},
    {{"abc", "def", "ghi"}, Turn::FlipVertical, {"ghi", "def", "abc"}},
    {{"abc", "def", "ghi"}, Turn::RotateRight, {"gda", "heb", "ifc"}},
    {{"abc", "def", "ghi"}, Turn::RotateLeft, {"cfi", "beh", "adg"}},
    // Even width, odd height.
    {{"abcd", "efgh", "ijkl"}, Turn::FlipHorizontal, {"dcba", "hgfe", "lkji"}},
    {{"abcd", "efgh", "ijkl"}, Turn::FlipVertical, {"ijkl", "efgh", "abcd"}},
    {{"abcd", "efgh", "ijkl"}, Turn::RotateRight, {"iea", "jfb", "kgc", "lhd"}},
    {{"abcd", "efgh", "ijkl"}, Turn::RotateLeft, {"dhl", "cgk", "bfj", "aei"}},
    // 1 x N.
    {Column("abcd"), Turn::FlipHorizontal, Column("abcd")},
    {Column("abcd"), Turn::FlipVertical, Column("dcba")},
    {Column("abcd"), Turn::RotateRight, {"dcba"}},
    {Column("abcd"), Turn::RotateLeft, {"abcd"}},
    {{"a"}, Turn::RotateRight, {"a"}},
    // 33 x 1.
    {{Row33}, Turn::FlipHorizontal, {Row33Reversed}},
    {{Row33}, Turn::FlipVertical, {Row33}},
    {{Row33}, Turn::RotateRight, Column(Row33)},
    {{Row33}, Turn::RotateLeft, Column(Row33Reversed)},
};

}  // namespace

TEST(CellBlock, FlipsAndTurnsMoveEachCellWhereTheTableSays)
{
    for (const TurnCase& c : TurnCases) {
        // All cases run inside one test, so the trace labels a failure with its turn, first row
        // and size. Every entry's before and after rows are non-empty, so front() is safe here.
        SCOPED_TRACE(testing::Message() << Name(c.turn) << " of " << c.before.front() << "... ("
                                        << c.before.front().size() << " x " << c.before.size() << ")");
        EXPECT_EQ(RowsOf(Turned(BlockOf(c.before), c.turn)), c.after);
        // The whole picture does the same, its size following.
        Picture picture = PictureOf(c.before);
        TurnPicture(picture, c.turn);
        EXPECT_EQ(RowsOf(picture), c.after);
        EXPECT_EQ(picture.Width(), int(c.after.front().size()));
        EXPECT_EQ(picture.Height(), int(c.after.size()));
    }
}

// Every size from 0 to 6 on each side is tried, empty ones included. Each cell's colour y*100+x is
// unique. For w=3, h=2, cell (2,1) holds 102 and must land at (0,2).
TEST(CellBlock, RotateRightSendsEachCellToHMinus1MinusYX)
{
    for (int w = 0; w <= 6; ++w)
        for (int h = 0; h <= 6; ++h) {
            CellBlock block(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) block.Set(x, y, TColor(y * 100 + x));
            const CellBlock turned = Turned(block, Turn::RotateRight);
            ASSERT_EQ(turned.Width(), h);
            ASSERT_EQ(turned.Height(), w);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    EXPECT_EQ(turned.At(h - 1 - y, x), block.At(x, y)) << w << "x" << h << " at " << x << "," << y;
        }
}

TEST(CellBlock, FlipsUndoThemselvesAndFourTurnsComeBack)
{
    // The empty shape gives a 0 x 0 block, which every identity must also keep.
    const Rows shapes[] = {{"abc", "def"}, {"abcd", "efgh", "ijkl"}, Column("abcde"), {Row33}, {}};
    for (const Rows& rows : shapes) {
        const CellBlock block = BlockOf(rows);
        EXPECT_EQ(Turned(Turned(block, Turn::FlipHorizontal), Turn::FlipHorizontal), block);
        EXPECT_EQ(Turned(Turned(block, Turn::FlipVertical), Turn::FlipVertical), block);
        EXPECT_EQ(Turned(Turned(block, Turn::RotateRight), Turn::RotateLeft), block);
        CellBlock four = block;
        for (int i = 0; i < 4; ++i) four = Turned(four, Turn::RotateRight);
        EXPECT_EQ(four, block);
        // Two quarter turns are both flips.
        EXPECT_EQ(Turned(Turned(block, Turn::RotateRight), Turn::RotateRight),
                  Turned(Turned(block, Turn::FlipHorizontal), Turn::FlipVertical));
    }
}

TEST(CellBlock, TurningThePictureKeepsTheStoreOutsideTheNewArea)
{
    Picture picture = PictureOf({"abcde", "fghij"});
    TurnPicture(picture, Turn::RotateLeft);
    EXPECT_EQ(RowsOf(picture), (Rows{"ej", "di", "ch", "bg", "af"}));
    // The store beyond the turned area still holds what it held, the old area's cells too.
    const CellBlock before = BlockOf({"abcde", "fghij"});
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) {
            // The new 2 x 5 area was already checked as rows above.
            if (x < 2 && y < 5) continue;
            // Old-area cells outside the new one keep their letters, e.g. (4,1) still holds 'j'.
            // Every other cell stays '#'.
            EXPECT_EQ(picture.GetCell(x, y), x < 5 && y < 2 ? before.At(x, y) : TColor('#')) << x << "," << y;
        }

    // The largest pictures, and nothing at all.
    Picture full;
    full.SetSize(33, 1);
    TurnPicture(full, Turn::RotateRight);
    EXPECT_EQ(full.Width(), 1);
    EXPECT_EQ(full.Height(), 33);
    Picture none;
    // With no cells at all, turning still swaps the sizes, 0 x 7 to 7 x 0.
    none.SetSize(0, 7);
    TurnPicture(none, Turn::RotateRight);
    EXPECT_EQ(none.Width(), 7);
    EXPECT_EQ(none.Height(), 0);
}

TEST(CellBlock, CopyPutAndFillAreClippedToThePicture)
{
    Picture picture = PictureOf({"abcd", "efgh", "ijkl"});
    // A rectangle reaching out on every side gives only the cells inside.
    EXPECT_EQ(RowsOf(CellBlock::Copy(picture, {-2, 1, 4, 9})), (Rows{"ef", "ij"}));
    // The rectangle starts at x=4, which equals the width, so nothing is inside.
    EXPECT_TRUE(CellBlock::Copy(picture, {4, 0, 3, 3}).Empty());
    // The corners may come in any order and are both included: x 1..3 and y 0..2 give width 3 and
    // height 3.
    EXPECT_EQ(CellRect::FromCorners(3, 2, 1, 0), (CellRect{1, 0, 3, 3}));
    EXPECT_EQ((CellRect{-1, -1, 3, 3}).ClippedTo(picture), (CellRect{0, 0, 2, 2}));
    EXPECT_TRUE((CellRect{0, 3, 2, 2}).ClippedTo(picture).Empty());

    // Placed at (3,-1), only the block's 'z' at (0,1) falls inside, landing at (3,0).
    PutBlock(picture, BlockOf({"xy", "zw"}), 3, -1);
    EXPECT_EQ(RowsOf(picture), (Rows{"abcz", "efgh", "ijkl"}));
    // The rectangle covers x -5..1 and y 1..10, which clips to columns 0..1 of rows 1..2.
    FillRect(picture, {-5, 1, 7, 10}, TColor('.'));
    EXPECT_EQ(RowsOf(picture), (Rows{"abcz", "..gh", "..kl"}));
    // Nothing outside the area in use was touched.
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) {
            // PictureOf filled the whole store with '#', so any other value out here means a write
            // escaped the clipping.
            if (x < 4 && y < 3) continue;
            EXPECT_EQ(picture.GetCell(x, y), TColor('#')) << x << "," << y;
        }
}
