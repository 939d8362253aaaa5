/*
 * Reads a value in two steps, its size and then its data, and writes a text after opening or
 * creating its key. Lengths are in bytes at the registry calls and in UTF-16 units in the strings,
 * so both directions convert by the size of wchar_t.
 */
#include "base/registry_value_win.h"

#include "base/handles_win.h"

#include <cstring>
#include <limits>

namespace skein {

std::optional<RegistryValue> ReadRegistryValue(HKEY key, const std::wstring& name) {
    constexpr int kAttempts = 4;
    RegistryValue value;
    DWORD size = 0;
    LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size);
    // Status also steers the loop: a missing value skips it, and an error other than
    // ERROR_MORE_DATA ends it.
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < kAttempts; ++attempt) {
        // One byte more than asked for, so the data pointer is never null: an empty
        // value is then read as what it is rather than as a size query.
        value.bytes.assign(static_cast<std::size_t>(size) + 1, '\0');
        // The spare byte is not offered to the call, which overwrites length with the bytes it
        // stored or needs.
        DWORD length = size;
        status = RegQueryValueExW(key, name.c_str(), nullptr, &value.type,
                                  reinterpret_cast<BYTE*>(value.bytes.data()), &length);
        if (status == ERROR_SUCCESS) {
            // The value may have shrunk since the size query, so the length just reported counts;
            // this also drops the spare byte.
            value.bytes.resize(length);
            return value;
        }
        if (status == ERROR_MORE_DATA) {
            size = length; // the size the value has now
            status = ERROR_SUCCESS;
        }
    }
    return std::nullopt;
}

std::wstring RegistryUnits(const RegistryValue& value) {
    // Division rounds down: 7 bytes give 3 units, and the copy below takes 6 bytes.
    std::wstring units(value.bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(units.data(), value.bytes.data(), units.size() * sizeof(wchar_t));
    return units;
}

LONG WriteRegistryString(HKEY hive, const std::wstring& keyPath, const std::wstring& name,
                         const std::wstring& text, REGSAM access) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // Tested before the key is created, so a text too long for the DWORD size leaves no new key
    // behind.
    if (bytes > std::numeric_limits<DWORD>::max())
        return ERROR_INVALID_PARAMETER;
    unique_hkey key;
    const LONG created = RegCreateKeyExW(hive, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         access, nullptr, key.put(), nullptr);
    if (created != ERROR_SUCCESS)
        return created;
    return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(bytes));
}

} // namespace skein
