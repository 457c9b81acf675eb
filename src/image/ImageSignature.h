#pragma once
// Whether bytes start like an image file, from the signatures of the common formats
// alone: plain C++, so that a program can tell an image from text or a picture file
// without loading the image module.

#include <string_view>

// PNG, BMP, JPEG, GIF, WebP, TIFF, ICO and CUR, the portable any-maps (PBM, PGM, PPM),
// XPM, QOI, ICNS, AVIF and HEIF, JPEG 2000, DDS and Photoshop files.
bool HasImageSignature(std::string_view bytes);

// What a file given to open is: a picture file by its name (*.kel) or its magic, then an
// image by its signature; anything else is read as mIRC text.
enum class InputKind { PictureFile, Image, Text };
InputKind KindOfInput(std::string_view name, std::string_view bytes);
