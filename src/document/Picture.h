#pragma once
// The document: a grid of at most 33 x 33 cells, each one TColor.
// Operations change data only; callers redraw.

#include <array>
#include <cstdint>

#include "Palette.h"

class Picture {
public:
    static constexpr int MaxSide = 33;
    static constexpr int CellCount = MaxSide * MaxSide;
    // Indexed [x][y]: 33 columns of 33 cells; cell (x, y) is element x * 33 + y of the run.
    using Cells = std::array<std::array<TColor, MaxSide>, MaxSide>;

    Picture();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Values above MaxSide are capped, so no loop can leave the store.
    void SetWidth(unsigned width);
    void SetHeight(unsigned height);
    void SetSize(unsigned width, unsigned height);

    // Any cell of the store may be read; coordinates outside the store give Black.
    TColor GetCell(int x, int y) const;
    // Ignored outside the area in use.
    void SetCell(int x, int y, TColor colour);
    // The 4-connected region of the start cell's colour takes the new colour.
    void FloodFill(int x, int y, TColor colour);
    // Every cell of the area in use takes the colour.
    void Clear(TColor colour);

    bool InArea(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

private:
    std::uint8_t m_width;
    std::uint8_t m_height;

public:
    // The whole store, copied by the history and the exporters.
    Cells m_cells;
};
