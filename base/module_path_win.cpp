#include "base/module_path_win.h"

namespace skein {

std::wstring ModuleFileName(HMODULE module, std::size_t firstBuffer) {
    // The longest path the system accepts, in characters, with its terminating NUL.
    constexpr std::size_t kLongestPath = 32768;
    std::wstring name(firstBuffer > 0 ? firstBuffer : 1, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name that fills the whole buffer has been cut (the NUL did not fit).
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        if (name.size() >= kLongestPath)
            return {};
        name.resize(name.size() * 2);
    }
}

} // namespace skein
