/*
 * Keeps settings in an ordered map whose comparator folds ASCII case, so any spelling of a key
 * reaches the same entry.
 */
#include "testing/memory_settings_store.h"

#include <algorithm>

namespace skein {

bool MemorySettingsStore::KeyLess::operator()(std::string_view a, std::string_view b) const {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

std::optional<std::string> MemorySettingsStore::Read(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

bool MemorySettingsStore::Write(std::string_view key, std::string_view text) {
    // A refused write leaves both the map and the count as they were.
    if (failWrites_)
        return false;
    ++writeCount_;
    // Writing under another case replaces the value but keeps the key's first spelling.
    values_.insert_or_assign(std::string(key), std::string(text));
    return true;
}

} // namespace skein
