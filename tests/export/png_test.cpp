// The PNG exporter's header, its refusal of a picture without cells, and its scale.
// (The pixels themselves are decoded and checked in the window's tests, with Qt.)
#include <gtest/gtest.h>

#include "Formats.h"
#include "TestSupport.h"
#include "Unit3.h"

namespace {

// The IHDR fields the tests compare. Bit depth and colour type are one byte each in the file and
// are widened here to unsigned.
struct Header {
    unsigned width = 0, height = 0, bitDepth = 0, colourType = 0;
};

// Reads the four bytes from at onward, most significant first, as PNG stores its integers: bytes
// 00 00 00 30 give 48. bytes.at throws std::out_of_range when fewer than four bytes remain, so a
// short file fails the test instead of reading past the string.
unsigned BigEndian(const std::string& bytes, std::size_t at)
{
    unsigned n = 0;
    // The cast to unsigned char stops a byte above 0x7F from becoming a negative int, which would
    // set the high bits of n.
    for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return n;
}

// The signature, then IHDR as the first chunk.
Header ReadHeader(const std::string& png)
{
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // The eight-byte signature is followed by the chunk's four-byte length at 8 and its type at
    // 12. IHDR's data starts at 16 with width and height, then bit depth at 24 and colour type at
    // 25.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    return {BigEndian(png, 16), BigEndian(png, 20), static_cast<unsigned char>(png.at(24)),
            static_cast<unsigned char>(png.at(25))};
}

// Each expected size is the cell count times the scale after clamping. 3 × 16 gives 48, and scale
// 0 becomes 1. Scale 500 becomes 64, so 2 cells give 128. A 40 × 255 picture shrinks to 33 × 33
// before scaling by 1.
TEST(PngExporter, IsRgbAtScalePixelsACell)
{
    const struct {
        int width, height, scale;
        unsigned pixelsWide, pixelsHigh;
    } cases[] = {
        {3, 2, 16, 48, 32}, {3, 2, 1, 3, 2}, {3, 2, 64, 192, 128}, {33, 33, 64, 2112, 2112},
        {1, 1, 0, 1, 1},      // scales are limited to 1..64
        {2, 1, 500, 128, 64},
        {40, 255, 1, 33, 33},  // and sizes to 33 cells
    };
    for (const auto& c : cases) {
        PNGExporter png;
        png.SetScale(c.scale);
        png.SetData(UniformCells(Palette::Red), c.width, c.height);
        const Header header = ReadHeader(png.FileContent());
        EXPECT_EQ(header.width, c.pixelsWide) << c.width << " " << c.scale;
        EXPECT_EQ(header.height, c.pixelsHigh) << c.height << " " << c.scale;
        EXPECT_EQ(header.bitDepth, 8u);
        EXPECT_EQ(header.colourType, 2u);  // RGB
        EXPECT_EQ(png.Refusal(), "");
        EXPECT_EQ(png.Generate("xx"), "");
    }
    // Without SetScale the exporter scales by 16.
    EXPECT_EQ(PNGExporter().Scale(), 16);
}

// A width or height of zero or less is refused. The message shows negatives as 0, so -3 × 4 reads
// "0 × 4".
TEST(PngExporter, APictureWithoutCellsIsRefusedAndNoFileIsWritten)
{
    TempDir dir;
    for (const auto& [width, height] : {std::pair{0, 5}, {5, 0}, {0, 0}, {-3, 4}}) {
        PNGExporter png;
        png.SetData(UniformCells(Palette::Red), width, height);
        const std::string expected = "a picture of " + std::to_string(std::max(width, 0)) + " × " +
                                     std::to_string(std::max(height, 0)) + " cells cannot become an image";
        EXPECT_EQ(png.Refusal(), expected);
        EXPECT_EQ(png.FileContent(), "");

        const std::string target = dir.File("old.png");
        WriteBytes(target, "old");
        std::string reason;
        // A refused save returns false, hands the refusal back through reason, and leaves the
        // existing file's bytes as they were.
        EXPECT_FALSE(png.SaveToFile(target, &reason));
        EXPECT_EQ(reason, expected);
        EXPECT_EQ(ReadBytes(target), "old");
        // The reason pointer may be left out. No new file is created, which the listing after the
        // loop confirms.
        EXPECT_FALSE(png.SaveToFile(dir.File("new.png")));
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old.png"});

    // Every other format can write such a picture.
    for (const Format& format : Formats()) {
        const std::unique_ptr<Exporter> exporter = format.Make();
        exporter->SetData(UniformCells(Palette::Red), 0, 5);
        // Only formats marked scaled refuse the 0 × 5 picture; the rest report an empty refusal.
        EXPECT_EQ(exporter->Refusal().empty(), !format.scaled) << format.name;
    }
}

TEST(PngExporter, SaveToFileWritesTheFileContent)
{
    TempDir dir;
    PNGExporter png;
    png.SetScale(3);
    png.SetData(CellsFromRows({{Palette::Red, Palette::Blue}}), 2, 1);
    ASSERT_TRUE(png.SaveToFile(dir.File("a.png")));
    EXPECT_EQ(ReadBytes(dir.File("a.png")), png.FileContent());
    // The png entry in the format list yields the same bytes as the exporter's own FileContent.
    EXPECT_EQ(FindFormat("png")->Produce(png, "xx"), png.FileContent());
}

}  // namespace
