/*
 * Pins the text rules of the autostart entry without touching the registry: how the program's path
 * is built, how it is quoted into a command, which stored values count as this program's entry,
 * and which Task Manager marks switch that entry off. The tables feed parameterized tests, and the
 * last of these joins the two halves, checking that the shown state needs both a matching entry
 * and no disabling mark.
 */
#include "support/autostart.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <optional>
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

struct ModuleCase {
    const char* module; // the module file name as the system reports it
    const char* path;   // the entry's path
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ModuleCase.
void PrintTo(const ModuleCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.module, c.path);
}

class AutostartPathFromModuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(AutostartPathFromModuleTest, IgnoresTheExtensionOnDisk) {
    EXPECT_EQ(AutostartProgramPathFromModule(GetParam().module), GetParam().path);
}

// Only the last extension of the file name is replaced: skein.light.bin loses .bin and keeps
// .light. The dot in the folder v1.2 is no extension, so a name without one simply gains .exe.
INSTANTIATE_TEST_SUITE_P(
    Modules, AutostartPathFromModuleTest,
    ::testing::Values(ModuleCase{"C:\\Tools\\SkeinLight.exe", "C:\\Tools\\SkeinLight.exe"},
                      ModuleCase{"C:\\Tools\\SkeinLight.EXE", "C:\\Tools\\SkeinLight.exe"},
                      ModuleCase{"C:\\Tools\\skein.light.bin", "C:\\Tools\\skein.light.exe"},
                      ModuleCase{"D:\\SkeinLight.exe", "D:\\SkeinLight.exe"},
                      ModuleCase{"C:\\v1.2\\SkeinLight", "C:\\v1.2\\SkeinLight.exe"},
                      // A slash ends the folder as a backslash does; the folder is kept as
                      // it was written.
                      ModuleCase{"C:/Tools/SkeinLight.exe", "C:/Tools\\SkeinLight.exe"}));

// Without the quotes, a command line with a space in its path could be split at "C:\Program".
TEST(AutostartCommand, QuotesThePath) {
    EXPECT_EQ(AutostartCommand("C:\\Program Files\\SkeinLight\\SkeinLight.exe"),
              "\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\"");
}

// The text in what becomes the test's name, so it must be unique within the table and hold only
// letters, digits or underscores.
struct EntryCase {
    const char* what;
    RegValue value;
    bool on;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what, c.on);
}

class IsAutostartEntryTest : public ::testing::TestWithParam<EntryCase> {};

// The spaces in this path make the quoted and bare forms worth telling apart.
constexpr const char* kPath = "C:\\Program Files\\SkeinLight\\SkeinLight.exe";

// The match is exact, letter case included, although Windows itself ignores case in paths. One
// pair of enclosing quotes is optional, but a lone opening quote or a trailing argument makes the
// value another entry.
TEST_P(IsAutostartEntryTest, IsOnOnlyForThisProgramsPath) {
    EXPECT_EQ(IsAutostartEntry(GetParam().value, kPath), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsAutostartEntryTest,
    ::testing::Values(
        EntryCase{"Quoted", std::string("\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\""), true},
        EntryCase{"Bare", std::string("C:\\Program Files\\SkeinLight\\SkeinLight.exe"), true},
        EntryCase{"Empty", std::string(""), false},
        EntryCase{"OtherCase", std::string("c:\\program files\\skeinlight\\skeinlight.exe"), false},
        EntryCase{"QuotedOtherCase",
                  std::string("\"c:\\Program Files\\SkeinLight\\SkeinLight.exe\""), false},
        EntryCase{"OpenQuote", std::string("\"C:\\Program Files\\SkeinLight\\SkeinLight.exe"),
                  false},
        EntryCase{"WithAnArgument",
                  std::string("\"C:\\Program Files\\SkeinLight\\SkeinLight.exe\" /min"), false},
        EntryCase{"AnotherPath", std::string("D:\\Old\\SkeinLight.exe"), false},
        EntryCase{"ANumber", std::int32_t{1}, false}),
    [](const auto& info) { return std::string(info.param.what); });

// A plain comparison would find the two empty texts equal and report the entry as on.
TEST(IsAutostartEntry, AnEmptyPathNeverMatchesTheEmptyOffValue) {
    EXPECT_FALSE(IsAutostartEntry(std::string(""), ""));
}

// Task Manager's mark for the entry, with the FILETIME Windows writes after the flag word.
std::string Mark(unsigned char flag) {
    // The first four bytes come from an initializer list because a literal would end at its first
    // zero byte. The eight that follow hold no zero, so the literal is appended whole, twelve
    // bytes in all.
    return std::string{static_cast<char>(flag), 0, 0, 0} + "\xd4\x0d\x43\x8d\xc8\x3b\xd9\x01";
}

struct MarkCase {
    const char* name;
    std::optional<StartupMark> mark;
    bool disables;
};
void PrintTo(const MarkCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class MarkDisablesEntryTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkDisablesEntryTest, OnlyABinaryMarkWhoseFirstByteIsOdd) {
    EXPECT_EQ(MarkDisablesEntry(GetParam().mark), GetParam().disables);
    // The box follows: on only for the program's entry and no disabling mark.
    const RegValue entry = AutostartCommand(kPath);
    // The entry matches here, so the mark alone decides the result.
    EXPECT_EQ(IsAutostartShownOn(entry, kPath, GetParam().mark), !GetParam().disables);
    // Another program's path stays off under every mark, an enabling one included.
    EXPECT_FALSE(
        IsAutostartShownOn(std::string("D:\\Old\\SkeinLight.exe"), kPath, GetParam().mark));
}

// The explicit lengths keep the zero bytes in the texts. The last two cases start with odd bytes,
// 0x03 and the character "3" (0x33), so only their type, REG_DWORD or REG_SZ instead of binary,
// keeps them from disabling the entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkDisablesEntryTest,
    ::testing::Values(MarkCase{"NoMark", std::nullopt, false},
                      MarkCase{"Enabled02", StartupMark{kRegBinary, Mark(0x02)}, false},
                      MarkCase{"Disabled03", StartupMark{kRegBinary, Mark(0x03)}, true},
                      MarkCase{"Enabled06", StartupMark{kRegBinary, Mark(0x06)}, false},
                      MarkCase{"Disabled07", StartupMark{kRegBinary, Mark(0x07)}, true},
                      // The flag is the lowest bit of the first byte, whatever the others.
                      MarkCase{"OddFirstByteOnly", StartupMark{kRegBinary, "\x01"}, true},
                      MarkCase{"HighEvenFirstByte", StartupMark{kRegBinary, Mark(0xFE)}, false},
                      MarkCase{"HighOddFirstByte", StartupMark{kRegBinary, Mark(0x63)}, true},
                      MarkCase{"EvenWithOddSecondByte",
                               StartupMark{kRegBinary, std::string("\x02\x01\x00\x00", 4)}, false},
                      // Not what Windows writes: a hand-made value disables nothing.
                      MarkCase{"Empty", StartupMark{kRegBinary, ""}, false},
                      MarkCase{"DwordOne", StartupMark{4, std::string("\x03\x00\x00\x00", 4)},
                               false},
                      MarkCase{"TextThree", StartupMark{1, std::string("3\0", 2)}, false}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace skein
