#pragma once
// The fixed 16-colour mIRC palette. An entry's index is its mIRC colour number.

#include <array>
#include <cstdint>
#include <optional>

// 0x00BBGGRR: red in the low byte, then green, then blue; top byte zero.
using TColor = std::uint32_t;

constexpr std::uint8_t RedOf(TColor c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(TColor c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(TColor c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

namespace palette_detail {

constexpr std::array<TColor, 16> Colors = {
    0x00FFFFFF, 0x00000000, 0x00800000, 0x00008000, 0x000000FF, 0x00000080, 0x00800080, 0x00007FFC,
    0x0000FFFF, 0x0000FF00, 0x00808000, 0x00FFFF00, 0x00FF0000, 0x00FF00FF, 0x00808080, 0x00C0C0C0,
};

// The top three bits of red, green and blue tell the 16 entries apart, so one
// table look-up and one comparison find an entry; exports do this for every cell.
constexpr unsigned Key(TColor c) { return ((c >> 5) & 7u) | (((c >> 13) & 7u) << 3) | (((c >> 21) & 7u) << 6); }

constexpr std::array<std::int8_t, 512> KeyTable = [] {
    std::array<std::int8_t, 512> table{};
    table.fill(-1);
    for (int i = 0; i < 16; ++i) table[Key(Colors[i])] = static_cast<std::int8_t>(i);
    return table;
}();

}  // namespace palette_detail

struct Palette {
    static constexpr TColor White = palette_detail::Colors[0];
    static constexpr TColor Black = palette_detail::Colors[1];
    static constexpr TColor Navy = palette_detail::Colors[2];
    static constexpr TColor dGreen = palette_detail::Colors[3];
    static constexpr TColor Red = palette_detail::Colors[4];
    static constexpr TColor Brown = palette_detail::Colors[5];
    static constexpr TColor Purple = palette_detail::Colors[6];
    static constexpr TColor Orange = palette_detail::Colors[7];  // red 252, not 255
    static constexpr TColor Yellow = palette_detail::Colors[8];
    static constexpr TColor Green = palette_detail::Colors[9];
    static constexpr TColor DesktopColor = palette_detail::Colors[10];
    static constexpr TColor Aquamarin = palette_detail::Colors[11];
    static constexpr TColor Blue = palette_detail::Colors[12];
    static constexpr TColor Fuchsia = palette_detail::Colors[13];
    static constexpr TColor dGray = palette_detail::Colors[14];
    static constexpr TColor lGray = palette_detail::Colors[15];

    static constexpr int Count = 16;
    static constexpr const std::array<TColor, Count>& Colors = palette_detail::Colors;

    // Index 0..15 of the entry equal to c in all 32 bits, or -1.
    static constexpr int ColorToIndex(TColor c)
    {
        const int i = palette_detail::KeyTable[palette_detail::Key(c)];
        return i >= 0 && Colors[i] == c ? i : -1;
    }

    // The entry's colour, or nothing for an index outside 0..15.
    static constexpr std::optional<TColor> IndexToColor(int index)
    {
        if (index < 0 || index >= Count) return std::nullopt;
        return Colors[index];
    }
};

static_assert([] {
    for (int i = 0; i < Palette::Count; ++i)
        if (Palette::ColorToIndex(Palette::Colors[i]) != i) return false;
    return true;
}(), "two palette colours share a look-up key");
