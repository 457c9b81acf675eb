/*
 * Decodes UTF-8 one sequence at a time and checks whole texts with it. IsUtf8 steps over ASCII
 * bytes itself and hands every other byte to Utf8SequenceAt, which gives the sequence length or 0,
 * and a 0 ends the check with false.
 */
#include "Utf8.h"

std::size_t Utf8SequenceAt(std::string_view s, std::size_t at, char32_t& code)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
    // The caller must pass at below s.size(). left bounds every continuation read, so a sequence
    // cut off by the end of s gives 0 and nothing past s is read.
    const std::size_t left = s.size() - at;
    const auto continuation = [&](std::size_t k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return k < left && byte(k) >= low && byte(k) <= high;
    };
    const unsigned char b0 = byte(0);
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!continuation(1)) return 0;
        code = (b0 & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // After E0 only A0..BF may follow, since E0 80 80 would be overlong. After ED only 80..9F
        // may follow, since A0 and above would encode surrogates.
        const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2)) return 0;
        code = (b0 & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        // F0 needs 90 or more to avoid overlong forms, and F4 stops at 8F, so the highest accepted
        // code point is U+10FFFF.
        const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
        if (!continuation(1, low, high) || !continuation(2) || !continuation(3)) return 0;
        code = (b0 & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
        return 4;
    }
    // Bytes 80..C1 and F5..FF never start a sequence.
    return 0;
}

bool IsUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = Utf8SequenceAt(s, i, code);
        if (length == 0) return false;
        i += length;
    }
    return true;
}
