/*
 * Decodes PNG with libpng and JPEG with libjpeg, from memory or from an open file, one row at a
 * time: each row becomes 8-bit RGBA and goes straight into a CellAccumulator, whose cells are
 * taken once the last row is in. The two public functions match the signature, run ImageProblem
 * over the whole input, and only then call StreamPng or StreamJpeg. A decoder can still decline a
 * kind of image it does not take, leaving handled false so that another decoder is used. Decoder
 * failures longjmp back to a setjmp in each Stream function, and Finish turns the texts gathered
 * in a Said into the result's one-line error or warning.
 */
#include "ImageStream.h"

#include <png.h>
#include <sys/stat.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "ImageChecks.h"
#include "Message.h"

namespace {

using namespace std::string_view_literals;

// What the decoders say: the first failure (ending the decoding) or warning, as text.
struct Said {
    // Each field keeps only the first text it is given. cutShort is set by PngRead when the input
    // runs out.
    std::string failure, warning;
    bool cutShort = false;
};

// Only an empty slot is written, so later texts are dropped. A null text leaves the slot empty, so
// a later text can still fill it. Control characters become spaces, so the message stays on one
// line.
void Note(std::string& slot, const char* text)
{
    if (!slot.empty()) return;
    slot = text ? text : "";
    for (char& c : slot)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
}

// Only one line comes out, chosen in this order: cut short, then failure, then warning. A
// cut-short PNG also has "cut short" noted as its failure, but the cut-short message wins. A
// warning is set only when there is no error.
StreamedImage Finish(StreamedImage out, const Said& said, const std::string& name)
{
    if (said.cutShort) {
        out.error = CutShortMessage(name);
    } else if (!said.failure.empty()) {
        out.error = QuotedName(name) + " could not be read as an image: " + said.failure;
    } else if (!said.warning.empty()) {
        out.warning = QuotedName(name) + ": " + said.warning;
    }
    return out;
}

CellSize SizeFor(std::optional<CellSize> size, int width, int height)
{
    return size ? *size : DefaultCellSize(width, height);
}

// ---- PNG ----

// A 16-bit sample as 8 bits, rounded as libpng's png_set_scale_16 rounds.
const std::array<std::uint8_t, 65536>& SixteenTo8()
{
    // The table is built once, on the first call. For example, v = 0 gives 32895 >> 16 = 0, and v
    // = 65535 gives (16711425 + 32895) >> 16 = 16744320 >> 16 = 255.
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> t{};
        for (std::uint32_t v = 0; v < 65536; ++v) t[v] = static_cast<std::uint8_t>((v * 255 + 32895) >> 16);
        return t;
    }();
    return table;
}

// The bytes in memory, or a file read in blocks as the decoding asks for them.
struct PngSource {
    // bytes and at are used only when file is null; at is the offset of the next unread byte.
    std::string_view bytes;
    std::size_t at = 0;
    // This Said is the one the read, error and warning callbacks all fill.
    Said* said;
    std::FILE* file = nullptr;
};

// Either source may run out before length bytes. Both paths set cutShort and call png_error, which
// jumps away through PngError, so nothing is copied. The bound is checked as size - at < length so
// that at + length cannot overflow.
void PngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->file) {
        if (std::fread(data, 1, length, source->file) != length) {
            source->said->cutShort = true;
            png_error(png, "cut short");
        }
        return;
    }
    if (source->bytes.size() - source->at < length) {
        source->said->cutShort = true;
        png_error(png, "cut short");
    }
    std::memcpy(data, source->bytes.data() + source->at, length);
    source->at += length;
}

// The error pointer is the PngSource given to png_create_read_struct. png_longjmp lands at the
// setjmp in StreamPng, where the PngReader destructor later frees the structures.
void PngError(png_structp png, png_const_charp text)
{
    Note(static_cast<PngSource*>(png_get_error_ptr(png))->said->failure, text);
    png_longjmp(png, 1);
}

// A warning does not stop the decoding; the warning is only noted here.
void PngWarning(png_structp png, png_const_charp text)
{
    Note(static_cast<PngSource*>(png_get_error_ptr(png))->said->warning, text);
}

// The libpng structures, freed however the decoding ends.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The info pointer is passed only once it has been made.
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

