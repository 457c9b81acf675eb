#include <gtest/gtest.h>

#include "Palette.h"

TEST(Palette, ColorToIndexLooksUpWholeValue)
{
    struct Case { TColor colour; int index; };
    const Case cases[] = {
        {0x00FFFFFF, 0},   // White
        {0x00000000, 1},   // zero is Black, an ordinary colour
        {0x00007FFC, 7},   // Orange has red 252
        {0x00007FFF, -1},  // ... so red 255 is no palette colour
        {0x00C0C0C0, 15},
        {0x80FF0000, -1},  // Blue in the low 24 bits with a non-zero top byte
        {0xFFFFFFFF, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Palette::ColorToIndex(c.colour), c.index) << std::hex << c.colour;
}

TEST(Palette, IndexToColorRoundTripsAndRejectsOutsideIndices)
{
    for (int i = 0; i < Palette::Count; ++i) {
        auto colour = Palette::IndexToColor(i);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(Palette::ColorToIndex(*colour), i);
    }
    for (int bad : {-1, 16, 255, -1000}) EXPECT_FALSE(Palette::IndexToColor(bad).has_value()) << bad;
}

TEST(Palette, ValuesArePairwiseDistinct)
{
    for (int i = 0; i < Palette::Count; ++i)
        for (int j = i + 1; j < Palette::Count; ++j) EXPECT_NE(Palette::Colors[i], Palette::Colors[j]);
}
