#include "base/utf16.h"
#include "sampling/if_table_layout.h"
#include "sampling/text_rules.h"

#include <windows.h>

#include <algorithm>

namespace skein {

std::string DecodeAnsiDescription(const std::uint8_t* bytes, std::size_t count,
                                  std::uint32_t maxChars) {
    // The description field is 256 bytes; a byte never decodes to more than one UTF-16 unit.
    wchar_t wide[iftable::kDescrSize];
    const int inBytes = static_cast<int>(std::min(count, iftable::kDescrSize));
    const int units = inBytes == 0
                          ? 0
                          : MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes),
                                                inBytes, wide, iftable::kDescrSize);
    if (units <= 0 && inBytes > 0) // cannot happen with these arguments; keep the text anyway
        return DecodeLatin1(bytes, count, maxChars);

    char16_t text16[iftable::kDescrSize];
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(units), maxChars);
    std::copy_n(wide, length, text16);
    std::string text;
    text.reserve(length);
    AppendUtf16AsUtf8(text16, length, text);
    return text;
}

} // namespace skein
