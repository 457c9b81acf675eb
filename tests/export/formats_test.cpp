// Byte-exact text of every format.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Formats.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

// Short names keep the case tables readable. The expected strings show their mIRC indices: Red is
// 4, White 0, Blue 12 and Fuchsia 13.
constexpr TColor R = Palette::Red, W = Palette::White, B = Palette::Blue, F = Palette::Fuchsia;
// Matches no palette entry. The BBCode and HTML cases expect it as the hex "563412", which is its
// low three bytes with the lowest byte first.
constexpr TColor NotInPalette = 0x00123456;

// One parameterised case. Cells, width and height go to SetData, fill goes to Generate, and the
// result must equal expected byte for byte.
struct TextCase {
    const char* name;
    Picture::Cells cells;
    int width, height;
    std::string fill;
    std::string expected;
};

// Builds a fresh exporter for each case so no state carries over between cases; SetData has to
// come before Generate.
template <class E>
std::string Generate(const TextCase& c)
{
    E exporter;
    exporter.SetData(c.cells, c.width, c.height);
    return exporter.Generate(c.fill);
}

// gtest prints a parameter through this overload; printing only the name keeps failure output from
// dumping the whole cell array.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// --- mIRC colour codes -------------------------------------------------------

class MircText : public testing::TestWithParam<TextCase> {};

TEST_P(MircText, IsByteExact) { EXPECT_EQ(Generate<mIRCExporter>(GetParam()), GetParam().expected); }

// Example: row R R W with fill "xx" gives one code "\x034,4", then "xx" for each Red cell
// ("xxxx"), then "\x030,0xx". Row two starts with a fresh code although White is still current.
// Width 0 gives one newline per row. A non-palette cell writes nothing and keeps the current
// colour, so R ? R W prints "xx" under a single Red code. A fill starting with a digit pads the
// background index to two digits ("4,04", "0,00").
INSTANTIATE_TEST_SUITE_P(Cases, MircText, testing::Values(
    TextCase{"example", CellsFromRows({{R, R, W}, {W, W, W}}), 3, 2, "xx",
             "\x03" "4,4xxxx\x03" "0,0xx\n\x03" "0,0xxxxxx\n"},
    TextCase{"height0", CellsFromRows({{R}}), 3, 0, "xx", ""},
    TextCase{"width0", CellsFromRows({{R}}), 0, 3, "xx", "\n\n\n"},
    TextCase{"emptyFill", CellsFromRows({{R, R, W}}), 3, 1, "", "\x03" "4,4\x03" "0,0\n"},
    TextCase{"twoDigitIndices", CellsFromRows({{B, F, F}}), 3, 1, "x", "\x03" "12,12x\x03" "13,13xx\n"},
    TextCase{"everyRowStartsWithACode", CellsFromRows({{W, R}, {R, R}}), 2, 2, "x",
             "\x03" "0,0x\x03" "4,4x\n\x03" "4,4xx\n"},
    TextCase{"nonPaletteCellLeavesNoTrace", CellsFromRows({{R, NotInPalette, R, W}}), 4, 1, "x",
             "\x03" "4,4xx\x03" "0,0x\n"},
    TextCase{"rowWithoutPaletteColours", CellsFromRows({{NotInPalette, 0xFF000000}, {W, W}}), 2, 2, "x",
             "\n\x03" "0,0xx\n"},
    // A leading digit would be read as a second background digit: write two.
    TextCase{"digitFill", CellsFromRows({{R, B, W}}), 3, 1, "12", "\x03" "4,0412\x03" "12,1212\x03" "0,0012\n"},
    TextCase{"digitFillOnlyAtStart", CellsFromRows({{R}}), 1, 1, "x1", "\x03" "4,4x1\n"},
    TextCase{"commaFill", CellsFromRows({{R}}), 1, 1, ",", "\x03" "4,4,\n"},
    TextCase{"negativeSize", CellsFromRows({{R}}), -1, -5, "x", ""},
    TextCase{"fillLongerThanAnyBuffer", CellsFromRows({{R, W}}), 2, 1, std::string(5000, 'a'),
             "\x03" "4,4" + std::string(5000, 'a') + "\x03" "0,0" + std::string(5000, 'a') + "\n"}));

