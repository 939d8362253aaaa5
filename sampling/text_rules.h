// How the text properties of an interface record are made from the bytes of a row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace skein {

// The physical address as text: each of the first `length` bytes in capital hexadecimal
// without a leading zero, a zero byte as "00", joined with "-" (00 1A 05 FF 00 0C gives
// "00-1A-5-FF-00-C"). `length` is the row's dwPhysAddrLen read as signed: 0 or less gives
// the empty text; more than the 8 bytes the row has room for is cut to 8, so a malformed
// row never makes us read the fields behind the address.
std::string FormatAdapterAddress(const std::uint8_t* address8, std::int32_t length);

// The UTF-16LE name of `units` code units up to, not including, its first NUL; all of them
// when there is none. UTF-8 result.
std::string DecodeInterfaceName(const std::uint8_t* utf16le, std::size_t units);

// One character per byte (ISO 8859-1), cut to the first `maxChars` characters, or whole when
// maxChars is larger. NULs within the length stay. UTF-8 result.
std::string DecodeLatin1(const std::uint8_t* bytes, std::size_t count, std::uint32_t maxChars);

// The description: `count` bytes decoded with the system's ANSI code page (on Windows;
// elsewhere Latin-1), the decoded text cut to its first `maxChars` UTF-16 characters, or
// kept whole when maxChars is larger. NULs within the length stay. UTF-8 result.
// Defined per platform (ansi_text_win.cpp / ansi_text_latin1.cpp).
std::string DecodeAnsiDescription(const std::uint8_t* bytes, std::size_t count,
                                  std::uint32_t maxChars);

} // namespace skein
