// The settings on Windows: one REG_SZ value per key under
// HKEY_CURRENT_USER\Software\SkeinLight\settings, written the moment it changes. Texts
// are UTF-8 in the program and UTF-16 in the registry.
#pragma once

#include "base/product_identity.h"
#include "support/settings.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace skein {

class RegistrySettingsStore final : public SettingsStore {
  public:
    // Tests pass a scratch key; the program uses the default.
    explicit RegistrySettingsStore(std::string_view keyPath = kSettingsKeyPath,
                                   HKEY hive = HKEY_CURRENT_USER);

    // No value when the key or the value is missing, when the value is not a REG_SZ (a
    // hand-edited one), or when the registry cannot be read.
    std::optional<std::string> Read(std::string_view key) const override;
    // Creates the key on first use.
    bool Write(std::string_view key, std::string_view text) override;

  private:
    HKEY hive_;
    std::wstring keyPath_;
};

} // namespace skein
