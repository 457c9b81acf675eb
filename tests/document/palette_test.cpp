#include <gtest/gtest.h>

#include <random>
#include <vector>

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

// The look-up is a keyed table; compare it with a plain scan on entries, near misses and random values.
TEST(Palette, ColorToIndexAgreesWithAPlainScan)
{
    const auto scan = [](TColor c) {
        for (int i = 0; i < Palette::Count; ++i)
            if (Palette::Colors[i] == c) return i;
        return -1;
    };
    std::vector<TColor> values(Palette::Colors.begin(), Palette::Colors.end());
    for (const TColor c : Palette::Colors)
        for (const TColor flip : {0x01u, 0x100u, 0x10000u, 0x20u, 0x2000u, 0x200000u, 0x1000000u, 0x80000000u})
            values.push_back(c ^ flip);
    std::mt19937 random(3);
    for (int i = 0; i < 100000; ++i) values.push_back(static_cast<TColor>(random()));
    for (const TColor c : values) ASSERT_EQ(Palette::ColorToIndex(c), scan(c)) << std::hex << c;
}
