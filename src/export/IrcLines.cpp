/*
 * Splits the text at line feeds to find its longest line, and builds the warning for lines over
 * the IRC limit from it.
 */
#include "IrcLines.h"

LongestLine FindLongestLine(std::string_view text)
{
    LongestLine longest;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t bytes = (end == std::string_view::npos ? text.size() : end) - start;
        ++number;
        if (longest.number == 0 || bytes > longest.bytes) longest = {number, bytes};
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return longest;
}

std::string LongLineWarning(std::string_view text)
{
    const LongestLine longest = FindLongestLine(text);
    if (longest.bytes <= IrcLineLimit) return {};
    return "line " + std::to_string(longest.number) + " is " + std::to_string(longest.bytes) +
           " bytes; IRC may cut lines over about " + std::to_string(IrcLineLimit) + " bytes";
}
