// Each tool without a window: a sequence of pointer events goes in; the cells, what the
// tool reported as changed, its preview and the colours come out. Pictures are drawn as
// rows of letters: '.' white, 'g' green, 'F' the foreground (red), 'B' the background (blue).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Tool.h"
#include "ToolTable.h"

namespace {

// The letters in the pictures map to these three values, and the parameterised test checks at the
// end that the tools leave fore and back at exactly Fore and Back.
constexpr TColor Fore = Palette::Colors[4];  // red
constexpr TColor Back = Palette::Colors[2];  // blue
constexpr TColor Green = Palette::Colors[3];

// Every letter other than 'F', 'B' and 'g', '.' included, gives white, so a mistyped letter in a
// picture reads as a white cell rather than failing.
TColor ColourOf(char c)
{
    switch (c) {
    case 'F': return Fore;
    case 'B': return Back;
    case 'g': return Green;
    default: return Palette::White;
    }
}

// This inverts ColourOf for the four colours, but any other colour a tool might write also comes
// back as '.', so in comparisons it looks the same as white.
char LetterOf(TColor colour)
{
    return colour == Fore ? 'F' : colour == Back ? 'B' : colour == Green ? 'g' : '.';
}

// The width comes from the first row and the height from the row count, so every row must be as
// long as the first; an empty list throws from at(0).
Picture PictureOf(const std::vector<std::string>& rows)
{
    Picture picture;
    picture.SetSize(unsigned(rows.at(0).size()), unsigned(rows.size()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetCell(x, y, ColourOf(rows[y][x]));
    return picture;
}

// Builds one string per picture row, left to right, so the result compares directly with the
// letter rows in a Case.
std::vector<std::string> RowsOf(const Picture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < picture.Width(); ++x) rows.back() += LetterOf(picture.GetCell(x, y));
    }
    return rows;
}

// The cells as rows of '*' over '.' for a picture of the given size.
std::vector<std::string> MarksOf(const std::vector<CellPoint>& cells, int width, int height)
{
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (const CellPoint& c : cells) {
        // A reported cell outside the picture fails the test but is not marked, since indexing
        // rows with it would go out of range; a cell reported twice is marked only once.
        EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x < width && c.y < height) << c.x << "," << c.y << " outside";
        if (c.x >= 0 && c.y >= 0 && c.x < width && c.y < height) rows[c.y][c.x] = '*';
    }
    return rows;
}

using B = ToolButton;

// One pointer event. Press reads button, cell and shift; Move reads from, cell, held, rightHeld
// and shift; Click reads only cell; Release reads button, cell, shift and held; Shift reads only
// shift.
struct Step {
    enum Kind { Press, Move, Click, Release, Shift } kind;
    B button = B::Left;
    CellPoint cell{0, 0};
    bool shift = false;
    bool held = true;     // Release: the button's stroke was on. Move: the left button is held.
    // Move only: the right button is held as well, which with held set gives the both-buttons
    // case.
    bool rightHeld = false;
    CellPoint from{0, 0};  // Move: where the pointer was
};

// These builders fill the aggregate in field order (kind, button, cell, shift, held, rightHeld,
// from), and fields they leave out keep their defaults.
Step PressAt(B b, int x, int y, bool shift = false) { return {Step::Press, b, {x, y}, shift}; }
// The button field is always Left here; which buttons are down comes only from the left and right
// flags.
Step MoveTo(int x0, int y0, int x, int y, bool left = true, bool right = false, bool shift = false)
{
    return {Step::Move, B::Left, {x, y}, shift, left, right, {x0, y0}};
}
Step ClickAt(int x, int y) { return {Step::Click, B::Left, {x, y}}; }
Step ReleaseAt(B b, int x, int y, bool held = true, bool shift = false) { return {Step::Release, b, {x, y}, shift, held}; }
// Only the shift flag matters; the cell is a placeholder that ShiftChanged never receives.
Step ShiftTo(bool shift) { return {Step::Shift, B::Left, {0, 0}, shift}; }

