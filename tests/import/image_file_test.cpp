// Decoding image files through Qt, without any application object.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>

#include "ImageCells.h"
#include "EncodeImage.h"
#include "ImageFile.h"
#include "ImageSignature.h"

namespace {

// Draws width × height cells, each a k × k block of a random palette colour. It returns the
// colours row by row in cells (index y * width + x), unlike Picture::Cells, which is [x][y]. Seed
// 11 makes every call draw the same picture.
QImage Blocks(int width, int height, int k, std::vector<TColor>& cells)
{
    std::mt19937 random(11);
    QImage image(width * k, height * k, QImage::Format_RGB32);
    cells.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColor c = Palette::Colors[random() % Palette::Count];
            cells[y * width + x] = c;
            for (int i = 0; i < k * k; ++i)
                image.setPixel(x * k + i % k, y * k + i / k, qRgb(RedOf(c), GreenOf(c), BlueOf(c)));
        }
    return image;
}

// Bitwise CRC-32 with the reflected polynomial, as PNG chunks carry it. It starts at all ones,
// works one bit at a time and inverts the result at the end.
std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const unsigned char b : bytes) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only then, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string LittleEndian(std::uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The length counts only the data, while the CRC covers the type and the data together.
std::string PngChunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(Crc32(body));
}

// A PNG declaring the size, with the start of a compressed stream and no pixels.
std::string PngHeader(std::uint32_t width, std::uint32_t height)
{
    // Explicit lengths keep literals that hold zero bytes whole.
    return std::string("\x89PNG\r\n\x1A\n", 8) +
           PngChunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           PngChunk("IDAT", "\x78\x9C");
}

// A BMP file and info header declaring the size, 24 bits a pixel, and no pixels.
std::string BmpHeader(std::uint32_t width, std::uint32_t height)
{
    // 54 is the 14-byte file header plus the 40-byte info header. The stated file size assumes 3
    // bytes a pixel, e.g. 54 + 3 × 16384 × 4096 for the limit case.
    return "BM" + LittleEndian(54 + 3 * width * height) + LittleEndian(0) + LittleEndian(54) + LittleEndian(40) +
           LittleEndian(width) + LittleEndian(height) + std::string("\x01\x00\x18\x00", 4) + LittleEndian(0) +
           LittleEndian(0) + LittleEndian(2835) + LittleEndian(2835) + LittleEndian(0) + LittleEndian(0);
}

TEST(ImageFile, LosslessFormatsGiveThePixelsBack)
{
    std::vector<TColor> cells;
    // 7 × 5 cells of 3 × 3 pixels make the 21 × 15 image checked below. Lossless formats must
    // average each block back to exactly its colour.
    const QImage image = Blocks(7, 5, 3, cells);
    for (const char* format : {"PNG", "BMP"}) {
        const DecodedImage got = DecodeImageBytes(Encode(image, format), "blocks");
        ASSERT_TRUE(got) << format << ": " << got.error;
        ASSERT_EQ(got.width, 21);
        ASSERT_EQ(got.height, 15);
        const Picture::Cells back = ImageToCells(got.rgba.get(), got.width, got.height, got.stride, 7, 5, false);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) ASSERT_EQ(back[x][y], cells[y * 7 + x]) << format << " " << x << ", " << y;
    }
}

TEST(ImageFile, AlphaIsKeptStraight)
{
    // Pixel 0 is fully transparent, so only its alpha is checked. Pixel 1 is blue at alpha 128 and
    // must keep 255 in blue, not the roughly 128 a premultiplied copy would hold.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 0));
    image.setPixel(1, 0, qRgba(0, 0, 255, 128));
    const DecodedImage got = DecodeImageBytes(Encode(image, "PNG"), "alpha");
    ASSERT_TRUE(got) << got.error;
    EXPECT_EQ(got.rgba.get()[3], 0);
    // Each pixel is stored as R, G, B, A, so pixel 1 starts at byte 4.
    EXPECT_EQ((std::array{got.rgba.get()[4], got.rgba.get()[5], got.rgba.get()[6], got.rgba.get()[7]}),
              (std::array<std::uint8_t, 4>{0, 0, 255, 128}));
}