StreamedImage StreamPng(std::string_view bytes, std::FILE* file, const std::string& name,
                        std::optional<CellSize> size, bool dither)
{
    StreamedImage out;
    Said said;
    // source serves both as the I/O pointer and as the error pointer.
    PngSource source{bytes, 0, &said, file};
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, PngError, PngWarning);
    // If a structure cannot be made, handled stays false and another decoder takes the image.
    if (!reader.png) return out;
    reader.info = png_create_info_struct(reader.png);
    if (!reader.info) return out;
    std::vector<png_byte> row, rgba;
    std::unique_ptr<CellAccumulator> cells;
    // Everything that lives past a failure is made before this point.
    if (setjmp(png_jmpbuf(reader.png))) {
        // Any failure, even one in the header, is reported from here instead of falling back,
        // because handled is set.
        out.handled = true;
        return Finish(std::move(out), said, name);
    }
    png_set_read_fn(reader.png, &source, PngRead);
    // A side over MaxImageSide makes png_read_info fail through PngError.
    png_set_user_limits(reader.png, MaxImageSide, MaxImageSide);
    // The zlib stream's own checksum is left unchecked, as fast readers do: the chunks' CRCs
    // and the compressed data's structure still are.
    png_set_option(reader.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(reader.png, reader.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(reader.png, reader.info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE) return out;  // its rows come in passes: left to the general decoder
    out.handled = true;
    // The product can still be too large within the side limit: 16384 × 16384 is 268435456 pixels,
    // four times MaxImagePixels.
    if (ImageTooLarge(width, height)) {
        out.error = ImageTooLargeMessage(name, width, height);
        return out;
    }
    // RGB and RGBA of 8 or 16 bits, the common kinds, are made 8-bit RGBA here, in one pass;
    // libpng's transforms make every other kind so.
    const bool tRNS = png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0;
    // channels is 0 for grey, grey with alpha and palette images.
    const int channels = colour == PNG_COLOR_TYPE_RGB ? 3 : colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
    // A tRNS chunk rules out the direct path, because its transparency must become an alpha
    // channel through png_set_expand.
    const bool direct = channels != 0 && (depth == 8 || depth == 16) && !tRNS;
    // These transforms expand palette and low-depth grey, turn tRNS into alpha, scale 16 bits to
    // 8, widen grey to RGB and add an opaque alpha byte after each pixel. Every row then arrives
    // as 4 bytes a pixel.
    if (!direct) {
        png_set_expand(reader.png);
        png_set_scale_16(reader.png);
        png_set_gray_to_rgb(reader.png);
        png_set_add_alpha(reader.png, 0xFF, PNG_FILLER_AFTER);
    }
    // png_read_update_info is needed so that the row size reflects the transforms above.
    png_read_update_info(reader.png, reader.info);
    row.resize(png_get_rowbytes(reader.png, reader.info));
    // For example, 16-bit RGB gives 3 × 2 = 6 bytes, 16-bit RGBA gives 8, and 8-bit RGBA gives 4.
    // The transformed kinds always give 4.
    const std::size_t pixelBytes = direct ? static_cast<std::size_t>(channels) * (depth / 8) : 4;
    // This check keeps the conversion loops below from reading past the end of row.
    if (row.size() < pixelBytes * width) {
        said.failure = "unexpected pixel layout";
        return Finish(std::move(out), said, name);
    }
    // 8-bit RGBA rows are already in the accumulator's layout, so rgba stays empty and those rows
    // are passed through unchanged. Only 8-bit RGB and 16-bit pixels get a one-row conversion
    // buffer.
    if (direct && pixelBytes != 4) rgba.resize(4 * static_cast<std::size_t>(width));
    out.pixelWidth = static_cast<int>(width);
    out.pixelHeight = static_cast<int>(height);
    out.size = SizeFor(size, out.pixelWidth, out.pixelHeight);
    cells = std::make_unique<CellAccumulator>(out.pixelWidth, out.pixelHeight, out.size.width, out.size.height);
    const std::array<std::uint8_t, 65536>& to8 = SixteenTo8();
    for (png_uint_32 y = 0; y < height; ++y) {
        // Interlaced images were declined above, so each call returns row y in order.
        png_read_row(reader.png, row.data(), nullptr);
        if (rgba.empty()) {
            cells->AddRow(static_cast<int>(y), row.data());
            continue;
        }
        const png_byte* p = row.data();
        std::uint8_t* q = rgba.data();
        // Depth 8 reaches this point only for RGB, because 8-bit RGBA skipped the conversion.
        if (depth == 8) {  // RGB
            for (png_uint_32 x = 0; x < width; ++x, p += 3, q += 4) {
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
                q[3] = 255;
            }
        } else {
            for (png_uint_32 x = 0; x < width; ++x, p += pixelBytes, q += 4) {
                // PNG stores 16-bit samples with the high byte first: the bytes 0x12 and 0x34 give
                // the index 0x1234.
                q[0] = to8[p[0] << 8 | p[1]];
                q[1] = to8[p[2] << 8 | p[3]];
                q[2] = to8[p[4] << 8 | p[5]];
                q[3] = channels == 4 ? to8[p[6] << 8 | p[7]] : 255;
            }
        }
        cells->AddRow(static_cast<int>(y), rgba.data());
    }
    // The chunks after the pixels are not needed; the structure was checked to its end.
    out.cells = cells->Cells(dither);
    return Finish(std::move(out), said, name);
}

// ---- JPEG ----

struct JpegError {
    // manager must stay the first member, because info->err points at it and JpegFail and
    // JpegMessage cast that pointer back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    Said* said;
};

// libjpeg's error_exit must not return. The longjmp lands at the setjmp in StreamJpeg, and the
// JpegReader destructor then destroys the decompression object.
void JpegFail(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Note(error->said->failure, text);
    std::longjmp(error->jump, 1);
}

// libjpeg calls this for every message; only negative levels are noted, and decoding goes on.
void JpegMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning (corrupt data the decoder went past); the others are traces.
    if (level >= 0) return;
    auto* error = reinterpret_cast<JpegError*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Note(error->said->warning, text);
}

