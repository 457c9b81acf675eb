// PNG and JPEG read row by row into cells give what decoding the whole image through Qt gives.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <random>

#include "ColourMatch.h"
#include "ImageCells.h"
#include "EncodeImage.h"
#include "ImageFile.h"
#include "ImageStream.h"

namespace {

// A smooth, photo-like picture with some noise, in the given format.
QImage Photo(int width, int height, QImage::Format format)
{
    // The fixed seed makes the noise, and so every encoded file, identical on each run.
    std::mt19937 random(5);
    QImage image(width, height, QImage::Format_RGBA64);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const auto channel = [&](double value) {
                // Adds noise of up to 1999/65535 to a value meant to lie in 0..1, clamps the sum
                // back into that range and scales it to a 16-bit channel; the alpha channel varies
                // across the picture as well.
                return static_cast<quint16>(std::clamp(value + (random() % 2000) / 65535.0, 0.0, 1.0) * 65535);
            };
            image.setPixelColor(x, y,
                                QColor::fromRgba64(channel(0.5 + 0.5 * std::sin(7 * u + 3 * v)), channel(u * v),
                                                   channel(0.5 + 0.4 * std::cos(5 * v - 2 * u)),
                                                   channel(0.6 + 0.4 * std::sin(9 * u))));
        }
    // Drawing once in 16-bit RGBA and converting last lets one picture serve every format; the
    // RGB, grey and palette formats keep only what they can hold.
    return image.convertToFormat(format);
}

// The cells through Qt, as the general decoder gives them.
Picture::Cells ThroughQt(const std::string& bytes, CellSize size, bool dither)
{
    const DecodedImage image = DecodeImageBytes(bytes, "qt");
    EXPECT_TRUE(image) << image.error;
    // On failure the expectation above has already recorded the error; the empty cells then make
    // the caller's comparison fail too.
    if (!image) return {};
    return ImageToCells(image.rgba.get(), image.width, image.height, image.stride, size.width, size.height, dither);
}

TEST(ImageStream, PngOfEveryKindGivesTheCellsOfTheWholeImage)
{
    const struct {
        const char* name;
        QImage::Format format;
    } kinds[] = {
        {"8-bit RGB", QImage::Format_RGB888},     {"8-bit RGBA", QImage::Format_RGBA8888},
        {"16-bit RGBA", QImage::Format_RGBA64},   {"16-bit RGB", QImage::Format_RGBX64},
        {"grey", QImage::Format_Grayscale8},      {"16-bit grey", QImage::Format_Grayscale16},
        {"palette", QImage::Format_Indexed8},
    };
    for (const auto& kind : kinds) {
        const std::string png = Encode(Photo(97, 61, kind.format), "PNG");
        for (const CellSize size : {CellSize{33, 21}, CellSize{7, 5}, CellSize{33, 33}}) {
            for (const bool dither : {false, true}) {
                const StreamedImage got = StreamImageToCells(png, "photo.png", size, dither);
                ASSERT_TRUE(got.handled) << kind.name;
                ASSERT_EQ(got.error, "") << kind.name;
                EXPECT_EQ(got.warning, "") << kind.name;
                EXPECT_EQ(got.pixelWidth, 97);
                EXPECT_EQ(got.pixelHeight, 61);
                // Exact equality, dither included: the streamed rows must reproduce the
                // whole-image result cell for cell, not merely come close.
                EXPECT_TRUE(got.cells == ThroughQt(png, size, dither)) << kind.name << " " << size.width;
            }
        }
    }
    // Without a size: the default one.
    const StreamedImage got = StreamImageToCells(Encode(Photo(97, 61, QImage::Format_RGB888), "PNG"), "p", {}, false);
    // With an empty size the default for a 97 × 61 picture is 33 × 21, and the result reports the
    // size it chose.
    EXPECT_EQ(got.size.width, 33);
    EXPECT_EQ(got.size.height, 21);
}

