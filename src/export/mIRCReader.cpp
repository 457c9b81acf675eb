/*
 * Turns mIRC-coded text into a cell picture. ReadMircText first runs a Reader over the bytes as
 * UTF-8. If it meets an invalid sequence, the cells are cleared and a second Reader reads the same
 * bytes with each high byte taken as code page 437. A Reader keeps foreground, background and
 * reverse state that resets at each line. It stores one cell for each cellWidth printed characters
 * and feeds every character to a HalfBlockText as well. When that one recognises half-block text,
 * it finishes the picture itself; otherwise the counted size is cut to MaxSide and any cut is
 * reported in a note.
 */
#include "mIRCReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ColourMatch.h"
#include "ExtendedColours.h"
#include "HalfBlockText.h"

namespace {

// Each line starts with these colours. \x0F, a bare \x03 and an \x04 without six hex digits return
// to them.
constexpr int DefaultForeground = 1;  // Black
constexpr int DefaultBackground = 0;  // White

// Palette index for each colour number 0..98; 99 (default) is handled by the caller.
const std::array<std::int8_t, 99>& NumberToIndex()
{
    // Built once. Numbers below Palette::Count map to themselves. From FirstExtendedColour up,
    // each listed RGB value is mapped to its nearest palette entry.
    static const std::array<std::int8_t, 99> table = [] {
        std::array<std::int8_t, 99> t{};
        for (int n = 0; n < Palette::Count; ++n) t[n] = static_cast<std::int8_t>(n);
        for (int n = FirstExtendedColour; n < 99; ++n) {
            const std::uint32_t rgb = ExtendedColours[n - FirstExtendedColour];
            // Moves red to the low byte and blue to the high byte: 0x112233 becomes 0x332211.
            const TColor c = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
            t[n] = static_cast<std::int8_t>(NearestPaletteIndex(c));
        }
        return t;
    }();
    return table;
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hex digits at s[at] as a palette index, or -1.
int HexColourAt(std::string_view s, std::size_t at)
{
    // The first test keeps the subtraction from wrapping when at lies past the end.
    if (at > s.size() || s.size() - at < 6) return -1;
    std::uint32_t rgb = 0;
    for (std::size_t k = 0; k < 6; ++k) {
        const int v = HexValue(static_cast<unsigned char>(s[at + k]));
        if (v < 0) return -1;
        rgb = rgb << 4 | static_cast<std::uint32_t>(v);
    }
    // The same byte swap as in NumberToIndex before the nearest-colour match.
    return NearestPaletteIndex((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

// The length of the UTF-8 sequence starting with the non-ASCII byte at s[at], or 0
// when it is not valid (overlong forms, surrogates and code points above U+10FFFF
// included); code receives the code point.
std::size_t Utf8Sequence(std::string_view s, std::size_t at, char32_t& code)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
    const unsigned char b0 = byte(0);
    // The caller must pass at below s.size(). Each continuation read is checked against left, so a
    // sequence cut short at the end of the text gives 0.
    const std::size_t left = s.size() - at;
    const auto continuation = [&](std::size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return k < left && byte(k) >= low && byte(k) <= high;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!continuation(1)) return 0;
        code = (b0 & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2)) return 0;
        code = (b0 & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2) || !continuation(3)) return 0;
        code = (b0 & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
        return 4;
    }
    return 0;
}

class Reader {
public:
    // ReadMircText rejects a cell width below 1 before building a Reader, so m_inCell always
    // returns to 0 at m_cellWidth.
    Reader(TextPicture& out, int cellWidth) : m_out(out), m_cellWidth(static_cast<std::size_t>(cellWidth)) {}

    // False when the text turns out not to be valid UTF-8 (only when Utf8).
    template <bool Utf8>
    bool Read(std::string_view s)
    {
        std::size_t i = 0;
        // A byte order mark is skipped only on the UTF-8 pass.
        if (Utf8 && s.starts_with("\xEF\xBB\xBF")) i = 3;
        StartLine();
        while (i < s.size()) {
            const unsigned char b = static_cast<unsigned char>(s[i]);
            if (b >= 0x20 && b != 0x7F) {
                if (b < 0x80) {
                    Character(b);
                    ++i;
                } else if (Utf8) {
                    char32_t code = 0;
                    const std::size_t length = Utf8Sequence(s, i, code);
                    // The first invalid sequence ends the UTF-8 pass. The caller then reads the
                    // text again as code page 437.
                    if (length == 0) return false;
                    Character(code);
                    i += length;
                } else {
                    Character(HalfBlockText::FromCodePage437(b));
                    ++i;
                }
                continue;
            }
            // i already points past the control byte, so ColourCode and HexCode start right after
            // it and return where reading goes on.
            ++i;
            switch (b) {
            case '\t': Character(U'\t'); break;
            // A line feed ends the row and resets the colours, so no colour or reverse state
            // carries over to the next line.
            case '\n': EndLine(); StartLine(); break;
            case 0x03: i = ColourCode(s, i); break;
            case 0x04: i = HexCode(s, i); break;
            case 0x0F:
                m_foreground = DefaultForeground;
                m_background = DefaultBackground;
                m_reverse = false;
                Shown();
                break;
            // Reverse swaps foreground and background in Shown.
            case 0x16:
                m_reverse = !m_reverse;
                Shown();
                halves.BackgroundGiven();
                break;
            default: break;  // CR, the ignored codes, other controls and DEL take no room
            }
        }
        // The last line counts even without a final line feed.
        EndLine();
        return true;
    }

private:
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
        // Only lines with at least one cell set the height, so trailing empty lines add nothing
        // while empty lines between others do: "ab\n\ncd\n" gives height 3.
        if (m_cells > 0) {
            m_width = std::max(m_width, m_cells);
            m_height = m_row + 1;
        }
        ++m_row;
    }

    void Shown()
    {
        // Under reverse the background colour takes the block's place and the foreground becomes
        // the other colour.
        const int front = m_reverse ? m_background : m_foreground;
        const int back = m_reverse ? m_foreground : m_background;
        m_block = Palette::Colors[front];
        m_other = Palette::Colors[back];
    }

    void Character(char32_t code)
    {
        // Only the first character of each cell decides its colour: U+2588 (full block) gives the
        // block colour, and every other character, letters and spaces included, gives the other
        // colour. Cells past MaxSide are counted for the size but not stored. With cellWidth 2,
        // "ab" is one cell set by 'a'.
        halves.Character(code, m_block, m_other);
        if (m_inCell == 0) {
            if (m_cells < Picture::MaxSide && m_row < Picture::MaxSide)
                m_out.cells[m_cells][m_row] = code == U'\u2588' ? m_block : m_other;
            ++m_cells;
        }
        if (++m_inCell == m_cellWidth) m_inCell = 0;
    }

    // 99 stands for the default and takes the fallback. Two digits at most keep n below 100, so
    // the table index stays in range.
    static int Number(int n, int fallback) { return n == 99 ? fallback : NumberToIndex()[n]; }

    // After \x03 at s[at - 1]: returns the position after the code.
    std::size_t ColourCode(std::string_view s, std::size_t at)
    {
        // Reads at most two digits: "\x03123" sets foreground 12 and leaves '3' as text.
        const auto digits = [&](std::size_t& k) {
            int n = s[k++] - '0';
            if (k < s.size() && IsDigit(static_cast<unsigned char>(s[k]))) n = n * 10 + (s[k++] - '0');
            return n;
        };
        std::size_t k = at;
        // A \x03 without a digit resets both colours and consumes nothing more.
        if (k >= s.size() || !IsDigit(static_cast<unsigned char>(s[k]))) {
            m_foreground = DefaultForeground;
            m_background = DefaultBackground;
        } else {
            m_foreground = Number(digits(k), DefaultForeground);
            // A background needs a digit right after the comma. "\x034,x" leaves the comma as text
            // and keeps the old background.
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
        // Without six hex digits both colours reset and nothing after \x04 is consumed.
        const int front = HexColourAt(s, at);
        std::size_t k = at;
        if (front < 0) {
            m_foreground = DefaultForeground;
            m_background = DefaultBackground;
        } else {
            m_foreground = front;
            k += 6;
            // A background is taken only when a comma is followed by six hex digits. k += 7 then
            // skips the comma and the digits.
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

std::string Size(std::size_t width, std::size_t height)
{
    return std::to_string(width) + " \u00D7 " + std::to_string(height);
}

}  // namespace

TextPicture ReadMircText(std::string_view bytes, int cellWidth)
{
    TextPicture out;
    // Checked before any cell is touched.
    if (cellWidth < 1) {
        out.error = "the cell width must be at least one character";
        return out;
    }
    for (auto& column : out.cells) column.fill(Palette::White);
    // Both readers write into the same out.
    Reader utf8(out, cellWidth), cp437(out, cellWidth);
    const Reader* reader = &utf8;
    if (!utf8.Read<true>(bytes)) {
        // The UTF-8 pass may have written cells before it failed, so they are whitened again. The
        // code page 437 pass always returns true.
        for (auto& column : out.cells) column.fill(Palette::White);
        cp437.Read<false>(bytes);
        reader = &cp437;
    }
    // Half-block reading takes precedence, and the size checks below are then skipped.
    if (reader->halves.IsHalfBlockText()) {
        reader->halves.Finish(out);
        return out;
    }
    // A height of 0 means no line held a single cell.
    if (reader->m_height == 0) {
        out.error = "no picture in the text";
        return out;
    }
    const std::size_t side = Picture::MaxSide;
    out.width = static_cast<int>(std::min(reader->m_width, side));
    out.height = static_cast<int>(std::min(reader->m_height, side));
    // With the header's 33 × 33 limit, a text of 40 × 20 cells keeps 33 × 20, and the note names
    // both sizes.
    if (reader->m_width > side || reader->m_height > side)
        out.note = "the text is " + Size(reader->m_width, reader->m_height) + " cells; kept the top-left " +
                   Size(out.width, out.height);
    return out;
}

std::size_t TextCharacters(std::string_view bytes)
{
    std::size_t count = 0;
    // Counts code points while the text is valid UTF-8. At the first invalid sequence it returns
    // the byte count instead: "a▀" gives 2, while five bytes holding a lone 0xFF give 5.
    for (std::size_t i = 0; i < bytes.size(); ++count) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, i, code);
        if (length == 0) return bytes.size();
        i += length;
    }
    return count;
}
