// kelim-convert --to kel --size 33x25 of a 4000 x 3000 photo (JPEG, 8-bit PNG, 16-bit PNG) as a
// whole process, against libvips' vipsthumbnail -s 33x25! (the fastest resizer) and against
// ImageMagick's resize and remap to the 16 colours (what a user would otherwise pick), runs
// alternating in one session. CPU time and peak memory, each as a ratio beside its goal, and
// the quality: the mean OKLab distance between each cell's true linear-light average and its
// colour, for kelim-convert, for decoding the whole image through Qt (the general path) and
// for ImageMagick. The photos are made here: smooth shapes, gradients and sensor-like noise.
//   convert_image_bench [runs]   (default 7 of each); needs vipsthumbnail and convert in PATH
//   (Debian: libvips-tools, imagemagick), else only the quality and kelim-convert's own figures.
#include <png.h>
#include <cstdio>
#include <jpeglib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ColourMatch.h"
#include "Goal.h"
#include "ImageCells.h"
#include "ImageFile.h"
#include "NativeLayout.h"
#include "ProcessRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int Width = 4000, Height = 3000, CellsWide = 33, CellsHigh = 25;

// The photo at 16 bits a channel, R, G, B.
std::vector<std::uint16_t> MakePhoto()
{
    // The 16-bit buffer is filled row by row with R, G and B for each pixel: 4000 x 3000 x 3
    // samples at two bytes each, about 72 MB.
    std::vector<std::uint16_t> rgb(static_cast<std::size_t>(Width) * Height * 3);
    // The fixed seed makes the photo, and so every truth and quality figure, the same from run to
    // run.
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.012);
    struct Disc {
        double x, y, r, cr, cg, cb;
    };
    std::vector<Disc> discs;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Forty discs, each with a radius from 80 to 580 pixels and a colour whose channels each lie
    // in 0..1.
    for (int i = 0; i < 40; ++i)
        discs.push_back({unit(random) * Width, unit(random) * Height, 80 + unit(random) * 500, unit(random),
                         unit(random), unit(random)});
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // The background is smooth functions of the position in 0..1. For example, at the
            // top-left corner u = v = 0 gives r = 0.55, g = 0.35 and b = 0.7.
            const double u = static_cast<double>(x) / Width, v = static_cast<double>(y) / Height;
            double r = 0.55 + 0.35 * std::sin(3.1 * u + 1.7 * v), g = 0.35 + 0.3 * v * v,
                   b = 0.6 - 0.4 * u * v + 0.1 * std::cos(9 * v);
            for (const Disc& d : discs) {
                const double dx = x - d.x, dy = y - d.y, dist = std::sqrt(dx * dx + dy * dy);
                // The weight w is 1 from 6 pixels inside the rim inwards and falls to 0 at the
                // rim. For example, with d.r = 100 and dist = 97, w = 0.5.
                const double w = std::clamp((d.r - dist) / 6.0, 0.0, 1.0);  // soft edge
                if (w > 0) {
                    // The shade runs from 1 at the centre to 0.75 at the rim, so each disc also
                    // carries a gradient.
                    const double shade = 0.75 + 0.25 * (1 - dist / d.r);
                    r = r * (1 - w) + w * d.cr * shade;
                    g = g * (1 - w) + w * d.cg * shade;
                    b = b * (1 - w) + w * d.cb * shade;
                }
            }
            std::uint16_t* p = rgb.data() + (static_cast<std::size_t>(y) * Width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                // The noise is drawn for each channel after blending and is clamped into 0..1
                // before scaling to 16 bits.
                const double value = (c == 0 ? r : c == 1 ? g : b) + noise(random);
                p[c] = static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
            }
        }
    return rgb;
}

// This rounds to the nearest 8-bit value, and 32767 is half of 65535. For example, 32768 maps to
// (8355840 + 32767) / 65535 = 128. The product fits in unsigned int, since 65535 x 255 is under
// 2^24.
std::uint8_t To8(std::uint16_t v) { return static_cast<std::uint8_t>((v * 255u + 32767u) / 65535u); }

