#pragma once
// A colour as six upper-case hexadecimal digits: red, green, blue ("FC7F00").

#include <string>

#include "Palette.h"

inline void AppendHexColour(std::string& out, TColor colour)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const std::uint8_t bytes[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
    char text[6];
    for (int i = 0; i < 3; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    out.append(text, sizeof text);
}
