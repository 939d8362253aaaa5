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

namespace {
std::optional<StartupMark> ReadStartupMark(std::string_view keyPath) {
    std::optional<RegistryValue> value =
        ReadRegRawValue(HKEY_CURRENT_USER, keyPath, kAutostartValueName);
    if (!value)
        return std::nullopt;
    return StartupMark{value->type, std::move(value->bytes)};
}
} // namespace

bool IsAutostartOn(std::string_view programPath, const AutostartKeys& keys) {
    return IsAutostartShownOn(
        ReadRegValue(HKEY_CURRENT_USER, keys.run, kAutostartValueName, std::string{}), programPath,
        ReadStartupMark(keys.startupApproved));
}

LONG SetAutostart(bool on, std::string_view programPath, const AutostartKeys& keys) {
    // Without a path (the module name could not be read) an entry would start nothing.
    if (on && programPath.empty())
        return ERROR_INVALID_PARAMETER;
    const LONG written = WriteRegString(HKEY_CURRENT_USER, keys.run, kAutostartValueName,
                                        on ? AutostartCommand(programPath) : std::string{});
    if (written != ERROR_SUCCESS || !on ||
        !MarkDisablesEntry(ReadStartupMark(keys.startupApproved)))
        return written;
    // Removed rather than rewritten as enabled: with no mark Windows starts the entry, and
    // the layout of a mark is Windows' own, undocumented.
    return DeleteRegValue(HKEY_CURRENT_USER, keys.startupApproved, kAutostartValueName);
}

} // namespace skein
