#include "forms/fatal_error_win.h"

#include "base/product_identity.h"
#include "forms/form_win.h"

#include <windows.h>

#include <cstddef>
#include <initializer_list>

namespace skein::forms {

namespace {
// Set by the first fatal error: the program is on its way out, and a second one (from a
// message the box's own loop dispatched) ends it at once.
bool g_fatalErrorReported = false;
} // namespace

void ReportFatalError(const char* what) noexcept {
    // One box at most: an error under it ends the program without another.
    if (g_fatalErrorReported)
        ExitProcess(1);
    g_fatalErrorReported = true;
    // The box's loop still dispatches WM_TIMER: with every timer stopped first, no tick
    // runs under it (and none meets the same error again).
    Form::StopEveryTimer();
    // Copied by hand into a fixed buffer: no allocation on the way out, and no printf,
    // whose mingw-w64 implementation would add some 40 KB to the program for this one line.
    char text[512];
    std::size_t length = 0;
    for (const char* part : {"Run-time error: ", what ? what : "unknown error"})
        for (; *part != '\0' && length + 1 < sizeof text; ++part)
            text[length++] = *part;
    text[length] = '\0';
    // Into UTF-16 on the stack as well; a character cut at the buffer's end shows as U+FFFD.
    wchar_t wideText[sizeof text];
    wchar_t wideTitle[64];
    if (MultiByteToWideChar(CP_UTF8, 0, text, -1, wideText, sizeof text) == 0)
        wideText[0] = L'\0';
    if (MultiByteToWideChar(CP_UTF8, 0, kAppTitle, -1, wideTitle, 64) == 0)
        wideTitle[0] = L'\0';
    MessageBoxW(nullptr, wideText, wideTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

} // namespace skein::forms
