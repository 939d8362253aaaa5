/*
 * Reads and writes typed settings as texts in a key-value store, putting every key into lower case
 * on the way. Typed reads pass the stored text through a converter and fall back to a default when
 * the key is absent or the text does not convert; plain text reads fall back only when it is
 * absent. The named settings at the end are thin layers that choose key, converter and default.
 */
#include "support/settings.h"

#include "support/settings_text.h"

namespace skein {
namespace {

// Changes only A to Z, independent of locale; the bytes of multi-byte UTF-8 characters are all
// above that range and pass through.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The stored text converted, or no value when absent or when it does not convert.
template <typename Convert>
auto ReadConverted(const SettingsStore& store, std::string_view key, Convert convert)
    -> decltype(convert(std::string_view{})) {
    // The return type is the converter's own optional, so an absent key and an unconvertible text
    // look the same to the caller.
    const auto stored = store.Read(LowerAscii(key));
    if (!stored)
        return std::nullopt;
    return convert(*stored);
}

constexpr std::string_view kOnTopOn = "1";
constexpr std::string_view kOnTopOff = "0";

bool IsOpacity(std::int16_t alpha) {
    return alpha >= kMinOpacity && alpha <= kMaxOpacity;
}

template <typename Convert> std::int16_t ReadOpacity(const SettingsStore& store, Convert convert) {
    const auto stored = ReadConverted(store, setting_key::kOpacity, convert);
    // A number outside the range is replaced by the default, not clamped to the nearer limit.
    if (stored && IsOpacity(*stored))
        return *stored;
    // Dereferenced unchecked, so the default text must convert with each converter passed in; it
    // is not range-checked either.
    return *convert(kDefaultOpacity);
}

} // namespace

std::string ReadSetting(const SettingsStore& store, std::string_view key,
                        std::string_view defaultText) {
    auto stored = store.Read(LowerAscii(key));
    // A stored empty text counts as present and is returned as it is, without the default.
    return stored ? std::move(*stored) : std::string(defaultText);
}

std::string ReadSetting(const SettingsStore& store, std::string_view key,
                        std::int32_t defaultValue) {
    auto stored = store.Read(LowerAscii(key));
    return stored ? std::move(*stored) : IntToText(defaultValue);
}

std::string ReadSetting(const SettingsStore& store, std::string_view key, float defaultValue) {
    auto stored = store.Read(LowerAscii(key));
    return stored ? std::move(*stored) : FloatToText(defaultValue);
}

bool WriteSetting(SettingsStore& store, std::string_view key, std::string_view text) {
    // The numeric overloads end up here too, so writes use the same lower-case key that reads look
    // up.
    return store.Write(LowerAscii(key), text);
}

bool WriteSetting(SettingsStore& store, std::string_view key, std::int32_t value) {
    return WriteSetting(store, key, IntToText(value));
}

bool WriteSetting(SettingsStore& store, std::string_view key, float value) {
    return WriteSetting(store, key, FloatToText(value));
}

float ReadTwips(const SettingsStore& store, std::string_view key, float defaultValue) {
    return ReadConverted(store, key, StrictTextToFloat).value_or(defaultValue);
}

std::int32_t ReadColor(const SettingsStore& store, std::string_view key,
                       std::int32_t defaultValue) {
    return ReadConverted(store, key, StrictTextToInt32).value_or(defaultValue);
}

std::int32_t ReadDownloadColor(const SettingsStore& store) {
    return ReadColor(store, setting_key::kDownloadColor, kDefaultDownloadColor);
}

std::int32_t ReadUploadColor(const SettingsStore& store) {
    return ReadColor(store, setting_key::kUploadColor, kDefaultUploadColor);
}

std::int32_t ReadGraphScale(const SettingsStore& store) {
    const auto stored = ReadConverted(store, setting_key::kKbps, LeadingNumberToInt32);
    // The default is itself a text read by the same converter, and it must convert because the
    // result is dereferenced unchecked.
    return stored ? *stored : *LeadingNumberToInt32(kDefaultKbps);
}

std::int16_t ReadWindowOpacity(const SettingsStore& store) {
    // Differs from the dialog's reader only in the converter, so one stored text may give the two
    // different opacities.
    return ReadOpacity(store, StrictTextToInt16Floor);
}

std::int16_t ReadDialogOpacity(const SettingsStore& store) {
    return ReadOpacity(store, StrictTextToInt16);
}

bool ReadFirstRunPending(const SettingsStore& store) {
    // Compared as text, not as a number: "00" or " 0" does not count as pending.
    return ReadSetting(store, setting_key::kInfo, kDefaultInfo) == "0";
}

bool WriteFirstRunShown(SettingsStore& store) {
    return WriteSetting(store, setting_key::kInfo, "1");
}

bool ReadAlwaysOnTop(const SettingsStore& store) {
    // Only the exact text "1" means on; anything else stored, such as "true" or an empty text,
    // reads as off.
    return ReadSetting(store, setting_key::kOnTop, kDefaultOnTop) == kOnTopOn;
}

bool WriteAlwaysOnTop(SettingsStore& store, bool on) {
    return WriteSetting(store, setting_key::kOnTop, on ? kOnTopOn : kOnTopOff);
}

} // namespace skein