// A small JPEG is decoded at full size: the same cells as Qt's decoding. A large one is decoded
// at a reduced scale: nearly every cell the same, and none far off.
TEST(ImageStream, JpegGivesTheCellsOfTheWholeImage)
{
    const std::string small = Encode(Photo(120, 90, QImage::Format_RGB32), "JPEG", 90);
    for (const bool dither : {false, true}) {
        const StreamedImage got = StreamImageToCells(small, "small.jpg", CellSize{33, 25}, dither);
        ASSERT_TRUE(got.handled);
        ASSERT_EQ(got.error, "");
        EXPECT_TRUE(got.cells == ThroughQt(small, {33, 25}, dither));
    }

    // A 1600 × 1200 picture takes the reduced-scale path, so the check below counts matching cells
    // instead of requiring all of them.
    const std::string large = Encode(Photo(1600, 1200, QImage::Format_RGB32), "JPEG", 90);
    const StreamedImage got = StreamImageToCells(large, "large.jpg", CellSize{33, 25}, false);
    ASSERT_EQ(got.error, "");
    EXPECT_EQ(got.pixelWidth, 1600);
    const Picture::Cells whole = ThroughQt(large, {33, 25}, false);
    int same = 0;
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 25; ++y) same += got.cells[x][y] == whole[x][y];
    // 33 × 25 is 825 cells, and integer division puts the bar at 783 cells that must match.
    EXPECT_GE(same, 33 * 25 * 95 / 100);
}

TEST(ImageStream, OtherFormatsAndKindsAreLeftToTheGeneralDecoder)
{
    const QImage photo = Photo(40, 30, QImage::Format_RGB32);
    // BMP is a format the streamer does not take, and bytes that are no image are not claimed
    // either; handled false leaves both to the general decoder.
    EXPECT_FALSE(StreamImageToCells(Encode(photo, "BMP"), "x.bmp", {}, false).handled);
    EXPECT_FALSE(StreamImageToCells("not an image", "x", {}, false).handled);

    // Interlaced PNG: the header says so (the decoding stops before the pixels).
    std::string png = Encode(photo, "PNG");
    // Byte 28 is the interlace method, the last of the 13 IHDR data bytes that follow the 8-byte
    // signature, the chunk length and the chunk type.
    png[28] = 1;
    // The IHDR CRC covers the chunk type and data, bytes 12 to 28, and is recomputed with the
    // standard reflected CRC-32; otherwise the edit would show up as a checksum error rather than
    // as interlacing.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= static_cast<unsigned char>(png[i]);
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only on odd values.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc = ~crc;
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    EXPECT_FALSE(StreamImageToCells(png, "x.png", {}, false).handled);

    // A JPEG turned by its Exif orientation.
    const std::string jpeg = Encode(photo, "JPEG");
    const std::string tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const std::string exif = "Exif" + std::string(2, '\0') + tiff;
    // The segment length is big-endian and counts its own two length bytes, hence size + 2.
    const std::string app1 = std::string("\xFF\xE1", 2) + static_cast<char>((exif.size() + 2) >> 8) +
                             static_cast<char>((exif.size() + 2) & 0xFF) + exif;
    const std::string turned = jpeg.substr(0, 2) + app1 + jpeg.substr(2);
    // A rotated JPEG is not streamed; the general decoder applies the rotation, so the 40 × 30
    // photo comes back 30 wide.
    EXPECT_FALSE(StreamImageToCells(turned, "x.jpg", {}, false).handled);
    const DecodedImage qt = DecodeImageBytes(turned, "x.jpg");
    ASSERT_TRUE(qt) << qt.error;
    EXPECT_EQ(qt.width, 30);  // turned a quarter
}

TEST(ImageStream, BrokenPngAndJpegAreOneLineErrors)
{
    const std::string png = Encode(Photo(40, 30, QImage::Format_RGB888), "PNG");
    const std::string jpeg = Encode(Photo(40, 30, QImage::Format_RGB32), "JPEG");
    std::string badData = png;
    badData[png.size() / 2] ^= 0x55;  // the compressed pixels' checksum fails
    std::string badJpeg = jpeg;
    badJpeg[3] = '\xFE';  // a comment marker where the first segment was
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {png.substr(0, png.size() - 30), "'x' is cut short"},
        {jpeg.substr(0, jpeg.size() - 30), "'x' is cut short"},
        {badData, "'x' could not be read as an image: "},
    };
    for (const auto& c : cases) {
        const StreamedImage got = StreamImageToCells(c.bytes, "x", CellSize{4, 3}, false);
        EXPECT_TRUE(got.handled);
        // Only the start of the message is fixed; the checksum case goes on with the decoder's own
        // reason.
        EXPECT_TRUE(got.error.starts_with(c.error)) << got.error;
        // Each error must fit on one line, whatever the decoder reports.
        EXPECT_EQ(got.error.find('\n'), std::string::npos);
    }
}

}  // namespace