struct JpegReader {
    jpeg_decompress_struct info{};
    // made becomes true only after jpeg_create_decompress, so a jump during creation destroys
    // nothing.
    bool made = false;
    ~JpegReader()
    {
        if (made) jpeg_destroy_decompress(&info);
    }
};

// Reads count bytes, low byte first when little is set and high byte first otherwise. For example,
// the bytes 01 02 with a count of 2 give 0x0201 little-endian and 0x0102 big-endian.
std::uint32_t Get(const JOCTET* p, bool little, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = little ? value | std::uint32_t{p[i]} << (8 * i) : value << 8 | p[i];
    return value;
}

// The Exif orientation of the first APP1 segment: 1 when there is none.
int ExifOrientation(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
        // 14 bytes cover the 6 bytes compared here and the 8 bytes read up to the 4-byte offset at
        // tiff + 4.
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 14 || std::memcmp(m->data, "Exif\0\0", 6) != 0) continue;
        const JOCTET* tiff = m->data + 6;
        const std::size_t length = m->data_length - 6;
        // Any first byte other than 'I' is read big-endian.
        const bool little = tiff[0] == 'I';
        const std::size_t ifd = Get(tiff + 4, little, 4);
        // The 2-byte entry count must lie within the segment.
        if (ifd + 2 > length) return 1;
        const std::size_t count = Get(tiff + ifd, little, 2);
        // Entries are 12 bytes each and start after the 2-byte count. For example, with ifd 8, the
        // first entry is at tiff + 10 and needs a length of at least 22. Entries that would run
        // past the segment are not read.
        for (std::size_t i = 0; i < count && ifd + 2 + 12 * (i + 1) <= length; ++i) {
            const JOCTET* entry = tiff + ifd + 2 + 12 * i;
            if (Get(entry, little, 2) == 0x0112) return static_cast<int>(Get(entry + 8, little, 2));
        }
        // Only the first Exif APP1 segment is read; a segment without the tag gives 1.
        return 1;
    }
    return 1;
}

// Each cell keeps at least this many decoded pixels a side when a JPEG is decoded at a
// reduced scale (libjpeg's 1/2, 1/4 or 1/8: averages of the 8 x 8 blocks).
constexpr int PixelsPerCellSide = 8;