TEST(ImageFile, PluginFormatsLoadWithoutAnApplication)
{
    // JPEG comes from a plugin; a flat colour survives its compression closely.
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(qRgb(0, 0, 255));
    // At quality 95 a flat blue stays close enough that averaging all 16 × 16 pixels into one cell
    // still gives Blue.
    const DecodedImage jpeg = DecodeImageBytes(Encode(flat, "JPEG", 95), "flat.jpg");
    ASSERT_TRUE(jpeg) << jpeg.error;
    EXPECT_EQ(ImageToCells(jpeg.rgba.get(), 16, 16, jpeg.stride, 1, 1, false)[0][0], Palette::Blue);

    // A one-pixel red GIF (Qt cannot write GIF).
    const std::string gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;", 35);
    // The explicit length keeps the literal's zero bytes; the decode must give one opaque red
    // pixel.
    const DecodedImage red = DecodeImageBytes(gif, "red.gif");
    ASSERT_TRUE(red) << red.error;
    EXPECT_EQ(red.width, 1);
    EXPECT_EQ((std::array{red.rgba.get()[0], red.rgba.get()[1], red.rgba.get()[2], red.rgba.get()[3]}),
              (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
}

TEST(ImageFile, DeclaredSizesOverTheLimitAreRefusedBeforeDecoding)
{
    struct Case {
        std::string bytes;
        std::string size;
    };
    // Each case breaks one rule: 20000 a side, then 16385 a side. Next comes 10000 × 10000 =
    // 100,000,000 pixels with both sides allowed. Last is 16384 × 4097 = 67,125,248, one row of
    // 16384 past 64 × 1,048,576 = 67,108,864.
    for (const Case& c : {Case{PngHeader(20000, 10), "20000 \u00D7 10"}, Case{PngHeader(10, 16385), "10 \u00D7 16385"},
                          Case{PngHeader(10000, 10000), "10000 \u00D7 10000"},
                          Case{BmpHeader(16384, 4097), "16384 \u00D7 4097"}}) {
        // Every case is named huge.png, the BMP included, and the error quotes that name. The size
        // comes from the header alone, since no pixels follow.
        const DecodedImage got = DecodeImageBytes(c.bytes, "huge.png");
        EXPECT_EQ(got.error, "'huge.png' is " + c.size +
                                 " pixels; the largest image is 16384 pixels a side and 64 megapixels");
        // No pixel buffer is returned for a refused size.
        EXPECT_FALSE(got.rgba);
    }
}

TEST(ImageFile, LimitItselfIsAllowed)
{
    // 16384 x 4096 is exactly 64 megapixels: the header passes; the missing pixels then fail.
    const DecodedImage got = DecodeImageBytes(BmpHeader(16384, 4096), "edge.bmp");
    EXPECT_EQ(got.error.find("largest"), std::string::npos) << got.error;
}

TEST(ImageFile, BrokenImagesAreErrorsNamingTheFile)
{
    // Random noise keeps the PNG from compressing small, so cutting it in half ends inside the
    // pixel data.
    QImage noise(64, 64, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) noise.setPixel(x, y, random() & 0xFFFFFF);
    const std::string png = Encode(noise, "PNG");

    // Cut files, plain text, empty input and a header without pixels must all fail with an error
    // that starts with the quoted name. rfind from position 0 is a starts-with test.
    for (const std::string& bytes : {png.substr(0, png.size() / 2), png.substr(0, 40), std::string("not an image"),
                                     std::string(), PngHeader(64, 64)}) {
        const DecodedImage got = DecodeImageBytes(bytes, "broken.png");
        EXPECT_FALSE(got);
        EXPECT_EQ(got.error.rfind("'broken.png' ", 0), 0u) << got.error;
    }
}

TEST(ImageFile, FilesAreRecognisedByContent)
{
    const auto dir = std::filesystem::temp_directory_path();
    // A random number keeps runs from sharing a file, and the .txt ending shows that the PNG is
    // found by its content.
    const std::string name = (dir / ("kelim-image-test-" + std::to_string(std::random_device()()) + ".txt")).string();
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 0));
    std::ofstream(name, std::ios::binary) << Encode(image, "PNG");
    const DecodedImage got = DecodeImageFile(name);
    // The file is removed before the asserts so that a failure leaves nothing behind; the same
    // path then serves as the missing-file case.
    std::filesystem::remove(name);
    ASSERT_TRUE(got) << got.error;
    EXPECT_EQ(got.width, 3);
    EXPECT_EQ(got.height, 2);

    const DecodedImage missing = DecodeImageFile(name);
    EXPECT_EQ(missing.error.rfind("'" + name + "' could not be opened", 0), 0u) << missing.error;
}

TEST(ImageFile, LooksLikeImageTellsImagesFromText)
{
    QImage image(1, 1, QImage::Format_RGB32);
    EXPECT_TRUE(LooksLikeImage(Encode(image, "PNG")));
    EXPECT_TRUE(LooksLikeImage(Encode(image, "BMP")));
    EXPECT_TRUE(LooksLikeImage(Encode(image, "JPEG")));
    EXPECT_FALSE(LooksLikeImage("\x03" "4,4xx\n"));
    EXPECT_FALSE(LooksLikeImage(""));
}

