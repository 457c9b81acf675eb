// Reading back what the mIRC exporter writes gives the same picture, and the same for
// the half-block writer on the same cells.
//
// Input: width byte, height byte (each taken as 1 to 33), fill length byte (1 to 8),
// the fill, then one byte a cell in store order (x * 33 + y), its low four bits
// being the palette colour. Fill bytes that are controls become letters, so the
// fill is printable; it may be valid UTF-8 or not (then code page 437).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "HalfBlockText.h"
#include "Unit3.h"
#include "mIRCReader.h"

namespace {

// Whether a fill makes the mIRC text half-block text: only half blocks, full blocks and
// spaces, in UTF-8 or in code page 437, and at least one half block.
bool HalfBlockFill(std::string_view fill)
{
    // Upper half, lower half, full block, space.
    const auto only = [&](const std::array<std::string_view, 4>& pieces) {
        bool half = false;
        for (std::size_t at = 0; at < fill.size();) {
            std::size_t k = 0;
            while (k < pieces.size() && !fill.substr(at).starts_with(pieces[k])) ++k;
            if (k == pieces.size()) return false;
            half = half || k < 2;
            at += pieces[k].size();
        }
        return half;
    };
    return only({"\u2580", "\u2584", "\u2588", " "}) || only({"\xDF", "\xDC", "\xDB", " "});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    const auto byte = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const int width = byte() % Picture::MaxSide + 1;
    const int height = byte() % Picture::MaxSide + 1;
    std::string fill(byte() % 8 + 1, '\0');
    for (char& c : fill) {
        std::uint8_t b = byte();
        if (b < 0x20 || b == 0x7F) b = static_cast<std::uint8_t>('a' + b % 26);
        c = static_cast<char>(b);
    }
    Picture::Cells cells;
    for (auto& column : cells) column.fill(Palette::White);
    for (int i = 0; i < Picture::CellCount && at < size; ++i)
        cells[i / Picture::MaxSide][i % Picture::MaxSide] = Palette::Colors[byte() & 15];

    mIRCExporter exporter;
    exporter.SetData(cells, width, height);
    const std::string text = exporter.Generate(fill);
    const TextPicture back = ReadMircText(text, static_cast<int>(TextCharacters(fill)));
    FUZZ_CHECK(back);
    if (HalfBlockFill(fill)) {
        // Such text is half-block text, whatever wrote it.
        FUZZ_CHECK(back.note.starts_with(HalfBlockText::Note));
    } else {
        FUZZ_CHECK(back.width == width && back.height == height);
        FUZZ_CHECK(back.note.empty());
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) FUZZ_CHECK(back.cells[x][y] == cells[x][y]);
    }

    mIRCHalfBlockExporter halves;
    halves.SetData(cells, width, height);
    const TextPicture half = ReadMircText(halves.Generate(fill), static_cast<int>(TextCharacters(fill)));
    FUZZ_CHECK(half);
    FUZZ_CHECK(half.width == width && half.height == height);
    FUZZ_CHECK(half.note == HalfBlockText::Note);
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y)
            FUZZ_CHECK(half.cells[x][y] == (x < width && y < height ? cells[x][y] : Palette::White));
    return 0;
}
