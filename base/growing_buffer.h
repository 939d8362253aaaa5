// Text from a system call that fills the caller's buffer and does not say beforehand how
// long the text is (GetModuleFileNameW, GetWindowsDirectoryW).
#pragma once

#include <cstddef>
#include <string>

namespace skein {

// The longest path the system accepts, in characters, with its terminating NUL.
inline constexpr std::size_t kLongestPath = 32768;

// `fill(buffer, size)` returns the text's length (NUL not counted), 0 on failure, or at
// least `size` when it does not fit: the size it needs (GetWindowsDirectoryW; the buffer
// grows to that) or `size` with the text cut (GetModuleFileNameW; the buffer doubles).
// Empty on failure and past kLongestPath: a cut text would name another file.
template <typename Fill> std::wstring FillGrowingBuffer(Fill fill, std::size_t firstSize) {
    std::wstring text(firstSize > 0 ? firstSize : 1, L'\0');
    for (;;) {
        const std::size_t length = fill(text.data(), text.size());
        if (length == 0)
            return {};
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        if (text.size() >= kLongestPath)
            return {};
        text.resize(length > text.size() ? length : text.size() * 2);
    }
}

} // namespace skein
