#include "support/common_dialogs_win.h"

#include <commdlg.h>

#include <array>

namespace skein {

std::string ShowColorDialog(HWND owner) {
    // A fresh buffer every call: custom colours last only while one dialog is open.
    std::array<COLORREF, 16> customColors{};
    CHOOSECOLORA choose{};
    // The record's real size: on x64 it is larger than on 32-bit Windows.
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.hInstance = reinterpret_cast<HWND>(GetModuleHandleA(nullptr));
    choose.rgbResult = 0;
    choose.lpCustColors = customColors.data();
    choose.Flags = CC_RGBINIT;
    choose.lCustData = 0;
    choose.lpfnHook = nullptr;
    choose.lpTemplateName = nullptr;
    if (!ChooseColorA(&choose))
        return {};
    return std::to_string(choose.rgbResult);
}

} // namespace skein
