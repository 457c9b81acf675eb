#pragma once
// Text taken from outside (file names, arguments) made safe for a one-line message, and
// the small pieces every message is built from.

#include <string>
#include <string_view>

// A newline becomes "\n"; every other control character (C0, DEL, C1, the Unicode
// line and paragraph separators) and every byte that is not part of valid UTF-8
// becomes "\xNN", one per byte. Everything else is kept as it is.
std::string EscapeForMessage(std::string_view text);

// A name as every message gives it: escaped, in single quotes ("'two\nlines.kel'").
std::string QuotedName(std::string_view name);

// A size as messages and the status line give it: "40 × 12".
std::string SizeText(long long width, long long height);
