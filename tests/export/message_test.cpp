// Text from outside made safe for a one-line message.
#include <gtest/gtest.h>

#include "Message.h"

namespace {

TEST(EscapeForMessage, KeepsTextAndEscapesWhatWouldBreakTheLine)
{
    using namespace std::string_literals;
    const struct {
        std::string text, expected;
    } cases[] = {
        {"plain name.kel", "plain name.kel"},
        {"", ""},
        {"back\\slash 'quoted'", "back\\slash 'quoted'"},
        {"two\nlines", "two\\nlines"},
        {"\r\t\x1b[31m\x7f", "\\x0D\\x09\\x1B[31m\\x7F"},
        {"nul\0byte"s, "nul\\x00byte"},
        // Valid UTF-8 stays, from two to four bytes.
        {"caf\xc3\xa9 \xe2\x96\x88\xe2\x96\x88 \xf0\x9f\x8e\xa8", "caf\xc3\xa9 \xe2\x96\x88\xe2\x96\x88 \xf0\x9f\x8e\xa8"},
        // C1 controls and the line and paragraph separators.
        {"\xc2\x85|\xc2\x9b|\xe2\x80\xa8|\xe2\x80\xa9|\xc2\xa0", "\\xC2\\x85|\\xC2\\x9B|\\xE2\\x80\\xA8|\\xE2\\x80\\xA9|\xc2\xa0"},
        // Not UTF-8: stray continuation, cut sequence, overlong form, surrogate, past U+10FFFF, bytes never used.
        {"\x80", "\\x80"},
        {"\xe2\x96", "\\xE2\\x96"},
        {"\xe2\x96x", "\\xE2\\x96x"},
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\xff\xfe", "\\xFF\\xFE"},
        {"latin-1 caf\xe9.kel", "latin-1 caf\\xE9.kel"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeForMessage(c.text), c.expected) << c.expected;
}

}  // namespace
