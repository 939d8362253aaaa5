#include "forms/app_win.h"

#include "base/wide_text_win.h"
#include "forms/dpi_win.h"

namespace skein::forms {

App::App(std::string title, HINSTANCE instance) : title_(std::move(title)), instance_(instance) {
    // Named before the call: nothing may run between the call and GetLastError.
    const std::wstring mutexName = Widen("Local\\" + title_ + ".Instance");
    HANDLE mark = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    const DWORD error = GetLastError();
    instanceMark_.reset(mark);
    // Access denied: the mark exists but belongs to an instance started with other rights.
    // Any other failure (the name taken by another kind of object) leaves the question
    // open, and the program runs rather than refusing to start.
    prevInstance_ = mark ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

int App::DpiOf(HWND window) const {
    return dpiLookup_ ? dpiLookup_(window) : WindowDpi(window);
}

void End(UINT exitCode) {
    ExitProcess(exitCode);
}

} // namespace skein::forms
