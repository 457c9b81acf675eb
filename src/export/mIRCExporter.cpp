// mIRC colour codes: each run of one colour gets "\x03N,N", each cell the fill.
#include <array>

#include "SafeFile.h"
#include "Unit3.h"

namespace {

// Marks "no code written yet in this row"; no palette colour has this value.
constexpr TColor RowStartColour = 0xF0CAA6;

struct Codes {
    std::array<std::string, Palette::Count> plain;      // "\x034,4"
    std::array<std::string, Palette::Count> twoDigits;  // "\x034,04": clients read two digits after the comma
};

const Codes& ColourCodes()
{
    static const Codes codes = [] {
        Codes c;
        for (int n = 0; n < Palette::Count; ++n) {
            const std::string number = std::to_string(n);
            c.plain[n] = "\x03" + number + "," + number;
            c.twoDigits[n] = "\x03" + number + "," + (n < 10 ? "0" : "") + number;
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

    std::string text;
    text.reserve(static_cast<std::size_t>(rows) * (columns * (7 + fill.size()) + 1));
    for (int y = 0; y < rows; ++y) {
        TColor current = RowStartColour;
        for (int x = 0; x < columns; ++x) {
            const TColor c = m_cells[x][y];
            const int n = Palette::ColorToIndex(c);
            if (n < 0) continue;  // no palette colour: leaves no trace
            if (c != current) text += codes[n];
            text += fill;
            current = c;
        }
        text += '\n';
    }
    return text;
}

std::string mIRCExporter::FileContent() const { return Generate("  "); }

bool mIRCExporter::SaveToFile(const std::string& fileName) const
{
    return WriteFileSafely(fileName, FileContent());
}
