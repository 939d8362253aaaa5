/*
 * Connects the autostart text rules to the registry under HKEY_CURRENT_USER: one path, taken from
 * the running module, is what the write stores in quotes and the read compares with.
 */
#include "support/autostart_win.h"

#include "base/module_path_win.h"
#include "base/wide_text_win.h"
#include "support/registry_win.h"

namespace skein {

std::string RunningProgramPath() {
    const std::wstring file = ModuleFileName();
    const std::string text = Narrow(file);
    // An unpaired surrogate does not survive the trip to UTF-8 and back, so comparing the two
    // catches it.
    if (file.empty() || Widen(text) != file)
        return {};
    return AutostartProgramPathFromModule(text);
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
