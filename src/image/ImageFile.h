#pragma once
// Decoding an image file (BMP, PNG, JPEG, GIF and whatever other formats Qt's
// image plugins provide) into 8-bit RGBA pixels: the first frame only. Images
// too large, cut short or otherwise dangerous are refused before any pixel is
// decoded (ImageChecks.h). What the decoders say goes into the result, never to
// standard error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ImageChecks.h"

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;                   // bytes from one row to the next
    std::shared_ptr<const std::uint8_t> rgba;  // height rows of pixels R, G, B, A (not premultiplied)
    std::string error;                         // one line naming the file (escaped) and the cause; empty on success
    std::string warning;                       // one line naming the file: what the decoder said on success
    explicit operator bool() const { return error.empty(); }
};

DecodedImage DecodeImageFile(const std::string& fileName);
// The same on bytes already in memory; name only names them in the message, escaped there.
DecodedImage DecodeImageBytes(std::string_view bytes, const std::string& name);

// Whether the bytes start like an image in a format Qt can read.
bool LooksLikeImage(std::string_view bytes);
