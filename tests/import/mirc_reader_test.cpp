// Reading mIRC text: every rule as a case, then the round trip with Generate.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Unit3.h"
#include "mIRCReader.h"

namespace {

// Palette indices, for short expectations.
constexpr int Wh = 0, Bk = 1, Nv = 2, Rd = 4, Br = 5, Or = 7, Bl = 12, Gy = 14;

// One reading rule as a test case: the text, its cell width in characters, the expected cells and
// the expected note.
struct TextCase {
    const char* name;
    std::string text;
    int cellWidth;
    // The expected rows as palette indices; the width is the longest row and
    // shorter rows must be padded with White by the reader.
    std::vector<std::vector<int>> rows;
    // Empty unless the text is cut to 33 × 33.
    std::string note = {};
};

// Lets googletest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MircRead : public testing::TestWithParam<TextCase> {};

TEST_P(MircRead, GivesTheExpectedCells)
{
    const TextCase& c = GetParam();
    const TextPicture got = ReadMircText(c.text, c.cellWidth);
    ASSERT_TRUE(got) << got.error;
    std::size_t width = 0;
    for (const auto& row : c.rows) width = std::max(width, row.size());
    ASSERT_EQ(got.width, static_cast<int>(width));
    ASSERT_EQ(got.height, static_cast<int>(c.rows.size()));
    // The whole MaxSide × MaxSide grid is checked, so cells beyond the text's width and height
    // must be White too.
    for (int y = 0; y < Picture::MaxSide; ++y)
        for (int x = 0; x < Picture::MaxSide; ++x) {
            int expected = Wh;
            if (y < static_cast<int>(c.rows.size()) && x < static_cast<int>(c.rows[y].size())) expected = c.rows[y][x];
            ASSERT_EQ(got.cells[x][y], Palette::Colors[expected]) << "cell " << x << ", " << y;
        }
    EXPECT_EQ(got.note, c.note);
}

std::vector<TextCase> Cases()
{
    // A cell shows its foreground only when its character is this full block; any other character
    // shows the background, which is how the cases below see both colours.
    const std::string full = "\u2588";  // shows the foreground
    // Worked examples: in thirdDigitIsText \x03 takes at most two digits, so 12 sets Blue and 3 is
    // a character showing the default White background; in noDigitThenCommaIsText the bare \x03
    // resets both colours, so ,5 are two White characters; in reverse the block shows the
    // background 5 and the space the foreground 4; in cellTakesFirstCharacter, with two-character
    // cells, a and b make one cell coloured by a's Red background, and the lone c is a last cell
    // showing Black.
    std::vector<TextCase> cases = {
        // Defaults: foreground Black, background White.
        {"plainText", "ab", 1, {{Wh, Wh}}},
        {"blockShowsForeground", full + "a", 1, {{Bk, Wh}}},
        // \x03
        {"foregroundAndBackground", "\x03" "4,12" + full + " ", 1, {{Rd, Bl}}},
        {"twoDigitForeground", "\x03" "12" + full, 1, {{Bl}}},
        {"thirdDigitIsText", "\x03" "123" + full, 1, {{Wh, Bl}}},
        {"leadingZeros", "\x03" "04,05" + full + " ", 1, {{Rd, Br}}},
        {"thirdBackgroundDigitIsText", "\x03" "1,123 ", 1, {{Bl, Bl}}},
        {"commaWithoutDigitIsText", "\x03" "5," + full, 1, {{Wh, Br}}},
        {"commaAtEndIsText", "\x03" "5,", 1, {{Wh}}},
        {"noDigitResetsBoth", "\x03" "4,5\x03" + full + " ", 1, {{Bk, Wh}}},
        {"noDigitThenCommaIsText", "\x03" "4,5\x03,5" + full, 1, {{Wh, Wh, Bk}}},
        {"codeAtEndOfText", "a\x03", 1, {{Wh}}},
        {"foregroundOnlyKeepsBackground", "\x03" "4,5\x03" "7" + full + " ", 1, {{Or, Br}}},
        {"ninetyNineIsDefault", "\x03" "4,5\x03" "99,99" + full + " ", 1, {{Bk, Wh}}},
        {"ninetyNineForegroundOnly", "\x03" "4,5\x03" "99" + full + " ", 1, {{Bk, Br}}},
        // Extended colours 16..98 go to the nearest palette colour.
        {"extendedRed", "\x03" "52" + full, 1, {{Rd}}},
        {"extendedBlueBackground", "\x03" "0,60 ", 1, {{Bl}}},
        {"extendedBlackAndWhite", "\x03" "98,88" + full + " ", 1, {{Wh, Bk}}},
        {"extendedGrey", "\x03" "94" + full, 1, {{Gy}}},
        // \x04: six hex digits, either case, optional background.
        {"hexForeground", "\x04" "FF0000" + full, 1, {{Rd}}},
        {"hexLowerCase", "\x04" "ff0000" + full, 1, {{Rd}}},
        {"hexBoth", "\x04" "FF0000,0000FF" + full + " ", 1, {{Rd, Bl}}},
        {"hexNavy", "\x04" "000080,000080 ", 1, {{Nv}}},
        {"hexTooShortResets", "\x03" "4,5\x04" "FF00" + full, 1, {{Wh, Wh, Wh, Wh, Bk}}},
        {"hexShortBackgroundIsText", "\x04" "FF0000,00" + full, 1, {{Wh, Wh, Wh, Rd}}},
        {"hexAtEnd", "a\x04", 1, {{Wh}}},
        // \x0F, \x16 and the ignored codes.
        {"resetAll", "\x03" "4,5\x16\x0F" + full + " ", 1, {{Bk, Wh}}},
        {"reverse", "\x03" "4,5\x16" + full + " ", 1, {{Br, Rd}}},
        {"reverseTwiceIsOff", "\x03" "4,5\x16\x16" + full + " ", 1, {{Rd, Br}}},
        {"reverseSurvivesColourCode", "\x16\x03" "4,5" + full, 1, {{Br}}},
        {"ignoredCodes", "\x02\x1D\x1F\x1E\x11" + full, 1, {{Bk}}},
        {"otherControlsAndDelTakeNoRoom", "a\x01\x05\x7F\x1B" + full, 1, {{Wh, Bk}}},
        {"tabIsOneCharacter", "\t" + full, 1, {{Wh, Bk}}},
        {"c1ControlIsACharacter", "\xC2\x85" + full, 1, {{Wh, Bk}}},
        // Lines.
        {"crLf", "\x03" "4,4a\r\n\x03" "12,12b\r\n", 1, {{Rd}, {Bl}}},
        {"crAnywhereIsIgnored", "a\rb\r", 1, {{Wh, Wh}}},
        {"trailingEmptyLinesDropped", "a\n\n\n", 1, {{Wh}}},
        {"trailingCodeOnlyLineDropped", "a\n\x03" "4,4\n\x16", 1, {{Wh}}},
        {"emptyLineInsideIsARow", full + "\n\n" + full, 1, {{Bk}, {Wh}, {Bk}}},
        {"leadingEmptyLineIsARow", "\n" + full, 1, {{Wh}, {Bk}}},
        {"colourStateResetsEachLine", "\x03" "4,5\x16" + full + "\n" + full + " ", 1, {{Br}, {Bk, Wh}}},
        {"shortRowsPaddedWhite", "\x03" "4,4ab\n\x03" "12,12c", 1, {{Rd, Rd}, {Bl, Wh}}},
        // Cells of several characters take the colour of their first one.
        {"twoCharacterCells", "\x03" "4,4ab\x03" "12,12cd", 2, {{Rd, Bl}}},
        {"cellTakesFirstCharacter", "\x03" "4,4a\x03" "12,12b\x03" "1,1c", 2, {{Rd, Bk}}},
        {"partialLastCellCounts", "\x03" "4,4abc", 2, {{Rd, Rd}}},
        {"codesTakeNoRoomInsideACell", "a\x03" "4,4b" + full + full, 2, {{Wh, Rd}}},
        // Encodings.
        {"multiByteCharactersAreOne", full + "\U0001F600" + full, 1, {{Bk, Wh, Bk}}},
        {"emojiCells", "\x03" "4,4\U0001F600\U0001F600\x03" "12,12\U0001F600\U0001F600", 2, {{Rd, Bl}}},
        {"byteOrderMarkSkipped", "\xEF\xBB\xBF\x03" "4,4a", 1, {{Rd}}},
        {"byteOrderMarkInsideIsACharacter", "a\xEF\xBB\xBF", 1, {{Wh, Wh}}},
        {"cp437FullBlock", "\x03" "4,5\xDB" "a\xB0", 1, {{Rd, Br, Br}}},
        {"cp437EveryByteIsACharacter", full + "\xFF", 1, {{Wh, Wh, Wh, Wh}}},
        {"cp437BomIsThreeCharacters", "\xEF\xBB\xBF\xDB\xFF", 1, {{Wh, Wh, Wh, Bk, Wh}}},
        {"overlongIsCp437", "\xC0\xAF", 1, {{Wh, Wh}}},
        {"surrogateIsCp437", "\xED\xA0\x80\xDB", 1, {{Wh, Wh, Wh, Bk}}},
        {"beyondU10FFFFIsCp437", "\xF4\x90\x80\x80", 1, {{Wh, Wh, Wh, Wh}}},
        {"truncatedSequenceIsCp437", "\xDB\xE2\x96", 1, {{Bk, Wh, Wh}}},
    };

    // Too large: the top-left 33 x 33 is kept and the note says so.
    std::string wide = "\x03" "4,4";
    // Each of the 80 two-character cells is red until a colour code at cell 32 turns the rest
    // blue; cutting at 33 keeps 32 red cells and one blue.
    for (int x = 0; x < 80; ++x) wide += x == 32 ? "\x03" "12,12ab" : "ab";
    std::string tall;
    for (int y = 0; y < 40; ++y) tall += wide + "\n";
    std::vector<int> keptRow(32, Rd);
    keptRow.push_back(Bl);
    // A single row of 80 cells: only the width is cut, and the note gives both sizes.
    cases.push_back({"cropWidth", wide, 2, {keptRow}, "the text is 80 \u00D7 1 cells; kept the top-left 33 \u00D7 1"});
    cases.push_back({"cropBoth", tall, 2, std::vector<std::vector<int>>(33, keptRow),
                     "the text is 80 \u00D7 40 cells; kept the top-left 33 \u00D7 33"});
    std::string exactly33;
    // Exactly 33 × 33 is within the limit, so nothing is cut and no note is made.
    for (int y = 0; y < 33; ++y) exactly33 += std::string(33, 'x') + "\n";
    cases.push_back({"exactly33IsNotCut", exactly33, 1, std::vector<std::vector<int>>(33, std::vector<int>(33, Wh))});
    std::string tallOnly;
    // 34 one-cell rows, each x showing background 1, Black; only the height is cut.
    for (int y = 0; y < 34; ++y) tallOnly += "\x03" "1,1x\n";
    cases.push_back({"cropHeight", tallOnly, 1, std::vector<std::vector<int>>(33, std::vector<int>{Bk}),
                     "the text is 1 \u00D7 34 cells; kept the top-left 1 \u00D7 33"});
    return cases;
}

// Each case's name becomes its test name, so names must be unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, MircRead, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(MircReadErrors, NoCharacterIsAnError)
{
    // Texts with no character: nothing, bare newlines, only codes, only a byte order mark, only
    // other controls and DEL.
    for (const std::string& text : {std::string(), std::string("\n\n"), std::string("\x03" "4,5\r\n\x16\x0F\n"),
                                   std::string("\xEF\xBB\xBF"), std::string("\x01\x7F", 2)}) {
        const TextPicture got = ReadMircText(text, 1);
        EXPECT_FALSE(got);
        EXPECT_EQ(got.error, "no picture in the text");
    }
}

TEST(MircReadErrors, CellWidthBelowOneIsAnError)
{
    EXPECT_FALSE(ReadMircText("ab", 0));
    EXPECT_FALSE(ReadMircText("ab", -3));
}

// --- Round trip: reading what Generate writes gives the picture back ---------

struct Fill {
    std::string text;
    int characters;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per code point; this
// holds only for valid UTF-8, so the code page 437 fills give their counts by hand and the random
// fills are built from UTF-8 pieces.
int CountCodePoints(const std::string& s)
{
    int n = 0;
    for (const unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// TextCharacters counts code points when the whole string is valid UTF-8 and bytes otherwise:
// U+2588 followed by 0xFF is 3 + 1 = 4.
TEST(TextCharacters, CodePointsOfUtf8OtherwiseBytes)
{
    EXPECT_EQ(TextCharacters(""), 0u);
    EXPECT_EQ(TextCharacters("xx"), 2u);
    EXPECT_EQ(TextCharacters("\u2588\u2588"), 2u);
    EXPECT_EQ(TextCharacters("\U0001F600"), 1u);
    EXPECT_EQ(TextCharacters("a\u00E9\u4E2D\U0001F600"), 4u);
    EXPECT_EQ(TextCharacters("\xDB\xDB"), 2u);
    EXPECT_EQ(TextCharacters("\u2588\xFF"), 4u);  // one bad byte: every byte counts
    // An overlong encoding is not valid UTF-8, so its two bytes count as two.
    EXPECT_EQ(TextCharacters("\xC0\xAF"), 2u);
}

TEST(MircRoundTrip, RandomPicturesAndFillsComeBackExactly)
{
    // A fixed seed makes every round the same from run to run.
    std::mt19937 random(20260501);
    // Fills of digits and commas would read as part of a colour code if they followed one
    // directly; the round trip passes only if the generated text keeps them apart.
    std::vector<Fill> fills = {{"xx", 2},      {"12", 2}, {"\u2588\u2588", 2}, {"\U0001F600", 1},
                               {"x", 1},       {"5", 1},  {",", 1},            {",5", 2},
                               {"  ", 2},      {"\xDB\xDB", 2} /* code page 437 */,
                               {"\xB0\xB1\xB2", 3}, {"\u00E9\u2588\U0001F600x", 4}};
    // Random printable fills: ASCII and a few multi-byte characters.
    const std::vector<std::string> pieces = {"a", "0", "9", ",", " ", "~", "\u2588", "\u00E9", "\U0001F600", "\u4E2D"};
    for (int k = 0; k < 60; ++k) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
        fills.push_back({text, CountCodePoints(text)});
    }

    for (int round = 0; round < 400; ++round) {
        // Sides run from 1 to MaxSide, so no round is cut and none is empty.
        const int width = 1 + static_cast<int>(random() % Picture::MaxSide);
        const int height = 1 + static_cast<int>(random() % Picture::MaxSide);
        // Few colours in some rounds, so that runs of one colour are common too.
        const int colours = round % 2 == 0 ? 2 : Palette::Count;
        Picture::Cells cells;
        // Cells outside width × height are set to White, the colour the reader leaves there.
        for (auto& column : cells) column.fill(Palette::White);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) cells[x][y] = Palette::Colors[random() % colours];
        // Fills are taken in turn: with 72 fills over 400 rounds, each is used five or six times.
        const Fill& fill = fills[round % fills.size()];

        mIRCExporter exporter;
        exporter.SetData(cells, width, height);
        const std::string text = exporter.Generate(fill.text);
        // The reader's cell width is the fill's character count, so each cell of the generated
        // text reads back as one cell.
        const TextPicture got = ReadMircText(text, fill.characters);
        ASSERT_TRUE(got) << got.error;
        ASSERT_EQ(got.width, width) << "fill '" << fill.text << "'";
        ASSERT_EQ(got.height, height) << "fill '" << fill.text << "'";
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                ASSERT_EQ(got.cells[x][y], cells[x][y]) << "fill '" << fill.text << "' cell " << x << ", " << y;
        // No note is expected, as neither side exceeds MaxSide.
        EXPECT_TRUE(got.note.empty());
    }
}

}  // namespace

// What tells art from a chat line: a colour code, or a block character in the text's own
// encoding (UTF-8 when valid, else code page 437).
TEST(MircReader, HoldsColourArt)
{
    // Art needs a colour code, \x03 or \x04, or a block character: U+2588, U+2580 or U+2584 in
    // UTF-8, or 0xDB, 0xDF or 0xDC in code page 437; formatting codes such as \x02, \x0F and \x16
    // alone do not count.
    const struct {
        const char* text;
        bool art;
    } cases[] = {
        {"hello world, just a chat line", false},
        {"", false},
        {"bold \x02text\x0F, reversed \x16text", false},
        {"caf\xC3\xA9 \xC3\x9B\xC3\x9C", false},  // Latin letters in UTF-8, no CP437 blocks
        {"\x03" "4,4xx", true},
        {"\x04" "FF0000xx", true},
        {"\xE2\x96\x88", true},
        {"a \xE2\x96\x80 b", true},
        {"\xE2\x96\x84", true},
        {"\xDB\xDB", true},  // not UTF-8: code page 437 blocks
        {"x\xDF", true},
        {"\xDC ", true},
        {"\xE9t\xE9", false},  // Latin-1 text, no block
    };
    // The café line holds U+00DB and U+00DC as valid UTF-8; their code point values equal the code
    // page 437 block bytes, yet they do not make it art.
    for (const auto& c : cases) EXPECT_EQ(HoldsColourArt(c.text), c.art) << c.text;
}
