// SkeinLight's entry point: one frmMain, its start-up, and the message loop until the
// window is gone. The process normally ends inside the window's close request (which
// ends it at once); the loop's own end is for a window destroyed any other way.
#include "base/system_library_win.h"
#include "forms/app_win.h"
#include "forms/do_events_win.h"
#include "forms/fatal_error_win.h"
#include "meter/frmMain_win.h"

#include <windows.h>

#include <exception>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before any window: the libraries Windows' own DLLs load for us later (themes, version
    // information, input methods) then come from the system folder only. The C runtime's
    // start-up before this point loads none.
    skein::RestrictLibrarySearchToSystemFolder();
    // Nothing here may end in std::terminate: a failure to build the window is reported
    // the way any other run-time error of the program is.
    try {
        skein::forms::App app(skein::forms::kAppTitle, instance);
        skein::frmMain form(app);
        form.Load();
        return skein::forms::RunMessageLoop([&form] { return form.hWnd() != nullptr; });
    } catch (const std::exception& e) {
        skein::forms::ReportFatalError(e.what());
    } catch (...) {
        skein::forms::ReportFatalError("unknown error");
    }
}
