#pragma once
// UTF-8 as the readers and the messages see it: the shortest form only, no surrogates,
// nothing past U+10FFFF.

#include <cstddef>
#include <string_view>

// The length (2 to 4) of the valid sequence that starts at s[at], a byte of 0x80 or more,
// or 0; code receives its code point.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t at, char32_t& code);

// Whether the whole text is valid UTF-8.
bool IsUtf8(std::string_view s);
