#include "support/common_dialogs_win.h"

#include "base/system_library_win.h"

#include <commdlg.h>

#include <array>
#include <string>

namespace skein {
namespace {

using ChooseColorFunction = BOOL(WINAPI*)(LPCHOOSECOLORW);

} // namespace

std::string ShowColorDialog(HWND owner) {
    // comdlg32 brings the shell and COM libraries with it when it loads (about 9 MiB of
    // working set under Wine, for a dialog most users open once), so it is loaded only while
    // the colour dialog is needed, and from the system folder only.
    const SystemLibrary commonDialogs(L"comdlg32.dll");
    const auto chooseColor = commonDialogs.Find<ChooseColorFunction>("ChooseColorW");
    if (!chooseColor)
        return {};

    // A fresh buffer every call: custom colours last only while one dialog is open.
    std::array<COLORREF, 16> customColors{};
    CHOOSECOLORW choose{};
    // The record's real size: on x64 it is larger than on 32-bit Windows.
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.hInstance = reinterpret_cast<HWND>(GetModuleHandleW(nullptr));
    choose.rgbResult = 0;
    choose.lpCustColors = customColors.data();
    choose.Flags = CC_RGBINIT;
    choose.lCustData = 0;
    choose.lpfnHook = nullptr;
    choose.lpTemplateName = nullptr;
    if (!chooseColor(&choose))
        return {};
    return std::to_string(choose.rgbResult);
}

} // namespace skein