// The plain signature check knows every format Qt writes here (XBM, a C header, is
// deliberately left to text) and takes no common start of text for an image.
TEST(ImageFile, SignaturesTellImagesFromText)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 255));
    // Every format this Qt build can write, except xbm, must be recognised by its first bytes. The
    // literal headers after the loop add GIF, WebP, both TIFF byte orders and text PPM.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        if (format == "xbm") continue;
        const std::string bytes = Encode(image, format.constData());
        EXPECT_TRUE(HasImageSignature(bytes)) << format.constData();
        EXPECT_TRUE(LooksLikeImage(bytes)) << format.constData();
    }
    EXPECT_TRUE(HasImageSignature(std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13)));
    EXPECT_TRUE(HasImageSignature(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16)));
    EXPECT_TRUE(HasImageSignature(std::string("II*\0\x08\0\0\0", 8)));
    EXPECT_TRUE(HasImageSignature(std::string("MM\0*\0\0\0\x08", 8)));
    EXPECT_TRUE(HasImageSignature("P3\n# comment\n4 3\n255\n"));

    // Texts that begin like a signature but go on as text, or stop too soon, must not count. These
    // include BM followed by text, P1 and P3 without a size, RIFF without WEBP and a GIF tag cut
    // after four bytes.
    for (const std::string& text : {std::string(), std::string("\x03" "4,4xx\n"), std::string("BMW 320\n"),
                                   std::string("BM") + std::string(20, 'x'), std::string("P1 is the first\n"),
                                   std::string("P3\n"), std::string("RIFF raff\n"), std::string("GIF8"),
                                   std::string("kelim\0\x02\x02", 8), std::string("\xEF\xBB\xBF\xE2\x96\x88")})
        EXPECT_FALSE(HasImageSignature(text)) << text;
}

// A bottom-up run-length BMP of width x 2 pixels with a grey-level palette (index i is i, i, i).
std::string RunLengthBmp(int width, int bits, const std::string& runs)
{
    // Each palette entry is four bytes with the last one zero, 256 entries for 8 bits and 16 for
    // 4. The runs start right after them, at 54 plus the palette size.
    std::string palette;
    for (int i = 0; i < (1 << bits); ++i) palette += std::string{static_cast<char>(i), static_cast<char>(i), static_cast<char>(i), 0};
    const std::uint32_t offset = static_cast<std::uint32_t>(54 + palette.size());
    // The positive height of 2 means rows are stored bottom-up. The compression field is 1 (8-bit
    // runs) or 2 (4-bit runs), and the image size field is the length of the runs.
    return "BM" + LittleEndian(offset + static_cast<std::uint32_t>(runs.size())) + LittleEndian(0) +
           LittleEndian(offset) + LittleEndian(40) + LittleEndian(width) + LittleEndian(2) +
           std::string("\x01\x00", 2) + std::string(1, static_cast<char>(bits)) + std::string(1, '\0') +
           LittleEndian(bits == 8 ? 1 : 2) + LittleEndian(static_cast<std::uint32_t>(runs.size())) +
           LittleEndian(2835) + LittleEndian(2835) + LittleEndian(0) + LittleEndian(0) + palette + runs;
}

// Runs, moves and pixels as they are, in both depths; the pixels the runs skip are transparent,
// never left as whatever the memory held.
TEST(ImageFile, RunLengthBitmapsAreDecodedAndSkippedPixelsAreTransparent)
{
    const struct {
        const char* name;
        std::string bmp;
        std::vector<int> grey;  // top row, then bottom row; -1 for transparent
    } cases[] = {
        {"RLE8 runs", RunLengthBmp(4, 8, std::string("\x04\x07\0\0\x02\x09\x02\x05\0\x01", 10)),
         {9, 9, 5, 5, 7, 7, 7, 7}},
        {"RLE8 early end", RunLengthBmp(4, 8, std::string("\x03\x07\0\x01", 4)), {-1, -1, -1, -1, 7, 7, 7, -1}},
        {"RLE8 move and literal", RunLengthBmp(4, 8, std::string("\0\x02\x01\x01\0\x03\x01\x02\x03\0\0\x01", 12)),
         {-1, 1, 2, 3, -1, -1, -1, -1}},
        {"RLE4 runs", RunLengthBmp(4, 4, std::string("\x04\x1F\0\0\0\x04\x23\x45\0\x01", 10)),
         {2, 3, 4, 5, 1, 15, 1, 15}},
    };
    for (const auto& c : cases) {
        const DecodedImage got = DecodeImageBytes(c.bmp, "runs.bmp");
        ASSERT_TRUE(got) << c.name << ": " << got.error;
        ASSERT_EQ(got.width, 4) << c.name;
        ASSERT_EQ(got.height, 2) << c.name;
        for (int i = 0; i < 8; ++i) {
            // Pixel i is in row i / 4 and column i % 4 of the top-down output, reached through the
            // stride, just as grey lists the top row first.
            const std::uint8_t* p = got.rgba.get() + (i / 4) * got.stride + (i % 4) * 4;
            if (c.grey[i] < 0) {
                EXPECT_EQ(p[3], 0) << c.name << " pixel " << i;
            } else {
                EXPECT_EQ((std::array{p[0], p[1], p[2], p[3]}),
                          (std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(c.grey[i]), static_cast<std::uint8_t>(c.grey[i]),
                                                       static_cast<std::uint8_t>(c.grey[i]), 255}))
                    << c.name << " pixel " << i;
            }
        }
    }
    // Runs that stop partway must give exactly this error.
    const std::string cut = RunLengthBmp(4, 8, std::string("\x04\x07\0\0\x02", 5));
    EXPECT_EQ(DecodeImageBytes(cut, "cut.bmp").error, "'cut.bmp' is cut short");
}

}  // namespace
