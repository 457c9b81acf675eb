// mIRC text in half blocks. Line k holds rows 2k (upper) and 2k + 1 (lower); each cell pair
// becomes the character whose colour code and UTF-8 bytes together are the shortest:
//   " "  needs background u (only when u = l),
//   "█"  needs foreground u (only when u = l),
//   "▀"  needs foreground u and background l,
//   "▄"  needs foreground l and background u;
// ties go to the earlier of these. The code is nothing when the colours already fit,
// "\x03F" when only the foreground differs, else "\x03F,B".
#include <array>
#include <cstring>

#include "Unit3.h"

namespace {

constexpr int Unset = Palette::Count;  // no colour set yet on this line

// The glyphs' UTF-8 bytes, padded to four so that each is copied whole.
constexpr char SpaceBytes[4] = {' '};
constexpr char FullBytes[4] = {'\xE2', '\x96', '\x88'};
constexpr char UpperBytes[4] = {'\xE2', '\x96', '\x80'};
constexpr char LowerBytes[4] = {'\xE2', '\x96', '\x84'};

constexpr std::size_t Digits(int n) { return n < 10 ? 1 : 2; }

// Every code, padded to eight bytes so that it is copied whole and then cut to its length.
struct Code {
    char bytes[8];
    std::size_t size;
};

struct Codes {
    std::array<Code, Palette::Count> foreground;                // "\x03F"
    std::array<Code, Palette::Count * Palette::Count> both;     // "\x03F,B" at F * 16 + B
};

const Codes& AllCodes()
{
    static const Codes codes = [] {
        Codes c{};
        const auto make = [](const std::string& text) {
            Code code{};
            text.copy(code.bytes, text.size());
            code.size = text.size();
            return code;
        };
        for (int f = 0; f < Palette::Count; ++f) {
            c.foreground[f] = make("\x03" + std::to_string(f));
            for (int b = 0; b < Palette::Count; ++b)
                c.both[f * Palette::Count + b] = make("\x03" + std::to_string(f) + "," + std::to_string(b));
        }
        return c;
    }();
    return codes;
}

// The palette number of a cell; a colour outside the palette is written as White.
int Number(TColor c)
{
    const int n = Palette::ColorToIndex(c);
    return n < 0 ? 0 : n;
}

class Line {
public:
    explicit Line(char* out) : m_out(out) {}
    char* End() const { return m_out; }

    // The upper cell alone, in the foreground: the lower half shows the client's background.
    void UpperOnly(int u)
    {
        if (m_foreground != u) Foreground(u);
        Glyph(UpperBytes, 3);
    }

    void Pair(int u, int l, bool halfBlockOnly)
    {
        const std::size_t du = Digits(u), dl = Digits(l);
        // The sizes of "▀" and "▄" with their codes.
        const std::size_t upper = m_background != l ? 5 + du + dl : m_foreground != u ? 4 + du : 3;
        const std::size_t lower = m_background != u ? 5 + dl + du : m_foreground != l ? 4 + dl : 3;
        if (u == l && !halfBlockOnly) {
            // "▀" and "▄" then need all that "█" needs and more: never shorter than it.
            const int shown = m_foreground != Unset ? m_foreground : u;
            const std::size_t space = m_background != u ? 3 + Digits(shown) + du : 1;
            const std::size_t full = m_foreground != u ? 4 + du : 3;
            if (space <= full) {
                if (m_background != u) Both(shown, u);
                Glyph(SpaceBytes, 1);
            } else {
                if (m_foreground != u) Foreground(u);
                Glyph(FullBytes, 3);
            }
        } else if (upper <= lower) {
            Fit(u, l);
            Glyph(UpperBytes, 3);
        } else {
            Fit(l, u);
            Glyph(LowerBytes, 3);
        }
    }

    void LineFeed() { *m_out++ = '\n'; }

private:
    // The shortest code that makes the colours foreground f and background b.
    void Fit(int f, int b)
    {
        if (m_background != b) Both(f, b);
        else if (m_foreground != f) Foreground(f);
    }
    void Foreground(int f)
    {
        Put(AllCodes().foreground[f]);
        m_foreground = f;
    }
    void Both(int f, int b)
    {
        Put(AllCodes().both[f * Palette::Count + b]);
        m_foreground = f;
        m_background = b;
    }
    void Put(const Code& code)
    {
        std::memcpy(m_out, code.bytes, sizeof code.bytes);
        m_out += code.size;
    }
    void Glyph(const char (&bytes)[4], std::size_t size)
    {
        std::memcpy(m_out, bytes, sizeof bytes);
        m_out += size;
    }

    char* m_out;
    int m_foreground = Unset;
    int m_background = Unset;
};

}  // namespace

std::string mIRCHalfBlockExporter::Generate(std::string) const
{
    const int columns = Columns();
    const int rows = Rows();
    const int lines = (rows + 1) / 2;
    // The longest text there is: "\x03NN,NN" and three bytes a cell, a line feed a line,
    // and room for the padding of the last copy. Written in place, then copied once.
    char buffer[(Picture::MaxSide + 1) / 2 * (Picture::MaxSide * 9 + 1) + 8];
    char* end = buffer;
    for (int k = 0; k < lines; ++k) {
        const int top = 2 * k;
        Line line(end);
        for (int x = 0; x < columns; ++x) {
            if (top + 1 == rows) {
                line.UpperOnly(Number(m_cells[x][top]));
            } else {
                // The very first character tells a reader the kind of text: always a half block.
                line.Pair(Number(m_cells[x][top]), Number(m_cells[x][top + 1]), k == 0 && x == 0);
            }
        }
        line.LineFeed();
        end = line.End();
    }
    return std::string(buffer, end);
}

std::string mIRCHalfBlockExporter::FileContent() const { return Generate({}); }
