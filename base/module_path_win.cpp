/*
 * Lets FillGrowingBuffer call GetModuleFileNameW again with a larger buffer, 260 characters and
 * then 520, until the name fits.
 */
#include "base/module_path_win.h"

#include "base/growing_buffer.h"

namespace skein {

std::wstring ModuleFileName(HMODULE module, std::size_t firstBuffer) {
    return FillGrowingBuffer(
        [module](wchar_t* buffer, std::size_t size) -> std::size_t {
            return GetModuleFileNameW(module, buffer, static_cast<DWORD>(size));
        },
        firstBuffer);
}

} // namespace skein
