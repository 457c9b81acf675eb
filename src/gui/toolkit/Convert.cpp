/*
 * Parses text to a 32-bit int: leading blanks, a sign, a base prefix, then digits accumulated in
 * 64 bits and checked against a limit after each digit, so an overflow is refused before it could
 * wrap.
 */
#include "Convert.h"

#include <cstdint>

#include "Hex.h"
#include "Types.h"

namespace {

[[noreturn]] void Invalid(const QString& text)
{
    throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
}

// Characters past ASCII are no digits; the rest are read as the hex helper reads bytes.
int HexDigit(char16_t c) { return c < 0x80 ? HexDigitValue(static_cast<char>(c)) : -1; }

}  // namespace

int StrToInt(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it, or the empty text, is refused here.
    if (i == n) Invalid(text);

    // Decimal takes the signed 32-bit range; hexadecimal takes any 32-bit pattern.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const int digit = base == 16 ? HexDigit(c) : (c >= u'0' && c <= u'9' ? c - u'0' : -1);
        if (digit < 0) Invalid(text);
        value = value * base + static_cast<std::uint64_t>(digit);
        if (value > limit) Invalid(text);
    }

    // Negation is done in unsigned arithmetic, then the low 32 bits are read as signed:
    // "-2147483648" gives value 0x80000000, whose negation keeps the bits 0x80000000, INT_MIN;
    // "$FFFFFFFF" gives bits 0xFFFFFFFF, read as -1.
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - value) : value);
    return static_cast<std::int32_t>(bits);
}
