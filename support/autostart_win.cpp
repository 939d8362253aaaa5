#include "support/autostart_win.h"

#include "support/registry_win.h"

namespace skein {

std::string RunningProgramPath() {
    // The path may be longer than MAX_PATH; a full buffer means it was cut.
    std::string name(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return AutostartProgramPathFromModule(name);
        }
        if (name.size() >= 32768)
            return {};
        name.resize(name.size() * 2);
    }
}

bool IsAutostartOn(std::string_view programPath, std::string_view runKeyPath) {
    return IsAutostartEntry(
        ReadRegValue(HKEY_CURRENT_USER, runKeyPath, kAutostartValueName, std::string{}),
        programPath);
}

LONG SetAutostart(bool on, std::string_view programPath, std::string_view runKeyPath) {
    // Without a path (the module name could not be read) an entry would start nothing.
    if (on && programPath.empty())
        return ERROR_INVALID_PARAMETER;
    return WriteRegString(HKEY_CURRENT_USER, runKeyPath, kAutostartValueName,
                          on ? AutostartCommand(programPath) : std::string{});
}

} // namespace skein
