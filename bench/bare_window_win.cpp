// The baseline for the meter's CPU and memory figures: the smallest Win32 program that has
// what the meter cannot do without, a small pop-up window and a one-second timer, and does
// nothing else. Whatever the meter costs beyond this is the price of its own work.
#include <windows.h>

namespace {

constexpr char kBareClass[] = "SkeinLightBenchBare";
constexpr UINT_PTR kIdleTimer = 1;
constexpr UINT kIdleIntervalMs = 1000;

LRESULT CALLBACK BareWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_TIMER:
        return 0; // the tick itself is the point: it wakes the thread once a second
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = BareWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kBareClass;
    if (!RegisterClassExA(&wc))
        return 1;

    // The meter's size at 96 DPI, borderless and without a taskbar button, as the meter is.
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kBareClass, "Bare window", WS_POPUP, 100, 100,
                                181, 91, nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 1;
    // Shown and activated as any program's first window is, and as the meter's is: under
    // Wine the first activation brings in the IME's COM libraries (about 1 MiB), which the
    // floor must carry too.
    ShowWindow(hwnd, SW_SHOW);
    SetTimer(hwnd, kIdleTimer, kIdleIntervalMs, nullptr);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
