#pragma once
// Checks of an image file's structure before any pixel is decoded, in plain C++:
// one limit for each known danger of the decoders, and the format's own end marker
// where the decoder does not say that a file is cut short.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int MaxImageSide = 16384;
inline constexpr long long MaxImagePixels = 64LL * 1024 * 1024;
// Each scan of a progressive JPEG costs a pass over the whole image.
inline constexpr int MaxJpegScans = 1000;

bool ImageTooLarge(long long width, long long height);
// "'x.png' is 20000 × 10 pixels; the largest image is 16384 pixels a side and 64 megapixels".
std::string ImageTooLargeMessage(const std::string& name, long long width, long long height);
// "'x.jpg' is cut short".
std::string CutShortMessage(const std::string& name);

// The bytes of an image for the checks: in memory, or a file read through a small window,
// so that checking a large file never holds it whole.
class ImageBytes {
public:
    explicit ImageBytes(std::string_view bytes) : m_bytes(bytes), m_size(bytes.size()) {}
    ImageBytes(int fd, std::size_t size) : m_fd(fd), m_size(size) {}
    std::size_t size() const { return m_size; }
    char operator[](std::size_t at) const
    {
        if (m_fd < 0) return m_bytes[at];
        if (at - m_start < m_window.size() && at >= m_start) return m_window[at - m_start];
        return Load(at);
    }
    // The offset of the first byte from from on, or npos.
    std::size_t Find(char byte, std::size_t from) const;

private:
    static constexpr std::size_t WindowBytes = 1 << 16;
    char Load(std::size_t at) const;
    std::string_view m_bytes;
    int m_fd = -1;
    std::size_t m_size = 0;
    mutable std::vector<char> m_window;
    mutable std::size_t m_start = 0;
};

// The one-line refusal for the bytes named name, or empty when the checks pass:
// - JPEG: more than MaxJpegScans scans, or no end-of-image marker;
// - GIF: no trailer;
// - BMP: fewer bytes than the pixels need, or a run-length stream without its end;
// - PNG: no IEND chunk;
// - ICO and CUR: an entry whose PNG declares a size over the limits.
// Other formats, and structures these checks do not know, are left to the decoder.
std::string ImageProblem(std::string_view bytes, const std::string& name);
std::string ImageProblem(const ImageBytes& bytes, const std::string& name);

// The pixels of a run-length BMP (RLE8 or RLE4), decoded here rather than by Qt, whose
// decoder leaves the pixels that the runs skip (moves, early ends of lines or of the
// bitmap) uninitialised: those are transparent here. Rows of width * 4 bytes R, G, B, A.
struct RunLengthBitmap {
    bool isOne = false;  // the bytes are a run-length BMP
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
// Call after ImageProblem has passed the bytes.
RunLengthBitmap DecodeRunLengthBmp(std::string_view bytes);
