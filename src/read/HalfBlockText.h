#pragma once
// Half-block text: mIRC text drawn with "▀" and "▄", each character two cells, one above
// the other. The mIRC text reader hands every character it shows here, with the colours
// it shows in; at the end this tells whether the text was half-block text, and its picture.
//
// A text is half-block text when it shows only "▀", "▄", "█" and spaces, and at least
// one "▀" or "▄". Each character is then one column and each line two rows:
// "▀" foreground above background, "▄" the other way round, "█" the foreground twice,
// a space the background twice. A last line of only "▀" on which no code gives a
// background (an odd height, as Kelim writes it) gives its upper row alone.

#include <cstddef>

#include "Picture.h"

struct TextPicture;

class HalfBlockText {
public:
    // The note that such a text was read this way.
    static constexpr const char* Note = "read as half blocks: two rows a line";

    HalfBlockText();  // every cell White

    // Code page 437's blocks (0xDF, 0xDC, 0xDB) as their code points; any other byte as
    // a code point that is no block.
    static char32_t FromCodePage437(unsigned char byte);

    // One shown character, in foreground front and background back. Inline: the reader
    // calls it for every character, and after the first that is no block it does nothing.
    void Character(char32_t code, TColor front, TColor back)
    {
        if (!m_onlyBlocks) return;
        const bool upper = code == U'\u2580', lower = code == U'\u2584', full = code == U'\u2588';
        if (!upper && !lower && !full && code != U' ') {
            m_onlyBlocks = false;
            return;
        }
        m_sawHalfBlock = m_sawHalfBlock || upper || lower;
        m_lineOnlyUpper = m_lineOnlyUpper && upper;
        const std::size_t x = m_column++, top = 2 * m_line;
        if (x >= Picture::MaxSide || top >= Picture::MaxSide) return;
        m_cells[x][top] = upper || full ? front : back;
        if (top + 1 < Picture::MaxSide) m_cells[x][top + 1] = lower || full ? front : back;
    }
    // A code on the current line sets what shows behind its characters.
    void BackgroundGiven() { m_lineGivesBackground = true; }
    void EndLine()
    {
        if (m_onlyBlocks) NextLine();
    }

    bool IsHalfBlockText() const { return m_onlyBlocks && m_sawHalfBlock; }
    // The picture of the text: cells, size, and the note (with the cut, when cut).
    void Finish(TextPicture& out) const;

private:
    void NextLine();

    Picture::Cells m_cells;  // White where no character is
    bool m_onlyBlocks = true;
    bool m_sawHalfBlock = false;
    std::size_t m_line = 0;
    std::size_t m_column = 0;  // characters on the current line so far
    bool m_lineOnlyUpper = true;
    bool m_lineGivesBackground = false;
    std::size_t m_width = 0;
    std::size_t m_lines = 0;  // up to the last line with a character
    bool m_lastLineUpperOnly = false;
};
