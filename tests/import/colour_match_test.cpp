// Nearest palette colour in OKLab, and the sRGB transfer functions.
#include <gtest/gtest.h>

#include "ColourMatch.h"
#include "ExtendedColours.h"

namespace {

// Turns 0xRRGGBB into a TColor with red in the low byte and blue in the third. For example,
// Rgb(0xFF8000) gives 0x0080FF, the layout that RedOf, GreenOf and BlueOf read back.
TColor Rgb(std::uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

TEST(ColourMatch, EveryPaletteColourIsItsOwnNearest)
{
    // Passes only if no two palette entries are equal, since each one must come back as its own
    // index.
    for (int i = 0; i < Palette::Count; ++i) EXPECT_EQ(NearestPaletteIndex(Palette::Colors[i]), i) << i;
}

TEST(ColourMatch, KnownColoursGoToTheExpectedEntry)
{
    struct Case {
        std::uint32_t rgb;
        int index;
    };
    // Greys are told apart by lightness in OKLab (sRGB 152 is nearer dGray, 160 lGray),
    // and dark greys are nearer the dark colours than Black or dGray.
    for (const Case c : {Case{0xFF0000, 4}, Case{0x0000FF, 12}, Case{0x00FF00, 9}, Case{0xFFFF00, 8},
                         Case{0xFF8000, 7}, Case{0x101010, 1}, Case{0xF0F0F0, 0}, Case{0x989898, 14},
                         Case{0xA0A0A0, 15}, Case{0x202020, 2}, Case{0x404040, 5}, Case{0x585858, 10}, Case{0x000090, 2}, Case{0x900000, 5}, Case{0x00FFFF, 11}})
        EXPECT_EQ(NearestPaletteIndex(Rgb(c.rgb)), c.index) << std::hex << c.rgb;
}

TEST(ColourMatch, TopByteIsIgnored)
{
    EXPECT_EQ(NearestPaletteIndex(0xFF0000FF), 4);
}

TEST(ColourMatch, LinearLightRoundTripsEveryByte)
{
    EXPECT_EQ(SrgbToLinear(0), 0.0);
    EXPECT_DOUBLE_EQ(SrgbToLinear(255), 1.0);
    EXPECT_NEAR(SrgbToLinear(188), 0.5, 0.003);
    // All 256 byte values must survive the trip through linear light unchanged, and values outside
    // 0 to 1 are clamped to 0 and 255.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(LinearToSrgb(SrgbToLinear(static_cast<std::uint8_t>(i))), i);
    EXPECT_EQ(LinearToSrgb(-0.5), 0);
    EXPECT_EQ(LinearToSrgb(1.5), 255);
}

TEST(ColourMatch, LinearAndSrgbEntryPointsAgree)
{
    // The step 0x071523 moves red, green and blue at different rates, so 37 colours spread over
    // the cube are checked instead of all 16 million.
    for (std::uint32_t rgb = 0; rgb < 0x1000000; rgb += 0x010305 * 7) {
        const TColor c = Rgb(rgb);
        EXPECT_EQ(NearestPaletteIndexLinear(SrgbToLinear(RedOf(c)), SrgbToLinear(GreenOf(c)), SrgbToLinear(BlueOf(c))),
                  NearestPaletteIndex(c));
    }
}

TEST(ExtendedColours, TableHasNumbers16To98)
{
    // Numbers 16 to 98 are 83 entries, indexed by number minus 16, so number 52 is entry 36.
    EXPECT_EQ(FirstExtendedColour + static_cast<int>(ExtendedColours.size()), 99);
    EXPECT_EQ(ExtendedColours[52 - 16], 0xFF0000u);
    EXPECT_EQ(ExtendedColours[88 - 16], 0x000000u);
    EXPECT_EQ(ExtendedColours[98 - 16], 0xFFFFFFu);
}

}  // namespace