// Sizes above MaxSide are clamped: 255 × 40 must give exactly 33 rows of 33 cells, each row a
// single Red code followed by 33 fills.
TEST(MircTextSize, AboveMaxSideProducesAtMost33RowsOf33Cells)
{
    // The expected row is built by hand: one code, 33 fills and a newline, repeated 33 times.
    mIRCExporter exporter;
    exporter.SetData(UniformCells(R), 255, 40);
    std::string row = "\x03" "4,4";
    for (int i = 0; i < 33; ++i) row += "x";
    row += "\n";
    std::string expected;
    for (int i = 0; i < 33; ++i) expected += row;
    EXPECT_EQ(exporter.Generate("x"), expected);
}

// A huge fill on a picture whose every cell changes to a two-digit colour: the text is
// built in one allocation of about its size, not a doubled one.
TEST(MircTextSize, HugeFillTakesAboutTheTextsSize)
{
    Picture::Cells cells;
    // Along a row, x + y changes at every step, so every cell switches among Colors[10..15]. Each
    // switch needs a six-byte "\x03NN,NN" code, because all of these indices have two digits.
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) cells[x][y] = Palette::Colors[10 + (x + y) % 6];
    mIRCExporter exporter;
    exporter.SetData(cells, Picture::MaxSide, Picture::MaxSide);
    const std::string text = exporter.Generate(std::string(8192, 'x'));
    // 33 × (33 × (6 + 8192) + 1) = 33 × 270535 = 8927655 bytes: for each row, one code and one
    // fill per cell, plus a newline.
    ASSERT_EQ(text.size(), 33u * (33 * (6 + 8192) + 1));
    // Integer arithmetic allows 20% slack above the length. Capacity at twice the text, as a
    // doubling buffer could leave, would fail.
    EXPECT_LE(text.capacity(), text.size() * 12 / 10);
}

// --- HTML table --------------------------------------------------------------

std::string Head(int w, int h)
{
    // Opens the table with its pixel size. Callers pass 16 × the cells per side, so two cells wide
    // gives width 32.
    return "<table BORDER=0 CELLPADDING=0 CELLSPACING=0 width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\">";
}
// One 16 × 16 pixel cell; hex is the colour as RRGGBB.
std::string Td(const char* hex) { return std::string("<td width=\"16\" height=\"16\" BGCOLOR=\"#") + hex + "\"></td>"; }

class HtmlText : public testing::TestWithParam<TextCase> {};

TEST_P(HtmlText, IsByteExact) { EXPECT_EQ(Generate<HTMLExporter>(GetParam()), GetParam().expected); }

// The fill plays no part, even when it holds markup. Height 0 gives the head and "</table>" with
// no rows; width 0 gives an empty "<tr></tr>" per row. Colours come from the low three bytes of
// TColor, red lowest: 0xFF123456 becomes "563412", and the top byte is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlText, testing::Values(
    TextCase{"example", CellsFromRows({{R, W}}), 2, 1, "xx",
             Head(32, 16) + "<tr>" + Td("FF0000") + Td("FFFFFF") + "</tr></table>"},
    TextCase{"fillIgnored", CellsFromRows({{R, W}}), 2, 1, "<b>\"",
             Head(32, 16) + "<tr>" + Td("FF0000") + Td("FFFFFF") + "</tr></table>"},
    TextCase{"height0", CellsFromRows({{R}}), 5, 0, "", Head(80, 0) + "</table>"},
    TextCase{"width0", CellsFromRows({{R}}), 0, 2, "", Head(0, 32) + "<tr></tr><tr></tr></table>"},
    TextCase{"coloursFromTheLowThreeBytes",
             CellsFromRows({{Palette::Orange, Palette::Black}, {Palette::Navy, 0xFF123456}}), 2, 2, "",
             Head(32, 32) + "<tr>" + Td("FC7F00") + Td("000000") + "</tr><tr>" + Td("000080") + Td("563412") +
                 "</tr></table>"}));

TEST(HtmlTextSize, FullAndOversizedPicturesGive528PixelsAnd16PixelCells)
{
    // 33, 34 and 255 all clamp to 33 × 33 cells, so the table is 33 × 16 = 528 pixels on each
    // side.
    for (const int side : {33, 34, 255}) {
        HTMLExporter exporter;
        exporter.SetData(UniformCells(Palette::dGreen), side, side);
        std::string expected = Head(528, 528);
        for (int y = 0; y < 33; ++y) {
            expected += "<tr>";
            for (int x = 0; x < 33; ++x) expected += Td("008000");
            expected += "</tr>";
        }
        expected += "</table>";
        // Streaming side labels which of the three sizes failed.
        EXPECT_EQ(exporter.Generate(""), expected) << side;
    }
}

