// Importing, each next to a baseline measured in the same run:
//  - reading the mIRC text of a 33 x 33 picture whose every cell differs from its
//    left neighbour, fill "██", against decoding the same bytes into code points;
//  - a 4000 x 3000 photo: scaling and matching to 33 x 25 cells against decoding it.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cmath>
#include <string>

#include "ImageCells.h"
#include "ImageFile.h"
#include "RatioMain.h"
#include "Unit3.h"
#include "mIRCReader.h"

namespace {

const std::string& WorstCaseText()
{
    static const std::string text = [] {
        Picture::Cells cells;
        for (int x = 0; x < Picture::MaxSide; ++x)
            for (int y = 0; y < Picture::MaxSide; ++y) cells[x][y] = Palette::Colors[10 + (x + y) % 6];
        mIRCExporter exporter;
        exporter.SetData(cells, Picture::MaxSide, Picture::MaxSide);
        return exporter.Generate("\u2588\u2588");
    }();
    return text;
}

void ReadText(benchmark::State& state)
{
    const std::string& text = WorstCaseText();
    for (auto _ : state) {
        TextPicture picture = ReadMircText(text, 2);
        benchmark::DoNotOptimize(picture.cells.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Baseline: the same bytes decoded from UTF-8 into code points, one by one.
void DecodeCodePoints(benchmark::State& state)
{
    const std::string& text = WorstCaseText();
    std::u32string codes;
    for (auto _ : state) {
        codes.clear();
        codes.reserve(text.size());
        for (std::size_t i = 0; i < text.size();) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = length == 1 ? b : b & (0x7F >> length);
            for (int k = 1; k < length && i + k < text.size(); ++k) c = c << 6 | (text[i + k] & 0x3F);
            codes.push_back(c);
            i += length;
        }
        benchmark::DoNotOptimize(codes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// A 4000 x 3000 photo-like image (smooth colour fields and fine texture), as JPEG.
const std::string& Photo()
{
    static const std::string bytes = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int r = static_cast<int>(127 + 120 * std::sin(x * 0.002 + y * 0.001));
                const int g = (x * 255 / 4000 + ((x ^ y) & 15)) & 255;
                const int b = (y * 255 / 3000 + ((x * 7 + y * 3) & 31)) & 255;
                line[x] = qRgb(r, g, b);
            }
        }
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        return data.toStdString();
    }();
    return bytes;
}

const DecodedImage& DecodedPhoto()
{
    static const DecodedImage image = DecodeImageBytes(Photo(), "photo.jpg");
    return image;
}

void DecodePhoto(benchmark::State& state)
{
    for (auto _ : state) {
        DecodedImage image = DecodeImageBytes(Photo(), "photo.jpg");
        benchmark::DoNotOptimize(image.rgba.get());
    }
}

// Qt's decoding alone, without the conversion to RGBA and the copy.
void DecodePhotoQtOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray data = QByteArray::fromRawData(Photo().data(), static_cast<qsizetype>(Photo().size()));
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImage image = QImageReader(&buffer).read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void ScaleAndMatch(benchmark::State& state)
{
    const DecodedImage& image = DecodedPhoto();
    const CellSize size = DefaultCellSize(image.width, image.height);
    const bool dither = state.range(0) != 0;
    for (auto _ : state) {
        Picture::Cells cells = ImageToCells(image.rgba.get(), image.width, image.height,
                                            image.stride, size.width, size.height, dither);
        benchmark::DoNotOptimize(cells.data());
    }
}

}  // namespace

BENCHMARK(ReadText)->Name("mIRCText/Read");
BENCHMARK(DecodeCodePoints)->Name("mIRCText/Baseline_DecodeCodePoints");
BENCHMARK(ScaleAndMatch)->Name("Photo4000x3000/ScaleAndMatch")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ScaleAndMatch)->Name("Photo4000x3000/ScaleAndMatchDither")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePhoto)->Name("Photo4000x3000/Baseline_Decode")->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePhotoQtOnly)->Name("Photo4000x3000/Baseline_DecodeQtOnly")->Unit(benchmark::kMillisecond);

// Reading mIRC text within twice decoding its code points; turning a decoded photo into
// cells, dithered or not, a fraction of decoding it.
KELIM_RATIO_MAIN({"mIRCText/Read", "mIRCText/Baseline_DecodeCodePoints", 2},
                 {"Photo4000x3000/ScaleAndMatch/0", "Photo4000x3000/Baseline_Decode", 0.5},
                 {"Photo4000x3000/ScaleAndMatchDither/1", "Photo4000x3000/Baseline_Decode", 0.5})
