// mIRC colour codes: each run of one colour gets "\x03N,N", each cell the fill.
#include <algorithm>
#include <array>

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
    std::size_t longest = 0;                     // "\x0312,12": 6 bytes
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
            c.longest = std::max({c.longest, c.plain[n].size, c.twoDigits[n].size});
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

    // Never short, so that a huge fill costs one allocation of about the text's size and
    // no doubling: at most one code per cell, each at most the longest.
    TextWriter text(static_cast<std::size_t>(rows) * (columns * (ColourCodes().longest + fill.size()) + 1));
    for (int y = 0; y < rows; ++y) {
        TColor current = RowStartColour;
        for (int x = 0; x < columns; ++x) {
            const TColor c = m_cells[x][y];
            const int n = Palette::ColorToIndex(c);
            if (n < 0) continue;  // no palette colour: leaves no trace
            if (c != current) {
                const Code& code = codes[n];
                std::memcpy(text.Room(sizeof code.bytes), code.bytes, sizeof code.bytes);
                text.Advance(code.size);
                current = c;
            }
            text.Put(fill);
        }
        text.Put('\n');
    }
    return text.Finish();
}

std::string mIRCExporter::FileContent() const { return Generate("  "); }