// --- BBCode ------------------------------------------------------------------

class BbcodeText : public testing::TestWithParam<TextCase> {};

TEST_P(BbcodeText, IsByteExact) { EXPECT_EQ(Generate<phpBBExporter>(GetParam()), GetParam().expected); }

// A colour tag opens only when the colour changes, and it stays open across row breaks. In the
// example, row one's two Reds and row two's first Red share one tag; the White then opens a
// second. "[/color]" closes the text even when no tag was opened (height0, width0). With an empty
// fill, tags still switch. Two cells of a 9000-byte fill give 18000 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, BbcodeText, testing::Values(
    TextCase{"example", CellsFromRows({{R, R}, {R, W}}), 2, 2, "**",
             "[b][size=16][color=#FF0000]****\n**[/color][color=#FFFFFF]**\n[/color][/size][/b]"},
    TextCase{"height0", CellsFromRows({{R}}), 4, 0, "**", "[b][size=16][/color][/size][/b]"},
    TextCase{"width0", CellsFromRows({{R}}), 0, 3, "**", "[b][size=16]\n\n\n[/color][/size][/b]"},
    TextCase{"oneColourOpensOneTag", CellsFromRows({{B, B}, {B, B}}), 2, 2, "x",
             "[b][size=16][color=#0000FF]xx\nxx\n[/color][/size][/b]"},
    TextCase{"alternatingRowsOpenATagPerRow", CellsFromRows({{R, R}, {W, W}, {R, R}}), 2, 3, "x",
             "[b][size=16][color=#FF0000]xx\n[/color][color=#FFFFFF]xx\n[/color][color=#FF0000]xx\n"
             "[/color][/size][/b]"},
    TextCase{"emptyFill", CellsFromRows({{R, W}}), 2, 1, "",
             "[b][size=16][color=#FF0000][/color][color=#FFFFFF]\n[/color][/size][/b]"},
    TextCase{"fillLongerThanAnyBuffer", CellsFromRows({{R, R}}), 2, 1, std::string(9000, 'b'),
             "[b][size=16][color=#FF0000]" + std::string(18000, 'b') + "\n[/color][/size][/b]"},
    TextCase{"anyColourGetsATag", CellsFromRows({{NotInPalette, Palette::Orange}}), 2, 1, "o",
             "[b][size=16][color=#563412]o[/color][color=#FC7F00]o\n[/color][/size][/b]"}));

// --- The native file writer --------------------------------------------------

TEST(NativeFileContent, HeaderThenOneIndexPerCellRowByRow)
{
    // The file is an eight-byte header, then one palette index per cell, row by row. Here Red is
    // 4, White 0, lGray 15, a non-palette colour 0 (White), Blue 12 and Black 1.
    StdFileExporter exporter;
    exporter.SetData(CellsFromRows({{R, W, Palette::lGray}, {NotInPalette, B, Palette::Black}}), 3, 2);
    EXPECT_EQ(exporter.FileContent(), KelBytes(3, 2, {4, 0, 15, 0, 12, 1}));
    // This format only yields file content; its text is empty.
    EXPECT_EQ(exporter.Generate("xx"), "");
}

TEST(NativeFileContent, EmptyAndOversizedSizes)
{
    StdFileExporter exporter;
    // A zero side gives the header alone, whichever side is zero.
    exporter.SetData(UniformCells(R), 0, 7);
    EXPECT_EQ(exporter.FileContent(), KelBytes(0, 7));
    exporter.SetData(UniformCells(R), 7, 0);
    EXPECT_EQ(exporter.FileContent(), KelBytes(7, 0));

    // 40 × 300 is clamped: the header records 33 × 33 and 1089 cell bytes follow, each 4 (Red).
    exporter.SetData(UniformCells(R), 40, 300);
    const std::string bytes = exporter.FileContent();
    ASSERT_EQ(bytes.size(), 8u + 33 * 33);
    EXPECT_EQ(bytes.substr(0, 8), KelBytes(33, 33));
    EXPECT_EQ(bytes.find_first_not_of('\x04', 8), std::string::npos);
}

