// The loader on any bytes: the first byte gives the cell width 0 to 7 and whether a size
// and dithering are asked for; the rest is the input, named "fuzz". Every input is either
// a picture within 33 x 33 of palette colours or one line saying why not; notes are lines.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "Loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    LoadOptions options;
    options.cellWidth = data[0] & 7;
    if (data[0] & 8) options.dither = true;
    if (data[0] & 16) options.size = CellSize{1 + (data[0] >> 5), 3};
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Loaded loaded = LoadBytes(bytes, "fuzz", options);
    FUZZ_CHECK(loaded.kind == KindOfInput("fuzz", bytes));
    if (!loaded) {
        FUZZ_CHECK(!loaded.error.empty() && loaded.error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(loaded.kind.has_value());
    FUZZ_CHECK(loaded.picture.Width() <= Picture::MaxSide && loaded.picture.Height() <= Picture::MaxSide);
    for (const std::string& note : loaded.notes) FUZZ_CHECK(!note.empty() && note.find('\n') == std::string::npos);
    for (const auto& column : loaded.picture.m_cells)
        for (const TColor c : column) FUZZ_CHECK(Palette::ColorToIndex(c) >= 0);
    return 0;
}
