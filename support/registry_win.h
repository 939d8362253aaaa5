// modRegistry: one registry value read (a text or a 32-bit number) and one string value
// written. No state: every call opens its key and closes it again. Texts are UTF-8 here
// and UTF-16 in the registry (the wide registry functions), so a path in any script
// survives the trip.
#pragma once

#include "support/registry_text.h"

#include <windows.h>

#include <string_view>

namespace skein {

// REG_SZ gives its text, REG_DWORD its value taken as signed; a missing key or value,
// any other type (REG_EXPAND_SZ included) or a failing call gives the default unchanged.
RegValue ReadRegValue(HKEY hive, std::string_view keyPath, std::string_view valueName,
                      RegValue defaultValue);

// REG_SZ with its terminating NUL; the key is created when missing. ERROR_SUCCESS, or the
// code of the call that failed.
LONG WriteRegString(HKEY hive, std::string_view keyPath, std::string_view valueName,
                    std::string_view data);

} // namespace skein
