// UTF-16 to UTF-8, for the names and descriptions the table carries.
#pragma once

#include <cstddef>
#include <string>

namespace skein {

// A surrogate without its partner becomes U+FFFD; everything else, NUL included, is kept.
void AppendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out);

} // namespace skein