StreamedImage StreamJpeg(std::string_view bytes, std::FILE* file, const std::string& name,
                         std::optional<CellSize> size, bool dither)
{
    StreamedImage out;
    Said said;
    JpegReader reader;
    JpegError error{};
    error.said = &said;
    std::vector<JSAMPLE> row;
    std::unique_ptr<CellAccumulator> cells;
    // jpeg_std_error fills in the default handlers, and the next two lines replace two of them.
    reader.info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegMessage;
    // Everything that lives past a failure is made before this point.
    if (setjmp(error.jump)) {
        // Any failure from here on is reported, not passed to another decoder.
        out.handled = true;
        return Finish(std::move(out), said, name);
    }
    jpeg_create_decompress(&reader.info);
    reader.made = true;
    if (file) {
        jpeg_stdio_src(&reader.info, file);
    } else {
        jpeg_mem_src(&reader.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
    }
    // Up to 0xFFFF bytes of each APP1 segment are kept, so that ExifOrientation can read them once
    // the header is in.
    jpeg_save_markers(&reader.info, JPEG_APP0 + 1, 0xFFFF);
    // TRUE makes a stream with tables but no image fail through JpegFail.
    jpeg_read_header(&reader.info, TRUE);
    const J_COLOR_SPACE space = reader.info.jpeg_color_space;
    // These images return with handled false, for the general decoder to convert or turn.
    if (space == JCS_CMYK || space == JCS_YCCK || ExifOrientation(reader.info) != 1) return out;
    out.handled = true;
    const int width = static_cast<int>(reader.info.image_width), height = static_cast<int>(reader.info.image_height);
    if (ImageTooLarge(width, height)) {
        out.error = ImageTooLargeMessage(name, width, height);
        return out;
    }
    out.pixelWidth = width;
    out.pixelHeight = height;
    out.size = SizeFor(size, width, height);
    // The smallest scale that leaves every cell enough pixels.
    unsigned denominator = 8;
    // For example, a 4000 × 3000 image with 80 × 40 cells: at a denominator of 8, 4000 / 8 = 500
    // is less than 8 × 80 = 640, so it halves. At 4, 1000 ≥ 640 and 750 ≥ 320, so the loop stops
    // at 4.
    while (denominator > 1 && (width / static_cast<int>(denominator) < PixelsPerCellSide * out.size.width ||
                               height / static_cast<int>(denominator) < PixelsPerCellSide * out.size.height))
        denominator /= 2;
    reader.info.scale_num = 1;
    reader.info.scale_denom = denominator;
    // JCS_EXT_RGBA is a libjpeg-turbo output space of 4 bytes a pixel, which matches the size of
    // row.
    reader.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&reader.info);
    // The accumulator gets the scaled size, while pixelWidth and pixelHeight keep the image's own
    // size.
    const int scaledWidth = static_cast<int>(reader.info.output_width);
    const int scaledHeight = static_cast<int>(reader.info.output_height);
    row.resize(static_cast<std::size_t>(scaledWidth) * 4);
    cells = std::make_unique<CellAccumulator>(scaledWidth, scaledHeight, out.size.width, out.size.height);
    while (reader.info.output_scanline < reader.info.output_height) {
        // y is taken before the read, which advances output_scanline.
        const int y = static_cast<int>(reader.info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&reader.info, rows, 1);
        cells->AddRow(y, row.data());
    }
    // Reading to the end of the image can still fail, and such a failure jumps to the setjmp.
    jpeg_finish_decompress(&reader.info);
    out.cells = cells->Cells(dither);
    return Finish(std::move(out), said, name);
}

bool At(std::string_view bytes, std::string_view signature) { return bytes.starts_with(signature); }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

StreamedImage StreamImageFileToCells(const std::string& path, const std::string& name, std::optional<CellSize> size,
                                     bool dither)
{
    // The "e" mode is glibc's close-on-exec flag.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rbe"));
    // A file that cannot be opened leaves handled false.
    if (!file) return {};
    // Blocks of a size that keeps the reads few.
    std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);
    struct stat st{};
    char start[8] = {};
    // Pipes, devices and files shorter than 8 bytes leave handled false, to be read as other
    // input.
    if (::fstat(::fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode) ||
        std::fread(start, 1, sizeof start, file.get()) != sizeof start)
        return {};
    const std::string_view first(start, sizeof start);
    const bool png = At(first, "\x89PNG\r\n\x1A\n"sv), jpeg = At(first, "\xFF\xD8\xFF"sv);
    if (!png && !jpeg) return {};
    if (std::string problem = ImageProblem(ImageBytes(::fileno(file.get()), static_cast<std::size_t>(st.st_size)), name);
        !problem.empty()) {
        StreamedImage out;
        out.handled = true;
        out.error = std::move(problem);
        return out;
    }
    // The signature read left the stream 8 bytes in; rewinding also drops the buffered data, so
    // the decoders start at the first byte.
    std::rewind(file.get());
    // The empty byte view is unused, because a non-null file makes both decoders read from the
    // stream.
    return png ? StreamPng({}, file.get(), name, size, dither) : StreamJpeg({}, file.get(), name, size, dither);
}

StreamedImage StreamImageToCells(std::string_view bytes, const std::string& name, std::optional<CellSize> size,
                                 bool dither)
{
    // A view shorter than a signature matches neither signature and is left to another decoder.
    const bool png = At(bytes, "\x89PNG\r\n\x1A\n"sv), jpeg = At(bytes, "\xFF\xD8\xFF"sv);
    if (!png && !jpeg) return {};
    if (std::string problem = ImageProblem(bytes, name); !problem.empty()) {
        StreamedImage out;
        out.handled = true;
        out.error = std::move(problem);
        return out;
    }
    return png ? StreamPng(bytes, nullptr, name, size, dither) : StreamJpeg(bytes, nullptr, name, size, dither);
}
