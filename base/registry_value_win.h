// One registry value read as it is stored (its type and its bytes), and one text written.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace skein {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::string bytes; // exactly the data stored; a text keeps whatever terminator it has
};

// Nothing when the value is missing or unreadable. Another program may grow the value
// between the size query and the read: the read is retried with the size it needs, a few
// times only, so a value that keeps changing cannot hold the caller.
std::optional<RegistryValue> ReadRegistryValue(HKEY key, const std::wstring& name);

// The UTF-16 units of a text value (REG_SZ, REG_EXPAND_SZ), all of them, NULs included
// and no terminator added. A last odd byte (hand-made data) is half a unit and dropped.
std::wstring RegistryUnits(const RegistryValue& value);

// REG_SZ with its terminating NUL; the key is created when missing. ERROR_SUCCESS, or the
// code of the call that failed.
LONG WriteRegistryString(HKEY hive, const std::wstring& keyPath, const std::wstring& name,
                         const std::wstring& text, REGSAM access = KEY_SET_VALUE);

} // namespace skein
