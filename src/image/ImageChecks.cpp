/*
 * Checks image bytes before decoding and returns a message naming the file when the declared size
 * is over the limits, the data ends early, or a JPEG has too many scans; an empty string means no
 * problem was found. ImageProblem checks the header size first, then picks a walker by the leading
 * bytes. Each walker follows its format's blocks with offsets checked against size() and answers
 * Whole, CutShort or Unknown; Unknown gives no message, so the decoder decides. ImageBytes
 * searches either a held string or a file read through a window that Load refills.
 * DecodeRunLengthBmp turns RLE8 and RLE4 bitmaps into top-down RGBA.
 */
#include "ImageChecks.h"

#include "Message.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

using namespace std::string_view_literals;


// True only when the whole signature fits from offset and every byte matches, so input that is too
// short counts as a mismatch instead of being read past its end.
bool At(const ImageBytes& bytes, std::size_t offset, std::string_view signature)
{
    if (bytes.size() < offset + signature.size()) return false;
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (bytes[offset + i] != signature[i]) return false;
    return true;
}

// Going through unsigned char makes bytes 0x80 and above come out as 128 to 255 instead of
// negative values.
std::uint32_t Byte(const ImageBytes& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Least significant byte first: for the bytes 0x34 0x12, count 2 gives 0x1234.
std::uint32_t Little(const ImageBytes& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | Byte(bytes, at + i);
    return value;
}

// Most significant byte first: the bytes 0x00 0x0D give 13. A count of up to 4 fits the 32-bit
// result.
std::uint32_t Big(const ImageBytes& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | Byte(bytes, at + i);
    return value;
}

// Unknown means the walker could not follow the format; ImageProblem then reports nothing, and the
// decoder decides.
enum class Outcome { Whole, CutShort, Unknown, TooManyScans };

// Walks the markers to the end-of-image marker, counting the scans.
Outcome WalkJpeg(const ImageBytes& bytes)
{
    // The walk starts after the two start bytes that ImageProblem has already matched.
    std::size_t at = 2;
    int scans = 0;
    while (true) {
        if (at >= bytes.size()) return Outcome::CutShort;
        if (Byte(bytes, at) != 0xFF) return Outcome::Unknown;
        while (at < bytes.size() && Byte(bytes, at) == 0xFF) ++at;  // fill bytes
        if (at >= bytes.size()) return Outcome::CutShort;
        const std::uint32_t marker = Byte(bytes, at++);
        if (marker == 0xD9) return Outcome::Whole;
        // These markers have no length field, so the walk goes straight on to the next marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (at + 2 > bytes.size()) return Outcome::CutShort;
        const std::size_t length = Big(bytes, at, 2);
        if (length < 2) return Outcome::Unknown;
        // The two-byte length counts itself, which is why anything below 2 is refused; for
        // example, a length of 16 read at offset 20 moves the walk to 36.
        at += length;
        if (at > bytes.size()) return Outcome::CutShort;
        // Only a 0xDA segment is followed by entropy-coded data, and only it is counted as a scan;
        // every other segment ends at its length.
        if (marker != 0xDA) continue;
        if (++scans > MaxJpegScans) return Outcome::TooManyScans;
        // The entropy-coded data runs to the first 0xFF that is not a stuffed zero or a restart marker.
        while (true) {
            at = bytes.Find('\xFF', at);
            if (at == std::string_view::npos) return Outcome::CutShort;
            if (at + 1 >= bytes.size()) return Outcome::CutShort;
            const std::uint32_t next = Byte(bytes, at + 1);
            // A stuffed zero or a restart marker belongs to the coded data, so the search goes on
            // after both bytes.
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
                continue;
            }
            if (next == 0xFF) {  // fill byte before a marker
                ++at;
                continue;
            }
            // The walk stops on the 0xFF that starts the next real marker, and the outer loop
            // reads that marker.
            break;
        }
    }
}