void WritePng(const std::string& path, const std::vector<std::uint16_t>& rgb, int depth)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, Width, Height, depth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A row takes one byte per sample at depth 8 and two at depth 16.
    std::vector<png_byte> row(static_cast<std::size_t>(Width) * 3 * (depth / 8));
    for (int y = 0; y < Height; ++y) {
        const std::uint16_t* p = rgb.data() + static_cast<std::size_t>(y) * Width * 3;
        for (int i = 0; i < Width * 3; ++i) {
            if (depth == 8) {
                row[i] = To8(p[i]);
            } else {
                // PNG stores 16-bit samples big-endian, so the high byte goes first.
                row[2 * i] = static_cast<png_byte>(p[i] >> 8);
                row[2 * i + 1] = static_cast<png_byte>(p[i]);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

void WriteJpeg(const std::string& path, const std::vector<std::uint16_t>& rgb)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(Width) * 3);
    // Each call to jpeg_write_scanlines advances next_scanline by one row, so this loop ends after
    // Height rows.
    while (info.next_scanline < info.image_height) {
        const std::uint16_t* p = rgb.data() + static_cast<std::size_t>(info.next_scanline) * Width * 3;
        // JPEG gets the same 8-bit rounding as the 8-bit PNG.
        for (int i = 0; i < Width * 3; ++i) row[i] = To8(p[i]);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// The 16 colours as a 16 x 1 PNG, for ImageMagick's -remap.
void WritePalette(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Palette::Count;
    image.height = 1;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels;
    for (const TColor c : Palette::Colors) pixels.insert(pixels.end(), {RedOf(c), GreenOf(c), BlueOf(c)});
    // A row stride of 0 tells libpng the rows are packed with no padding.
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
}

struct Lab {
    double l, a, b;
};

// This is the OKLab transform for linear-light RGB in 0..1: a matrix into LMS, a cube root, and a
// second matrix.
Lab OkLab(double r, double g, double b)
{
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double Distance(const Lab& x, const Lab& y)
{
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

// Each cell's true linear-light average, from the pixels as the file holds them (8 bits a
// channel unless sixteen), over the cell's exact area.
std::vector<Lab> TrueAverages(const std::vector<std::uint16_t>& rgb, bool sixteen)
{
    // The sums hold three doubles per cell, in [cy * CellsWide + cx] order, which is the order
    // Quality expects.
    std::vector<double> sums(static_cast<std::size_t>(CellsWide) * CellsHigh * 3, 0.0);
    // The cells are fractional in size: 4000 / 33 is about 121.21 pixels wide and 3000 / 25 is
    // exactly 120 high.
    const double cellW = static_cast<double>(Width) / CellsWide, cellH = static_cast<double>(Height) / CellsHigh;
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    std::vector<double> table(65536);
    // The table maps any 16-bit sample straight to linear light. When the file is not sixteen-bit,
    // each value first goes through To8, so the truth is built from the 8-bit values the file was
    // written from. For the JPEG, that means the values before compression, so JPEG loss counts
    // against every tool.
    for (int i = 0; i < 65536; ++i) table[i] = linear(sixteen ? i / 65535.0 : To8(static_cast<std::uint16_t>(i)) / 255.0);
    for (int y = 0; y < Height; ++y) {
        const double y0 = y, y1 = y + 1.0;
        for (int x = 0; x < Width; ++x) {
            const std::uint16_t* p = rgb.data() + (static_cast<std::size_t>(y) * Width + x) * 3;
            const double x0 = x, x1 = x + 1.0;
            // A pixel can straddle cell borders: split it by area.
            for (int cy = static_cast<int>(y0 / cellH); cy < CellsHigh && cy * cellH < y1; ++cy) {
                const double hy = std::min(y1, (cy + 1) * cellH) - std::max(y0, cy * cellH);
                if (hy <= 0) continue;
                for (int cx = static_cast<int>(x0 / cellW); cx < CellsWide && cx * cellW < x1; ++cx) {
                    // As an example, pixel x = 121 spans 121..122. It gives 0.21 of its width to
                    // cell 0, which ends at 121.21, and 0.79 to cell 1.
                    const double wx = std::min(x1, (cx + 1) * cellW) - std::max(x0, cx * cellW);
                    if (wx <= 0) continue;
                    double* s = sums.data() + (static_cast<std::size_t>(cy) * CellsWide + cx) * 3;
                    for (int c = 0; c < 3; ++c) s[c] += wx * hy * table[p[c]];
                }
            }
        }
    }
    std::vector<Lab> out;
    for (std::size_t i = 0; i < sums.size(); i += 3)
        out.push_back(OkLab(sums[i] / (cellW * cellH), sums[i + 1] / (cellW * cellH), sums[i + 2] / (cellW * cellH)));
    return out;
}

// Palette and decoded colours go through SrgbToLinear before OkLab, so they are compared in the
// same space as the truths.
double LinearOf(std::uint8_t v) { return SrgbToLinear(v); }

// Mean distance between the true averages and the colours given, cell by cell ([y * w + x]).
double Quality(const std::vector<Lab>& truth, const std::vector<TColor>& colours)
{
    double sum = 0;
    for (std::size_t i = 0; i < truth.size(); ++i) {
        const TColor c = colours[i];
        sum += Distance(truth[i], OkLab(LinearOf(RedOf(c)), LinearOf(GreenOf(c)), LinearOf(BlueOf(c))));
    }
    return sum / truth.size();
}

std::vector<TColor> CellsOfKel(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // This reads the whole file. A missing file gives an empty string, and every cell then takes
    // code 0.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<TColor> out;
    for (int y = 0; y < CellsHigh; ++y)
        for (int x = 0; x < CellsWide; ++x) {
            // "kelim", a zero byte, width, height, then the cells row by row.
            const std::size_t at = NativeHeaderSize + static_cast<std::size_t>(y) * CellsWide + x;
            // Missing bytes count as code 0. The modulo keeps any byte value inside the palette.
            const int code = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
            out.push_back(Palette::Colors[code % Palette::Count]);
        }
    return out;
}

std::vector<TColor> CellsOfPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<TColor> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // Any decode failure, or any size other than 33 x 25, returns an empty vector.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) || image.width != CellsWide ||
        image.height != CellsHigh)
        return out;
    for (std::size_t i = 0; i < pixels.size(); i += 3)
        out.push_back(static_cast<TColor>(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16));
    return out;
}

std::vector<TColor> CellsThroughQt(const std::string& path)
{
    const DecodedImage image = DecodeImageFile(path);
    std::vector<TColor> out;
    if (!image) return out;
    const Picture::Cells cells =
        ImageToCells(image.rgba.get(), image.width, image.height, image.stride, CellsWide, CellsHigh, false);
    for (int y = 0; y < CellsHigh; ++y)
        for (int x = 0; x < CellsWide; ++x) out.push_back(cells[x][y]);
    return out;
}

std::optional<std::string> InPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // When PATH is unset, the search falls back to /usr/bin and /bin.
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= keeps a trailing empty element, and any empty element joins with name as a path
    // relative to the current directory. For example, with "/a:/b", "/a" is tried from 0 to 2,
    // then "/b" from 3 to 5, and at start = 6 the loop stops.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

struct Figures {
    double cpuMs;
    long rssKb;
};

Figures Medians(const std::vector<ProcessRun>& runs)
{
    std::vector<double> cpu;
    std::vector<long> rss;
    for (const ProcessRun& r : runs) {
        cpu.push_back(r.cpuMs);
        rss.push_back(r.maxRssKb);
    }
    // Both medians come from the same runs but are taken separately. They need not belong to the
    // same run.
    return {Median(cpu), Median(rss)};
}

}  // namespace

int main(int argc, char** argv)
{
    // A non-numeric or non-positive argument gives atoi's 0 or less, which max raises to one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    // The process id in the folder name keeps benches that run at the same time apart. The whole
    // folder is removed at the end.
    const fs::path dir = fs::temp_directory_path() / ("kelim-image-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string palette = (dir / "palette.png").string();
    WritePalette(palette);
    const std::optional<std::string> vips = InPath("vipsthumbnail"), magick = InPath("convert");
    // Without either tool, only kelim-convert's own time, memory and quality are printed.
    if (!vips || !magick)
        std::printf("vipsthumbnail or convert not found (Debian: libvips-tools, imagemagick): "
                    "kelim-convert's figures only\n");

    std::printf("making the 4000 x 3000 photos...\n");
    const struct {
        const char* name;
        const char* file;
        int depth;  // 0 for JPEG
    } inputs[] = {{"JPEG", "photo.jpg", 0}, {"8-bit PNG", "photo8.png", 8}, {"16-bit PNG", "photo16.png", 16}};
    std::vector<std::vector<Lab>> truths;
    {
        // The photo is scoped to this block, so its roughly 72 MB is freed before any child
        // process is started.
        const std::vector<std::uint16_t> photo = MakePhoto();
        for (const auto& input : inputs) {
            const std::string path = (dir / input.file).string();
            if (input.depth == 0) {
                WriteJpeg(path, photo);
            } else {
                WritePng(path, photo, input.depth);
            }
            // The truths are computed once per input, in the same order as inputs, and looked up
            // later by index n.
            truths.push_back(TrueAverages(photo, input.depth == 16));
        }
    }
    // Nothing large stays in this process: a child's peak memory counts what it had at the fork.
    std::printf("runs: %d of each, alternating; CPU time (user + system) and peak memory are medians\n\n", runs);
    const std::string kel = (dir / "out.kel").string(), thumb = (dir / "thumb.png").string(),
                      remapped = (dir / "remapped.png").string();
    std::vector<double> kelimQuality;
    for (std::size_t n = 0; n < std::size(inputs); ++n) {
        const auto& input = inputs[n];
        const std::string path = (dir / input.file).string();
        // The positions are fixed, with 0 for kelim-convert, 1 for vipsthumbnail and 2 for
        // ImageMagick. A missing tool leaves an empty command, so results keeps the same indices.
        const std::vector<std::vector<std::string>> commands = {
            {KELIM_CONVERT_EXE, "--to", "kel", "--size", "33x25", "-o", kel, path},
            vips ? std::vector<std::string>{*vips, path, "-s", "33x25!", "-o", thumb} : std::vector<std::string>{},
            magick ? std::vector<std::string>{*magick, path, "-resize", "33x25!", "-dither", "None", "-remap", palette,
                                              remapped}
                   : std::vector<std::string>{},
        };
        std::vector<std::vector<ProcessRun>> results(commands.size());
        // With the default runs = 7, there are 8 rounds. Round 0 is dropped, and the odd and even
        // rounds alternate between orders 0,1,2 and 2,1,0.
        for (int i = 0; i < runs + 1; ++i)
            for (std::size_t k = 0; k < commands.size(); ++k) {
                // Alternating order; the first round warms the caches and is not counted.
                const std::size_t c = i % 2 == 0 ? k : commands.size() - 1 - k;
                if (commands[c].empty()) continue;
                const ProcessRun run = RunProcess(commands[c]);
                if (i > 0) results[c].push_back(run);
            }

        const std::vector<Lab>& truth = truths[n];
        // Every run overwrites out.kel, so the quality comes from the last round's output.
        const double kelim = Quality(truth, CellsOfKel(kel));
        const Figures k = Medians(results[0]);
        char line[600];
        // The file size shows how much JPEG and PNG compression each input gets from the same
        // photo.
        std::snprintf(line, sizeof line, "%s (%ju bytes): kelim-convert %.0f ms CPU, %.1f MB; quality %.4f",
                      input.name, static_cast<std::uintmax_t>(fs::file_size(path)), k.cpuMs, k.rssKb / 1024.0, kelim);
        std::string text = line;
        if (vips) {
            const Figures v = Medians(results[1]);
            // The goal against vipsthumbnail is a ratio of 1 for both CPU time and memory.
            std::snprintf(line, sizeof line, "\n  vs vipsthumbnail (%.0f ms, %.1f MB): CPU %s, memory %s", v.cpuMs,
                          v.rssKb / 1024.0, RatioWithGoal(k.cpuMs / v.cpuMs, 1).c_str(),
                          RatioWithGoal(static_cast<double>(k.rssKb) / v.rssKb, 1).c_str());
            text += line;
        }
        if (magick) {
            const Figures m = Medians(results[2]);
            // remapped.png is also overwritten by every ImageMagick run. If it cannot be read as
            // 33 x 25, the quality prints as NaN.
            const std::vector<TColor> im = CellsOfPng(remapped);
            std::snprintf(line, sizeof line,
                          "\n  vs ImageMagick resize and remap (%.0f ms, %.1f MB; quality %.4f): CPU %s, memory %s",
                          m.cpuMs, m.rssKb / 1024.0, im.empty() ? NAN : Quality(truth, im),
                          RatioWithGoal(k.cpuMs / m.cpuMs, 0.5).c_str(),
                          RatioWithGoal(static_cast<double>(k.rssKb) / m.rssKb, 1).c_str());
            text += line;
        }
        kelimQuality.push_back(kelim);
        std::printf("%s\n", text.c_str());
        // Each input's figures are flushed as soon as they are ready, because a full run takes a
        // long time.
        std::fflush(stdout);
    }
    // The general path's quality last: it loads Qt into this process.
    std::printf("\nquality (mean OKLab distance) of the whole image through Qt, the general path, and of\n"
                "kelim-convert's row-by-row reading, which must stay within 1%% of it\n");
    for (std::size_t n = 0; n < std::size(inputs); ++n) {
        const std::vector<TColor> qt = CellsThroughQt((dir / inputs[n].file).string());
        // A failed decode gives NaN, and the ratio against the goal of 1.01 then prints from NaN
        // too.
        const double general = qt.empty() ? NAN : Quality(truths[n], qt);
        std::printf("  %s: %.4f; kelim-convert %.4f, %s\n", inputs[n].name, general, kelimQuality[n],
                    RatioWithGoal(kelimQuality[n] / general, 1.01).c_str());
    }
    // Everything written into the folder is removed here, including the photos, palette and
    // outputs.
    fs::remove_all(dir);
    return 0;
}
