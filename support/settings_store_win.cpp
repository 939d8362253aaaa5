#include "support/settings_store_win.h"

#include "base/handles_win.h"
#include "base/registry_value_win.h"
#include "base/wide_text_win.h"

namespace skein {

RegistrySettingsStore::RegistrySettingsStore(std::string_view keyPath, HKEY hive)
    : hive_(hive), keyPath_(Widen(keyPath)) {}

std::optional<std::string> RegistrySettingsStore::Read(std::string_view key) const {
    unique_hkey handle;
    if (RegOpenKeyExW(hive_, keyPath_.c_str(), 0, KEY_QUERY_VALUE, handle.put()) != ERROR_SUCCESS)
        return std::nullopt;
    const std::optional<RegistryValue> value = ReadRegistryValue(handle.get(), Widen(key));
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    // The data need not end in a NUL, and may hold one inside: the text is what comes
    // before the first.
    const std::wstring units = RegistryUnits(*value);
    return Narrow(std::wstring_view(units).substr(0, units.find(L'\0')));
}

bool RegistrySettingsStore::Write(std::string_view key, std::string_view text) {
    return WriteRegistryString(hive_, keyPath_, Widen(key), Widen(text)) == ERROR_SUCCESS;
}

} // namespace skein
