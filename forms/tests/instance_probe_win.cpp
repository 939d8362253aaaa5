// Started by the App tests: makes an App with the title given, asks PrevInstance twice and
// answers in its exit code (bit 0 the first answer, bit 1 the second). With two event
// names it also signals the first once its App exists, and holds on until the second is set.
#include "forms/app_win.h"

int main(int argc, char** argv) {
    if (argc < 2)
        return 100;
    skein::forms::App app(argv[1]);
    const bool first = app.PrevInstance();
    const bool second = app.PrevInstance();
    if (argc >= 4) {
        skein::unique_kernel_handle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]));
        skein::unique_kernel_handle release(OpenEventA(SYNCHRONIZE, FALSE, argv[3]));
        if (!ready || !release)
            return 101;
        SetEvent(ready.get());
        WaitForSingleObject(release.get(), 30000);
    }
    return (first ? 1 : 0) | (second ? 2 : 0);
}
