// Reading half-block text: each rule as a case, texts that are not half blocks, and the
// round trip with the mirc-half writer over pictures of every size.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "HalfBlockText.h"
#include "Unit3.h"
#include "mIRCReader.h"

namespace {

// These are palette indices as Palette::Colors is indexed; ExpectRows turns them into colours.
constexpr int Wh = 0, Bk = 1, Gn = 3, Rd = 4, Bl = 12, Lg = 15;
// As the cases show, U+2580 gives the cell's top half the foreground and its bottom half the
// background, and U+2584 does the reverse. Note is the note a text read as half blocks comes back
// with.
const std::string Up = "\u2580", Lo = "\u2584", Full = "\u2588", Note = HalfBlockText::Note;

// One input text and the picture it must give. cellWidth is passed to ReadMircText as characters
// per cell: the full-cell texts use it (textureArt has two characters a cell), and the half-block
// texts ignore it.
struct TextCase {
    const char* name;
    std::string text;
    std::vector<std::vector<int>> rows;  // palette indices; shorter rows padded White
    std::string note = Note;
    int cellWidth = 1;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Checks the size against the longest row and the row count, then every cell of the whole
// Picture::MaxSide square. Cells past a short row or below the last row must therefore be White.
// Cells are indexed [x][y], while rows are [y][x].
void ExpectRows(const TextPicture& got, const std::vector<std::vector<int>>& rows)
{
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    ASSERT_EQ(got.width, static_cast<int>(width));
    ASSERT_EQ(got.height, static_cast<int>(rows.size()));
    for (int y = 0; y < Picture::MaxSide; ++y)
        for (int x = 0; x < Picture::MaxSide; ++x) {
            int expected = Wh;
            if (y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size())) expected = rows[y][x];
            ASSERT_EQ(got.cells[x][y], Palette::Colors[expected]) << "cell " << x << ", " << y;
        }
}

class HalfBlockRead : public testing::TestWithParam<TextCase> {};

TEST_P(HalfBlockRead, GivesTheExpectedCells)
{
    const TextCase& c = GetParam();
    const TextPicture got = ReadMircText(c.text, c.cellWidth);
    ASSERT_TRUE(got) << got.error;
    ExpectRows(got, c.rows);
    EXPECT_EQ(got.note, c.note);
}

std::vector<TextCase> Cases()
{
    // \x03 followed by fg,bg digits sets both colours. Each literal is split after \x03 because a
    // hex escape would otherwise take in the digits that follow, "\x034" being one character.
    std::vector<TextCase> cases = {
        {"upperHalf", "\x03" "4,12" + Up, {{Rd}, {Bl}}},
        {"lowerHalf", "\x03" "4,12" + Lo, {{Bl}, {Rd}}},
        {"fullBlockAndSpace", "\x03" "4,12" + Up + Full + " ", {{Rd, Rd, Bl}, {Bl, Rd, Bl}}},
        {"defaultColours", Up + Lo, {{Bk, Wh}, {Wh, Bk}}},
        // What other writers send: padded digits, foreground-only codes, "▄" forms.
        {"paddedCodes", "\x03" "04,01" + Up + "\x03" "12" + Lo, {{Rd, Bk}, {Bk, Bl}}},
        {"lowerHalfForms", "\x03" "0,4" + Lo + Lo + "\x03" "12" + Lo, {{Rd, Rd, Rd}, {Wh, Wh, Bl}}},
        {"hexCodes", "\x04" "FF0000,0000FF" + Up, {{Rd}, {Bl}}},
        {"crLf", "\x03" "4,12" + Up + "\r\n\x03" "1,0" + Lo + "\r\n", {{Rd}, {Bl}, {Wh}, {Bk}}},
        {"byteOrderMark", "\xEF\xBB\xBF\x03" "4,12" + Up, {{Rd}, {Bl}}},
        {"codePage437", "\x03" "4,12\xDF\xDC\xDB ", {{Rd, Bl, Rd, Bl}, {Bl, Rd, Rd, Bl}}},
        {"fillCharsDoNotApply", "\x03" "4,12" + Up + Lo, {{Rd, Bl}, {Bl, Rd}}, Note, 2},
        {"shortLinesPaddedWhite", "\x03" "4,4" + Up + Up + "\n\x03" "1,1" + Up + "\n", {{Rd, Rd}, {Rd, Rd}, {Bk}, {Bk}}},
        {"emptyLineInsideIsTwoRows", "\x03" "4,4" + Up + "\n\n\x03" "1,1" + Up,
         {{Rd}, {Rd}, {Wh}, {Wh}, {Bk}, {Bk}}},
        {"trailingEmptyLinesDropped", "\x03" "4,12" + Up + "\n\n\n", {{Rd}, {Bl}}},
        // The last line of an odd height: only "▀", no background from a code.
        {"lastLineOfUpperHalvesIsOneRow", "\x03" "4,12" + Up + Up + "\n\x03" "0" + Up + "\x03" "3" + Up,
         {{Rd, Rd}, {Bl, Bl}, {Wh, Gn}}},
        {"singleUpperLineIsOneRow", "\x03" "4" + Up + "\x03" "12" + Up, {{Rd, Bl}}},
        {"lastLineWithABackgroundCodeIsTwoRows", "\x03" "4,12" + Up + "\n\x03" "0,4" + Up,
         {{Rd}, {Bl}, {Wh}, {Rd}}},
        {"lastLineWithAHexBackgroundIsTwoRows", "\x03" "4,12" + Up + "\n\x04" "FFFFFF,FF0000" + Up,
         {{Rd}, {Bl}, {Wh}, {Rd}}},
        {"lastLineReversedIsTwoRows", "\x03" "4,12" + Up + "\n\x16" + Up, {{Rd}, {Bl}, {Wh}, {Bk}}},
        {"lastLineWithOtherCharactersIsTwoRows", "\x03" "4,12" + Up + "\n\x03" "3" + Up + Lo,
         {{Rd, Wh}, {Bl, Wh}, {Gn, Wh}, {Wh, Gn}}},
        {"upperHalvesBeforeTheLastLineAreTwoRows", "\x03" "4" + Up + "\n\x03" "12,12" + Up,
         {{Rd}, {Wh}, {Bl}, {Bl}}},
    };

    // Too large: the top-left 33 x 33 cells, and the note says both.
    std::string wide;
    // Twenty lines of forty upper halves make 40 × 40 cells. From column 32 on, the code switches
    // to black over white, so the last kept column is Bk over Wh, with Rd and Bl rows alternating
    // to its left.
    for (int line = 0; line < 20; ++line) {
        wide += "\x03" "4,12";
        for (int x = 0; x < 40; ++x) wide += x == 32 ? "\x03" "1,0" + Up : Up;
        wide += "\n";
    }
    std::vector<int> upper(32, Rd), lower(32, Bl);
    upper.push_back(Bk);
    lower.push_back(Wh);
    std::vector<std::vector<int>> kept;
    // Even rows are the upper halves, so row 32, the thirty-third, is Rd.
    for (int y = 0; y < 33; ++y) kept.push_back(y % 2 ? lower : upper);
    cases.push_back({"cut", wide, kept, Note + "; the text is 40 \u00D7 40 cells; kept the top-left 33 \u00D7 33"});
    // 17 lines, the last upper halves only: 33 rows exactly, not cut.
    std::string rows33;
    // Sixteen two-row lines make 32 rows. The last line has only a foreground code, so it adds one
    // Gn row, 33 in all.
    for (int line = 0; line < 16; ++line) rows33 += "\x03" "4,12" + Up + "\n";
    rows33 += "\x03" "3" + Up + "\n";
    std::vector<std::vector<int>> column;
    for (int y = 0; y < 32; ++y) column.push_back({y % 2 ? Bl : Rd});
    column.push_back({Gn});
    cases.push_back({"thirtyThreeRows", rows33, column});
    return cases;
}

// The name generator uses each case's name, which gtest requires to be letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Rules, HalfBlockRead, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Texts that are not half-block text are read cell by cell, as ever.
TEST(HalfBlockRead, FullCellTextIsReadAsBefore)
{
    // The expected note is empty here, meaning the text was not read as half blocks. Widths count
    // cells of cellWidth characters, so each eight-character line of textureArt gives four cells.
    const std::vector<TextCase> cases = {
        // Full-cell art that uses half blocks and shades as texture.
        {"textureArt",
         "\x03" "0,0  \x03" "4,4" + Full + Full + Full + Full + "\x03" "0,0  \n"
         "\x03" "4,0" + Up + Up + "\x03" "4,4\u2593\u2593\x03" "0,4" + Lo + Lo + "\x03" "0,0  \n"
         "\x03" "0,0  \x03" "1,15\u2592\u2592\u2592\u2592\x03" "0,0  \n",
         {{Wh, Rd, Rd, Wh}, {Wh, Rd, Rd, Wh}, {Wh, Lg, Lg, Wh}}, "", 2},
        {"textureWithLightShade", "\x03" "1,4" + Up + Lo + "\u2591", {{Rd, Rd, Rd}}, "", 1},
        {"halfBlockAndALetter", "\x03" "4,12" + Up + "a", {{Bl, Bl}}, "", 1},
        {"halfBlockAndATab", "\x03" "4,12" + Up + "\t" + Lo, {{Bl, Bl, Bl}}, "", 1},
        {"codePage437Shade", "\x03" "4,12\xB0\xDF", {{Bl, Bl}}, "", 1},
        // Full blocks and spaces alone hold no half block.
        {"fullBlocksOnly", "\x03" "4,12" + Full + Full + "  ", {{Rd, Bl}}, "", 2},
    };
    for (const TextCase& c : cases) {
        // Names the failing case, since these run inside one test rather than as parameters.
        SCOPED_TRACE(c.name);
        const TextPicture got = ReadMircText(c.text, c.cellWidth);
        ASSERT_TRUE(got) << got.error;
        ExpectRows(got, c.rows);
        EXPECT_EQ(got.note, c.note);
    }
}

// --- Round trip: what mirc-half writes comes back as the same picture ----------

TEST(HalfBlockRoundTrip, EverySizeComesBackExactly)
{
    // A fixed seed makes any failing size and colour set repeatable.
    std::mt19937 random(20261216);
    int round = 0;
    for (int width = 1; width <= Picture::MaxSide; ++width)
        for (int height = 1; height <= Picture::MaxSide; ++height, ++round) {
            // One, two, three or all sixteen colours: runs, ties and changes at every cell.
            const int colours[] = {1, 2, 3, Palette::Count};
            // round counts every size, so neighbouring heights cycle through 1, 2, 3 and
            // Palette::Count colours.
            const int count = colours[round % 4];
            // Colours come from count neighbouring palette entries, starting at first and wrapping
            // past the end. For example, first 14 with count 3 gives entries 14, 15 and 0.
            const int first = static_cast<int>(random() % Palette::Count);
            Picture::Cells cells;
            // Cells outside width × height are Purple so that the check below catches any of them
            // reaching the text; the reader must give White there.
            for (auto& column : cells) column.fill(Palette::Purple);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y)
                    cells[x][y] = Palette::Colors[(first + random() % count) % Palette::Count];

            mIRCHalfBlockExporter exporter;
            exporter.SetData(cells, width, height);
            const std::string text = exporter.Generate("");
            // Any fill the user has set makes no difference.
            const TextPicture got = ReadMircText(text, 1 + round % 3);
            ASSERT_TRUE(got) << got.error;
            ASSERT_EQ(got.width, width);
            ASSERT_EQ(got.height, height);
            EXPECT_EQ(got.note, Note);
            for (int x = 0; x < Picture::MaxSide; ++x)
                for (int y = 0; y < Picture::MaxSide; ++y)
                    ASSERT_EQ(got.cells[x][y], x < width && y < height ? cells[x][y] : Palette::White)
                        << width << " x " << height << ", cell " << x << ", " << y;
        }
}

}  // namespace
