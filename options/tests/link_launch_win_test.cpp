#include "options/link_launch_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein::options {
namespace {

std::wstring SystemProgram(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

TEST(LinkLaunchTest, NamesTheShellOfTheWindowsFolderWhateverTheCurrentFolder) {
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    // Even from a folder other than the Windows folder the full path is the same.
    ASSERT_TRUE(SetCurrentDirectoryW(SystemProgram(L"").c_str()));
    const auto launch = LinkLaunchFor("https://quellbyte.example");
    SetCurrentDirectoryW(current);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->application, std::wstring(windows) + L"\\explorer.exe");
    EXPECT_EQ(launch->commandLine, L"explorer.exe \"https://quellbyte.example\"");
    EXPECT_EQ(launch->showCommand, SW_SHOWMINIMIZED);
}

TEST(LinkLaunchTest, StartsTheProgramAndClosesItsHandles) {
    const LinkLaunch launch{SystemProgram(L"cmd.exe"), L"cmd.exe /c exit 3", SW_SHOWMINIMIZED};
    ASSERT_TRUE(StartLaunch(launch)); // once, for what the first start keeps for good
    DWORD before = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &before));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(StartLaunch(launch));
    DWORD after = 0;
    ASSERT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &after));
    EXPECT_EQ(after, before);
}

TEST(LinkLaunchTest, AMissingProgramIsNotStartedAndNothingFails) {
    const LinkLaunch launch{SystemProgram(L"no-such-shell.exe"), L"explorer.exe \"x\"",
                            SW_SHOWMINIMIZED};
    EXPECT_FALSE(StartLaunch(launch));
}

} // namespace
} // namespace skein::options
