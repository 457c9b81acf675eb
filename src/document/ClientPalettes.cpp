/*
 * Builds the table of client palettes once, on first use, from Kelim's own colours and from each
 * client's rows in the palette data. Every look-up by name or position reads that one table.
 */
#include "ClientPalettes.h"

#include <stdexcept>

#include "ClientPaletteData.h"

namespace {

// The 16 colours listed for one client in the data file, as TColor values.
std::array<TColor, Palette::Count> ColoursOf(std::string_view client)
{
    std::array<TColor, Palette::Count> colours{};
    std::array<bool, Palette::Count> seen{};
    for (const auto& row : client_palette_data::Rows) {
        // Rows of other clients and codes outside 0..15 are skipped. When a code repeats, the
        // later row wins.
        if (row.client != client || row.code < 0 || row.code >= Palette::Count) continue;
        // The row holds red in bits 16..23 and blue in bits 0..7, so those bytes swap: 0x123456
        // becomes 0x563412.
        colours[row.code] = (row.rgb >> 16 & 0xFF) | (row.rgb & 0xFF00) | (row.rgb & 0xFF) << 16;
        seen[row.code] = true;
    }
    // Each code 0..15 must appear at least once; otherwise the error reaches whichever caller
    // first builds the table.
    for (const bool found : seen)
        if (!found) throw std::logic_error("the client palette data lacks colours of " + std::string(client));
    return colours;
}

const std::array<ClientPalette, 4>& Table()
{
    // irssi and WeeChat give the same colours on xterm; one entry stands for both.
    static const std::array<ClientPalette, 4> table = {{
        {"kelim", "Kelim", Palette::Colors},
        {"mirc", "mIRC", ColoursOf("mirc")},
        {"hexchat", "HexChat", ColoursOf("hexchat")},
        {"irssi", "irssi / WeeChat (xterm)", ColoursOf("irssi-xterm")},
    }};
    return table;
}

}  // namespace

std::span<const ClientPalette> ClientPalettes() { return Table(); }

const ClientPalette& KelimPalette() { return Table().front(); }

const ClientPalette* FindClientPalette(std::string_view name)
{
    for (const ClientPalette& palette : Table())
        if (palette.name == name) return &palette;
    return nullptr;
}

std::string ClientPaletteNames()
{
    std::string names;
    const auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) names += i + 1 == table.size() ? " or " : ", ";
        names += table[i].name;
    }
    return names;
}
