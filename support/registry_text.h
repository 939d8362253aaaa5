// The text rules of reading a registry value, apart from the registry itself. Texts are
// UTF-8, converted from the UTF-16 the registry keeps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace skein {

// What a registry read gives: a text (REG_SZ), a signed 32-bit number (REG_DWORD), or the
// caller's default, unchanged and of whichever kind the caller gave.
using RegValue = std::variant<std::string, std::int32_t>;

// The part before the first NUL character, or the whole text when it holds none.
std::string_view TrimAtNull(std::string_view text);

// The text without its trailing spaces (only the space character, code 32).
std::string_view TrimTrailingSpaces(std::string_view text);

// A REG_SZ value as read into a buffer pre-filled with spaces: the spaces the read did not
// overwrite are taken off first, then the text is cut at its first NUL. So data stored
// with its terminating NUL keeps its own trailing spaces, and data stored without one
// loses them.
std::string RegStringFromBuffer(std::string_view buffer);

} // namespace skein
