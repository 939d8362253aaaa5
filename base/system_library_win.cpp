#include "base/system_library_win.h"

#include <string>

namespace skein {
namespace {

// kernel32 is loaded in every process and is itself a KnownDLL.
FARPROC Kernel32Function(const char* name) {
    return GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(folder, length);
}

} // namespace

SystemFolderWay SystemFolderWayOfThisSystem() {
    return Kernel32Function("AddDllDirectory") ? SystemFolderWay::SearchFlags
                                               : SystemFolderWay::FullPath;
}

unique_hmodule LoadFromSystemFolder(const wchar_t* fileName) {
    return LoadFromSystemFolder(fileName, SystemFolderWayOfThisSystem());
}

unique_hmodule LoadFromSystemFolder(const wchar_t* fileName, SystemFolderWay way) {
    if (way == SystemFolderWay::SearchFlags)
        return unique_hmodule{LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)};
    const std::wstring folder = SystemFolder();
    if (folder.empty())
        return unique_hmodule{};
    const std::wstring path = folder + L'\\' + fileName;
    // The library's own dependencies are then looked for in its folder first, not in ours.
    return unique_hmodule{LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

void RestrictLibrarySearchToSystemFolder() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void*>(Kernel32Function("SetDefaultDllDirectories")));
    // Not examined: where neither call takes, the libraries of our own still come from the
    // system folder (LoadFromSystemFolder), and there is nothing else to fall back on.
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
}

SystemLibrary::SystemLibrary(const wchar_t* fileName, const LibraryLoader& loader)
    : module_(loader ? loader(fileName) : LoadFromSystemFolder(fileName)) {}

void* SystemLibrary::FindAddress(const char* name) const {
    if (!module_)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module_.get(), name));
}

} // namespace skein
