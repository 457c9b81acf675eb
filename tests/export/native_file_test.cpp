// Reading the native file: the lenient rules, the size limit, the round trip.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "NativeFile.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

// A 32 x 32 picture whose every store cell has a colour that no file byte gives
// by accident: Red inside, Green in the 33rd column and row.
Picture PaintedPicture()
{
    // Green is painted at full size first; then the picture shrinks to 32 × 32 before Red, so only
    // the outer column and row stay Green. Doing it in the other order would leave no Green cells.
    Picture p;
    p.SetSize(33, 33);
    p.Clear(Palette::Green);
    p.SetSize(32, 32);
    p.Clear(Palette::Red);
    return p;
}

// Compares the whole 33 × 33 store whatever the current size, so a reader that writes outside the
// declared area is caught. An ASSERT inside a void helper leaves the helper at the first
// difference instead of reporting up to 1089 of them.
void ExpectSameStore(const Picture& actual, const Picture& expected)
{
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y)
            ASSERT_EQ(actual.GetCell(x, y), expected.GetCell(x, y)) << "cell " << x << ", " << y;
}

// bytes is the file content; width and height are what the picture must report after loading.
struct ReadCase {
    const char* name;
    std::string bytes;
    int width, height;
    // Cells expected to change, as (x, y, colour); every other store cell keeps its colour.
    std::vector<std::tuple<int, int, TColor>> changed;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A change list covering the w × h area from the origin in one colour, for cases whose whole area
// turns one colour.
std::vector<std::tuple<int, int, TColor>> Area(int w, int h, TColor colour)
{
    std::vector<std::tuple<int, int, TColor>> cells;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cells.emplace_back(x, y, colour);
    return cells;
}

std::string WithTrailing(std::string bytes, const std::string& tail) { return bytes + tail; }

// Each case must pass through both the file reader and the in-memory reader.
class NativeRead : public testing::TestWithParam<ReadCase> {
protected:
    // Each case goes through both the file and the in-memory reader.
    void Check(const std::function<LoadResult(const std::string&, Picture&)>& load)
    {
        const ReadCase& c = GetParam();
        Picture picture = PaintedPicture();
        Picture expected = PaintedPicture();
        // The expected picture only supplies store cells; its size is widened so changes can be
        // placed anywhere, and width and height are checked against the case instead.
        expected.SetSize(33, 33);
        for (const auto& [x, y, colour] : c.changed) expected.SetCell(x, y, colour);

        // Every case here is a success: status Ok with no message.
        const LoadResult result = load(c.bytes, picture);
        ASSERT_EQ(result.status, LoadResult::Ok);
        EXPECT_TRUE(result.message.empty());
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        ExpectSameStore(picture, expected);
    }
};

TEST_P(NativeRead, FromMemory)
{
    Check([](const std::string& bytes, Picture& p) { return LoadNativeBytes(bytes, "mem.kel", p); });
}

TEST_P(NativeRead, FromFile)
{
    TempDir dir;
    Check([&](const std::string& bytes, Picture& p) {
        WriteBytes(dir.File("in.kel"), bytes);
        return LoadNativeFile(dir.File("in.kel"), p);
    });
}

// The size bytes sit at offsets 6 and 7: a seven-byte file has no height, and the first six bytes
// ("KELIM!") are never checked. Codes 16 and 255 are out of range and leave their cells Red. Bytes
// past the cells are ignored. Missing cell bytes read as White. Bytes fill rows from the top, left
// to right: 1, 2 form row one.
INSTANTIATE_TEST_SUITE_P(Rules, NativeRead, testing::Values(
    ReadCase{"eightBytesGiveWhiteCells", KelBytes(2, 2), 2, 2, Area(2, 2, Palette::White)},
    ReadCase{"emptyFileKeepsSizeAndWhitensArea", "", 32, 32, Area(32, 32, Palette::White)},
    ReadCase{"missingHeightKeepsOldHeight", KelBytes(3, 0).substr(0, 7), 3, 32, Area(3, 32, Palette::White)},
    ReadCase{"codes16And255KeepTheirCells", KelBytes(2, 2, {12, 16, 255, 1}), 2, 2,
             {{0, 0, Palette::Blue}, {1, 1, Palette::Black}}},
    ReadCase{"magicIsNotCompared", "KELIM!" + KelBytes(1, 2, {9, 9}).substr(6), 1, 2, Area(1, 2, Palette::Green)},
    ReadCase{"trailingBytesIgnored", WithTrailing(KelBytes(1, 1, {2}), "\x05\x05\xff"), 1, 1,
             {{0, 0, Palette::Navy}}},
    ReadCase{"widthZero", KelBytes(0, 5, {3, 3, 3}), 0, 5, {}},
    ReadCase{"heightZero", KelBytes(5, 0, {3, 3, 3}), 5, 0, {}},
    ReadCase{"shortCellsReadAsWhite", KelBytes(3, 1, {12}), 3, 1,
             {{0, 0, Palette::Blue}, {1, 0, Palette::White}, {2, 0, Palette::White}}},
    ReadCase{"rowsFromTheTop", KelBytes(2, 2, {1, 2, 3, 4}), 2, 2,
             {{0, 0, Palette::Black}, {1, 0, Palette::Navy}, {0, 1, Palette::dGreen}, {1, 1, Palette::Red}}},
    ReadCase{"fullSizeBringsTheOuterCellsIntoUse", KelBytes(33, 33), 33, 33, Area(33, 33, Palette::White)}));

TEST(NativeRead, TenByTenFileChangesOnlyItsCorner)
{
    std::string bytes = KelBytes(10, 10);
    // 100 bytes of index 12 (Blue) fill the 10 × 10 area exactly.
    bytes.append(100, '\x0C');
    Picture picture = PaintedPicture();
    Picture expected = PaintedPicture();
    // Clear after SetSize(10, 10) colours only the corner, matching what the load must change; the
    // rest of the store keeps its Red and Green.
    expected.SetSize(10, 10);
    expected.Clear(Palette::Blue);

    ASSERT_TRUE(LoadNativeBytes(bytes, "ten.kel", picture));
    EXPECT_EQ(picture.Width(), 10);
    EXPECT_EQ(picture.Height(), 10);
    ExpectSameStore(picture, expected);
}

TEST(NativeRead, TooLargeIsRefusedBeforeAnythingChanges)
{
    struct Case {
        std::string bytes;
        std::string size;
    };
    // Either side above 33 is refused; the message prints "×".
    const Case cases[] = {
        {KelBytes(40, 2, {0, 0, 0, 0}), "40 × 2"},
        {KelBytes(2, 34), "2 × 34"},
        {KelBytes(255, 255), "255 × 255"},
        {KelBytes(34, 0).substr(0, 7), "34 × 32"},  // no height byte: the current height
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string file = dir.File("big.kel");
        WriteBytes(file, c.bytes);
        for (const bool fromFile : {false, true}) {
            Picture picture = PaintedPicture();
            // The same bytes are checked through both readers. A refused load must leave the size
            // at 32 × 32 and the store untouched.
            const LoadResult result = fromFile ? LoadNativeFile(file, picture) : LoadNativeBytes(c.bytes, file, picture);
            EXPECT_FALSE(result);
            EXPECT_EQ(result.status, LoadResult::TooLarge);
            EXPECT_EQ(result.message, "'" + file + "' is " + c.size + " cells; the largest picture is 33 × 33");
            EXPECT_EQ(picture.Width(), 32);
            EXPECT_EQ(picture.Height(), 32);
            ExpectSameStore(picture, PaintedPicture());
        }
    }
}

// Open errors and read errors get different statuses, and each message ends with the system's
// error text.
TEST(NativeRead, UnopenableOrUnreadableFileChangesNothingAndSaysWhy)
{
    TempDir dir;
    const struct {
        std::string path;
        LoadResult::Status status;
        std::string message;
    } cases[] = {
        {dir.File("missing.kel"), LoadResult::CannotOpen,
         "'" + dir.File("missing.kel") + "' could not be opened: No such file or directory"},
        {dir.File("two\nlines\xff.kel"), LoadResult::CannotOpen,
         "'" + dir.File("two\\nlines\\xFF.kel") + "' could not be opened: No such file or directory"},
        // These open, but reading them fails.
        {dir.Path().string(), LoadResult::CannotRead, "'" + dir.Path().string() + "' could not be read: Is a directory"},
        {"/proc/self/mem", LoadResult::CannotRead, "'/proc/self/mem' could not be read: Input/output error"},
    };
    for (const auto& c : cases) {
        Picture picture = PaintedPicture();
        const LoadResult result = LoadNativeFile(c.path, picture);
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.message, c.message);
        ExpectSameStore(picture, PaintedPicture());
        EXPECT_EQ(picture.Width(), 32);
    }
}

