// Shows frmMain as designed (no handler runs) for the screenshot test. Arguments: the file
// to write "left top width height" of the window to once it is painted, and the file whose
// appearance ends the program (it also ends after 60 seconds on its own).
#include "forms/do_events_win.h"
#include "meter/frmMain_win.h"

#include <cstdio>

namespace {
constexpr UINT_PTR kWatchTimerId = 100;
}

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    skein::forms::App app("SkeinLightDemo");
    skein::frmMain form(app);
    form.Move(3000, 3000, form.Width(), form.Height()); // clear of the screen's corner
    form.Show();
    form.Picture2.Refresh();
    skein::forms::DoEvents();
    Sleep(300); // Wine hands the drawing to the X server from its loop: let it
    skein::forms::DoEvents();

    RECT r{};
    GetWindowRect(form.hWnd(), &r);
    if (FILE* ready = std::fopen(argv[1], "w")) {
        std::fprintf(ready, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        std::fclose(ready);
    }

    const char* stopFile = argv[2];
    const ULONGLONG deadline = GetTickCount64() + 60000;
    skein::forms::Timer watch(form, kWatchTimerId, {true, 50});
    watch.OnTick = [&] {
        if (GetFileAttributesA(stopFile) != INVALID_FILE_ATTRIBUTES || GetTickCount64() > deadline)
            PostQuitMessage(0);
    };
    return skein::forms::RunMessageLoop();
}
