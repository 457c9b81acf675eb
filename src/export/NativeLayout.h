#pragma once
// The .kel layout, shared by the writer and the reader: the magic, then one width byte
// and one height byte, then one palette index per cell, rows from the top.

#include <cstddef>
#include <string_view>

inline constexpr std::string_view NativeMagic{"kelim\0", 6};
inline constexpr std::size_t NativeHeaderSize = NativeMagic.size() + 2;
