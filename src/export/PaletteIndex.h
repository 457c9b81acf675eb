#pragma once
// Palette::ColorToIndex through a table: the top three bits of red, green and
// blue tell the 16 palette colours apart, and one comparison confirms the match.

#include <array>
#include <cstdint>

#include "Palette.h"

namespace detail {

constexpr unsigned PaletteKey(TColor c)
{
    return ((c >> 5) & 7u) | (((c >> 13) & 7u) << 3) | (((c >> 21) & 7u) << 6);
}

constexpr std::array<std::int8_t, 512> PaletteKeyTable()
{
    std::array<std::int8_t, 512> table{};
    table.fill(-1);
    for (int i = 0; i < Palette::Count; ++i) table[PaletteKey(Palette::Colors[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr bool PaletteKeysDistinct()
{
    const auto table = PaletteKeyTable();
    for (int i = 0; i < Palette::Count; ++i)
        if (table[PaletteKey(Palette::Colors[i])] != i) return false;
    return true;
}
static_assert(PaletteKeysDistinct(), "two palette colours share a key");

inline constexpr auto PaletteTable = PaletteKeyTable();

}  // namespace detail

// The same result as Palette::ColorToIndex.
inline int PaletteIndexOf(TColor c)
{
    const int i = detail::PaletteTable[detail::PaletteKey(c)];
    return i >= 0 && Palette::Colors[i] == c ? i : -1;
}
