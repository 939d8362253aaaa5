// The seams the Options dialog runs on: what a test gives stays as given, and every empty
// member gets the real one.
#include "base/product_identity.h"
#include "forms/high_contrast_win.h"
#include "options/frmOptions_win.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace skein {
namespace {

// Each given function leaves its own mark in calls, so the last comparison shows that the three
// calls through seams still reach the given functions, once each and in that order. A member
// swapped for the real one would leave a gap in the list.
TEST(frmOptionsSeams, KeepsEveryMemberItIsGiven) {
    std::vector<std::string> calls;
    frmOptionsSeams given;
    given.runKeyPath = "Software\\Scratch\\Run";
    given.startLink = [&calls](const options::LinkLaunch&) { calls.push_back("link"); };
    given.debugLines = [&calls](const std::string& line) { calls.push_back("line " + line); };
    given.highContrast = [&calls] {
        calls.push_back("high contrast");
        return true;
    };
    given.startupApprovedKeyPath = "Software\\Scratch\\Approved";

    const frmOptionsSeams seams = WithRealDefaults(std::move(given));
    EXPECT_EQ(seams.runKeyPath, "Software\\Scratch\\Run");
    seams.startLink({});
    seams.debugLines("x");
    EXPECT_TRUE(seams.highContrast());
    EXPECT_EQ(seams.startupApprovedKeyPath, "Software\\Scratch\\Approved");
    EXPECT_EQ(calls, (std::vector<std::string>{"link", "line x", "high contrast"}));
}

// Starts from a value with nothing set, so what is found afterwards was filled in by
// WithRealDefaults. startLink and debugLines are checked only for being set and are not called.
TEST(frmOptionsSeams, GivesTheRealOnesForTheEmptyMembers) {
    const frmOptionsSeams seams = WithRealDefaults({});
    EXPECT_EQ(seams.runKeyPath, kRunKeyPath);
    EXPECT_TRUE(seams.startLink);
    EXPECT_TRUE(seams.debugLines);
    // An assertion that ends the test, because the next line calls the function and an empty
    // std::function throws.
    ASSERT_TRUE(seams.highContrast);
    EXPECT_EQ(seams.highContrast(), forms::HighContrastOn());
    EXPECT_EQ(seams.startupApprovedKeyPath, kStartupApprovedKeyPath);
}

} // namespace
} // namespace skein
