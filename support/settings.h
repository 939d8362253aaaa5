// The program's settings: one section of text values per user, read with a default and
// written at once. The store behind them is a seam: the registry on Windows
// (support/settings_store_win.h), a map in tests (testing/memory_settings_store.h).
//
// A stored text that does not convert to its type, or does not fit it, reads as absent and
// the default applies: only a hand-edited store holds one, and the program runs on with its
// default rather than stopping. A read never writes. An opacity outside 20 to 255 reads as
// absent too (default 180): a hand-edited value can never make the window invisible or push
// the Options dialog's scroll bar out of its range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skein {

// Key names, always written in lower case.
namespace setting_key {
inline constexpr std::string_view kLeft = "x";
inline constexpr std::string_view kTop = "y";
inline constexpr std::string_view kWidth = "x1";
inline constexpr std::string_view kHeight = "y1";
inline constexpr std::string_view kKbps = "kbps";
inline constexpr std::string_view kGradientBottom = "bgcolor1";
inline constexpr std::string_view kGradientTop = "bgcolor2";
inline constexpr std::string_view kDownloadColor = "bgcolor3";
inline constexpr std::string_view kUploadColor = "bgcolor4";
inline constexpr std::string_view kTextColor = "bgcolor5";
inline constexpr std::string_view kOpacity = "transpa";
inline constexpr std::string_view kInfo = "info";
inline constexpr std::string_view kOnTop = "ontop";
} // namespace setting_key

// The defaults of the settings whose default is a fixed value. The others default to what
// the window holds when they are read: "x", "y", "x1", "y1" to its place and size,
// "bgcolor1", "bgcolor2" and "bgcolor5" to its colours.
inline constexpr std::string_view kDefaultKbps = "-1";
inline constexpr std::int32_t kDefaultDownloadColor = 255; // red
inline constexpr std::int32_t kDefaultUploadColor = 65535; // yellow
inline constexpr std::string_view kDefaultOpacity = "180";
inline constexpr std::string_view kDefaultInfo = "0";
inline constexpr std::string_view kDefaultOnTop = "1";
inline constexpr std::int16_t kMinOpacity = 20;
inline constexpr std::int16_t kMaxOpacity = 255;

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or no value when the key is absent or the store cannot be read.
    virtual std::optional<std::string> Read(std::string_view key) const = 0;
    // Stores the text at once; false when the store could not be written.
    virtual bool Write(std::string_view key, std::string_view text) = 0;
};

// The stored text, or the default as text (support/settings_text.h) when the key is absent.
std::string ReadSetting(const SettingsStore& store, std::string_view key,
                        std::string_view defaultText);
std::string ReadSetting(const SettingsStore& store, std::string_view key,
                        std::int32_t defaultValue);
std::string ReadSetting(const SettingsStore& store, std::string_view key, float defaultValue);

// Stores the text under the key in lower case; false when the store could not be written.
bool WriteSetting(SettingsStore& store, std::string_view key, std::string_view text);
bool WriteSetting(SettingsStore& store, std::string_view key, std::int32_t value);
bool WriteSetting(SettingsStore& store, std::string_view key, float value);

// "x", "y", "x1", "y1": strict text to 32-bit float, in twips.
float ReadTwips(const SettingsStore& store, std::string_view key, float defaultValue);
// "bgcolor1" to "bgcolor5": strict text to 32-bit integer (fractions round half to even).
std::int32_t ReadColor(const SettingsStore& store, std::string_view key, std::int32_t defaultValue);
// "bgcolor3" and "bgcolor4", read as ReadColor reads them, with their fixed defaults.
std::int32_t ReadDownloadColor(const SettingsStore& store);
std::int32_t ReadUploadColor(const SettingsStore& store);
// "kbps": the leading number of the text, rounded; default -1. -1 and 0 mean automatic.
std::int32_t ReadGraphScale(const SettingsStore& store);
// "transpa" as the main window reads it: the number rounded down; default 180.
std::int16_t ReadWindowOpacity(const SettingsStore& store);
// "transpa" as the Options dialog reads it: the number rounded, halves to even; default 180.
std::int16_t ReadDialogOpacity(const SettingsStore& store);
// "info" is exactly "0" (or absent): the first-run message is still to be shown.
bool ReadFirstRunPending(const SettingsStore& store);
// "info" := "1".
bool WriteFirstRunShown(SettingsStore& store);
// "ontop" is exactly "1" (or absent).
bool ReadAlwaysOnTop(const SettingsStore& store);
// "ontop" := "1" or "0".
bool WriteAlwaysOnTop(SettingsStore& store, bool on);

} // namespace skein