// One row of the table: the tool, whether mirroring is on, the starting picture, the events, and
// the expected cells, changes and preview.
struct Case {
    const char* name;
    TTool tool;
    bool mirror;
    std::vector<std::string> before;
    std::vector<Step> steps;
    std::vector<std::string> after;    // the cells once the steps are done
    std::vector<std::string> changed;  // the cells reported as set ('*'), or {"all"} for every cell
    std::vector<std::string> preview;  // the preview after the last step ('*'), empty for none
};

class ToolCases : public testing::TestWithParam<Case> {};

TEST_P(ToolCases, EventsGiveCellsChangesAndPreview)
{
    const Case& c = GetParam();
    Picture picture = PictureOf(c.before);
    TColor fore = Fore, back = Back;
    const std::unique_ptr<Tool> tool = Tools()[c.tool].make();
    std::vector<CellPoint> changed;
    bool all = false;
    for (const Step& s : c.steps) {
        // A fresh context per step keeps changed and allChanged to that step's report alone, while
        // the picture and colours it refers to carry over from step to step.
        ToolContext context{picture, fore, back, c.mirror, {}, false, false};
        // The last field says whether the cell lies in the picture, worked out here: PressAt(5, 1)
        // on the five-wide Blank gives false.
        const ToolEvent event{s.button, s.cell, s.shift, picture.InArea(s.cell.x, s.cell.y)};
        switch (s.kind) {
        case Step::Press: tool->Press(context, event); break;
        case Step::Move: tool->Move(context, s.from, s.cell, s.held, s.rightHeld, s.shift); break;
        case Step::Click: tool->Click(context, s.cell); break;
        case Step::Release: tool->Release(context, event, s.held, s.cell); break;
        case Step::Shift: tool->ShiftChanged(context, s.shift); break;
        }
        // Reports from all steps are gathered, and allChanged is ORed, so one step that changed
        // everything makes the whole case count as "all".
        changed.insert(changed.end(), context.changed.begin(), context.changed.end());
        all = all || context.allChanged;
    }
    EXPECT_EQ(RowsOf(picture), c.after);
    // For "all" the individual cells are not checked; otherwise no step may claim all changed, and
    // the gathered cells must match the marks exactly.
    if (c.changed == std::vector<std::string>{"all"}) {
        EXPECT_TRUE(all);
    } else {
        EXPECT_FALSE(all);
        EXPECT_EQ(MarksOf(changed, picture.Width(), picture.Height()), c.changed);
    }
    // The preview is read with a clean context after the last step, and an empty or non-empty
    // preview must agree with whether the tool still reports a drag.
    ToolContext context{picture, fore, back, c.mirror, {}, false, false};
    const ToolPreview preview = tool->Preview(context);
    if (c.preview.empty()) {
        EXPECT_TRUE(preview.cells.empty());
        EXPECT_FALSE(tool->Dragging());
    } else {
        EXPECT_EQ(MarksOf(preview.cells, picture.Width(), picture.Height()), c.preview);
        EXPECT_TRUE(tool->Dragging());
    }
    // No tool in the table may change the colours, because a tool writes through these variables
    // and only the picker is expected to.
    EXPECT_EQ(fore, Fore);
    EXPECT_EQ(back, Back);
}

// Blank and None hold the same rows but play different parts: Blank is a picture, and None is the
// marks for no reported cells, which MarksOf gives as all '.'.
const std::vector<std::string> Blank = {".....", ".....", "....."};
const std::vector<std::string> None = {".....", ".....", "....."};

