// modRegistry: one registry value read (a text or a 32-bit number) and one string value
// written. No state: every call opens its key and closes it again. Texts are UTF-8 here
// and UTF-16 in the registry (the wide registry functions), so a path in any script
// survives the trip.
#pragma once

#include "base/registry_value_win.h"
#include "support/registry_text.h"

#include <windows.h>

#include <optional>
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

// A value of any type as it is stored; nothing when the key or the value is missing or
// cannot be read.
std::optional<RegistryValue> ReadRegRawValue(HKEY hive, std::string_view keyPath,
                                             std::string_view valueName);

// Removes one value. ERROR_SUCCESS also when the key or the value was not there: what was
// asked for holds. Otherwise the code of the call that failed.
LONG DeleteRegValue(HKEY hive, std::string_view keyPath, std::string_view valueName);

} // namespace skein
