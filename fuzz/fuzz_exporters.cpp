// Every exporter's Generate on arbitrary snapshots: any width and height 0 to 255,
// any cell values, any fill.
// PNG is checked at 1 to 4 pixels a cell, so that each run stays short.
//
// Input: width byte, height byte, fill length byte, the fill, then the cells in
// store order (x * 33 + y): a byte below 0xF0 is the palette colour of its low
// four bits, any other byte is followed by four bytes of a raw colour.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "Formats.h"
#include "IrcLines.h"
#include "NativeFile.h"
#include "Unit3.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    std::uint8_t Byte() { return Empty() ? 0 : m_data[m_at++]; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

std::size_t Count(const std::string& text, const std::string& piece)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const int width = in.Byte();
    const int height = in.Byte();
    std::string fill(in.Byte(), '\0');
    for (char& c : fill) c = static_cast<char>(in.Byte());

    Picture::Cells cells{};
    for (int i = 0; i < Picture::CellCount && !in.Empty(); ++i) {
        const std::uint8_t b = in.Byte();
        TColor c = Palette::Colors[b & 15];
        if (b >= 0xF0) {
            c = 0;
            for (int k = 0; k < 4; ++k) c = c << 8 | in.Byte();
        }
        cells[i / Picture::MaxSide][i % Picture::MaxSide] = c;
    }

    const std::size_t columns = std::min(width, 33), rows = std::min(height, 33);

    // Every format of the table: the same snapshot gives the same output twice.
    for (const Format& format : Formats()) {
        const std::unique_ptr<Exporter> e = format.Make();
        if (format.scaled) dynamic_cast<PNGExporter&>(*e).SetScale(1);  // keeps each run short
        e->SetData(cells, width, height);
        const std::string output = format.Produce(*e, fill);
        FUZZ_CHECK(format.Produce(*e, fill) == output);
    }

    StdFileExporter file;
    mIRCExporter mirc;
    HTMLExporter html;
    phpBBExporter bb;
    for (Exporter* e : {static_cast<Exporter*>(&file), static_cast<Exporter*>(&mirc),
                        static_cast<Exporter*>(&html), static_cast<Exporter*>(&bb)})
        e->SetData(cells, width, height);

    // The native file: the limited size, one byte 0..15 per cell, and it reads back.
    FUZZ_CHECK(file.Generate(fill).empty());
    const std::string saved = file.FileContent();
    FUZZ_CHECK(saved.size() == NativeHeaderSize + columns * rows);
    FUZZ_CHECK(saved.starts_with(NativeMagic));
    FUZZ_CHECK(static_cast<std::size_t>(saved[6]) == columns && static_cast<std::size_t>(saved[7]) == rows);
    for (std::size_t i = NativeHeaderSize; i < saved.size(); ++i) FUZZ_CHECK(static_cast<unsigned char>(saved[i]) < 16);
    Picture picture;
    FUZZ_CHECK(LoadNativeBytes(saved, "fuzz.kel", picture));

    // mIRC: one line feed per row when the fill brings none of its own.
    const std::string mircText = mirc.Generate(fill);
    if (fill.find('\n') == std::string::npos) FUZZ_CHECK(Count(mircText, "\n") == rows);
    FUZZ_CHECK(mirc.FileContent() == mirc.Generate("  "));

    // HTML: the fill plays no part; one table cell per picture cell.
    const std::string table = html.Generate(fill);
    FUZZ_CHECK(table == html.Generate(""));
    FUZZ_CHECK(Count(table, "<td ") == columns * rows);
    FUZZ_CHECK(Count(table, "<tr>") == rows);
    FUZZ_CHECK(table.ends_with("</table>"));

    // BBCode: fixed start and end around the rows.
    const std::string bbText = bb.Generate(fill);
    FUZZ_CHECK(bbText.starts_with("[b][size=16]") && bbText.ends_with("[/color][/size][/b]"));
    if (fill.empty()) FUZZ_CHECK(Count(bbText, "\n") == rows);
    // Every [color= has its [/color]: each tag but the first follows the close of the one
    // before, and the end closes the last (with no cell, that close stands alone).
    if (fill.find("color") == std::string::npos) {
        const std::string_view open = "[color=", close = "[/color]";
        const std::size_t opens = Count(bbText, std::string(open));
        FUZZ_CHECK((opens == 0) == (columns * rows == 0));
        FUZZ_CHECK(Count(bbText, std::string(close)) == (opens == 0 ? 1 : opens));
        std::size_t at = bbText.find(open);
        if (at != std::string::npos) FUZZ_CHECK(bbText.rfind(close, at) == std::string::npos);
        for (at = bbText.find(open, at + 1); at != std::string::npos; at = bbText.find(open, at + 1))
            FUZZ_CHECK(at >= close.size() && bbText.compare(at - close.size(), close.size(), close) == 0);
    }
    FUZZ_CHECK(bb.FileContent() == bb.Generate("**"));

    // Half blocks and ANSI: one line for every two rows; no half-block line is long for IRC.
    const std::size_t lines = (rows + 1) / 2;
    mIRCHalfBlockExporter halves;
    halves.SetData(cells, width, height);
    const std::string halfText = halves.Generate(fill);
    FUZZ_CHECK(Count(halfText, "\n") == lines);
    FUZZ_CHECK(Count(halfText, "\u2580") + Count(halfText, "\u2584") + Count(halfText, "\u2588") +
                   Count(halfText, " ") == columns * lines);
    FUZZ_CHECK(FindLongestLine(halfText).bytes <= columns * 9);
    ANSIExporter ansi;
    ansi.SetClientPalette(ClientPalettes()[fill.size() % ClientPalettes().size()]);
    ansi.SetData(cells, width, height);
    const std::string ansiText = ansi.Generate(fill);
    FUZZ_CHECK(Count(ansiText, "\x1b[0m\n") == lines);
    FUZZ_CHECK(Count(ansiText, "\u2580") == columns * lines);
    FUZZ_CHECK(ansiText.empty() || ansiText.ends_with("\x1b[0m\n"));

    // PNG at a small scale from the input: refused exactly when there is no cell; else the
    // signature and a header of columns x rows cells of that many pixels.
    PNGExporter png;
    const int scale = 1 + static_cast<int>(fill.size() % 4);
    png.SetScale(scale);
    png.SetData(cells, width, height);
    const std::string image = png.FileContent();
    FUZZ_CHECK(png.Generate(fill).empty());
    FUZZ_CHECK(png.Refusal().empty() == (columns * rows > 0));
    FUZZ_CHECK(image.empty() == (columns * rows == 0));
    if (!image.empty()) {
        const auto be32 = [&](std::size_t at) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(image[at + i]);
            return n;
        };
        FUZZ_CHECK(image.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)));
        FUZZ_CHECK(image.compare(12, 4, "IHDR") == 0);
        FUZZ_CHECK(be32(16) == columns * scale && be32(20) == rows * scale);
    }
    return 0;
}
