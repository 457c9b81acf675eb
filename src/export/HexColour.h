#pragma once
// A colour as six upper-case hexadecimal digits: red, green, blue ("FC7F00").

#include "Hex.h"
#include "Palette.h"

inline void WriteHexColour(char* out, TColor colour)
{
    const std::uint8_t bytes[3] = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
    for (int i = 0; i < 3; ++i) {
        out[2 * i] = HexDigits[bytes[i] >> 4];
        out[2 * i + 1] = HexDigits[bytes[i] & 0x0F];
    }
}
