// Libraries of Windows that are not KnownDLLs (iphlpapi, msimg32, comdlg32), loaded at run
// time from the system folder only. Through the import table or a bare name, Windows would
// look in the program's own folder first: a DLL of that name dropped beside the exe (in
// Downloads, say) would run as the user.
#pragma once

#include "base/handles_win.h"

#include <windows.h>

#include <functional>

namespace skein {

// How a library is found: `fileName` ("iphlpapi.dll") to an owned module, or none. Empty
// means the system folder (LoadFromSystemFolder); tests hand in one that fails, or one that
// answers with a library lacking the functions asked for.
using LibraryLoader = std::function<unique_hmodule(const wchar_t* fileName)>;

// The two ways to the system folder: the search flags of Windows 8 (and of Windows 7 with
// KB2533623), or the full path under GetSystemDirectoryW where those flags are unknown.
enum class SystemFolderWay { SearchFlags, FullPath };

// The search flags where kernel32 has AddDllDirectory (which came with them), else the path.
SystemFolderWay SystemFolderWayOfThisSystem();

// `fileName` from the system folder, the way given (this system's unless told otherwise).
unique_hmodule LoadFromSystemFolder(const wchar_t* fileName);
unique_hmodule LoadFromSystemFolder(const wchar_t* fileName, SystemFolderWay way);

// Restricts the libraries loaded later without a full path, by us or by Windows' own DLLs
// for us (themes, version information), to the system folder: SetDefaultDllDirectories
// where kernel32 has it, else SetDllDirectoryW(L"") (which at least takes the current
// folder out of the search). The program calls it before anything else.
void RestrictLibrarySearchToSystemFolder();

// A function's address as the function type the caller declares.
template <typename Function> Function AsFunction(FARPROC address) noexcept {
    // Through a plain function pointer: GCC warns of a cast between function types.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// A function of a library every process of ours has loaded already (kernel32, user32:
// KnownDLLs in the import table), found without loading anything; null where this Windows
// lacks it (a function of a later version).
FARPROC LoadedLibraryFunctionAddress(const wchar_t* library, const char* name);
template <typename Function>
Function LoadedLibraryFunction(const wchar_t* library, const char* name) {
    return AsFunction<Function>(LoadedLibraryFunctionAddress(library, name));
}

// One system library, held for as long as this object lives, and its functions.
class SystemLibrary {
  public:
    explicit SystemLibrary(const wchar_t* fileName, const LibraryLoader& loader = {});

    explicit operator bool() const noexcept { return static_cast<bool>(module_); }
    HMODULE get() const noexcept { return module_.get(); }

    // Null when the library could not be loaded or does not export `name`.
    template <typename Function> Function Find(const char* name) const {
        return AsFunction<Function>(FindAddress(name));
    }

  private:
    FARPROC FindAddress(const char* name) const;

    unique_hmodule module_;
};

} // namespace skein
