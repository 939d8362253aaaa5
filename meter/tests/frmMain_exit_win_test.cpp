// Exit, and any request to close the main window, end the process at once: no prompt,
// nothing written. The window runs in a probe process, since ending it is the behaviour
// under test.
#include "base/child_process_win.h"
#include "base/file_name.h"
#include "base/handles_win.h"
#include "base/module_path_win.h"
#include "base/wide_text_win.h"
#include "forms/app_win.h"
#include "meter/frmMain_win.h"
#include "support/settings_store_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace skein {
namespace {

constexpr char kTitle[] = "SkeinLightMeterExitTest";
constexpr char kRoot[] = "Software\\SkeinLightMeterExitTest";
constexpr char kKey[] = "Software\\SkeinLightMeterExitTest\\settings";

// Every value under the settings key, as text.
std::map<std::string, std::string> StoredValues() {
    std::map<std::string, std::string> values;
    unique_hkey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return values;
    for (DWORD i = 0;; ++i) {
        char name[256] = {};
        DWORD nameSize = sizeof name;
        BYTE data[1024] = {};
        DWORD dataSize = sizeof data;
        if (RegEnumValueA(key.get(), i, name, &nameSize, nullptr, nullptr, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        values[name] = std::string(reinterpret_cast<const char*>(data), dataSize);
    }
    return values;
}

struct CloseCase {
    const char* name;
    const char* how; // the probe's own Exit command, or a request sent from here
    UINT message;
    WPARAM wParam;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseRequest : public ::testing::TestWithParam<CloseCase> {
  protected:
    void SetUp() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
        RegistrySettingsStore store(kKey);
        // Not a first run (no welcome message to wait for), not on top, a fixed scale.
        ASSERT_TRUE(store.Write("info", "1"));
        ASSERT_TRUE(store.Write("ontop", "0"));
        ASSERT_TRUE(store.Write("kbps", "512"));
        ASSERT_TRUE(store.Write("transpa", "200"));
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kRoot); }

    // The probe's exit code, or -1 when it did not start or did not end in time.
    int RunProbe(const CloseCase& c) {
        const std::string folder = SplitFileName(Narrow(ModuleFileName())).folder;
        const std::string line =
            "\"" + folder + "\\meter_exit_probe.exe\" " + kTitle + " " + kKey + " " + c.how;
        const std::optional<ChildProcess> probe = StartChildProcess(Widen(line));
        if (!probe)
            return -1;
        HANDLE process = probe->process.get();
        if (c.message != 0) {
            const test::Match probeWindow = test::WindowOfProcess(probe->id, kMainWindowClass);
            HWND window = nullptr;
            for (int i = 0; i < 1500 && !window; ++i) {
                if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0)
                    break;
                window = test::FindVisibleWindow(probeWindow);
            }
            if (!window) {
                TerminateProcess(process, 99);
                return -1;
            }
            windowFound = true;
            DWORD_PTR ignored = 0;
            // The probe ends while handling it: no answer is expected.
            SendMessageTimeoutA(window, c.message, c.wParam, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
        }
        if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0) {
            TerminateProcess(process, 99);
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        return static_cast<int>(code);
    }

    bool windowFound = false;
};

TEST_P(CloseRequest, EndsTheProcessAtOnceWithoutWritingAnything) {
    const std::map<std::string, std::string> before = StoredValues();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(RunProbe(GetParam()), 0);
    if (GetParam().message != 0) {
        EXPECT_TRUE(windowFound);
    }
    EXPECT_EQ(StoredValues(), before);
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseRequest,
                         ::testing::Values(CloseCase{"ExitCommand", "menu", 0, 0},
                                           CloseCase{"CloseFromOutside", "wait", WM_CLOSE, 0},
                                           CloseCase{"SystemCloseBox", "wait", WM_SYSCOMMAND,
                                                     SC_CLOSE},
                                           CloseCase{"SessionEnding", "wait", WM_ENDSESSION, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace skein
