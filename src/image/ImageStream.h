#pragma once
// PNG and JPEG straight to picture cells, row by row, with libpng and libjpeg-turbo:
// plain C, no Qt. Each row goes into the cells' linear-light sums as it is decoded, so
// memory is one row and the sums; a 16-bit PNG never becomes a second full copy, and a
// large JPEG is decoded at a reduced scale that still gives every cell many pixels.
// The same checks as DecodeImageBytes come first (ImageChecks.h).

#include <optional>
#include <string>
#include <string_view>

#include "ImageCells.h"

struct StreamedImage {
    bool handled = false;  // false: not a PNG or JPEG this path takes; decode it otherwise
    std::string error;     // one line naming the input; empty on success
    std::string warning;   // one line naming the input: what the decoder said on success
    int pixelWidth = 0, pixelHeight = 0;  // the image's own size
    CellSize size{0, 0};                  // the cells made
    Picture::Cells cells{};
};

// The cells of size (by default DefaultCellSize of the image) from the bytes named name.
// Left to the general decoder (handled false): other formats, interlaced PNG, JPEG in CMYK
// or with an Exif orientation that turns the image.
StreamedImage StreamImageToCells(std::string_view bytes, const std::string& name, std::optional<CellSize> size,
                                 bool dither);

// The same from a file, read in blocks as the decoding goes: the file is never held whole.
// handled is false also when the file cannot be opened or is no regular file: then it is
// read as any other input.
StreamedImage StreamImageFileToCells(const std::string& path, const std::string& name, std::optional<CellSize> size,
                                     bool dither);
