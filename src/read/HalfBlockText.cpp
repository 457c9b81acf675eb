/*
 * Collects half-block cells as the reader hands characters to Character, closes each line in
 * NextLine, and in Finish turns them into a picture cut to Picture::MaxSide a side.
 */
#include "HalfBlockText.h"

#include <algorithm>

#include "Message.h"
#include "mIRCReader.h"

HalfBlockText::HalfBlockText()
{
    // White shows wherever no character lands, such as past the end of a short line.
    for (auto& column : m_cells) column.fill(Palette::White);
}

char32_t HalfBlockText::FromCodePage437(unsigned char byte)
{
    switch (byte) {
    case 0xDB: return U'\u2588';
    case 0xDC: return U'\u2584';
    case 0xDF: return U'\u2580';
    default: return U'\uFFFD';
    }
}

void HalfBlockText::NextLine()
{
    // A line with no characters changes neither the width nor the line count, so trailing empty
    // lines add no rows.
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
    // Three lines whose last is upper-only with no background give 2 * 3 - 1 = 5 rows.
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
        out.note += "; the text is " + SizeText(static_cast<long long>(m_width), static_cast<long long>(height)) +
                    " cells; kept the top-left " + SizeText(out.width, out.height);
}
