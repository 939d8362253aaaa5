#include "base/system_folders_win.h"

#include "base/growing_buffer.h"

#include <windows.h>

namespace skein {

namespace {

// Both calls answer a buffer that is too small with the size they need, NUL included.
template <typename Read> std::wstring FolderFrom(Read read) {
    return FillGrowingBuffer(
        [read](wchar_t* buffer, std::size_t size) -> std::size_t {
            return read(buffer, static_cast<UINT>(size));
        },
        MAX_PATH);
}

} // namespace

std::wstring SystemFolder() {
    return FolderFrom(GetSystemDirectoryW);
}

std::wstring WindowsFolder() {
    return FolderFrom(GetWindowsDirectoryW);
}

} // namespace skein
