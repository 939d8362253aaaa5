// A settings store in memory for the tests: key names compare case-insensitively, as in
// the registry, and writes can be made to fail or counted.
#pragma once

#include "support/settings.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace skein {

class MemorySettingsStore final : public SettingsStore {
  public:
    std::optional<std::string> Read(std::string_view key) const override;
    bool Write(std::string_view key, std::string_view text) override;

    // Makes every later Write fail, as a store that cannot be written.
    void FailWrites(bool fail) { failWrites_ = fail; }
    std::size_t WriteCount() const { return writeCount_; }

  private:
    // ASCII letters compare without their case.
    struct KeyLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::map<std::string, std::string, KeyLess> values_;
    bool failWrites_ = false;
    std::size_t writeCount_ = 0;
};

} // namespace skein
