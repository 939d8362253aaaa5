// Whether the user's high-contrast setting is on: forms that draw colours of their own
// (links) then take the system's.
#pragma once

namespace skein::forms {

// SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON; false when the system cannot say.
bool HighContrastOn();

} // namespace skein::forms
