// The program's state outside the process, read and prepared the way a user (or regedit)
// would: the settings values under HKCU\Software\SkeinLight\settings and the autostart
// value under the Run key.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>

namespace skein::e2e {

inline constexpr char kSettingsRoot[] = "Software\\SkeinLight";
inline constexpr char kSettingsKey[] = "Software\\SkeinLight\\settings";
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValue[] = "Skeinlight";
// Where Task Manager's Startup tab marks a Run entry disabled, in a value of its name.
inline constexpr char kStartupApprovedKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// A registry value as stored: its type and its bytes; a text value (read as UTF-16) in
// UTF-8, without its terminating NUL.
struct RegValue {
    DWORD type = REG_NONE;
    std::string data;
    friend bool operator==(const RegValue&, const RegValue&) = default;
};
using RegSnapshot = std::map<std::string, RegValue>;

// Removes the whole settings tree: the next start is a first run.
void DeleteSettings();
// A REG_SZ value under the settings key, which is created when needed.
void WriteSetting(const std::string& name, const std::string& text);
// The text of a REG_SZ setting; nothing when absent or of another type.
std::optional<std::string> ReadSetting(const std::string& name);
// Every value under the settings key, by name.
RegSnapshot SettingsSnapshot();

std::optional<RegValue> ReadRunValue();
// A REG_SZ autostart value holding `text`.
void WriteRunValue(const std::string& text);
void DeleteRunValue();

// Task Manager's mark for the autostart value: REG_BINARY, the flag word whose first byte is
// `flag` (03 disabled, 02 enabled), then the FILETIME of the change.
void WriteStartupMark(unsigned char flag);
std::optional<RegValue> ReadStartupMark();
void DeleteStartupMark();

// Any key under HKEY_CURRENT_USER: whether it exists, one value, every value by name.
bool KeyExists(const char* keyPath);
std::optional<RegValue> ReadValue(const char* keyPath, const std::string& name);
RegSnapshot ValuesOf(const char* keyPath);
// Removes the key and everything under it.
void DeleteKey(const char* keyPath);

} // namespace skein::e2e
