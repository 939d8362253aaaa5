#include "options/link_command.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>

namespace skein::options {
namespace {

TEST(LinkCommandLineTest, IsTheShellAndTheQuotedAddress) {
    EXPECT_EQ(
        LinkCommandLine(L"https://quellbyte.example/progerr.php?request=fr&program=Skeinlight"),
        L"explorer.exe \"https://quellbyte.example/progerr.php?request=fr&program=Skeinlight\"");
    EXPECT_EQ(LinkCommandLine(L""), L"explorer.exe \"\"");
}

struct ShellPathCase {
    const wchar_t* folder;
    const wchar_t* path;
};
void PrintTo(const ShellPathCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.folder, c.path);
}

class ShellProgramPathTest : public ::testing::TestWithParam<ShellPathCase> {};

TEST_P(ShellProgramPathTest, IsTheShellInTheWindowsFolder) {
    EXPECT_EQ(ShellProgramPath(GetParam().folder), std::wstring(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellProgramPathTest,
    ::testing::Values(ShellPathCase{L"C:\\windows", L"C:\\windows\\explorer.exe"},
                      ShellPathCase{L"D:\\WINNT", L"D:\\WINNT\\explorer.exe"},
                      ShellPathCase{L"C:\\", L"C:\\explorer.exe"},
                      ShellPathCase{L"\\\\server\\share\\Windows",
                                    L"\\\\server\\share\\Windows\\explorer.exe"}));

TEST(ShellProgramPathTest, WithoutAFolderThereIsNoPathToSearchFor) {
    EXPECT_EQ(ShellProgramPath(L""), std::nullopt);
}

} // namespace
} // namespace skein::options
