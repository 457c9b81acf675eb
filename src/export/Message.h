#pragma once
// Text taken from outside (file names, arguments) made safe for a one-line message.

#include <string>
#include <string_view>

// A newline becomes "\n"; every other control character (C0, DEL, C1, the Unicode
// line and paragraph separators) and every byte that is not part of valid UTF-8
// becomes "\xNN", one per byte. Everything else is kept as it is.
std::string EscapeForMessage(std::string_view text);
