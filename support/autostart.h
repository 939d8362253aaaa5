// The per-user autostart entry: which registry value it is, the program path it names and
// when it counts as on. Texts are UTF-8.
#pragma once

#include "base/product_identity.h"
#include "support/registry_text.h"

#include <cstdint>
#include <optional>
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

// Task Manager's Startup tab (Windows 8 and later; Settings > Apps > Startup too) disables a
// Run entry without touching it: it writes a value of the entry's name under
// HKCU\...\Explorer\StartupApproved\Run. Microsoft documents no layout; as Windows is seen
// to write it, it is 12 bytes of REG_BINARY, a 4-byte flag word and the FILETIME of the
// change, and its first byte is even (02, 06) while the entry is enabled and odd (03, 07)
// once disabled. A mark disables the entry when it is binary and its first byte is odd;
// any other value, an empty one or none leaves the entry as it is.
inline constexpr std::uint32_t kRegBinary = 3; // REG_BINARY
struct StartupMark {
    std::uint32_t type = 0;
    std::string bytes;
};
bool MarkDisablesEntry(const std::optional<StartupMark>& mark);

// What "Start with windows" shows: on only when the entry starts this program and no mark
// disables it, so that the box never shows on while Windows would start nothing.
bool IsAutostartShownOn(const RegValue& entry, std::string_view programPath,
                        const std::optional<StartupMark>& mark);

} // namespace skein