// --- Across the family -------------------------------------------------------

TEST(ExporterSnapshot, PaintingAfterSetDataChangesNothing)
{
    // Runs for every table entry. SetData must take its own copy of the cells, because the
    // painting below must not change either output.
    for (const Format& format : Formats()) {
        SCOPED_TRACE(std::string(format.name));
        const std::unique_ptr<Exporter> exporter = format.Make();
        Picture picture;
        picture.SetCell(1, 1, R);
        exporter->SetData(picture.m_cells, picture.Width(), picture.Height());
        const std::string text = exporter->Generate("xx"), file = exporter->FileContent();

        picture.FloodFill(0, 0, B);
        picture.SetCell(1, 1, W);
        // Resizing the source picture must not affect the stored width and height either.
        picture.SetSize(5, 5);
        EXPECT_EQ(exporter->Generate("xx"), text);
        EXPECT_EQ(exporter->FileContent(), file);
    }
}

// FileContent must be the format's own text with a fixed fill: two spaces for mIRC and HTML, "**"
// for BBCode. The HTML file is additionally wrapped in a minimal page.
TEST(ExporterFileContent, IsTheFormatsTextWithItsFixedFill)
{
    const auto cells = CellsFromRows({{R, W}, {B, R}});
    mIRCExporter mirc;
    HTMLExporter html;
    phpBBExporter bb;
    for (Exporter* e : std::initializer_list<Exporter*>{&mirc, &html, &bb}) e->SetData(cells, 2, 2);

    EXPECT_EQ(mirc.FileContent(), mirc.Generate("  "));
    EXPECT_EQ(bb.FileContent(), bb.Generate("**"));
    EXPECT_EQ(html.FileContent(),
              "<html><head><title>Kelim!</title></head><body>" + html.Generate("  ") + "</body></html>");
}

}  // namespace

// --- The format table --------------------------------------------------------

TEST(FormatTable, NamesAreUniqueAndFound)
{
    std::set<std::string_view> names;
    for (const Format& format : Formats()) {
        // insert returns false on a repeated name, and the streamed name shows which one.
        EXPECT_TRUE(names.insert(format.name).second) << format.name;
        // FindFormat must return the address of the table entry itself, not a copy.
        EXPECT_EQ(FindFormat(format.name), &format);
        EXPECT_FALSE(format.help.empty());
        // The file-dialog filter has to end with "*." plus the extension.
        EXPECT_TRUE(format.filter.ends_with("*." + std::string(format.extension))) << format.filter;
    }
    EXPECT_EQ(FindFormat("png-ish"), nullptr);
    // The names are joined in table order, with ", " between them and " or " before the last.
    EXPECT_EQ(FormatNames(), "mirc, bbcode, html, mirc-half, html-page, kel, png or ansi");
}

TEST(FormatTable, ProducesTheTextOrTheFile)
{
    const auto cells = CellsFromRows({{R, W}, {B, R}});
    for (const Format& format : Formats()) {
        const std::unique_ptr<Exporter> exporter = format.Make();
        exporter->SetData(cells, 2, 2);
        // Produce has to pick FileContent for File formats and Generate with the given fill for
        // Text formats.
        const std::string expected =
            format.output == Format::File ? exporter->FileContent() : exporter->Generate("ab");
        EXPECT_EQ(format.Produce(*exporter, "ab"), expected) << format.name;
    }
    // What the converter and the window's Generate rely on.
    EXPECT_EQ(FindFormat("html")->output, Format::Text);
    EXPECT_EQ(FindFormat("html-page")->output, Format::File);
    EXPECT_EQ(FindFormat("kel")->output, Format::File);
    EXPECT_EQ(FindFormat("png")->output, Format::File);
}

TEST(BbcodeText, AFirstCellOfAnyValueOpensItsTag)
{
    // 0xFFFFFFFF once marked "no tag yet"; a cell may hold it.
    phpBBExporter exporter;
    exporter.SetData(CellsFromRows({{0xFFFFFFFF, R}}), 2, 1);
    // The first cell opens a tag whatever its value, even 0xFFFFFFFF, which is written as its low
    // three bytes, FFFFFF.
    EXPECT_EQ(exporter.Generate("x"), "[b][size=16][color=#FFFFFF]x[/color][color=#FF0000]x\n[/color][/size][/b]");
}
