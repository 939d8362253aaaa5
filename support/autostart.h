// The per-user autostart entry: which registry value it is, the program path it names and
// when it counts as on. Texts are UTF-8.
#pragma once

#include "base/product_identity.h"
#include "support/registry_text.h"

#include <string>
#include <string_view>

namespace skein {

// Always ".exe", whatever the file on disk is called; joined as base/file_name.h joins.
std::string AutostartProgramPath(std::string_view folder, std::string_view exeBaseName);

// The same path from the full file name of the running executable (base/file_name.h).
std::string AutostartProgramPathFromModule(std::string_view moduleFileName);

// The command written into the entry: the path in double quotes. Unquoted, a path with
// spaces such as C:\Program Files\SkeinLight\SkeinLight.exe lets the system start
// C:\Program.exe first, if one exists.
std::string AutostartCommand(std::string_view programPath);

// On when the value is a text equal, character for character (case matters), to the quoted
// command or to the bare path that earlier versions wrote. Any other text, a number, or
// the empty default counts as off.
bool IsAutostartEntry(const RegValue& value, std::string_view programPath);

} // namespace skein
