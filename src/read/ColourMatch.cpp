/*
 * Converts between 8-bit sRGB and linear light, and finds the palette colour nearest to a colour
 * by squared distance in Oklab. The palette's Oklab values are computed once, on first use,
 * through the same SrgbToLinear path that queries take. A query is converted once and compared
 * with each of the Palette::Count entries.
 */
#include "ColourMatch.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Lab {
    double l, a, b;
};

double SrgbFormula(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

const std::array<double, 256>& LinearTable()
{
    // The 256 values are computed once, so that SrgbToLinear is a table lookup.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = SrgbFormula(i / 255.0);
        return t;
    }();
    return table;
}

Lab ToOklab(double r, double g, double b)
{
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

const std::array<Lab, Palette::Count>& PaletteLab()
{
    // An exact palette colour gets the same Lab values here as it does as a query, so its distance
    // is 0 and it matches itself unless a lower index has the same values.
    static const std::array<Lab, Palette::Count> labs = [] {
        std::array<Lab, Palette::Count> t{};
        for (int i = 0; i < Palette::Count; ++i) {
            const TColor c = Palette::Colors[i];
            t[i] = ToOklab(SrgbToLinear(RedOf(c)), SrgbToLinear(GreenOf(c)), SrgbToLinear(BlueOf(c)));
        }
        return t;
    }();
    return labs;
}

}  // namespace

double SrgbToLinear(std::uint8_t value) { return LinearTable()[value]; }

std::uint8_t LinearToSrgb(double value)
{
    // Out-of-range values are clamped: 1.2 gives 255 and -0.1 gives 0. At v = 1, 1.055 - 0.055 =
    // 1, which gives 255.
    const double v = std::clamp(value, 0.0, 1.0);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(s * 255.0));
}

// The channels are linear light, each expected in 0 to 1.
int NearestPaletteIndexLinear(double red, double green, double blue)
{
    const Lab c = ToOklab(red, green, blue);
    const auto& labs = PaletteLab();
    int best = 0;
    double bestDistance = 0;
    for (int i = 0; i < Palette::Count; ++i) {
        const double dl = c.l - labs[i].l, da = c.a - labs[i].a, db = c.b - labs[i].b;
        const double d = dl * dl + da * da + db * db;
        if (i == 0 || d < bestDistance) {  // strictly nearer: a tie keeps the lower index
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int NearestPaletteIndex(TColor colour)
{
    return NearestPaletteIndexLinear(SrgbToLinear(RedOf(colour)), SrgbToLinear(GreenOf(colour)),
                                     SrgbToLinear(BlueOf(colour)));
}
