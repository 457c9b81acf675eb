// The image module loaded on first use: nothing of Qt is mapped before the first
// call, and the decoding then works as when linked directly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ImageFile.h"

namespace {

bool QtGuiMapped()
{
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find("libQt6Gui") != std::string::npos;
}

std::string LittleEndian(std::uint32_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
}

// A 2 x 1 BMP, 24 bits a pixel: blue then red (rows are stored blue, green, red).
std::string TwoPixelBmp()
{
    const std::string pixels = std::string("\xFF\x00\x00\x00\x00\xFF", 6) + std::string(2, '\0');
    return "BM" + LittleEndian(54 + 8, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) + LittleEndian(40, 4) +
           LittleEndian(2, 4) + LittleEndian(1, 4) + LittleEndian(1, 2) + LittleEndian(24, 2) + LittleEndian(0, 4) +
           LittleEndian(8, 4) + LittleEndian(2835, 4) + LittleEndian(2835, 4) + LittleEndian(0, 4) +
           LittleEndian(0, 4) + pixels;
}

TEST(ImageLoader, QtIsLoadedOnlyOnFirstUse)
{
    EXPECT_FALSE(QtGuiMapped());
    const DecodedImage image = DecodeImageBytes(TwoPixelBmp(), "two.bmp");
    ASSERT_TRUE(image) << image.error;
    EXPECT_TRUE(QtGuiMapped());
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    const std::uint8_t* p = image.rgba.get();
    EXPECT_EQ((std::string(p, p + 8)), std::string("\x00\x00\xFF\xFF\xFF\x00\x00\xFF", 8));
    EXPECT_TRUE(LooksLikeImage(TwoPixelBmp()));
    EXPECT_EQ(DecodeImageBytes("plain text", "t.txt").error, "'t.txt' is not an image in a known format");
}

}  // namespace
