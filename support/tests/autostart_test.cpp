/*
 * Checks the text side of starting the program automatically: building its path, quoting that path
 * into a command, and recognising the command again in a registry value. The comparisons are on
 * exact text, so a change in case, slash or quoting fails a test. Recognition runs as one
 * parameterised test against a fixed path, where each case pairs a stored value with the expected
 * answer.
 */
#include "support/autostart.h"
#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein {
namespace {

TEST(AutostartProgramPath, JoinsFolderBaseNameAndExe) {
    EXPECT_EQ(AutostartProgramPath("C:\\Tools", "SkeinLight"), "C:\\Tools\\SkeinLight.exe");
    EXPECT_EQ(AutostartProgramPath("C:\\Program Files\\SkeinLight", "skein"),
              "C:\\Program Files\\SkeinLight\\skein.exe");
    // A drive root is reported with its backslash; no second one is added.
    EXPECT_EQ(AutostartProgramPath("C:\\", "SkeinLight"), "C:\\SkeinLight.exe");
}

TEST(AutostartProgramPath, FromTheModuleFileNameIgnoresTheExtensionOnDisk) {
    EXPECT_EQ(AutostartProgramPathFromModule("C:\\Tools\\SkeinLight.exe"),
              "C:\\Tools\\SkeinLight.exe");
    EXPECT_EQ(AutostartProgramPathFromModule("C:\\Tools\\SkeinLight.EXE"),
              "C:\\Tools\\SkeinLight.exe");
    // Just the part after the last dot is replaced: "skein.light.bin" keeps "skein.light" as its
    // base name.
    EXPECT_EQ(AutostartProgramPathFromModule("C:\\Tools\\skein.light.bin"),
              "C:\\Tools\\skein.light.exe");
    EXPECT_EQ(AutostartProgramPathFromModule("D:\\SkeinLight.exe"), "D:\\SkeinLight.exe");
    // The dot in the folder "v1.2" must not be taken for the start of an extension. The file name
    // has none, so ".exe" is simply appended.
    EXPECT_EQ(AutostartProgramPathFromModule("C:\\v1.2\\SkeinLight"), "C:\\v1.2\\SkeinLight.exe");
    // A slash ends the folder as a backslash does; the folder is kept as it was written.
    EXPECT_EQ(AutostartProgramPathFromModule("C:/Tools/SkeinLight.exe"),
              "C:/Tools\\SkeinLight.exe");
}

TEST(AutostartCommand, QuotesThePath) {
    EXPECT_EQ(AutostartCommand("C:\\Program Files\\SkeinLight\\SkeinLight.exe"),
              "\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\"");
}

struct EntryCase {
    RegValue value;
    bool on;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EntryCase.
void PrintTo(const EntryCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.value, c.on);
}

class IsAutostartEntryTest : public ::testing::TestWithParam<EntryCase> {};

constexpr const char* kPath = "C:\\Program Files\\SkeinLight\\SkeinLight.exe";

TEST_P(IsAutostartEntryTest, IsOnOnlyForThisProgramsPath) {
    EXPECT_EQ(IsAutostartEntry(GetParam().value, kPath), GetParam().on);
}

// The exact path counts with both quotes or with none. A lone opening quote, a trailing argument
// such as /min, another letter case or a number in place of text all read as off.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsAutostartEntryTest,
    ::testing::Values(
        EntryCase{std::string("\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\""), true},
        EntryCase{std::string("C:\\Program Files\\SkeinLight\\SkeinLight.exe"), true},
        EntryCase{std::string(""), false},
        EntryCase{std::string("c:\\program files\\skeinlight\\skeinlight.exe"), false},
        EntryCase{std::string("\"c:\\Program Files\\SkeinLight\\SkeinLight.exe\""), false},
        EntryCase{std::string("\"C:\\Program Files\\SkeinLight\\SkeinLight.exe"), false},
        EntryCase{std::string("\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\" /min"), false},
        EntryCase{std::string("D:\\Old\\SkeinLight.exe"), false},
        EntryCase{std::int32_t{1}, false}));

// Both texts are empty here and would compare equal, so a plain comparison would report autostart
// as on.
TEST(IsAutostartEntry, AnEmptyPathNeverMatchesTheEmptyOffValue) {
    EXPECT_FALSE(IsAutostartEntry(std::string(""), ""));
}

} // namespace
} // namespace skein
