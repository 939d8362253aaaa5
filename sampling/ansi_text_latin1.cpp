// Away from Windows there is no system ANSI code page: descriptions are read one character
// per byte, which is what every single-byte code page does for ASCII.
#include "sampling/text_rules.h"

namespace skein {

std::string DecodeAnsiDescription(const std::uint8_t* bytes, std::size_t count,
                                  std::uint32_t maxChars) {
    return DecodeLatin1(bytes, count, maxChars);
}

} // namespace skein
