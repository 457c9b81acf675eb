/*
 * Reads mIRC colour-code text into a grid of up to 33 by 33 cells. ReadMircText runs a Reader over
 * the bytes as UTF-8 and, if a sequence turns out invalid, wipes the grid and runs a second Reader
 * as code page 437. A Reader walks the bytes once. Printable characters go through Character,
 * which fills a cell from the first character of each group of cellWidth. Control codes change the
 * current colours, which Shown turns into the block and background colours. Each character is also
 * handed to the reader's HalfBlockText, which decides at the end whether the text is read as half
 * blocks instead.
 */
#include "mIRCReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ColourMatch.h"
#include "ExtendedColours.h"
#include "HalfBlockText.h"
#include "Hex.h"
#include "Message.h"
#include "Utf8.h"

namespace {

// These defaults return at the start of every line, after ^O, after a bare ^C, after an unreadable
// ^D, and for colour number 99.
constexpr int DefaultForeground = 1;  // Black
constexpr int DefaultBackground = 0;  // White

// Palette index for each colour number 0..98; 99 (default) is handled by the caller.
const std::array<std::int8_t, 99>& NumberToIndex()
{
    // The table is built once, on the first call. Numbers below Palette::Count map to themselves;
    // numbers from FirstExtendedColour map to the nearest palette colour.
    static const std::array<std::int8_t, 99> table = [] {
        std::array<std::int8_t, 99> t{};
        for (int n = 0; n < Palette::Count; ++n) t[n] = static_cast<std::int8_t>(n);
        for (int n = FirstExtendedColour; n < 99; ++n) {
            const std::uint32_t rgb = ExtendedColours[n - FirstExtendedColour];
            // Swaps the outer bytes, so 0x123456 becomes 0x563412, the order TColor takes.
            const TColor c = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
            t[n] = static_cast<std::int8_t>(NearestPaletteIndex(c));
        }
        return t;
    }();
    return table;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Six hex digits at s[at] as a palette index, or -1.
int HexColourAt(std::string_view s, std::size_t at)
{
    // At least six characters must remain from at. Testing at > size first keeps size - at from
    // wrapping around.
    if (at > s.size() || s.size() - at < 6) return -1;
    std::uint32_t rgb = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        const int v = HexDigitValue(s[at + k]);
        if (v < 0) return -1;
        // For "FF8000", rgb ends as 0xFF8000, which the swap below turns into 0x0080FF.
        rgb = rgb << 4 | static_cast<std::uint32_t>(v);
    }
    return NearestPaletteIndex((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

class Reader {
public:
    Reader(TextPicture& out, int cellWidth) : m_out(out), m_cellWidth(static_cast<std::size_t>(cellWidth)) {}

    // False when the text turns out not to be valid UTF-8 (only when Utf8).
    template <bool Utf8>
    bool Read(std::string_view s)
    {
        std::size_t i = 0;
        // The byte-order mark is skipped only on the UTF-8 pass.
        if (Utf8 && s.starts_with("\xEF\xBB\xBF")) i = 3;
        StartLine();
        while (i < s.size()) {
            const unsigned char b = static_cast<unsigned char>(s[i]);
            // Printable bytes take room in the line; control bytes and DEL fall to the switch
            // below.
            if (b >= 0x20 && b != 0x7F) {
                if (b < 0x80) {
                    Character(b);
                    ++i;
                } else if (Utf8) {
                    char32_t code = 0;
                    const std::size_t length = Utf8SequenceAt(s, i, code);
                    // A zero length means the text is not valid UTF-8; ReadMircText then reads it
                    // all again as code page 437.
                    if (length == 0) return false;
                    Character(code);
                    i += length;
                } else {
                    Character(HalfBlockText::FromCodePage437(b));
                    ++i;
                }
                continue;
            }
            ++i;
            switch (b) {
            case '\t': Character(U'\t'); break;
            // StartLine resets the colours, so codes never carry over to the next line.
            case '\n': EndLine(); StartLine(); break;
            case 0x03: i = ColourCode(s, i); break;
            case 0x04: i = HexCode(s, i); break;
            case 0x0F:
                m_foreground = DefaultForeground;
                m_background = DefaultBackground;
                m_reverse = false;
                Shown();
                break;
            case 0x16:
                m_reverse = !m_reverse;
                Shown();
                halves.BackgroundGiven();
                break;
            default: break;  // CR, the ignored codes, other controls and DEL take no room
            }
        }
        EndLine();
        return true;
    }

private:
    // Each line begins with the default colours and reverse off.
    void StartLine()
    {
        m_foreground = DefaultForeground;
        m_background = DefaultBackground;
        m_reverse = false;
        Shown();
        m_cells = 0;
        m_inCell = 0;
    }

    void EndLine()
    {
        halves.EndLine();
        // Only a line with at least one cell sets the height. Trailing empty lines are dropped,
        // but an empty line between drawn ones still counts as a row of White cells.
        if (m_cells > 0) {
            m_width = std::max(m_width, m_cells);
            m_height = m_row + 1;
        }
        ++m_row;
    }

    void Shown()
    {
        // Reverse swaps the roles: with ^C4,12 and reverse on, the block shows colour 12 and other
        // characters show 4.
        const int front = m_reverse ? m_background : m_foreground;
        const int back = m_reverse ? m_foreground : m_background;
        m_block = Palette::Colors[front];
        m_other = Palette::Colors[back];
    }

    void Character(char32_t code)
    {
        halves.Character(code, m_block, m_other);
        // With cellWidth 2, "█x ab" gives three cells: █ shows the block colour, and the space and
        // 'b' are skipped as second characters.
        if (m_inCell == 0) {
            // Cells past 33 are counted but not stored, so m_width keeps the true width for the
            // note in ReadMircText.
            if (m_cells < Picture::MaxSide && m_row < Picture::MaxSide)
                m_out.cells[m_cells][m_row] = code == U'\u2588' ? m_block : m_other;
            ++m_cells;
        }
        if (++m_inCell == m_cellWidth) m_inCell = 0;
    }

    static int Number(int n, int fallback) { return n == 99 ? fallback : NumberToIndex()[n]; }

    // After \x03 at s[at - 1]: returns the position after the code.
    std::size_t ColourCode(std::string_view s, std::size_t at)
    {
        // Reads one or two digits. "\x03" followed by "123" sets colour 12 and leaves '3' as text.
        const auto digits = [&](std::size_t& k) {
            int n = s[k++] - '0';
            if (k < s.size() && IsDigit(static_cast<unsigned char>(s[k]))) n = n * 10 + (s[k++] - '0');
            return n;
        };
        std::size_t k = at;
        if (k >= s.size() || !IsDigit(static_cast<unsigned char>(s[k]))) {
            m_foreground = DefaultForeground;
            m_background = DefaultBackground;
        } else {
            m_foreground = Number(digits(k), DefaultForeground);
            // The comma is consumed only when a digit follows it. In "\x03" "4,x", the ",x" stays
            // as text.
            if (k + 1 < s.size() && s[k] == ',' && IsDigit(static_cast<unsigned char>(s[k + 1]))) {
                ++k;
                m_background = Number(digits(k), DefaultBackground);
                halves.BackgroundGiven();
            }
        }
        Shown();
        return k;
    }

    // After \x04 at s[at - 1].
    std::size_t HexCode(std::string_view s, std::size_t at)
    {
        const int front = HexColourAt(s, at);
        std::size_t k = at;
        if (front < 0) {
            m_foreground = DefaultForeground;
            m_background = DefaultBackground;
        } else {
            m_foreground = front;
            k += 6;
            // A background is taken only from six valid hex digits after the comma. Otherwise the
            // comma is left as text.
            if (k < s.size() && s[k] == ',') {
                const int back = HexColourAt(s, k + 1);
                if (back >= 0) {
                    m_background = back;
                    halves.BackgroundGiven();
                    k += 7;
                }
            }
        }
        Shown();
        return k;
    }

public:
    std::size_t m_width = 0;
    std::size_t m_height = 0;
    HalfBlockText halves;  // the same text read as half blocks

private:
    TextPicture& m_out;
    const std::size_t m_cellWidth;
    std::size_t m_row = 0;
    std::size_t m_cells = 0;   // cells begun in this row
    std::size_t m_inCell = 0;  // characters of the current cell so far
    int m_foreground = DefaultForeground;
    int m_background = DefaultBackground;
    bool m_reverse = false;
    TColor m_block = Palette::Black;
    TColor m_other = Palette::White;
};

}  // namespace

TextPicture ReadMircText(std::string_view bytes, int cellWidth)
{
    TextPicture out;
    // This check also keeps the Reader's size_t cast of cellWidth from seeing a negative value.
    if (cellWidth < 1) {
        out.error = "the cell width must be at least one character";
        return out;
    }
    for (auto& column : out.cells) column.fill(Palette::White);
    Reader utf8(out, cellWidth), cp437(out, cellWidth);
    const Reader* reader = &utf8;
    if (!utf8.Read<true>(bytes)) {
        // The UTF-8 pass may already have written cells before it failed, so the grid is wiped
        // again.
        for (auto& column : out.cells) column.fill(Palette::White);
        cp437.Read<false>(bytes);
        reader = &cp437;
        out.codePage437 = true;
    }
    // Half-block text is tested before the empty check, so it is never refused here as having no
    // picture.
    if (reader->halves.IsHalfBlockText()) {
        reader->halves.Finish(out);
        return out;
    }
    if (reader->m_height == 0) {
        out.error = "no picture in the text";
        return out;
    }
    const std::size_t side = Picture::MaxSide;
    out.width = static_cast<int>(std::min(reader->m_width, side));
    out.height = static_cast<int>(std::min(reader->m_height, side));
    // A 40 x 12 text keeps its top-left 33 x 12 cells, and the note names both sizes.
    if (reader->m_width > side || reader->m_height > side)
        out.note = "the text is " + SizeText(static_cast<long long>(reader->m_width), static_cast<long long>(reader->m_height)) +
                   " cells; kept the top-left " + SizeText(out.width, out.height);
    return out;
}

bool HoldsColourArt(std::string_view bytes)
{
    if (bytes.find_first_of("\x03\x04") != std::string_view::npos) return true;
    // Text that is not UTF-8 is searched for the single-byte code page 437 blocks, and UTF-8 text
    // for their three-byte forms.
    if (!IsUtf8(bytes)) return bytes.find_first_of("\xDB\xDF\xDC") != std::string_view::npos;
    for (const std::string_view block : {"\xE2\x96\x88", "\xE2\x96\x80", "\xE2\x96\x84"})
        if (bytes.find(block) != std::string_view::npos) return true;
    return false;
}

std::size_t TextCharacters(std::string_view bytes)
{
    // "é!" is the three bytes C3 A9 21; A9 is a continuation byte, so the count is 2.
    if (!IsUtf8(bytes)) return bytes.size();
    // Valid UTF-8: every byte but a continuation byte starts a code point.
    return static_cast<std::size_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