// Skips a chain of GIF data sub-blocks starting at at; nothing when the bytes end first.
std::optional<std::size_t> SkipSubBlocks(const ImageBytes& bytes, std::size_t at)
{
    // Each sub-block is a size byte followed by that many bytes, and a zero size ends the chain.
    // For example, 03 a b c 00 starting at 10 returns 15.
    while (at < bytes.size()) {
        const std::size_t size = Byte(bytes, at);
        at += 1 + size;
        if (size == 0) return at;
    }
    return std::nullopt;
}

// Walks the blocks to the trailer.
Outcome WalkGif(const ImageBytes& bytes)
{
    // The first 13 bytes hold the signature and the screen descriptor, whose flags byte is at
    // offset 10.
    if (bytes.size() < 13) return Outcome::CutShort;
    std::size_t at = 13;
    // When the top flag bit is set, a colour table of 2^(n+1) three-byte entries follows, where n
    // is the low three bits; n = 7 gives 3 << 8 = 768 bytes.
    if (const std::uint32_t flags = Byte(bytes, 10); flags & 0x80) at += 3u << ((flags & 7) + 1);
    while (true) {
        if (at >= bytes.size()) return Outcome::CutShort;
        const std::uint32_t block = Byte(bytes, at);
        if (block == 0x3B) return Outcome::Whole;
        std::optional<std::size_t> next;
        if (block == 0x21) {
            // An extension is its introducer byte, a label byte and then sub-blocks, so the skip
            // starts at at + 2.
            next = SkipSubBlocks(bytes, at + 2);
        } else if (block == 0x2C) {
            // An image descriptor is 10 bytes with its flags at byte 9, and a local colour table
            // follows it under the same rule as the global one.
            if (at + 10 >= bytes.size()) return Outcome::CutShort;
            std::size_t data = at + 10;
            if (const std::uint32_t flags = Byte(bytes, at + 9); flags & 0x80) data += 3u << ((flags & 7) + 1);
            next = SkipSubBlocks(bytes, data + 1);  // after the LZW code size
        } else {
            return Outcome::Unknown;
        }
        if (!next) return Outcome::CutShort;
        at = *next;
    }
}

// A run-length stream of an RLE8 (bits 8) or RLE4 (bits 4) BMP, walked to its end-of-bitmap.
Outcome WalkBmpRunLengths(const ImageBytes& bytes, std::size_t at, int bits)
{
    while (true) {
        // Each pair is a count and a value. A nonzero count is a run that takes only these two
        // bytes, and a zero value ends a line.
        if (at + 2 > bytes.size()) return Outcome::CutShort;
        const std::uint32_t count = Byte(bytes, at), value = Byte(bytes, at + 1);
        at += 2;
        if (count != 0 || value == 0) continue;  // a run, or the end of a line
        // Value 1 ends the bitmap, and value 2 is followed by two offset bytes.
        if (value == 1) return Outcome::Whole;
        if (value == 2) {
            at += 2;  // a move
            continue;
        }
        // value pixels as they are, padded to a whole number of 16-bit words.
        const std::size_t dataBytes = bits == 8 ? value : (value + 1) / 2;
        at += (dataBytes + 1) / 2 * 2;
    }
}

