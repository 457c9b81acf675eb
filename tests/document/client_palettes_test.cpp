// The client palettes, as written from the data file.
#include <gtest/gtest.h>

#include <set>

#include "ClientPalettes.h"

namespace {

// Swaps the low and high bytes, so cases can be written as 0xRRGGBB in reading order while green
// stays in the middle byte: 0xCC0000 becomes 0x0000CC.
TColor Rgb(std::uint32_t rgb) { return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16; }

TEST(ClientPalettes, NamesCaptionsAndOrder)
{
    std::vector<std::string_view> names, captions;
    for (const ClientPalette& palette : ClientPalettes()) {
        names.push_back(palette.name);
        captions.push_back(palette.caption);
        // Looking up a palette's own name must give back this very element of the list, not a copy
        // and not an earlier entry with the same name.
        EXPECT_EQ(FindClientPalette(palette.name), &palette);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"kelim", "mirc", "hexchat", "irssi"}));
    EXPECT_EQ(captions, (std::vector<std::string_view>{"Kelim", "mIRC", "HexChat", "irssi / WeeChat (xterm)"}));
    EXPECT_EQ(&KelimPalette(), &ClientPalettes()[0]);
    // "weechat" appears only inside a caption, so the look-up goes by name alone; the empty name
    // matches nothing.
    EXPECT_EQ(FindClientPalette("weechat"), nullptr);
    EXPECT_EQ(FindClientPalette(""), nullptr);
    // The names are joined in list order with ", " and the last one with " or ".
    EXPECT_EQ(ClientPaletteNames(), "kelim, mirc, hexchat or irssi");
}

TEST(ClientPalettes, ColoursComeFromTheDataFile)
{
    // Kelim's colours are exactly Palette::Colors, so Show on it returns every palette colour
    // unchanged.
    EXPECT_EQ(KelimPalette().colours, Palette::Colors);
    // A few entries of each client, first, middle and last.
    const struct {
        const char* client;
        int code;
        std::uint32_t rgb;
    } cases[] = {
        {"mirc", 0, 0xFFFFFF},    {"mirc", 3, 0x009300},    {"mirc", 7, 0xFC7F00},   {"mirc", 15, 0xD2D2D2},
        {"hexchat", 0, 0xD3D7CF}, {"hexchat", 4, 0xCC0000}, {"hexchat", 15, 0x888A85},
        {"irssi", 1, 0x000000},   {"irssi", 2, 0x0000EE},   {"irssi", 12, 0x5C5CFF}, {"irssi", 15, 0xE5E5E5},
    };
    // The result of the look-up is dereferenced without a check, so every client named in the
    // cases must be found.
    for (const auto& c : cases) EXPECT_EQ(FindClientPalette(c.client)->colours[c.code], Rgb(c.rgb)) << c.client << " " << c.code;
    // Each client tells its 16 colours apart.
    for (const ClientPalette& palette : ClientPalettes())
        EXPECT_EQ(std::set<TColor>(palette.colours.begin(), palette.colours.end()).size(), 16u) << palette.name;
}

TEST(ClientPalettes, ShowMapsPaletteColoursAndKeepsOthers)
{
    const ClientPalette& hexchat = *FindClientPalette("hexchat");
    EXPECT_EQ(hexchat.Show(Palette::Red), Rgb(0xCC0000));
    EXPECT_EQ(hexchat.Show(Palette::White), Rgb(0xD3D7CF));
    // A value that is not a palette colour passes through Show unchanged.
    EXPECT_EQ(hexchat.Show(0x00123456), 0x00123456u);
    EXPECT_EQ(KelimPalette().Show(Palette::dGreen), Palette::dGreen);
}

}  // namespace
