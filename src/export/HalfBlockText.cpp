/*
 * Turns text drawn with upper-half, lower-half and full block characters into a grid of picture
 * cells, two picture rows per text line, the whole grid starting White. Character takes each
 * character in order and EndLine closes each line; Finish then copies the grid, size and note into
 * a TextPicture. Once any character other than these blocks or a space arrives, no further cell is
 * written.
 */
#include "HalfBlockText.h"

#include <algorithm>

#include "mIRCReader.h"

namespace {

constexpr char32_t Upper = U'\u2580', Lower = U'\u2584', Full = U'\u2588';

std::string Size(std::size_t width, std::size_t height)
{
    return std::to_string(width) + " \u00D7 " + std::to_string(height);
}

}  // namespace

HalfBlockText::HalfBlockText()
{
    for (auto& column : m_cells) column.fill(Palette::White);
}

// Only the three code page 437 block bytes map to blocks; every other byte becomes U+FFFD, which
// clears m_onlyBlocks in Character.
char32_t HalfBlockText::FromCodePage437(unsigned char byte)
{
    switch (byte) {
    case 0xDB: return Full;
    case 0xDC: return Lower;
    case 0xDF: return Upper;
    default: return U'\uFFFD';
    }
}

void HalfBlockText::Character(char32_t code, TColor front, TColor back)
{
    const bool half = code == Upper || code == Lower;
    m_sawHalfBlock = m_sawHalfBlock || half;
    m_onlyBlocks = m_onlyBlocks && (half || code == Full || code == U' ');
    m_lineOnlyUpper = m_lineOnlyUpper && code == Upper;
    const std::size_t x = m_column++, top = 2 * m_line;
    if (!m_onlyBlocks || x >= Picture::MaxSide || top >= Picture::MaxSide) return;
    const TColor upper = code == Upper || code == Full ? front : back;
    const TColor lower = code == Lower || code == Full ? front : back;
    m_cells[x][top] = upper;
    if (top + 1 < Picture::MaxSide) m_cells[x][top + 1] = lower;
}

void HalfBlockText::EndLine()
{
    if (m_column > 0) {
        m_width = std::max(m_width, m_column);
        m_lines = m_line + 1;
        m_lastLineUpperOnly = m_lineOnlyUpper && !m_lineGivesBackground;
    }
    ++m_line;
    m_column = 0;
    m_lineOnlyUpper = true;
    m_lineGivesBackground = false;
}

void HalfBlockText::Finish(TextPicture& out) const
{
    // Three lines, the last made only of upper halves, give 2 × 3 − 1 = 5 rows.
    const std::size_t height = 2 * m_lines - (m_lastLineUpperOnly ? 1 : 0);
    const std::size_t side = Picture::MaxSide;
    out.width = static_cast<int>(std::min(m_width, side));
    out.height = static_cast<int>(std::min(height, side));
    out.cells = m_cells;
    // The lower row of an upper-only last line is no cell of the picture.
    if (height < side)
        for (auto& column : out.cells) column[height] = Palette::White;
    out.note = Note;
    if (m_width > side || height > side)
        out.note += "; the text is " + Size(m_width, height) + " cells; kept the top-left " +
                    Size(static_cast<std::size_t>(out.width), static_cast<std::size_t>(out.height));
}
