// Image pixels to cells: default size, exact blocks, linear-light averaging,
// alpha over white, fractional coverage and dithering.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ColourMatch.h"
#include "ImageCells.h"

namespace {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// An image of w x h pixels stored with `pad` spare bytes after each row.
class Image {
public:
    Image(int w, int h, int pad = 0) : m_w(w), m_h(h), m_stride(4 * w + pad), m_bytes(m_stride * h, 0xEE) {}
    void Set(int x, int y, Rgba p)
    {
        std::uint8_t* at = m_bytes.data() + y * m_stride + 4 * x;
        at[0] = p.r, at[1] = p.g, at[2] = p.b, at[3] = p.a;
    }
    void Fill(Rgba p)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) Set(x, y, p);
    }
    Picture::Cells Cells(int width, int height, bool dither = false) const
    {
        return ImageToCells(m_bytes.data(), m_w, m_h, m_stride, width, height, dither);
    }

private:
    int m_w, m_h;
    std::size_t m_stride;
    std::vector<std::uint8_t> m_bytes;
};

Rgba Opaque(TColor c) { return {RedOf(c), GreenOf(c), BlueOf(c), 255}; }
Rgba Grey(std::uint8_t v, std::uint8_t a = 255) { return {v, v, v, a}; }

TEST(DefaultCellSize, LargestWithin33KeepingTheAspect)
{
    struct Case {
        int w, h, width, height;
    };
    for (const Case c : {Case{4000, 3000, 33, 25}, Case{3000, 4000, 25, 33}, Case{100, 10, 33, 3},
                         Case{16, 16, 16, 16}, Case{33, 33, 33, 33}, Case{1, 1, 1, 1}, Case{33, 2, 33, 2},
                         Case{34, 34, 33, 33}, Case{34, 1, 33, 1}, Case{1000, 1, 33, 1}, Case{1, 5000, 1, 33},
                         // The shorter side rounds to nearest, halves up, and is at least 1.
                         Case{66, 33, 33, 17}, Case{200, 3, 33, 1}, Case{100, 2, 33, 1}, Case{100, 5, 33, 2},
                         Case{40, 10, 33, 8}, Case{16384, 4096, 33, 8}, Case{0, 0, 1, 1}})
        EXPECT_EQ((std::pair{DefaultCellSize(c.w, c.h).width, DefaultCellSize(c.w, c.h).height}),
                  (std::pair{c.width, c.height}))
            << c.w << " x " << c.h;
}

TEST(ImageToCells, ExactPaletteBlocksComeBackExactly)
{
    std::mt19937 random(7);
    for (const int k : {1, 2, 3, 5}) {
        for (const bool dither : {false, true}) {
            const int width = 1 + static_cast<int>(random() % 33), height = 1 + static_cast<int>(random() % 33);
            Picture::Cells expected;
            for (auto& column : expected) column.fill(Palette::White);
            Image image(width * k, height * k, 3);
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y) {
                    expected[x][y] = Palette::Colors[random() % Palette::Count];
                    for (int i = 0; i < k * k; ++i) image.Set(x * k + i % k, y * k + i / k, Opaque(expected[x][y]));
                }
            EXPECT_EQ(image.Cells(width, height, dither), expected) << "k " << k << " dither " << dither;
        }
    }
}

TEST(ImageToCells, AveragesInLinearLight)
{
    // A black and white checkerboard is half the light of white: sRGB 188, nearer
    // light grey; an average of sRGB values would give 128, dark grey.
    Image image(2, 2);
    image.Set(0, 0, Grey(0));
    image.Set(1, 1, Grey(0));
    image.Set(1, 0, Grey(255));
    image.Set(0, 1, Grey(255));
    EXPECT_EQ(image.Cells(1, 1)[0][0], Palette::lGray);
}

