#pragma once
// The IRC line check: a server passes on at most 512 bytes a message, and once it adds the
// sender and the channel about 400 are left for the text. Longer lines of mIRC text may be cut.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t IrcLineLimit = 400;

struct LongestLine {
    std::size_t number = 0;  // from 1; 0 when the text has no line
    std::size_t bytes = 0;   // without the line feed
};

// The first of the longest lines of the text; lines end at "\n".
LongestLine FindLongestLine(std::string_view text);

// "line 3 is 462 bytes; IRC may cut lines over about 400 bytes" when the longest line is
// over IrcLineLimit; empty when every line fits.
std::string LongLineWarning(std::string_view text);
