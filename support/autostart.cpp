#include "support/autostart.h"

#include "base/file_name.h"

namespace skein {

std::string AutostartProgramPath(std::string_view folder, std::string_view exeBaseName) {
    std::string name(exeBaseName);
    name += ".exe";
    return JoinFileName(folder, name);
}

std::string AutostartProgramPathFromModule(std::string_view moduleFileName) {
    // The stem has no extension, so AutostartProgramPath can add ".exe" without doubling it.
    const FileNameParts parts = SplitFileName(moduleFileName);
    return AutostartProgramPath(parts.folder, parts.stem);
}

std::string AutostartCommand(std::string_view programPath) {
    std::string command;
    command.reserve(programPath.size() + 2);
    command += '"';
    command += programPath;
    command += '"';
    return command;
}

bool IsAutostartEntry(const RegValue& value, std::string_view programPath) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr || programPath.empty())
        return false;
    // Accepts the path with or without quotes; otherwise the match is exact, including case.
    return *text == AutostartCommand(programPath) || *text == programPath;
}

bool MarkDisablesEntry(const std::optional<StartupMark>& mark) {
    return mark && mark->type == kRegBinary && !mark->bytes.empty() &&
           (static_cast<unsigned char>(mark->bytes.front()) & 1u) != 0;
}

bool IsAutostartShownOn(const RegValue& entry, std::string_view programPath,
                        const std::optional<StartupMark>& mark) {
    return IsAutostartEntry(entry, programPath) && !MarkDisablesEntry(mark);
}

} // namespace skein
