#include "base/system_library_win.h"

#include "base/file_name.h"
#include "base/system_folders_win.h"

#include <string>

namespace skein {

FARPROC LoadedLibraryFunctionAddress(const wchar_t* library, const char* name) {
    HMODULE module = GetModuleHandleW(library);
    return module ? GetProcAddress(module, name) : nullptr;
}

SystemFolderWay SystemFolderWayOfThisSystem() {
    return LoadedLibraryFunctionAddress(L"kernel32.dll", "AddDllDirectory")
               ? SystemFolderWay::SearchFlags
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
    const std::wstring path = JoinFileName(folder, fileName);
    // The library's own dependencies are then looked for in its folder first, not in ours.
    return unique_hmodule{LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)};
}

void RestrictLibrarySearchToSystemFolder() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefault = LoadedLibraryFunction<SetDefaultDllDirectoriesFunction>(
        L"kernel32.dll", "SetDefaultDllDirectories");
    // Not examined: where neither call takes, the libraries of our own still come from the
    // system folder (LoadFromSystemFolder), and there is nothing else to fall back on.
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
}

SystemLibrary::SystemLibrary(const wchar_t* fileName, const LibraryLoader& loader)
    : module_(loader ? loader(fileName) : LoadFromSystemFolder(fileName)) {}

FARPROC SystemLibrary::FindAddress(const char* name) const {
    return module_ ? GetProcAddress(module_.get(), name) : nullptr;
}

} // namespace skein
