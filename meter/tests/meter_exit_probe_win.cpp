// Started by the exit test: a frmMain with the App title and the registry key given runs
// Form_Load, then either chooses Exit itself ("menu") or waits for a close request from
// outside ("wait"). Exit code 0 means the process ended inside the close request;
// kExitReturned or kLoopEnded that something went on after it.
#include "forms/app_win.h"
#include "forms/do_events_win.h"
#include "meter/frmMain_win.h"
#include "support/settings_store_win.h"

#include <memory>
#include <string>

namespace {
constexpr int kExitReturned = 3;
constexpr int kLoopEnded = 4;
} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 100;
    skein::forms::App app(argv[1]);
    skein::frmMain form(
        app, {std::make_shared<skein::RegistrySettingsStore>(argv[2]), {}, {}, {}, {}, {}, {}});
    form.Load();
    if (std::string(argv[3]) == "menu") {
        form.exit_Click();
        return kExitReturned;
    }
    skein::forms::RunMessageLoop();
    return kLoopEnded;
}
