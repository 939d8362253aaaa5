#include "sampling/text_rules.h"

#include "base/utf16.h"
#include "sampling/if_table_layout.h"

#include <algorithm>

namespace skein {

std::string FormatAdapterAddress(const std::uint8_t* address8, std::int32_t length) {
    if (length <= 0)
        return {};
    const auto count = std::min(static_cast<std::size_t>(length), iftable::kPhysAddrSize);
    constexpr char kHex[] = "0123456789ABCDEF";
    // Two digits and a dash per byte at most; eight bytes need 23 characters.
    char text[iftable::kPhysAddrSize * 3];
    char* end = text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            *end++ = '-';
        const std::uint8_t b = address8[i];
        if (b == 0) {
            *end++ = '0';
            *end++ = '0';
            continue;
        }
        if (b >= 0x10)
            *end++ = kHex[b >> 4];
        *end++ = kHex[b & 0x0F];
    }
    return std::string(text, end);
}

std::string DecodeInterfaceName(const std::uint8_t* utf16le, std::size_t units) {
    char16_t name[iftable::kNameUnits];
    // The local array holds kNameUnits, so a larger `units` must not carry the loop past it.
    const std::size_t limit = std::min(units, iftable::kNameUnits);
    std::size_t length = 0;
    for (; length < limit; ++length) {
        const auto unit = static_cast<char16_t>(utf16le[2 * length] | utf16le[2 * length + 1] << 8);
        if (unit == 0)
            break;
        name[length] = unit;
    }
    std::string text;
    AppendUtf16AsUtf8(name, length, text);
    return text;
}

std::string DecodeLatin1(const std::uint8_t* bytes, std::size_t count, std::uint32_t maxChars) {
    const std::size_t length = std::min<std::size_t>(count, maxChars);
    std::string text;
    constexpr std::size_t kChunk = 256;
    char chunk[kChunk * 2];
    for (std::size_t i = 0; i < length;) {
        char* end = chunk;
        // `stop` is fixed before the loop moves i. A chunk takes at most 256 bytes, and each gives
        // one or two characters, so the buffer cannot overflow.
        for (const std::size_t stop = i + std::min(kChunk, length - i); i < stop; ++i) {
            const std::uint8_t b = bytes[i];
            if (b < 0x80) {
                *end++ = static_cast<char>(b);
            } else {
                *end++ = static_cast<char>(0xC0 | (b >> 6));
                *end++ = static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        text.append(chunk, static_cast<std::size_t>(end - chunk));
    }
    return text;
}

} // namespace skein
