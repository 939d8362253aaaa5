/*
 * Wraps the wide registry calls so that callers pass UTF-8 names and never hold a key handle. The
 * two readers and the delete open an existing key with the one right they need, and unique_hkey
 * closes it on every return path; the write leaves the work on the key to WriteRegistryString.
 * Failures come back as the default, an empty optional or a status code.
 */
#include "support/registry_win.h"

#include "base/handles_win.h"
#include "base/registry_value_win.h"
#include "base/wide_text_win.h"

#include <cstring>
#include <string>

namespace skein {

RegValue ReadRegValue(HKEY hive, std::string_view keyPath, std::string_view valueName,
                      RegValue defaultValue) {
    RegValue result = std::move(defaultValue);
    unique_hkey key;
    if (RegOpenKeyExW(hive, Widen(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return result;

    const std::optional<RegistryValue> value = ReadRegistryValue(key.get(), Widen(valueName));
    if (!value)
        return result;
    // A REG_DWORD longer than four bytes matches neither branch, so it gives the default instead
    // of overrunning the number.
    if (value->type == REG_SZ) {
        // Spaces and NULs are the same characters in UTF-16 and UTF-8, so the text rules
        // apply to the converted text alike.
        result = RegStringFromBuffer(Narrow(RegistryUnits(*value)));
    } else if (value->type == REG_DWORD && value->bytes.size() <= sizeof(DWORD)) {
        // Fewer than four bytes (hand-made data) fill the low end, as a read into a
        // zeroed number would.
        DWORD number = 0;
        // Windows is little-endian: the two bytes 2A 01 become 0x0000012A, 298.
        std::memcpy(&number, value->bytes.data(), value->bytes.size());
        // A stored 0xFFFFFFFF comes back as -1.
        result = static_cast<std::int32_t>(number);
    }
    return result;
}

std::optional<RegistryValue> ReadRegRawValue(HKEY hive, std::string_view keyPath,
                                             std::string_view valueName) {
    unique_hkey key;
    if (RegOpenKeyExW(hive, Widen(keyPath).c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    return ReadRegistryValue(key.get(), Widen(valueName));
}

LONG DeleteRegValue(HKEY hive, std::string_view keyPath, std::string_view valueName) {
    unique_hkey key;
    const LONG opened = RegOpenKeyExW(hive, Widen(keyPath).c_str(), 0, KEY_SET_VALUE, key.put());
    // A missing key cannot hold the value, so the delete counts as done; other failures, such as a
    // denied access, are passed on.
    if (opened == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (opened != ERROR_SUCCESS)
        return opened;
    const LONG deleted = RegDeleteValueW(key.get(), Widen(valueName).c_str());
    return deleted == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : deleted;
}

LONG WriteRegString(HKEY hive, std::string_view keyPath, std::string_view valueName,
                    std::string_view data) {
    return WriteRegistryString(hive, Widen(keyPath), Widen(valueName), Widen(data), KEY_ALL_ACCESS);
}

} // namespace skein
