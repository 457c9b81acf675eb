#pragma once
// Whether bytes start like an image file, from the signatures of the common formats
// alone: plain C++, so that a program can tell an image from text or a picture file
// without loading the image module.

#include <string_view>

// PNG, BMP, JPEG, GIF, WebP, TIFF, ICO and CUR, the portable any-maps (PBM, PGM, PPM),
// XPM, QOI, ICNS, AVIF and HEIF, JPEG 2000, DDS and Photoshop files.
bool HasImageSignature(std::string_view bytes);
