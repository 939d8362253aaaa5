// A second start while the program runs ends at once in Form_Load: no window shown, no
// message, nothing written. The window runs in a probe process of its own, since ending the
// process is the behaviour under test.
#include "base/child_process_win.h"
#include "base/file_name.h"
#include "base/handles_win.h"
#include "base/module_path_win.h"
#include "base/wide_text_win.h"
#include "forms/app_win.h"
#include "support/settings_store_win.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace skein {
namespace {

constexpr char kTitle[] = "SkeinLightMeterInstanceTest";
constexpr char kKey[] = "Software\\SkeinLightMeterInstanceTest\\settings";
constexpr int kLoadReturned = 3;

// Runs the probe and returns its exit code, or -1 when it did not run or did not end.
int RunProbe() {
    const std::string folder = SplitFileName(Narrow(ModuleFileName())).folder;
    const std::string line = "\"" + folder + "\\meter_instance_probe.exe\" " + kTitle + " " + kKey;
    const std::optional<ChildProcess> probe = StartChildProcess(Widen(line));
    if (!probe || WaitForSingleObject(probe->process.get(), 30000) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(probe->process.get(), &code);
    return static_cast<int>(code);
}

bool KeyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

class SecondInstance : public ::testing::Test {
  protected:
    void SetUp() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\SkeinLightMeterInstanceTest");
    }
    void TearDown() override { SetUp(); }
};

TEST_F(SecondInstance, EndsInFormLoadWithoutWritingAnything) {
    forms::App first(kTitle);
    ASSERT_FALSE(first.PrevInstance());
    EXPECT_EQ(RunProbe(), 0);
    EXPECT_FALSE(KeyExists()) << "not even the first-run mark";
}

TEST_F(SecondInstance, TheProbeGoesThroughFormLoadWhenItIsTheOnlyOne) {
    RegistrySettingsStore store(kKey);
    ASSERT_TRUE(store.Write("info", "1")); // no welcome message to wait for
    EXPECT_EQ(RunProbe(), kLoadReturned);
}

} // namespace
} // namespace skein
