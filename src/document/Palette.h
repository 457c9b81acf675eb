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

struct Palette {
    static constexpr TColor White = 0x00FFFFFF;
    static constexpr TColor Black = 0x00000000;
    static constexpr TColor Navy = 0x00800000;
    static constexpr TColor dGreen = 0x00008000;
    static constexpr TColor Red = 0x000000FF;
    static constexpr TColor Brown = 0x00000080;
    static constexpr TColor Purple = 0x00800080;
    static constexpr TColor Orange = 0x00007FFC;  // red 252, not 255
    static constexpr TColor Yellow = 0x0000FFFF;
    static constexpr TColor Green = 0x0000FF00;
    static constexpr TColor DesktopColor = 0x00808000;
    static constexpr TColor Aquamarin = 0x00FFFF00;
    static constexpr TColor Blue = 0x00FF0000;
    static constexpr TColor Fuchsia = 0x00FF00FF;
    static constexpr TColor dGray = 0x00808080;
    static constexpr TColor lGray = 0x00C0C0C0;

    static constexpr int Count = 16;
    static constexpr std::array<TColor, Count> Colors = {
        White, Black, Navy,   dGreen,       Red,       Brown,   Purple, Orange,
        Yellow, Green, DesktopColor, Aquamarin, Blue, Fuchsia, dGray,  lGray,
    };

    // Index 0..15 of the entry equal to c in all 32 bits, or -1.
    static constexpr int ColorToIndex(TColor c)
    {
        for (int i = 0; i < Count; ++i)
            if (Colors[i] == c) return i;
        return -1;
    }

    // The entry's colour, or nothing for an index outside 0..15.
    static constexpr std::optional<TColor> IndexToColor(int index)
    {
        if (index < 0 || index >= Count) return std::nullopt;
        return Colors[index];
    }
};
