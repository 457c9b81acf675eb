/*
 * Keeps every cell in a fixed 33 x 33 store, with a width and height that mark the area in use.
 * Resizing never touches the cells, so cells beyond the area keep their colours when it shrinks
 * and show again when it grows. GetCell reads the whole store, while SetCell, FloodFill and Clear
 * write only inside the area.
 */
#include "Picture.h"

#include <algorithm>
#include <utility>

// Gives a 32 x 32 white area. The store's last column and row start black, which a later resize to
// 33 shows.
Picture::Picture() : m_width(32), m_height(32)
{
    for (int x = 0; x < MaxSide; ++x)
        for (int y = 0; y < MaxSide; ++y)
            m_cells[x][y] = (x < 32 && y < 32) ? Palette::White : Palette::Black;
}

void Picture::SetWidth(unsigned width)
{
    // Capped before the narrowing cast: SetWidth(40) gives 33, and 0 leaves no cell in the area.
    m_width = static_cast<std::uint8_t>(std::min<unsigned>(width, MaxSide));
}

void Picture::SetHeight(unsigned height)
{
    m_height = static_cast<std::uint8_t>(std::min<unsigned>(height, MaxSide));
}

void Picture::SetSize(unsigned width, unsigned height)
{
    SetWidth(width);
    SetHeight(height);
}

TColor Picture::GetCell(int x, int y) const
{
    if (x < 0 || y < 0 || x >= MaxSide || y >= MaxSide) return Palette::Black;
    return m_cells[x][y];
}

void Picture::SetCell(int x, int y, TColor colour)
{
    if (InArea(x, y)) m_cells[x][y] = colour;
}

void Picture::FloodFill(int x, int y, TColor colour)
{
    if (!InArea(x, y)) return;
    const TColor old = m_cells[x][y];
    // Without this return, recoloured cells would still match old and be pushed again, past the
    // stack's size.
    if (old == colour) return;

    // Each cell is recoloured as it is pushed, so it is pushed at most once
    // and the fixed stack of one entry per cell cannot overflow.
    std::array<std::pair<std::uint8_t, std::uint8_t>, CellCount> stack;
    int top = 0;
    m_cells[x][y] = colour;
    stack[top++] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    while (top > 0) {
        const auto [cx, cy] = stack[--top];
        // A neighbour off the edge, such as cx - 1 at column 0, is dropped by InArea.
        const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
        for (const auto& n : next) {
            if (InArea(n[0], n[1]) && m_cells[n[0]][n[1]] == old) {
                m_cells[n[0]][n[1]] = colour;
                stack[top++] = {static_cast<std::uint8_t>(n[0]), static_cast<std::uint8_t>(n[1])};
            }
        }
    }
}

void Picture::Clear(TColor colour)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) m_cells[x][y] = colour;
}
