#pragma once
// The nearest palette colour to any colour: Euclidean distance in OKLab
// (Ottosson 2020) from linear light; a tie goes to the lower palette index.

#include <cstdint>

#include "Palette.h"

// One sRGB byte as linear light 0..1 (a table look-up).
double SrgbToLinear(std::uint8_t value);
// Linear light 0..1 back to an sRGB byte, rounded; values outside 0..1 are clamped.
std::uint8_t LinearToSrgb(double value);

// Index 0..15 of the palette entry nearest to the colour given in linear light.
int NearestPaletteIndexLinear(double red, double green, double blue);
// Index 0..15 of the palette entry nearest to an sRGB colour (0x00BBGGRR; the top byte is ignored).
int NearestPaletteIndex(TColor colour);
inline TColor NearestPaletteColour(TColor colour) { return Palette::Colors[NearestPaletteIndex(colour)]; }
