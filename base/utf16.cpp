#include "base/utf16.h"

#include <algorithm>

namespace skein {
namespace {

// Into a buffer on the stack, not push_back: names and descriptions are decoded for every
// row of every refresh. A code point from U+0080 up: the caller copies ASCII itself.
char* PutCodePoint(char32_t cp, char* out) {
    if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

void AppendUtf16AsUtf8(const char16_t* units, std::size_t count, std::string& out) {
    constexpr char32_t kReplacement = 0xFFFD;
    constexpr std::size_t kChunkUnits = 256;
    char chunk[kChunkUnits * 3 + 4]; // a unit gives at most 3 bytes, a pair 4 for 2 units
    std::size_t i = 0;
    while (i < count) {
        char* end = chunk;
        const std::size_t stop = i + std::min(kChunkUnits, count - i);
        for (; i < stop; ++i) {
            const char16_t u = units[i];
            if (u < 0x80) {
                *end++ = static_cast<char>(u);
            } else if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
                const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                    (static_cast<char32_t>(units[i + 1]) - 0xDC00);
                end = PutCodePoint(cp, end);
                ++i; // the pair may end one unit past `stop`; the chunk has room for it
            } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
                end = PutCodePoint(kReplacement, end);
            } else {
                end = PutCodePoint(u, end);
            }
        }
        out.append(chunk, static_cast<std::size_t>(end - chunk));
    }
}

} // namespace skein
