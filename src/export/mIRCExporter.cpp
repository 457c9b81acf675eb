// mIRC colour codes: each run of one colour gets "\x03N,N", each cell the fill.
#include <array>

#include "SafeFile.h"
#include "TextWriter.h"
#include "Unit3.h"

namespace {

// Marks "no code written yet in this row"; no palette colour has this value.
constexpr TColor RowStartColour = 0xF0CAA6;

// A code padded to 8 bytes, so that it is copied whole and then cut to its length.
struct Code {
    char bytes[8];
    std::size_t size;
};

struct Codes {
    std::array<Code, Palette::Count> plain;      // "\x034,4"
    std::array<Code, Palette::Count> twoDigits;  // "\x034,04": clients read two digits after the comma
};

Code MakeCode(int n, bool twoDigitBackground)
{
    const std::string number = std::to_string(n);
    const std::string text = "\x03" + number + "," + (twoDigitBackground && n < 10 ? "0" : "") + number;
    Code code{};
    text.copy(code.bytes, text.size());
    code.size = text.size();
    return code;
}

const Codes& ColourCodes()
{
    static const Codes codes = [] {
        Codes c;
        for (int n = 0; n < Palette::Count; ++n) {
            c.plain[n] = MakeCode(n, false);
            c.twoDigits[n] = MakeCode(n, true);
        }
        return c;
    }();
    return codes;
}

}  // namespace

std::string mIRCExporter::Generate(std::string fill) const
{
    const int columns = Columns();
    const int rows = Rows();
    // A fill starting with a digit would be read as part of a one-digit background.
    const bool digitFill = !fill.empty() && fill[0] >= '0' && fill[0] <= '9';
    const auto& codes = digitFill ? ColourCodes().twoDigits : ColourCodes().plain;

    // First what each cell writes, and so the exact size: a huge fill then costs one
    // allocation of the text's size and no doubling.
    constexpr signed char Skip = -2, NoCode = -1;  // else the palette index of the code
    std::array<signed char, Picture::CellCount> pieces;
    std::size_t size = rows;  // the line feeds
    std::size_t at = 0;
    for (int y = 0; y < rows; ++y) {
        TColor current = RowStartColour;
        for (int x = 0; x < columns; ++x, ++at) {
            const TColor c = m_cells[x][y];
            const int n = Palette::ColorToIndex(c);
            if (n < 0) {
                pieces[at] = Skip;  // no palette colour: leaves no trace
                continue;
            }
            pieces[at] = c != current ? static_cast<signed char>(n) : NoCode;
            if (c != current) size += codes[n].size;
            size += fill.size();
            current = c;
        }
    }

    TextWriter text(size);
    at = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x, ++at) {
            if (pieces[at] == Skip) continue;
            if (pieces[at] != NoCode) {
                const Code& code = codes[pieces[at]];
                std::memcpy(text.Room(sizeof code.bytes), code.bytes, sizeof code.bytes);
                text.Advance(code.size);
            }
            text.Put(fill);
        }
        text.Put('\n');
    }
    return text.Finish();
}

std::string mIRCExporter::FileContent() const { return Generate("  "); }

bool mIRCExporter::SaveToFile(const std::string& fileName) const
{
    return WriteFileSafely(fileName, FileContent());
}
