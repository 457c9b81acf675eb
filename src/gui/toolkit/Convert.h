#pragma once
// Text to integer, as the W and H fields are read.

#include <QString>

// Accepts leading blanks, an optional sign, then decimal digits or hexadecimal
// digits after "$" or "0x". Raises EConvertError "'<text>' is not a valid integer
// value" for anything else, the empty text, or a value beyond 32 bits.
int StrToInt(const QString& text);
