// The mIRC text reader on any bytes: the first byte gives the cell width 1 to 8,
// the rest is the text. The picture is never above 33 x 33 and holds only
// palette colours, White outside its area. Half-block text is told by its note, and
// then every cell pair is one character whatever the cell width.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "HalfBlockText.h"
#include "Unit3.h"
#include "mIRCReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int cellWidth = data[0] % 8 + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const TextPicture picture = ReadMircText(text, cellWidth);
    if (!picture) {
        FUZZ_CHECK(picture.error == "no picture in the text");
        return 0;
    }
    FUZZ_CHECK(picture.width >= 1 && picture.width <= Picture::MaxSide);
    FUZZ_CHECK(picture.height >= 1 && picture.height <= Picture::MaxSide);
    const bool halves = picture.note.starts_with(HalfBlockText::Note);
    FUZZ_CHECK(picture.note.empty() || halves || picture.note.starts_with("the text is "));
    for (int x = 0; x < Picture::MaxSide; ++x)
        for (int y = 0; y < Picture::MaxSide; ++y) {
            const TColor c = picture.cells[x][y];
            FUZZ_CHECK(Palette::ColorToIndex(c) >= 0);
            if (x >= picture.width || y >= picture.height) FUZZ_CHECK(c == Palette::White);
        }
    // No character of the text fits fewer cells than its longest line.
    const std::size_t characters = TextCharacters(text);
    if (halves) {
        FUZZ_CHECK(characters >= static_cast<std::size_t>(picture.width));
        // The same text written back in half blocks reads as the same picture.
        mIRCHalfBlockExporter writer;
        writer.SetData(picture.cells, picture.width, picture.height);
        const TextPicture again = ReadMircText(writer.Generate(""), cellWidth);
        FUZZ_CHECK(again.width == picture.width && again.height == picture.height);
        FUZZ_CHECK(again.cells == picture.cells);
    } else {
        FUZZ_CHECK(characters >= static_cast<std::size_t>(picture.width - 1) * cellWidth + 1);
    }
    return 0;
}
