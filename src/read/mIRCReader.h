#pragma once
// Reading mIRC colour-code text back into cells.
//
// Valid UTF-8 is read as UTF-8 (a leading byte-order mark skipped), anything else
// one byte per character as code page 437. Each cell is cellWidth characters and
// takes the colour of its first one: "█" shows the foreground, every other
// character the background. Rows end at LF; trailing lines with no character
// are dropped. A text larger than 33 x 33 cells keeps its top-left corner.
// Half-block text (HalfBlockText.h) is read as half blocks, whatever the cell width.

#include <string>
#include <string_view>

#include "Picture.h"

struct TextPicture {
    int width = 0;
    int height = 0;
    Picture::Cells cells{};  // every cell outside the text is White
    std::string note;        // one line when the text was cut or read as half blocks; empty otherwise
    bool codePage437 = false;  // not valid UTF-8, so read one byte a character as code page 437
    std::string error;       // one line when there is no picture; empty on success
    explicit operator bool() const { return error.empty(); }
};

TextPicture ReadMircText(std::string_view bytes, int cellWidth);

// The number of characters as the reader counts them: code points of valid UTF-8,
// otherwise bytes. The cell width for a fill is its number of characters.
std::size_t TextCharacters(std::string_view bytes);

// Whether the text holds a colour code (^C, or ^D with hex digits) or a block character
// ("█▀▄" in UTF-8, 0xDB, 0xDF and 0xDC in code page 437): what tells colour-block art from
// a chat line.
bool HoldsColourArt(std::string_view bytes);
