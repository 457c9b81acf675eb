// Byte-exact half-block text (mirc-half) and ANSI text, and the client palettes in the
// formats that show colours.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "ClientPalettes.h"
#include "Formats.h"
#include "IrcLines.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

constexpr TColor R = Palette::Red, W = Palette::White, B = Palette::Blue, K = Palette::Black,
                 F = Palette::Fuchsia;
constexpr TColor NotInPalette = 0x00123456;

// The glyphs, and the colour code byte.
const std::string Up = "\u2580", Lo = "\u2584", Full = "\u2588", C = "\x03";

struct TextCase {
    const char* name;
    Picture::Cells cells;
    int width, height;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

template <class E>
std::string Generate(const TextCase& c, const ClientPalette* palette = nullptr)
{
    E exporter;
    if constexpr (std::is_base_of_v<ColouredExporter, E>)
        if (palette) exporter.SetClientPalette(*palette);
    exporter.SetData(c.cells, c.width, c.height);
    return exporter.Generate("ignored");
}

// --- mirc-half ---------------------------------------------------------------

class HalfBlockText : public testing::TestWithParam<TextCase> {};

TEST_P(HalfBlockText, IsByteExact)
{
    EXPECT_EQ(Generate<mIRCHalfBlockExporter>(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HalfBlockText, testing::Values(
    // The first cell of the text is a half block even where a space would be shorter.
    TextCase{"firstCellIsAHalfBlock", CellsFromRows({{R}, {R}}), 1, 2, C + "4,4" + Up + "\n"},
    TextCase{"firstCellTieTakesUpper", CellsFromRows({{K}, {B}}), 1, 2, C + "1,12" + Up + "\n"},
    // With the background already set, a space costs one byte.
    TextCase{"spaceOnTheCurrentBackground", CellsFromRows({{R, R}, {R, R}}), 2, 2, C + "4,4" + Up + " \n"},
    // Only the foreground fits: "█" with no code (3 bytes) beats " " with a code (6).
    TextCase{"fullBlockOnTheCurrentForeground", CellsFromRows({{R, R}, {W, R}}), 2, 2,
             C + "4,0" + Up + Full + "\n"},
    // " " with "\x034,12" and "█" with "\x0312" are both six bytes: the space wins the tie,
    // keeping the current foreground in its code.
    TextCase{"spaceWinsTheTieWithFullBlock", CellsFromRows({{R, B}, {W, B}}), 2, 2,
             C + "4,0" + Up + C + "4,12 \n"},
    // Upper White over Red is "▄" in the colours already set.
    TextCase{"lowerHalfKeepsTheColours", CellsFromRows({{R, W}, {W, R}}), 2, 2, C + "4,0" + Up + Lo + "\n"},
    // "▄" needs only a new foreground ("\x0312"), "▀" a new background too ("\x030,12").
    TextCase{"lowerHalfWithAForegroundCode", CellsFromRows({{R, W}, {W, B}}), 2, 2,
             C + "4,0" + Up + C + "12" + Lo + "\n"},
    // Both need "\x03F,B" of the same length: "▀" wins the tie.
    TextCase{"upperWinsTheTieWithLower", CellsFromRows({{R, K}, {W, Palette::Navy}}), 2, 2,
             C + "4,0" + Up + C + "1,2" + Up + "\n"},
    TextCase{"twoDigitCodesAreNotPadded", CellsFromRows({{B, F, W}, {F, B, B}}), 3, 2,
             C + "12,13" + Up + Lo + C + "0,12" + Up + "\n"},
    // Every line starts with no colour set: its first cell always has a code.
    TextCase{"oneColourPicture", UniformCells(W), 3, 4, C + "0,0" + Up + "  \n" + C + "0,0   \n"},
    TextCase{"oneTwoDigitColour", UniformCells(F), 2, 2, C + "13,13" + Up + " \n"},
    // An odd height: the last line is upper halves with foreground codes only.
    TextCase{"oddHeight", CellsFromRows({{R, R, W}, {W, W, W}, {B, B, R}}), 3, 3,
             C + "4,0" + Up + Up + " \n" + C + "12" + Up + Up + C + "4" + Up + "\n"},
    TextCase{"oneColourOddHeight", UniformCells(B), 2, 3, C + "12,12" + Up + " \n" + C + "12" + Up + Up + "\n"},
    TextCase{"heightOne", CellsFromRows({{W, R, R}}), 3, 1, C + "0" + Up + C + "4" + Up + Up + "\n"},
    TextCase{"colourOutsideThePaletteIsWhite", CellsFromRows({{NotInPalette}, {R}}), 1, 2, C + "0,4" + Up + "\n"},
    TextCase{"height0", UniformCells(R), 3, 0, ""},
    TextCase{"width0", UniformCells(R), 0, 3, "\n\n"},
    TextCase{"negativeSize", UniformCells(R), -2, -4, ""}));

TEST(HalfBlockTextSize, AboveMaxSideGives17LinesOf33Cells)
{
    mIRCHalfBlockExporter exporter;
    exporter.SetData(UniformCells(R), 40, 255);
    const std::string text = exporter.Generate("");
    const std::string line = C + "4,4" + Up + std::string(32, ' ') + "\n";
    std::string expected = line;
    for (int k = 1; k < 16; ++k) expected += C + "4,4" + std::string(33, ' ') + "\n";
    std::string last = C + "4";
    for (int x = 0; x < 33; ++x) last += Up;
    expected += last + "\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(exporter.FileContent(), text);
}

TEST(HalfBlockTextSize, WorstLineStaysWithinTheIrcLimit)
{
    // Every cell needs "\x03NN,NN" and three bytes: the longest line there can be.
    Picture::Cells cells;
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) cells[x][y] = Palette::Colors[10 + (x + (y % 2) * 3) % 6];
    mIRCHalfBlockExporter exporter;
    exporter.SetData(cells, 33, 33);
    const LongestLine longest = FindLongestLine(exporter.Generate(""));
    EXPECT_EQ(longest.bytes, 33u * 9);
    EXPECT_EQ(LongLineWarning(exporter.Generate("")), "");
}

// --- ANSI --------------------------------------------------------------------

const std::string Esc = "\x1b[", Reset = "\x1b[0m\n";
const std::string Fg(int r, int g, int b)
{
    return "38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b);
}
const std::string Bg(int r, int g, int b)
{
    return "48;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b);
}

class AnsiText : public testing::TestWithParam<TextCase> {};

TEST_P(AnsiText, IsByteExact) { EXPECT_EQ(Generate<ANSIExporter>(GetParam()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, AnsiText, testing::Values(
    TextCase{"bothColoursInOneSequence", CellsFromRows({{R, W}, {B, B}}), 2, 2,
             Esc + Fg(255, 0, 0) + ";" + Bg(0, 0, 255) + "m" + Up + Esc + Fg(255, 255, 255) + "m" + Up + Reset},
    TextCase{"onlyTheBackgroundChanges", CellsFromRows({{R, R}, {W, B}}), 2, 2,
             Esc + Fg(255, 0, 0) + ";" + Bg(255, 255, 255) + "m" + Up + Esc + Bg(0, 0, 255) + "m" + Up + Reset},
    TextCase{"runsGiveOneSequence", UniformCells(Palette::Orange), 3, 2,
             Esc + Fg(252, 127, 0) + ";" + Bg(252, 127, 0) + "m" + Up + Up + Up + Reset},
    // Each line starts afresh; the odd last line sets foregrounds only.
    TextCase{"oddHeight", CellsFromRows({{R, R, W}, {W, W, W}, {B, B, R}}), 3, 3,
             Esc + Fg(255, 0, 0) + ";" + Bg(255, 255, 255) + "m" + Up + Up + Esc + Fg(255, 255, 255) + "m" + Up +
                 Reset + Esc + Fg(0, 0, 255) + "m" + Up + Up + Esc + Fg(255, 0, 0) + "m" + Up + Reset},
    TextCase{"height0", UniformCells(R), 2, 0, ""},
    TextCase{"width0", UniformCells(R), 0, 3, Reset + Reset}));

TEST(AnsiText, ShowsTheClientsColours)
{
    const TextCase c{"", CellsFromRows({{Palette::dGreen}, {R}}), 1, 2, ""};
    const std::string hexchat = Generate<ANSIExporter>(c, FindClientPalette("hexchat"));
    EXPECT_EQ(hexchat, Esc + Fg(0x4E, 0x9A, 0x06) + ";" + Bg(0xCC, 0, 0) + "m" + Up + Reset);
    const std::string mirc = Generate<ANSIExporter>(c, FindClientPalette("mirc"));
    EXPECT_EQ(mirc, Esc + Fg(0, 0x93, 0) + ";" + Bg(255, 0, 0) + "m" + Up + Reset);
    EXPECT_EQ(Generate<ANSIExporter>(c, &KelimPalette()), Generate<ANSIExporter>(c));
    ANSIExporter ansi;
    ansi.SetData(c.cells, 1, 2);
    EXPECT_EQ(ansi.FileContent(), Generate<ANSIExporter>(c));
}

// --- PNG in a client's colours ------------------------------------------------

// The PNG's pixels as RGB bytes, through libpng's simplified reader.
std::vector<unsigned char> PngPixels(const std::string& png, unsigned& width, unsigned& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    width = image.width;
    height = image.height;
    return pixels;
}

TEST(PngInClientColours, EveryCellShowsItsColourInThatClient)
{
    Picture::Cells cells = UniformCells(W);
    for (int i = 0; i < Palette::Count; ++i) cells[i][0] = Palette::Colors[i];
    for (const ClientPalette& palette : ClientPalettes()) {
        PNGExporter png;
        png.SetScale(2);
        png.SetClientPalette(palette);
        png.SetData(cells, 16, 1);
        unsigned width = 0, height = 0;
        const std::vector<unsigned char> pixels = PngPixels(png.FileContent(), width, height);
        ASSERT_EQ(width, 32u);
        ASSERT_EQ(height, 2u);
        for (int i = 0; i < Palette::Count; ++i) {
            const unsigned char* p = &pixels[(32 + 2 * i + 1) * 3];  // the second row, the cell's second pixel
            const TColor shown = palette.colours[i];
            EXPECT_EQ(p[0], RedOf(shown)) << palette.name << " " << i;
            EXPECT_EQ(p[1], GreenOf(shown)) << palette.name << " " << i;
            EXPECT_EQ(p[2], BlueOf(shown)) << palette.name << " " << i;
        }
    }
}

// --- The rows in the format table ---------------------------------------------

TEST(FormatTable, HalfBlocksAreAnOutputButtonAndAnsiAnExportItem)
{
    const Format* half = FindFormat("mirc-half");
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->button, "mIRC half blocks");
    EXPECT_EQ(half->exportItem, "");
    EXPECT_EQ(half->output, Format::Text);
    const Format* ansi = FindFormat("ansi");
    ASSERT_NE(ansi, nullptr);
    EXPECT_EQ(ansi->button, "");
    EXPECT_EQ(ansi->exportItem, "Export A&NSI...");
    EXPECT_EQ(ansi->extension, "ans");
    // Only the formats that show colours take a client palette.
    for (const Format& format : Formats()) {
        const bool coloured = dynamic_cast<ColouredExporter*>(format.Make().get()) != nullptr;
        EXPECT_EQ(coloured, format.name == "png" || format.name == "ansi") << format.name;
    }
}

}  // namespace
