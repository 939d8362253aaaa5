// The seams frmMain runs on: what a test gives stays as given, and every empty member gets
// the real one, but the library loader, whose empty value is the system folder's already.
#include "forms/screen_win.h"
#include "meter/frmMain_win.h"
#include "support/settings_store_win.h"
#include "testing/memory_settings_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skein {
namespace {

// The stubs log their calls in one shared list, and those that return something give a fixed
// value, so calling each through the result shows that the given one answers and not a default.
TEST(frmMainSeams, KeepsEveryMemberItIsGiven) {
    const auto store = std::make_shared<MemorySettingsStore>();
    std::vector<std::string> calls;
    frmMainSeams given;
    given.settings = store;
    given.newSampler = [&calls](MessageSink) {
        calls.push_back("sampler");
        return std::shared_ptr<CIpUpdate>();
    };
    given.monitorHolding = [&calls](const TwipsRect&) {
        calls.push_back("monitor");
        return TwipsRect{1, 2, 3, 4};
    };
    given.resizeStepPause = [&calls](int ms) { calls.push_back("pause " + std::to_string(ms)); };
    given.libraries = [&calls](const wchar_t*) {
        calls.push_back("library");
        return unique_hmodule();
    };
    given.debugLines = [&calls](const std::string& line) { calls.push_back("line " + line); };
    given.workAreaHolding = [&calls](const TwipsRect&) {
        calls.push_back("work area");
        return TwipsRect{5, 6, 7, 8};
    };

    // The lambdas hold calls by reference; it is declared before both given and seams, so it
    // outlives them.
    const frmMainSeams seams = WithRealDefaults(std::move(given));
    EXPECT_EQ(seams.settings, store);
    EXPECT_EQ(seams.newSampler({}), nullptr);
    EXPECT_EQ(seams.monitorHolding({}), (TwipsRect{1, 2, 3, 4}));
    seams.resizeStepPause(100);
    // The stub's empty handle reads as false; the "library" entry in calls is what proves the stub
    // ran.
    EXPECT_FALSE(seams.libraries(L"msimg32.dll"));
    seams.debugLines("x");
    EXPECT_EQ(seams.workAreaHolding({}), (TwipsRect{5, 6, 7, 8}));
    // The whole list is compared, so an extra, missing or reordered call fails, as would a seam
    // called inside WithRealDefaults.
    EXPECT_EQ(calls, (std::vector<std::string>{"sampler", "monitor", "pause 100", "library",
                                               "line x", "work area"}));
}

TEST(frmMainSeams, GivesTheRealOnesForTheEmptyMembers) {
    const frmMainSeams seams = WithRealDefaults({});
    // The cast gives null for a missing store as well as for one of another type.
    EXPECT_NE(dynamic_cast<RegistrySettingsStore*>(seams.settings.get()), nullptr);
    EXPECT_TRUE(seams.newSampler);
    const TwipsRect place{0, 0, 2715, 1365};
    // ASSERT stops the test here if the member is empty, before the next line calls it.
    ASSERT_TRUE(seams.monitorHolding);
    // Callables can't be compared, so their answers for the same place are.
    EXPECT_EQ(seams.monitorHolding(place), forms::Screen::MonitorHolding(place));
    ASSERT_TRUE(seams.workAreaHolding);
    EXPECT_EQ(seams.workAreaHolding(place), forms::Screen::WorkAreaHolding(place));
    ASSERT_TRUE(seams.resizeStepPause);
    seams.resizeStepPause(0);
    EXPECT_TRUE(seams.debugLines);
    EXPECT_FALSE(seams.libraries) << "an empty loader loads from the system folder";
}

} // namespace
} // namespace skein