// Each test is named after Case::name. Worked example for PixelMirrorPaintsBothSides: a middle
// press at (0,2) in the five-wide picture paints (0,2) and its mirror (4,2), so x maps to 4−x,
// then the drag (0,0)→(1,0) paints (0,0), (1,0), (4,0) and (3,0). RectangleCornersFarOutside shows
// corners a thousand cells away clipped to one row.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolCases,
    testing::Values(
        Case{"PixelPressPaintsTheCell", tlPixel, false, Blank, {PressAt(B::Left, 1, 1)},
             {".....", ".F...", "....."}, {".....", ".*...", "....."}, {}},
        Case{"PixelPressOutsidePaintsNothing", tlPixel, false, Blank, {PressAt(B::Left, 5, 1)}, Blank, None, {}},
        Case{"PixelDragLeavesNoGaps", tlPixel, false, Blank, {MoveTo(0, 0, 4, 2)},
             {"F....", ".FF..", "...FF"}, {"*....", ".**..", "...**"}, {}},
        Case{"PixelDragIsClippedToThePicture", tlPixel, false, Blank, {MoveTo(-3, 1, 7, 1)},
             {".....", "FFFFF", "....."}, {".....", "*****", "....."}, {}},
        Case{"PixelDragWithBothButtonsEndsInTheBackground", tlPixel, false, Blank, {MoveTo(0, 0, 2, 0, true, true)},
             {"BBB..", ".....", "....."}, {"***..", ".....", "....."}, {}},
        Case{"PixelMoveWithoutButtonsPaintsNothing", tlPixel, false, Blank, {MoveTo(0, 0, 2, 0, false)}, Blank, None, {}},
        Case{"PixelMirrorPaintsBothSides", tlPixel, true, Blank, {PressAt(B::Middle, 0, 2), MoveTo(0, 0, 1, 0)},
             {"FF.FF", ".....", "F...F"}, {"**.**", ".....", "*...*"}, {}},
        Case{"PixelClickPaintsTheLastCell", tlPixel, false, Blank, {ClickAt(3, 0)},
             {"...F.", ".....", "....."}, {"...*.", ".....", "....."}, {}},
        Case{"PixelRightReleaseInsidePaintsTheBackground", tlPixel, false, Blank, {ReleaseAt(B::Right, 2, 2)},
             {".....", ".....", "..B.."}, {".....", ".....", "..*.."}, {}},
        Case{"PixelReleasesThatPaintNothing", tlPixel, false, Blank,
             {ReleaseAt(B::Left, 2, 2), ReleaseAt(B::Middle, 2, 2), ReleaseAt(B::Right, 2, 2, false),
              ReleaseAt(B::Right, 2, 3)},
             Blank, None, {}},
        Case{"FloodFillClickFillsTheRegion", tlFloodFill, true, {"gg...", "g.g..", "ggg.."},
             {PressAt(B::Left, 0, 0), MoveTo(0, 0, 1, 1), ClickAt(1, 1)},
             {"gg...", "gFg..", "ggg.."}, {"all"}, {}},
        Case{"FloodFillRightReleaseFillsWithTheBackground", tlFloodFill, false, {"gg...", "g.g..", "ggg.."},
             {ReleaseAt(B::Right, 0, 0)}, {"BB...", "B.B..", "BBB.."}, {"all"}, {}},
        Case{"FloodFillOnlyOnClickAndRightRelease", tlFloodFill, false, Blank,
             {PressAt(B::Left, 0, 0), MoveTo(0, 0, 4, 2), ReleaseAt(B::Left, 4, 2), ReleaseAt(B::Right, 4, 2, false)},
             Blank, None, {}},
        Case{"LinePreviewsWithoutChangingCells", tlLine, false, Blank, {PressAt(B::Left, 0, 0), MoveTo(0, 0, 4, 1)},
             Blank, None, {"**...", "..***", "....."}},
        Case{"LineShiftSnapsThePreview", tlLine, false, Blank,
             {PressAt(B::Left, 0, 0), MoveTo(0, 0, 4, 1), ShiftTo(true)}, Blank, None, {"*****", ".....", "....."}},
        Case{"LineReleaseDrawsItWithTheButtonsColour", tlLine, false, Blank,
             {PressAt(B::Right, 0, 2), MoveTo(0, 2, 1, 1), ReleaseAt(B::Right, 2, 0)},
             {"..B..", ".B...", "B...."}, {"all"}, {}},
        Case{"LineIgnoresOtherButtons", tlLine, false, Blank,
             {PressAt(B::Left, 0, 0), PressAt(B::Right, 4, 2), MoveTo(0, 0, 2, 0), ReleaseAt(B::Right, 4, 2)},
             Blank, None, {"***..", ".....", "....."}},
        Case{"LineMirrorAndClipping", tlLine, true, Blank,
             {PressAt(B::Left, -2, 1), ReleaseAt(B::Left, 1, 1)}, {".....", "FF.FF", "....."}, {"all"}, {}},
        Case{"RectangleOutline", tlRectangle, false, {".....", ".....", ".....", "....."},
             {PressAt(B::Left, 0, 0), ReleaseAt(B::Left, 2, 3)},
             {"FFF..", "F.F..", "F.F..", "FFF.."}, {"all"}, {}},
        Case{"RectangleFilledWithShiftAtTheRelease", tlRectangle, false, Blank,
             {PressAt(B::Middle, 3, 2), MoveTo(3, 2, 1, 0), ReleaseAt(B::Middle, 1, 0, true, true)},
             {".FFF.", ".FFF.", ".FFF."}, {"all"}, {}},
        Case{"RectangleCornersFarOutside", tlRectangle, false, Blank,
             {PressAt(B::Left, -1000, 1), MoveTo(-1000, 1, 1000, 1000)}, Blank, None,
             {".....", "*****", "....."}},
        Case{"RectanglePreviewClippedToThePicture", tlRectangle, false, Blank,
             {PressAt(B::Left, 1, -5), MoveTo(1, -5, 3, 2)}, Blank, None, {".*.*.", ".*.*.", ".***."}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The rows run in order and build on each other: left sets the foreground, right the background,
// middle the foreground, and a press outside leaves both as they were.
TEST(PickerTool, TakesTheCellsColourWithoutEditing)
{
    Picture picture = PictureOf({"g.F", "..."});
    TColor fore = Palette::Black, back = Palette::White;
    const std::unique_ptr<Tool> picker = Tools()[tlPicker].make();
    EXPECT_FALSE(picker->Edits());
    struct Row {
        ToolButton button;
        CellPoint cell;
        TColor fore, back;
    };
    const Row rows[] = {
        {B::Left, {0, 0}, Green, Palette::White},
        {B::Right, {2, 0}, Green, Fore},
        {B::Middle, {1, 1}, Palette::White, Fore},
        {B::Left, {3, 0}, Palette::White, Fore},  // outside: nothing
    };
    for (const Row& row : rows) {
        // The context is rebuilt for each row, but fore and back persist, which is why the outside
        // press still expects the white and red left by the row before.
        ToolContext context{picture, fore, back, false, {}, false, false};
        picker->Press(context, {row.button, row.cell, false, picture.InArea(row.cell.x, row.cell.y)});
        EXPECT_EQ(fore, row.fore) << row.cell.x;
        EXPECT_EQ(back, row.back) << row.cell.x;
        // Picking must report no changed cells, and the picture is checked unchanged once all rows
        // are done.
        EXPECT_TRUE(context.changed.empty());
    }
    EXPECT_EQ(RowsOf(picture), (std::vector<std::string>{"g.F", "..."}));
}

// Every row must have a unique lower-case key and a unique name, a non-empty caption, and a make
// that returns an object.
TEST(ToolTable, EveryRowMakesItsToolUnderItsOwnKey)
{
    std::set<char> keys;
    std::set<std::string_view> names;
    for (const ToolRow& row : Tools()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.name;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(row.key >= 'a' && row.key <= 'z') << row.name;
        EXPECT_FALSE(row.caption.empty());
        EXPECT_NE(row.make(), nullptr);
    }
    // The named tools sit where their names say, with the captions and keys users know.
    const std::pair<TTool, std::string_view> named[] = {
        {tlPixel, "Pixel"}, {tlFloodFill, "FloodFill"}, {tlLine, "Line"}, {tlRectangle, "Rectangle"}, {tlPicker, "Picker"}};
    // Tools() is indexed by the TTool value, so each enum constant must sit at its row's position.
    for (const auto& [tool, caption] : named) EXPECT_EQ(Tools()[tool].caption, caption);
    // std::string(1, …) makes the first key a string, so the following + operators append
    // characters instead of adding their integer values; the order pixel, flood fill, line,
    // rectangle, picker gives "pblri".
    EXPECT_EQ(std::string(1, Tools()[tlPixel].key) + Tools()[tlFloodFill].key + Tools()[tlLine].key +
                  Tools()[tlRectangle].key + Tools()[tlPicker].key,
              "pblri");
}

}  // namespace
