// The image path on any bytes: the row-by-row PNG and JPEG reader, the checks before
// decoding (scans, cut-short files, declared sizes), Qt's decoding with the size limits,
// then the default size and the cells, with and without dithering. Never a crash or a hang; an error or a warning is
// one line naming the input; a decoded image is within the limits and gives palette cells.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ImageCells.h"
#include "ImageFile.h"
#include "ImageStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // PNG and JPEG row by row: one-line messages, palette cells of the asked size.
    const StreamedImage streamed = StreamImageToCells(bytes, "fuzz", CellSize{5, 3}, size % 2 == 1);
    if (streamed.handled && streamed.error.empty()) {
        FUZZ_CHECK(streamed.size.width == 5 && streamed.size.height == 3);
        for (const auto& column : streamed.cells)
            for (const TColor c : column) FUZZ_CHECK(Palette::ColorToIndex(c) >= 0);
    }
    FUZZ_CHECK(streamed.error.empty() || streamed.error.starts_with("'fuzz' "));
    FUZZ_CHECK(streamed.error.find('\n') == std::string::npos && streamed.warning.find('\n') == std::string::npos);

    const DecodedImage image = DecodeImageBytes(bytes, "fuzz");
    if (!image) {
        FUZZ_CHECK(image.error.starts_with("'fuzz' "));
        FUZZ_CHECK(image.error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_CHECK(image.warning.empty() || image.warning.starts_with("'fuzz': "));
    FUZZ_CHECK(image.warning.find('\n') == std::string::npos);
    FUZZ_CHECK(image.width >= 1 && image.height >= 1);
    FUZZ_CHECK(image.width <= MaxImageSide && image.height <= MaxImageSide);
    FUZZ_CHECK(static_cast<long long>(image.width) * image.height <= MaxImagePixels);
    FUZZ_CHECK(image.stride >= 4 * static_cast<std::size_t>(image.width));
    const CellSize cellSize = DefaultCellSize(image.width, image.height);
    FUZZ_CHECK(cellSize.width >= 1 && cellSize.width <= Picture::MaxSide && cellSize.width <= image.width);
    FUZZ_CHECK(cellSize.height >= 1 && cellSize.height <= Picture::MaxSide && cellSize.height <= image.height);
    for (const bool dither : {false, true}) {
        const Picture::Cells cells =
            ImageToCells(image.rgba.get(), image.width, image.height, image.stride, cellSize.width, cellSize.height, dither);
        for (const auto& column : cells)
            for (const TColor c : column) FUZZ_CHECK(Palette::ColorToIndex(c) >= 0);
    }
    return 0;
}
