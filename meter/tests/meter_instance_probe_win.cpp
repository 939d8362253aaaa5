// Started by the instance test: a frmMain with the App title and the registry key given
// runs Form_Load. Exit code 0 means Form_Load ended the process (another instance was
// running); kLoadReturned that it went through and returned.
#include "forms/app_win.h"
#include "meter/frmMain_win.h"
#include "support/settings_store_win.h"

#include <memory>

namespace {
constexpr int kLoadReturned = 3;
}

int main(int argc, char** argv) {
    if (argc < 3)
        return 100;
    skein::forms::App app(argv[1]);
    skein::frmMain form(
        app, {std::make_shared<skein::RegistrySettingsStore>(argv[2]), {}, {}, {}, {}, {}, {}});
    form.Load();
    return kLoadReturned;
}
