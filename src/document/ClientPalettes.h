#pragma once
// How IRC clients show the 16 mIRC colours. The cells always hold Kelim's own colours
// (Palette); a client palette only changes how they look on screen and in images.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "Palette.h"

struct ClientPalette {
    std::string_view name;     // on the command line: "hexchat"
    std::string_view caption;  // in the window: "HexChat"
    std::array<TColor, Palette::Count> colours;

    // How this client shows a cell: its palette colour in this client's colours; a colour
    // outside the palette as it is.
    TColor Show(TColor cell) const
    {
        const int index = Palette::ColorToIndex(cell);
        return index < 0 ? cell : colours[index];
    }
};

// Kelim, mIRC, HexChat, irssi / WeeChat (xterm); the first is Kelim's own palette.
std::span<const ClientPalette> ClientPalettes();
const ClientPalette& KelimPalette();
// The palette of that name; null when there is none.
const ClientPalette* FindClientPalette(std::string_view name);
// "kelim, mirc, hexchat or irssi".
std::string ClientPaletteNames();
