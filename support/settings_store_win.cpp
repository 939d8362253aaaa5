#include "support/settings_store_win.h"

#include "base/handles_win.h"
#include "base/wide_text_win.h"

#include <limits>

namespace skein {

RegistrySettingsStore::RegistrySettingsStore(std::string_view keyPath, HKEY hive)
    : hive_(hive), keyPath_(Widen(keyPath)) {}

std::optional<std::string> RegistrySettingsStore::Read(std::string_view key) const {
    unique_hkey handle;
    if (RegOpenKeyExW(hive_, keyPath_.c_str(), 0, KEY_QUERY_VALUE, handle.put()) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = Widen(key);

    // Another writer may grow the value between the size query and the read: ask again.
    DWORD type = 0;
    DWORD size = 0;
    LONG status = RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type, nullptr, &size);
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 4; ++attempt) {
        if (type != REG_SZ)
            return std::nullopt;
        // An odd byte count (hand-made data) leaves half a character, which is dropped.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD length = size;
        status = RegQueryValueExW(handle.get(), name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &length);
        if (status == ERROR_SUCCESS) {
            if (type != REG_SZ)
                return std::nullopt;
            // The data need not end in a NUL, and may hold one inside: the text is what
            // comes before the first.
            data.resize(length / sizeof(wchar_t));
            return Narrow(std::wstring_view(data).substr(0, data.find(L'\0')));
        }
        if (status == ERROR_MORE_DATA) {
            size = length;
            status = ERROR_SUCCESS;
        }
    }
    return std::nullopt;
}

bool RegistrySettingsStore::Write(std::string_view key, std::string_view text) {
    unique_hkey handle;
    if (RegCreateKeyExW(hive_, keyPath_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, handle.put(), nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring name = Widen(key);
    const std::wstring data = Widen(text);
    const auto bytes = (data.size() + 1) * sizeof(wchar_t);
    if (bytes > std::numeric_limits<DWORD>::max())
        return false;
    return RegSetValueExW(handle.get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
}

} // namespace skein
