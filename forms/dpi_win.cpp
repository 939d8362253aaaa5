#include "forms/dpi_win.h"

#include "base/system_library_win.h"
#include "forms/screen_win.h"

namespace skein::forms {

namespace {

// user32 is loaded with the program: asking its module is enough, and no library is
// loaded from anywhere.
template <typename Function> Function Lookup(const char* name) {
    return LoadedLibraryFunction<Function>(L"user32.dll", name);
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Looked up at the first call: windows are made and measured on the one thread that runs
// the message loop, so no lock is needed (a guarded static would bring the runtime's
// guard code into the program).
struct Functions {
    GetDpiForWindowFn getDpiForWindow = nullptr;
    AdjustWindowRectExForDpiFn adjustWindowRectExForDpi = nullptr;
};

const Functions& Dynamic() {
    static Functions functions;
    static bool read = false;
    if (!read) {
        functions.getDpiForWindow = Lookup<GetDpiForWindowFn>("GetDpiForWindow");
        functions.adjustWindowRectExForDpi =
            Lookup<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
        read = true;
    }
    return functions;
}
} // namespace

int SystemDpi() {
    return Screen::DpiY();
}

int WindowDpi(HWND hwnd) {
    const Functions& f = Dynamic();
    if (f.getDpiForWindow && hwnd) {
        // 0 for a handle that is no window.
        if (const UINT dpi = f.getDpiForWindow(hwnd); dpi > 0)
            return static_cast<int>(dpi);
    }
    return SystemDpi();
}

void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    const Functions& f = Dynamic();
    if (f.adjustWindowRectExForDpi &&
        f.adjustWindowRectExForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        return;
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

} // namespace skein::forms