// The size refusal escapes the name too: the newline becomes "\n" and byte 1 becomes "\x01".
TEST(NativeRead, NameInTheSizeRefusalIsEscaped)
{
    Picture picture;
    const LoadResult result = LoadNativeBytes(KelBytes(34, 1), "a\nb\x01.kel", picture);
    EXPECT_EQ(result.status, LoadResult::TooLarge);
    EXPECT_EQ(result.message, "'a\\nb\\x01.kel' is 34 × 1 cells; the largest picture is 33 × 33");
}

TEST(NativeRoundTrip, SavedPictureOpensAsItWas)
{
    // A fixed seed keeps the random pictures the same on every run.
    std::mt19937 random(7);
    for (const auto& [w, h] : {std::pair{32, 32}, {33, 33}, {1, 33}, {17, 3}, {0, 4}}) {
        Picture original;
        original.SetSize(33, 33);
        // All 33 × 33 cells are painted before shrinking to w × h. After reopening, only cells
        // inside w × h are compared.
        for (int x = 0; x < 33; ++x)
            for (int y = 0; y < 33; ++y) original.SetCell(x, y, Palette::Colors[random() % 16]);
        original.SetSize(w, h);

        TempDir dir;
        StdFileExporter exporter;
        exporter.SetData(original.m_cells, original.Width(), original.Height());
        // The {0, 4} size checks that a zero width survives the round trip.
        ASSERT_TRUE(exporter.SaveToFile(dir.File("p.kel")));

        Picture reopened;
        ASSERT_TRUE(LoadNativeFile(dir.File("p.kel"), reopened));
        ASSERT_EQ(reopened.Width(), w);
        ASSERT_EQ(reopened.Height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(reopened.GetCell(x, y), original.GetCell(x, y));
    }
}

TEST(NativeRoundTrip, ColourOutsideThePaletteComesBackWhite)
{
    Picture picture;
    picture.SetSize(2, 1);
    // 0x00007FFF is not a palette colour: it is saved as index 0 and comes back White. Orange
    // keeps its own index.
    picture.SetCell(0, 0, 0x00007FFF);
    picture.SetCell(1, 0, Palette::Orange);
    StdFileExporter exporter;
    exporter.SetData(picture.m_cells, 2, 1);

    // Loading into a painted picture shows both cells are actually written by the load rather than
    // left over.
    Picture reopened = PaintedPicture();
    ASSERT_TRUE(LoadNativeBytes(exporter.FileContent(), "p.kel", reopened));
    EXPECT_EQ(reopened.GetCell(0, 0), Palette::White);
    EXPECT_EQ(reopened.GetCell(1, 0), Palette::Orange);
}

}  // namespace