TEST(ImageToCells, TransparencyIsLaidOverWhiteInLinearLight)
{
    Image image(3, 1);
    image.Set(0, 0, {0, 0, 255, 0});      // fully transparent blue: white
    image.Set(1, 0, Grey(0, 128));        // half black over white: half the light, light grey
    image.Set(2, 0, {255, 0, 0, 255});    // opaque red
    const Picture::Cells cells = image.Cells(3, 1);
    EXPECT_EQ(cells[0][0], Palette::White);
    EXPECT_EQ(cells[1][0], Palette::lGray);
    EXPECT_EQ(cells[2][0], Palette::Red);
}

TEST(ImageToCells, EdgePixelsCountByTheirCoverage)
{
    // Three pixels into two cells: each cell is one black pixel and half the white one,
    // a third of white's light: dark grey. Counting the middle pixel whole or not at all
    // would give light grey or black.
    Image image(3, 1);
    image.Set(0, 0, Grey(0));
    image.Set(1, 0, Grey(255));
    image.Set(2, 0, Grey(0));
    const Picture::Cells cells = image.Cells(2, 1);
    EXPECT_EQ(cells[0][0], Palette::dGray);
    EXPECT_EQ(cells[1][0], Palette::dGray);

    // The same across rows.
    Image tall(1, 3);
    tall.Set(0, 0, Grey(0));
    tall.Set(0, 1, Grey(255));
    tall.Set(0, 2, Grey(0));
    const Picture::Cells column = tall.Cells(1, 2);
    EXPECT_EQ(column[0][0], Palette::dGray);
    EXPECT_EQ(column[0][1], Palette::dGray);
}

TEST(ImageToCells, OnePixelFillsAnySize)
{
    Image image(1, 1);
    image.Set(0, 0, Opaque(Palette::Orange));
    Picture::Cells expected;
    for (auto& column : expected) column.fill(Palette::White);
    EXPECT_EQ(image.Cells(1, 1)[0][0], Palette::Orange);
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 20; ++y) expected[x][y] = Palette::Orange;
    EXPECT_EQ(image.Cells(33, 20), expected);
}

TEST(ImageToCells, GradientRunsThroughItsNearestColoursInOrder)
{
    // Black to white from left to right, 10 pixels a cell. In OKLab the dark greys
    // are nearest Navy, Brown and the teal DesktopColor before dGray.
    Image image(330, 4);
    for (int x = 0; x < 330; ++x)
        for (int y = 0; y < 4; ++y) image.Set(x, y, Grey(static_cast<std::uint8_t>(x * 255 / 329)));
    const Picture::Cells cells = image.Cells(33, 1);
    std::vector<TColor> runs;
    for (int x = 0; x < 33; ++x)
        if (runs.empty() || runs.back() != cells[x][0]) runs.push_back(cells[x][0]);
    EXPECT_EQ(runs, (std::vector<TColor>{Palette::Black, Palette::Navy, Palette::Brown, Palette::DesktopColor,
                                         Palette::dGray, Palette::lGray, Palette::White}));
}

TEST(ImageToCells, DitheringKeepsTheAverageLight)
{
    // sRGB 100 is between black and dark grey in light; plain matching makes every
    // cell one colour, dithering mixes them so that the mean light stays near it.
    Image image(33, 33);
    image.Fill(Grey(100));
    const Picture::Cells plain = image.Cells(33, 33);
    const Picture::Cells dithered = image.Cells(33, 33, true);
    double sum = 0;
    int differ = 0;
    for (int x = 0; x < 33; ++x)
        for (int y = 0; y < 33; ++y) {
            EXPECT_EQ(plain[x][y], plain[0][0]);
            differ += dithered[x][y] != plain[0][0];
            sum += SrgbToLinear(RedOf(dithered[x][y]));
        }
    EXPECT_GT(differ, 0);
    EXPECT_NEAR(sum / (33 * 33), SrgbToLinear(100), 0.01);
}

TEST(ImageToCells, SizesAreLimitedAndTheRestIsWhite)
{
    Image image(4, 4);
    image.Fill(Opaque(Palette::Blue));
    const Picture::Cells big = image.Cells(50, 0);  // limited to 33 x 1
    for (int x = 0; x < 33; ++x) {
        EXPECT_EQ(big[x][0], Palette::Blue);
        EXPECT_EQ(big[x][1], Palette::White);
    }
}

}  // namespace
