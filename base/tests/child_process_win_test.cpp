// Starting another program: its exit code reached through the handles it gives, the
// command line handed over unchanged, and a program that is not there.
#include "base/child_process_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein {
namespace {

std::wstring SystemProgram(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

DWORD ExitCodeOf(const ChildProcess& child) {
    EXPECT_EQ(WaitForSingleObject(child.process.get(), 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(child.process.get(), &code);
    return code;
}

TEST(ChildProcess, RunsTheCommandLineAndGivesItsProcess) {
    const auto child = StartChildProcess(QuotedProgram(SystemProgram(L"cmd.exe")) + L" /c exit 7");
    ASSERT_TRUE(child) << "error " << GetLastError();
    EXPECT_NE(child->id, 0u);
    EXPECT_TRUE(child->thread);
    EXPECT_EQ(ExitCodeOf(*child), 7u);
}

TEST(ChildProcess, NamedProgramGetsTheWholeCommandLine) {
    // The first token need not name the program when the program is given apart.
    const auto child =
        StartChildProcess(L"anything.exe /c exit 5", {SystemProgram(L"cmd.exe"), {}});
    ASSERT_TRUE(child) << "error " << GetLastError();
    EXPECT_EQ(ExitCodeOf(*child), 5u);
}

TEST(ChildProcess, AMissingProgramStartsNothing) {
    EXPECT_FALSE(StartChildProcess(QuotedProgram(SystemProgram(L"no-such-program.exe"))));
    EXPECT_FALSE(
        StartChildProcess(L"x", {SystemProgram(L"no-such-program.exe"), SW_SHOWMINIMIZED}));
}

TEST(ChildProcess, QuotedProgramKeepsThePathWhole) {
    EXPECT_EQ(QuotedProgram(L"C:\\Program Files\\SkeinLight\\SkeinLight.exe"),
              L"\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\"");
}

} // namespace
} // namespace skein
