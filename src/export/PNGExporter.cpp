// PNG images through libpng: the cells as squares of Scale() pixels, 8-bit RGB.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "Message.h"
#include "Unit3.h"

namespace {

// libpng hands its output here, piece by piece.
void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    try {
        out->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

void NoFlush(png_structp) {}

// libpng reports a failure by a long jump back to the setjmp below. Nothing in this
// function has a destructor, so the jump skips none; what needs one belongs to the caller.
bool Encode(std::string& out, const std::vector<png_bytep>& rows, png_uint_32 width, png_uint_32 height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Within a cell row every pixel row repeats the one above: "Up" makes them all zeros,
    // and trying the other filters on every row would only cost time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void PNGExporter::SetScale(int scale) { m_scale = std::clamp(scale, MinScale, MaxScale); }

std::string PNGExporter::Generate(std::string) const { return {}; }

std::string PNGExporter::Refusal() const
{
    if (Columns() > 0 && Rows() > 0) return {};
    return "a picture of " + SizeText(Columns(), Rows()) + " cells cannot become an image";
}

std::string PNGExporter::FileContent() const
{
    if (!Refusal().empty()) return {};
    const int columns = Columns(), rows = Rows(), scale = m_scale;
    const std::size_t rowBytes = static_cast<std::size_t>(columns) * scale * 3;

    // One pixel row per cell row: every pixel row of a cell row is the same.
    std::vector<png_byte> pixels(rowBytes * rows);
    for (int y = 0; y < rows; ++y) {
        png_byte* p = pixels.data() + rowBytes * y;
        for (int x = 0; x < columns; ++x) {
            const TColor c = Shown(m_cells[x][y]);
            for (int k = 0; k < scale; ++k) {
                *p++ = static_cast<png_byte>(RedOf(c));
                *p++ = static_cast<png_byte>(GreenOf(c));
                *p++ = static_cast<png_byte>(BlueOf(c));
            }
        }
    }
    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(rows) * scale);
    for (std::size_t i = 0; i < rowPointers.size(); ++i) rowPointers[i] = pixels.data() + rowBytes * (i / scale);

    // Sizes are valid by construction; libpng fails only when it runs out of memory.
    std::string out;
    if (!Encode(out, rowPointers, static_cast<png_uint_32>(columns * scale), static_cast<png_uint_32>(rows * scale)))
        throw std::bad_alloc();
    return out;
}
