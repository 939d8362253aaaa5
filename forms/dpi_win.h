// The DPI functions Windows 10 added, looked up at run time: on Windows 7 and 8.1 (and a
// Wine without them) the program runs system DPI aware, as its manifest says there, and
// the system DPI is the answer for every window.
#pragma once

#include <windows.h>

namespace skein::forms {

// The DPI the system gave the process at its start (that of the primary monitor then);
// 96 where the screen cannot be asked.
int SystemDpi();
// The DPI of the monitor the window is on (GetDpiForWindow); the system DPI without it.
int WindowDpi(HWND hwnd);
// The borders and caption of that DPI where AdjustWindowRectExForDpi exists, else of the
// system DPI.
void AdjustWindowRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);

} // namespace skein::forms
