// The full file name of a loaded module, however long it is.
#pragma once

#include <windows.h>

#include <string>

namespace skein {

// GetModuleFileNameW cuts a name that does not fit its buffer and still succeeds, so the
// buffer grows until the name fits; empty when it cannot be read whole. `firstBuffer` is
// in characters (tests make it small).
std::wstring ModuleFileName(HMODULE module = nullptr, std::size_t firstBuffer = MAX_PATH);

} // namespace skein
