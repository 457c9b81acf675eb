#pragma once
// An image's pixels to picture cells: alpha laid over white in linear light, each
// cell the area average in linear light of the pixels it covers (fractional
// coverage at its edges), matched to the nearest palette colour; optionally with
// serpentine Floyd-Steinberg dithering in linear light.

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The same cells from rows of pixels as they arrive, so that an image need never be
// held whole: each row adds into the cells' linear-light sums. ImageToCells is this
// with every row of an image in memory, so both give the same cells.
class CellAccumulator {
public:
    // width x height cells (each limited to 1..33) of an image of pixelWidth x pixelHeight (each at least 1).
    CellAccumulator(int pixelWidth, int pixelHeight, int width, int height);
    // Row y, 0 to pixelHeight - 1 in order, of pixelWidth pixels R, G, B, A (alpha not premultiplied).
    void AddRow(int y, const std::uint8_t* rgba);
    // The cells once every row is in.
    Picture::Cells Cells(bool dither) const;

private:
    struct Span {
        int first, last;
        double firstWeight, lastWeight;
    };
    struct Sum {
        double r, g, b;
    };
    struct RowSum {
        float r, g, b;
    };
    int m_pixelWidth, m_pixelHeight, m_width, m_height;
    std::vector<Span> m_columns, m_rows;
    std::vector<Sum> m_sums;        // [cy * width + cx]
    std::vector<RowSum> m_rowSums;  // one row's sums, per cell column
    int m_firstCellRow = 0;         // the first cell row that the next pixel rows may reach
};
