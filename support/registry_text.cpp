/*
 * Trims text without copying, and joins both cuts for registry reads.
 */
#include "support/registry_text.h"

namespace skein {

std::string_view TrimAtNull(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

std::string_view TrimTrailingSpaces(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string RegStringFromBuffer(std::string_view buffer) {
    // The order matters: "ab " followed by NUL and padding keeps its space, while "ab " followed
    // by padding alone becomes "ab".
    return std::string(TrimAtNull(TrimTrailingSpaces(buffer)));
}

} // namespace skein