Outcome WalkBmp(const ImageBytes& bytes)
{
    // The 4-byte value at offset 14 is the info header's size: 12 means 16-bit sides and bit
    // count, and 40 or more means signed 32-bit sides with the compression at offset 30.
    if (bytes.size() < 26) return Outcome::CutShort;
    const std::size_t pixels = Little(bytes, 10, 4);
    const std::uint32_t header = Little(bytes, 14, 4);
    long long width, height;
    std::uint32_t bits, compression = 0;
    if (header == 12) {
        width = Little(bytes, 18, 2);
        height = Little(bytes, 20, 2);
        bits = Little(bytes, 24, 2);
    } else if (header >= 40) {
        if (bytes.size() < 34) return Outcome::CutShort;
        width = static_cast<std::int32_t>(Little(bytes, 18, 4));
        height = static_cast<std::int32_t>(Little(bytes, 22, 4));
        bits = Little(bytes, 28, 2);
        compression = Little(bytes, 30, 4);
    } else {
        return Outcome::Unknown;
    }
    // A negative height marks a bitmap stored top-down; only its magnitude counts for size.
    if (height < 0) height = -height;
    if (width <= 0 || height == 0 || ImageTooLarge(width, height)) return Outcome::Unknown;  // the decoder says
    if (compression == 1 && bits == 8) return WalkBmpRunLengths(bytes, pixels, 8);
    if (compression == 2 && bits == 4) return WalkBmpRunLengths(bytes, pixels, 4);
    // Compressions 0, 3 and 6 are checked as plain rows, and any other compression is left to the
    // decoder.
    if (compression != 0 && compression != 3 && compression != 6) return Outcome::Unknown;
    // Every row padded to 4 bytes, but the last row's padding may be left out.
    const long long rowBytes = (width * bits + 31) / 32 * 4;
    const long long needed = static_cast<long long>(pixels) + rowBytes * (height - 1) + (width * bits + 7) / 8;
    return static_cast<long long>(bytes.size()) < needed ? Outcome::CutShort : Outcome::Whole;
}

// Walks the chunks to IEND.
Outcome WalkPng(const ImageBytes& bytes)
{
    // After the 8-byte signature, each chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte check value, hence 12 + length.
    std::size_t at = 8;
    while (true) {
        if (at + 8 > bytes.size()) return Outcome::CutShort;
        const std::size_t length = Big(bytes, at, 4);
        // A length that does not fit a signed 32-bit int cannot belong to a chunk this walk
        // follows.
        if (length > 0x7FFFFFFF) return Outcome::Unknown;
        const bool end = At(bytes, at + 4, "IEND"sv);
        at += 12 + length;
        if (at > bytes.size()) return Outcome::CutShort;
        if (end) return Outcome::Whole;
    }
}

// The refusal of the first ICO or CUR entry whose PNG declares too many pixels.
std::string IconProblem(const ImageBytes& bytes, const std::string& name)
{
    if (bytes.size() < 6) return {};
    // The entry count is at offset 4, and 16-byte entries follow the 6-byte header; an entry
    // running past the end stops the loop.
    const std::size_t count = Little(bytes, 4, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        if (entry + 16 > bytes.size()) break;
        const std::size_t offset = Little(bytes, entry + 12, 4);
        // Only entries whose data starts with a PNG signature and reaches its width and height
        // (big-endian at +16 and +20) are checked; all other entries are skipped.
        if (!At(bytes, offset, "\x89PNG\r\n\x1A\n"sv) || offset + 24 > bytes.size()) continue;
        const long long width = Big(bytes, offset + 16, 4), height = Big(bytes, offset + 20, 4);
        if (ImageTooLarge(width, height)) return ImageTooLargeMessage(name, width, height);
    }
    return {};
}

struct Size {
    long long width, height;
};

// The size a PNG or BMP header declares, when the bytes are one.
std::optional<Size> DeclaredSize(const ImageBytes& bytes)
{
    // A PNG's sides are read from the header chunk that must follow the signature; a BMP's sides
    // are read as in WalkBmp.
    if (At(bytes, 0, "\x89PNG\r\n\x1A\n"sv) && At(bytes, 12, "IHDR"sv) && bytes.size() >= 24)
        return Size{Big(bytes, 16, 4), Big(bytes, 20, 4)};
    if (At(bytes, 0, "BM"sv) && bytes.size() >= 26) {
        const std::uint32_t header = Little(bytes, 14, 4);
        if (header == 12) return Size{Little(bytes, 18, 2), Little(bytes, 20, 2)};
        if (header >= 40 && bytes.size() >= 26) {
            const long long height = static_cast<std::int32_t>(Little(bytes, 22, 4));
            return Size{static_cast<std::int32_t>(Little(bytes, 18, 4)), height < 0 ? -height : height};
        }
    }
    return std::nullopt;
}

}  // namespace

