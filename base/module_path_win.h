// The full file name of a loaded module, however long it is.
#pragma once

#include <windows.h>

#include <string>

namespace skein {

// The file name of `module` (the running program for nullptr), in UTF-16 as the system
// keeps it. GetModuleFileNameW cuts a name that does not fit its buffer and still
// succeeds, so the buffer grows until the name fits, up to the longest path the system
// allows (base/growing_buffer.h). Empty when the name cannot be read whole.
// `firstBuffer` is the room of the first call, in characters (tests make it small).
std::wstring ModuleFileName(HMODULE module = nullptr, std::size_t firstBuffer = MAX_PATH);

} // namespace skein
