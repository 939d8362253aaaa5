#include "support/registry_win.h"

#include "base/handles_win.h"

#include <string>

namespace skein {

RegValue ReadRegValue(HKEY hive, std::string_view keyPath, std::string_view valueName,
                      RegValue defaultValue) {
    RegValue result = std::move(defaultValue);
    const std::string path(keyPath);
    const std::string name(valueName);

    unique_hkey key;
    if (RegOpenKeyExA(hive, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return result;

    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return result;

    if (type == REG_SZ) {
        // The size reported may exceed the ANSI text the read delivers (the system keeps
        // the text as UTF-16), and the data may lack its NUL: the spaces the read leaves
        // are trimmed off again. Only the reported size is offered as room, so a value
        // that grew since the query fails with ERROR_MORE_DATA and the default stays.
        std::string buffer(static_cast<std::size_t>(size) + 1, ' ');
        DWORD length = size;
        if (RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr,
                             reinterpret_cast<BYTE*>(buffer.data()), &length) == ERROR_SUCCESS)
            result = RegStringFromBuffer(buffer);
    } else if (type == REG_DWORD) {
        DWORD number = 0;
        DWORD length = sizeof number;
        if (RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&number), &length) == ERROR_SUCCESS)
            result = static_cast<std::int32_t>(number);
    }
    return result;
}

LONG WriteRegString(HKEY hive, std::string_view keyPath, std::string_view valueName,
                    std::string_view data) {
    const std::string path(keyPath);
    const std::string name(valueName);
    const std::string text(data);

    SECURITY_ATTRIBUTES security{};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = FALSE;
    unique_hkey key;
    DWORD disposition = 0;
    const LONG created = RegCreateKeyExA(hive, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, &security, key.put(), &disposition);
    if (created != ERROR_SUCCESS)
        return created;

    return RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

} // namespace skein
