/*
 * Reads, writes and deletes the values under HKEY_CURRENT_USER that the tests prepare and check.
 * Reads open the key and pass through QueryValue, which turns stored text into UTF-8; text writes
 * go through WriteText, which converts the other way. A key handle lives only for one call, so
 * nothing is cached and a read sees what another process has just written. Writes and deletes
 * report no failure: a caller learns of one only by reading back.
 */
#include "tests/e2e/registry_win.h"

#include "base/handles_win.h"
#include "base/registry_value_win.h"
#include "base/wide_text_win.h"

#include <vector>

namespace skein::e2e {

namespace {
// Empty on any failure, so callers treat a key that is absent and one that refuses `access` alike.
unique_hkey OpenKey(const char* path, REGSAM access) {
    unique_hkey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, access, key.put()) !=
        ERROR_SUCCESS)
        key.reset();
    return key;
}

std::optional<RegValue> QueryValue(HKEY key, const std::wstring& name) {
    const std::optional<RegistryValue> value = ReadRegistryValue(key, name);
    if (!value)
        return std::nullopt;
    // Other types keep their raw bytes, so a REG_BINARY value compares byte for byte.
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ)
        return RegValue{value->type, value->bytes};
    std::wstring units = RegistryUnits(*value);
    // Registry text may be stored with or without a terminator; at most one is dropped, so any
    // further NUL stays in the data.
    if (!units.empty() && units.back() == L'\0')
        units.pop_back();
    return RegValue{value->type, Narrow(units)};
}

// A REG_SZ value (UTF-8 in, UTF-16 stored), its key created when needed.
void WriteText(const char* keyPath, const std::string& name, const std::string& text) {
    unique_hkey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Widen(keyPath).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring data = Widen(text);
    // The size is in bytes and counts the terminator: "0" is stored as (1 + 1) * 2 = 4 bytes.
    RegSetValueExW(key.get(), Widen(name).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}
} // namespace

void DeleteSettings() {
    DeleteKey(kSettingsRoot);
}

void DeleteKey(const char* keyPath) {
    RegDeleteTreeW(HKEY_CURRENT_USER, Widen(keyPath).c_str());
    // Takes away the key itself if it is still there after the tree's removal; otherwise this
    // fails without effect.
    RegDeleteKeyW(HKEY_CURRENT_USER, Widen(keyPath).c_str());
}

bool KeyExists(const char* keyPath) {
    return static_cast<bool>(OpenKey(keyPath, KEY_QUERY_VALUE));
}

std::optional<RegValue> ReadValue(const char* keyPath, const std::string& name) {
    unique_hkey key = OpenKey(keyPath, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    return QueryValue(key.get(), Widen(name));
}

void WriteSetting(const std::string& name, const std::string& text) {
    WriteText(kSettingsKey, name, text);
}

std::optional<std::string> ReadSetting(const std::string& name) {
    unique_hkey key = OpenKey(kSettingsKey, KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    auto value = QueryValue(key.get(), Widen(name));
    // Stricter than QueryValue: a REG_EXPAND_SZ value counts as no setting.
    if (!value || value->type != REG_SZ)
        return std::nullopt;
    return value->data;
}

RegSnapshot SettingsSnapshot() {
    return ValuesOf(kSettingsKey);
}

RegSnapshot ValuesOf(const char* keyPath) {
    RegSnapshot snapshot;
    unique_hkey key = OpenKey(keyPath, KEY_QUERY_VALUE);
    if (!key)
        return snapshot;
    for (DWORD index = 0;; ++index) {
        // Value names are at most 16383 characters.
        std::vector<wchar_t> name(16384);
        // Set anew for each value, since the call overwrites the capacity with the length of the
        // name found, without its NUL.
        DWORD nameLength = static_cast<DWORD>(name.size());
        if (RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            break;
        const std::wstring valueName(name.data(), nameLength);
        if (auto value = QueryValue(key.get(), valueName))
            snapshot[Narrow(valueName)] = *value;
    }
    return snapshot;
}

std::optional<RegValue> ReadRunValue() {
    return ReadValue(kRunKey, kRunValue);
}

void WriteRunValue(const std::string& text) {
    WriteText(kRunKey, kRunValue, text);
}

void DeleteRunValue() {
    // Opened, not created, so deleting from an absent key leaves it absent.
    unique_hkey key = OpenKey(kRunKey, KEY_SET_VALUE);
    if (key)
        RegDeleteValueW(key.get(), Widen(kRunValue).c_str());
}

void WriteStartupMark(unsigned char flag) {
    // Four bytes of flag word and eight of a fixed time, so marks with equal flags are identical.
    const BYTE bytes[12] = {flag, 0, 0, 0, 0xd4, 0x0d, 0x43, 0x8d, 0xc8, 0x3b, 0xd9, 0x01};
    unique_hkey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Widen(kStartupApprovedKey).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key.get(), Widen(kRunValue).c_str(), 0, REG_BINARY, bytes, sizeof bytes);
}

std::optional<RegValue> ReadStartupMark() {
    return ReadValue(kStartupApprovedKey, kRunValue);
}

void DeleteStartupMark() {
    unique_hkey key = OpenKey(kStartupApprovedKey, KEY_SET_VALUE);
    if (key)
        RegDeleteValueW(key.get(), Widen(kRunValue).c_str());
}

} // namespace skein::e2e
