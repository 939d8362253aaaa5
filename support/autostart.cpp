#include "support/autostart.h"

namespace skein {

std::string AutostartProgramPath(std::string_view folder, std::string_view exeBaseName) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += exeBaseName;
    path += ".exe";
    return path;
}

std::string AutostartProgramPathFromModule(std::string_view moduleFileName) {
    const auto slash = moduleFileName.find_last_of('\\');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : moduleFileName.substr(0, slash);
    std::string_view name =
        slash == std::string_view::npos ? moduleFileName : moduleFileName.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return AutostartProgramPath(folder, name);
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
    return *text == AutostartCommand(programPath) || *text == programPath;
}

} // namespace skein