char ImageBytes::Load(std::size_t at) const
{
    // The window is refilled with up to WindowBytes read from offset at; reads interrupted by a
    // signal are retried, and reading stops at end of file or on error.
    m_window.resize(WindowBytes);
    std::size_t got = 0;
    while (got < m_window.size()) {
        const ssize_t n = ::pread(m_fd, m_window.data() + got, m_window.size() - got, static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // The window shrinks to the bytes actually read, so a read that gets nothing leaves it empty.
    m_window.resize(got);
    m_start = at;
    // A file that shrank under the reader reads as zeros past its new end.
    return got > 0 ? m_window[0] : '\0';
}

std::size_t ImageBytes::Find(char byte, std::size_t from) const
{
    // Without a file descriptor the bytes are held as a string and searched directly.
    if (m_fd < 0) {
        const std::size_t at = m_bytes.find(byte, from);
        return at;
    }
    for (std::size_t at = from; at < m_size;) {
        // The window is reloaded only when at falls outside it; after a miss, the search continues
        // from the window's end.
        if (at < m_start || at >= m_start + m_window.size()) Load(at);
        // An empty window means nothing could be read at this offset, so the search ends as not
        // found.
        if (m_window.empty()) return std::string_view::npos;
        const std::string_view window(m_window.data() + (at - m_start), m_window.size() - (at - m_start));
        if (const std::size_t i = window.find(byte); i != std::string_view::npos) return at + i;
        at += window.size();
    }
    return std::string_view::npos;
}

bool ImageTooLarge(long long width, long long height)
{
    // The sides are checked first, so the product is computed only when both are within
    // MaxImageSide.
    return width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels;
}

std::string ImageTooLargeMessage(const std::string& name, long long width, long long height)
{
    // Megapixels here are 1024 * 1024 pixels, with integer division.
    return QuotedName(name) + " is " + SizeText(width, height) + " pixels; the largest image is " +
           std::to_string(MaxImageSide) + " pixels a side and " + std::to_string(MaxImagePixels / (1024 * 1024)) +
           " megapixels";
}

std::string CutShortMessage(const std::string& name) { return QuotedName(name) + " is cut short"; }

// Wrapping in-memory bytes in ImageBytes sends both sources through the same checks.
std::string ImageProblem(std::string_view bytes, const std::string& name) { return ImageProblem(ImageBytes(bytes), name); }

std::string ImageProblem(const ImageBytes& bytes, const std::string& name)
{
    // The size check comes before any walk, so an oversized PNG or BMP is refused even when it is
    // also cut short.
    if (const auto size = DeclaredSize(bytes); size && ImageTooLarge(size->width, size->height))
        return ImageTooLargeMessage(name, size->width, size->height);
    Outcome outcome = Outcome::Unknown;
    if (At(bytes, 0, "\xFF\xD8\xFF"sv))
        outcome = WalkJpeg(bytes);
    else if (At(bytes, 0, "GIF87a"sv) || At(bytes, 0, "GIF89a"sv))
        outcome = WalkGif(bytes);
    else if (At(bytes, 0, "BM"sv))
        outcome = WalkBmp(bytes);
    else if (At(bytes, 0, "\x89PNG\r\n\x1A\n"sv))
        outcome = WalkPng(bytes);
    else if (At(bytes, 0, "\0\0\1\0"sv) || At(bytes, 0, "\0\0\2\0"sv))
        return IconProblem(bytes, name);

    switch (outcome) {
    case Outcome::CutShort:
        return CutShortMessage(name);
    case Outcome::TooManyScans:
        return QuotedName(name) + " has more than " + std::to_string(MaxJpegScans) +
               " scans, which would take minutes to decode";
    // Whole and Unknown give an empty string, as do leading bytes that match no format, since
    // outcome stays Unknown.
    default:
        return {};
    }
}

RunLengthBitmap DecodeRunLengthBmp(std::string_view view)
{
    const ImageBytes bytes(view);
    RunLengthBitmap out;
    // The 54 bytes cover the file header and a 40-byte info header, which reaches the colour count
    // at offset 46.
    if (!At(bytes, 0, "BM"sv) || bytes.size() < 54 || Little(bytes, 14, 4) < 40) return out;
    const std::uint32_t header = Little(bytes, 14, 4);
    const std::int32_t width = static_cast<std::int32_t>(Little(bytes, 18, 4));
    const std::int32_t height = static_cast<std::int32_t>(Little(bytes, 22, 4));
    const std::uint32_t bits = Little(bytes, 28, 2), compression = Little(bytes, 30, 4);
    if (!((compression == 1 && bits == 8) || (compression == 2 && bits == 4))) return out;
    // Run-length bitmaps are stored bottom-up only; anything else is left to Qt.
    if (width <= 0 || height <= 0 || ImageTooLarge(width, height)) return out;
    const std::size_t pixels = Little(bytes, 10, 4);
    std::uint32_t colours = Little(bytes, 46, 4);
    // A count of zero, or one above 2^bits, means a full table: 256 entries for 8 bits, 16 for 4.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    const std::size_t table = 14 + static_cast<std::size_t>(header);
    if (table > bytes.size()) return out;
    // The count is limited to the entries that fit in the bytes. Entries not read stay all zero,
    // so pixels that use them stay transparent.
    colours = static_cast<std::uint32_t>(std::min<std::size_t>(colours, (bytes.size() - table) / 4));
    std::uint8_t palette[256][4] = {};
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = table + 4 * i;
        // Each entry is stored blue, green, red, then a spare byte; it is copied as red, green,
        // blue with full alpha.
        palette[i][0] = static_cast<std::uint8_t>(Byte(bytes, at + 2));
        palette[i][1] = static_cast<std::uint8_t>(Byte(bytes, at + 1));
        palette[i][2] = static_cast<std::uint8_t>(Byte(bytes, at));
        palette[i][3] = 255;
    }

    out.isOne = true;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);  // transparent until a run sets it
    // A pixel past the width is dropped but still moves x, so a run can never wrap onto the next
    // row.
    long long x = 0, y = 0;  // y counts from the bottom row
    const auto put = [&](std::uint32_t index) {
        if (x < width && y < height) {
            // Row y, counted from the bottom, is written at output row height - 1 - y; with height
            // 4, y 0 lands on row 3.
            std::uint8_t* p = out.rgba.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            std::memcpy(p, palette[index], 4);
        }
        ++x;
    };
    std::size_t at = pixels;
    while (at + 2 <= bytes.size() && y < height) {
        const std::uint32_t count = Byte(bytes, at), value = Byte(bytes, at + 1);
        at += 2;
        if (count != 0) {
            for (std::uint32_t i = 0; i < count && x < width; ++i)
                put(bits == 8 ? value : (i % 2 == 0 ? value >> 4 : value & 15));
            continue;
        }
        if (value == 0) {
            // End of line returns to column 0 one row up. A move adds its x and y offsets, and the
            // y test ends decoding once the top row is passed.
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > bytes.size()) break;
            x += Byte(bytes, at);
            y += Byte(bytes, at + 1);
            at += 2;
        } else {
            const std::size_t dataBytes = bits == 8 ? value : (value + 1) / 2;
            // In absolute mode, value pixels are read from the bytes that follow, stopping at the
            // end of the input, and then at skips the data padded to 16 bits.
            for (std::uint32_t i = 0; i < value && at + (bits == 8 ? i : i / 2) < bytes.size(); ++i) {
                const std::uint32_t b = Byte(bytes, at + (bits == 8 ? i : i / 2));
                put(bits == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 15));
            }
            at += (dataBytes + 1) / 2 * 2;
        }
    }
    // Pixels that no run or absolute span reached stay transparent.
    return out;
}
