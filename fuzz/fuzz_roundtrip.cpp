// Reading back what the mIRC exporter writes gives the same picture.
//
// Input: width byte, height byte (each taken as 1 to 33), fill length byte (1 to 8),
// the fill, then one byte a cell in store order (x * 33 + y), its low four bits
// being the palette colour. Fill bytes that are controls become letters, so the
// fill is printable; it may be valid UTF-8 or not (then code page 437).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "Unit3.h"
#include "mIRCReader.h"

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
    FUZZ_CHECK(back.width == width && back.height == height);
    FUZZ_CHECK(back.note.empty());
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) FUZZ_CHECK(back.cells[x][y] == cells[x][y]);
    return 0;
}
