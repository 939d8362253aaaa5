#include "tests/e2e/registry_win.h"

#include "base/handles_win.h"

#include <vector>

namespace skein::e2e {

namespace {
unique_hkey OpenKey(const char* path, REGSAM access) {
    unique_hkey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, access, key.put()) != ERROR_SUCCESS)
        key.reset();
    return key;
}

std::optional<RegValue> QueryValue(HKEY key, const char* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string data(size, '\0');
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && !data.empty() && data.back() == '\0')
        data.pop_back();
    return RegValue{type, data};
}
} // namespace

void DeleteSettings() {
    RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsRoot);
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsRoot);
}

void WriteSetting(const std::string& name, const std::string& text) {
    unique_hkey key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

std::optional<std::string> ReadSetting(const std::string& name) {
    unique_hkey key = OpenKey(kSettingsKey, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    auto value = QueryValue(key.get(), name.c_str());
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    return value->data;
}

RegSnapshot SettingsSnapshot() {
    RegSnapshot snapshot;
    unique_hkey key = OpenKey(kSettingsKey, KEY_QUERY_VALUE);
    if (!key)
        return snapshot;
    for (DWORD index = 0;; ++index) {
        std::vector<char> name(256);
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (RegEnumValueA(key.get(), index, name.data(), &nameLength, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        std::string valueName(name.data(), nameLength);
        if (auto value = QueryValue(key.get(), valueName.c_str()))
            snapshot[valueName] = *value;
    }
    return snapshot;
}

std::optional<RegValue> ReadRunValue() {
    unique_hkey key = OpenKey(kRunKey, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    return QueryValue(key.get(), kRunValue);
}

void DeleteRunValue() {
    unique_hkey key = OpenKey(kRunKey, KEY_SET_VALUE);
    if (key)
        RegDeleteValueA(key.get(), kRunValue);
}

} // namespace skein::e2e
