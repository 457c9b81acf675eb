#pragma once
// An image's pixels to picture cells: alpha laid over white in linear light, each
// cell the area average in linear light of the pixels it covers (fractional
// coverage at its edges), matched to the nearest palette colour; optionally with
// serpentine Floyd-Steinberg dithering in linear light.

#include <cstddef>
#include <cstdint>

#include "Picture.h"

struct CellSize {
    int width;
    int height;
};

// The largest size within 33 x 33 that keeps the image's aspect ratio with square
// cells: the shorter side rounded to the nearest cell and at least 1, and never
// more cells than pixels. Sizes below 1 count as 1.
CellSize DefaultCellSize(int pixelWidth, int pixelHeight);

// rgba holds pixelHeight rows of stride bytes, each pixel four bytes R, G, B, A
// (alpha not premultiplied). The cells of width x height (each limited to 1..33)
// are filled; every other cell of the store is White.
Picture::Cells ImageToCells(const std::uint8_t* rgba, int pixelWidth, int pixelHeight, std::size_t stride,
                            int width, int height, bool dither);
