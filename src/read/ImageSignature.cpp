#include "ImageSignature.h"

#include <cctype>

namespace {

bool At(std::string_view bytes, std::size_t offset, std::string_view signature)
{
    return bytes.size() >= offset + signature.size() && bytes.substr(offset, signature.size()) == signature;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "P1" to "P6", white space and comments, then the width's first digit: what a
// line of text starting with "P1 " rarely has.
bool AnyMap(std::string_view bytes)
{
    if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6' || !Space(bytes[2])) return false;
    std::size_t i = 2;
    while (i < bytes.size()) {
        if (Space(bytes[i])) {
            ++i;
        } else if (bytes[i] == '#') {
            while (i < bytes.size() && bytes[i] != '\n') ++i;
        } else {
            return std::isdigit(static_cast<unsigned char>(bytes[i])) != 0;
        }
    }
    return false;
}

// "BM", then at offset 14 the length of one of the known info headers: a line of
// text may well start with "BM".
bool Bitmap(std::string_view bytes)
{
    if (!At(bytes, 0, "BM") || bytes.size() < 18) return false;
    unsigned length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(bytes[14 + i]);
    for (unsigned known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (length == known) return true;
    return false;
}

// The ISO base media file box "ftyp" with a still-image brand.
bool HeifFamily(std::string_view bytes)
{
    if (!At(bytes, 4, "ftyp")) return false;
    for (std::string_view brand : {"avif", "avis", "heic", "heix", "mif1", "msf1"})
        if (At(bytes, 8, brand)) return true;
    return false;
}

}  // namespace

bool HasImageSignature(std::string_view bytes)
{
    using namespace std::string_view_literals;
    return At(bytes, 0, "\x89PNG\r\n\x1A\n"sv) || Bitmap(bytes) || At(bytes, 0, "\xFF\xD8\xFF"sv) ||
           At(bytes, 0, "GIF87a"sv) || At(bytes, 0, "GIF89a"sv) ||
           (At(bytes, 0, "RIFF"sv) && At(bytes, 8, "WEBP"sv)) || At(bytes, 0, "II*\0"sv) ||
           At(bytes, 0, "MM\0*"sv) || At(bytes, 0, "\0\0\1\0"sv) || At(bytes, 0, "\0\0\2\0"sv) ||
           AnyMap(bytes) || At(bytes, 0, "/* XPM */"sv) || At(bytes, 0, "qoif"sv) || At(bytes, 0, "icns"sv) ||
           HeifFamily(bytes) || At(bytes, 0, "\0\0\0\x0CjP  \r\n\x87\n"sv) || At(bytes, 0, "\xFF\x4F\xFF\x51"sv) ||
           At(bytes, 0, "DDS "sv) || At(bytes, 0, "8BPS"sv);
}
