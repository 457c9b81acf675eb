/*
 * Escapes outside text byte by byte for one-line messages, keeping printable ASCII and valid,
 * non-control UTF-8 sequences whole.
 */
#include "Message.h"

#include "Hex.h"
#include "Utf8.h"

namespace {

// C1 controls (U+0080 to U+009F) and the line and paragraph separators (U+2028, U+2029).
bool IsControl(char32_t code) { return (code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029; }

void AppendHex(std::string& out, std::string_view bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += HexDigits[b >> 4];
        out += HexDigits[b & 0xF];
    }
}

}  // namespace

std::string EscapeForMessage(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        char32_t code = 0;
        // The newline is tested before the other C0 controls, so it alone becomes "\n" rather than
        // "\x0A".
        if (lead == '\n') {
            out += "\\n";
        } else if (lead < 0x20 || lead == 0x7F) {
            AppendHex(out, text.substr(0, 1));
        } else if (lead < 0x80) {
            out += text[0];
        } else if ((length = Utf8SequenceAt(text, 0, code)) == 0) {
            length = 1;
            AppendHex(out, text.substr(0, 1));
        } else if (IsControl(code)) {
            // A C1 or separator character is escaped as all of its UTF-8 bytes, one "\xNN" each.
            AppendHex(out, text.substr(0, length));
        } else {
            out += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return out;
}

std::string QuotedName(std::string_view name) { return "'" + EscapeForMessage(name) + "'"; }

std::string SizeText(long long width, long long height)
{
    return std::to_string(width) + " \u00D7 " + std::to_string(height);
}
