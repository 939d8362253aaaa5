/*
 * Asks the system afresh at every call; the structure must carry its own size before the query.
 */
#include "forms/high_contrast_win.h"

#include <windows.h>

namespace skein::forms {

bool HighContrastOn() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

} // namespace skein::forms
