/*
 * Runs the registry reader and writer and the autostart switch against the real HKEY_CURRENT_USER.
 * The RegistryTest fixture gives a test its own scratch key and ways around the code under test:
 * Put and PutWide store chosen bytes, and GetRaw fetches what is stored, so reading and writing
 * can be checked apart from each other. AutostartTest adds a second key below the first for Task
 * Manager's mark and passes both paths as AutostartKeys. The scratch tree is deleted before and
 * after the test body, so a test must not count on values left by another.
 */
#include "support/registry_win.h"

#include "base/handles_win.h"
#include "base/testing/print_fields.h"
#include "base/wide_text_win.h"
#include "support/autostart.h"
#include "support/autostart_win.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein {
namespace {

using namespace std::string_literals;

// A scratch key of its own for every test, filled with the real registry functions.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // In a parameterised test the name includes the case, as in
        // "ReadsBackByTheTrimRules/WithNul". Only a backslash separates registry keys, so the
        // slash stays part of one key name.
        keyPath = "Software\\SkeinLightTest\\registry\\"s + info->name();
        // Clears what an interrupted run may have left. Usually the key is missing and the call
        // fails, so its result is not looked at.
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    }
    // Takes the keys below along, such as the nested ones of the write test and the one for the
    // mark.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str()); }

    // Exactly these bytes. The registry counts in a NUL the caller left out when one
    // follows the data in memory, so a sentinel follows instead.
    void Put(const char* name, DWORD type, const std::string& bytes) {
        const std::string buffer = bytes + 'X';
        unique_hkey key;
        // Creates the key at the first Put and opens it at later ones, so a test can store several
        // values.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        // The size is that of bytes, so the sentinel lies behind the data in memory but is not
        // stored.
        ASSERT_EQ(RegSetValueExA(key.get(), name, 0, type,
                                 reinterpret_cast<const BYTE*>(buffer.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    // Exactly these UTF-16 units (or `bytes` bytes of them), as a hand edit can leave them.
    void PutWide(const wchar_t* name, DWORD type, const std::wstring& units,
                 std::size_t bytes = std::wstring::npos) {
        const std::wstring buffer = units + L'X';
        unique_hkey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        // The default npos stands for all of units. Another count is taken as bytes and may split
        // a unit: 7 bytes of "abcd" end in the middle of the d.
        ASSERT_EQ(RegSetValueExW(
                      key.get(), name, 0, type, reinterpret_cast<const BYTE*>(buffer.data()),
                      static_cast<DWORD>(
                          bytes == std::wstring::npos ? units.size() * sizeof(wchar_t) : bytes)),
                  ERROR_SUCCESS);
    }

    struct RawValue {
        DWORD type = REG_NONE;
        std::wstring data; // every unit stored, its NUL included
    };
    // The value as the wide registry functions keep it, read without the code under test.
    RawValue GetRaw(const wchar_t* name) {
        RawValue value;
        // Room for 256 units. A longer value makes RegGetValueW fail, which the EXPECT reports.
        wchar_t data[256] = {};
        DWORD size = sizeof data;
        // RRF_NOEXPAND leaves an expandable text as it is stored, with its variables not replaced.
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, Widen(keyPath).c_str(), name,
                               RRF_RT_ANY | RRF_NOEXPAND, &value.type, data, &size),
                  ERROR_SUCCESS);
        // size comes back in bytes and counts the NUL, so the NUL stays in data and tests can
        // check for it.
        value.data.assign(data, size / sizeof(wchar_t));
        return value;
    }

    void PutDword(const char* name, DWORD value) {
        // The four bytes as they lie in memory, which is how a REG_DWORD is stored.
        Put(name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value));
    }

    RegValue Read(const char* name, RegValue defaultValue = "default"s) {
        return ReadRegValue(HKEY_CURRENT_USER, keyPath, name, std::move(defaultValue));
    }

    std::string keyPath;
};

TEST_F(RegistryTest, MissingKeyOrValueGivesTheDefaultUnchanged) {
    EXPECT_EQ(Read("Skeinlight"), RegValue("default"s));
    EXPECT_EQ(Read("Skeinlight", 42), RegValue(42));
    // Now the key exists and only the value is missing, the other way to arrive at the default.
    Put("other", REG_SZ, "x\0"s);
    EXPECT_EQ(Read("Skeinlight", 42), RegValue(42));
}

struct StringCase {
    const char* name;
    std::string stored; // the bytes written, terminating NUL or not
    std::string read;
};
void PrintTo(const StringCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class RegistryStringTest : public RegistryTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(RegistryStringTest, ReadsBackByTheTrimRules) {
    Put("value", REG_SZ, GetParam().stored);
    // The default is a number, so falling back to it cannot pass for a text that was read.
    EXPECT_EQ(Read("value", 7), RegValue(GetParam().read));
}

// Spaces are trimmed at the end of the data, before the cut at the NUL. A NUL at the end therefore
// shields them: "abc   " with its NUL keeps all three spaces and without it loses them.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryStringTest,
                         ::testing::Values(StringCase{"WithNul", "C:\\Tools\\SkeinLight.exe\0"s,
                                                      "C:\\Tools\\SkeinLight.exe"},
                                           StringCase{"WithoutNul", "C:\\Tools\\SkeinLight.exe"s,
                                                      "C:\\Tools\\SkeinLight.exe"},
                                           StringCase{"SpacesBeforeNulKept", "abc   \0"s, "abc   "},
                                           StringCase{"SpacesWithoutNulGo", "abc   "s, "abc"},
                                           StringCase{"InnerNul", "abc\0def\0"s, "abc"},
                                           StringCase{"EmptyNoBytes", ""s, ""},
                                           StringCase{"EmptyOneNul", "\0"s, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, DwordIsReadAsSigned) {
    PutDword("minus", 0xFFFFFFFFu);
    PutDword("big", 0x80000000u);
    PutDword("small", 255);
    EXPECT_EQ(Read("minus"), RegValue(-1));
    // Written as a difference because 2147483648 does not fit an int, so -2147483648 would not be
    // an int constant.
    EXPECT_EQ(Read("big"), RegValue(std::int32_t{-2147483647 - 1}));
    EXPECT_EQ(Read("small"), RegValue(255));
}

// The expandable text has the same form of data as a plain one, so its type alone leads to the
// default.
TEST_F(RegistryTest, OtherTypesGiveTheDefault) {
    Put("expand", REG_EXPAND_SZ, "C:\\Tools\\SkeinLight.exe\0"s);
    Put("binary", REG_BINARY, "\x01\x02"s);
    Put("multi", REG_MULTI_SZ, "a\0b\0\0"s);
    EXPECT_EQ(Read("expand"), RegValue("default"s));
    EXPECT_EQ(Read("binary", 3), RegValue(3));
    EXPECT_EQ(Read("multi"), RegValue("default"s));
}

TEST_F(RegistryTest, WriteCreatesTheKeyAndReadsBack) {
    // Three levels that do not exist yet, and the scratch key above them is missing too; a single
    // write has to create them all.
    const std::string deep = keyPath + "\\does\\not\\exist";
    EXPECT_EQ(WriteRegString(HKEY_CURRENT_USER, deep, "Skeinlight", "C:\\a b\\c.exe"),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, deep, "Skeinlight", 0), RegValue("C:\\a b\\c.exe"s));
}

TEST_F(RegistryTest, WrittenTextIsUtf16EndingInItsNul) {
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "v", "abc"), ERROR_SUCCESS);
    const RawValue stored = GetRaw(L"v");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    // The length 4 takes in the NUL. Without it the string would end before the NUL and have three
    // units.
    EXPECT_EQ(stored.data, std::wstring(L"abc\0", 4));
}

TEST_F(RegistryTest, WritingTheEmptyTextKeepsTheValueWithOnlyItsNul) {
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "Skeinlight", "C:\\x.exe"), ERROR_SUCCESS);
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "Skeinlight", ""), ERROR_SUCCESS);
    const RawValue stored = GetRaw(L"Skeinlight");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    // One unit, the NUL itself; L"" would be a string of no units.
    EXPECT_EQ(stored.data, std::wstring(1, L'\0'));
    // Differs from the default, so the value is still there and was not deleted.
    EXPECT_EQ(Read("Skeinlight"), RegValue(""s));
}

// A folder in scripts no single ANSI code page holds (Cyrillic and Japanese), as
// C:\Дмитрий 日本\SkeinLight.exe.
constexpr char kUtf8Path[] = "C:\\\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9 "
                             "\xE6\x97\xA5\xE6\x9C\xAC\\SkeinLight.exe";
// The same path in the units that the wide functions store. Spelling out both forms gives an
// expected value that needs no conversion: the first letter is D0 94 in UTF-8 and 0414 here.
constexpr wchar_t kUtf16Path[] = L"C:\\\x0414\x043C\x0438\x0442\x0440\x0438\x0439 "
                                 L"\x65E5\x672C\\SkeinLight.exe";

TEST_F(RegistryTest, TextOutsideTheAnsiCodePageIsStoredAndReadCharacterForCharacter) {
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "Skeinlight", kUtf8Path), ERROR_SUCCESS);
    // The stored units are checked as well as the text read back, since a conversion wrong in the
    // same way in both directions would cancel itself out. Below, units stored by PutWide test the
    // reading alone.
    EXPECT_EQ(GetRaw(L"Skeinlight").data, std::wstring(kUtf16Path) + L'\0');
    EXPECT_EQ(Read("Skeinlight"), RegValue(std::string(kUtf8Path)));

    PutWide(L"other", REG_SZ, std::wstring(kUtf16Path) + L'\0');
    EXPECT_EQ(Read("other"), RegValue(std::string(kUtf8Path)));
}

TEST_F(RegistryTest, TheTrimRulesHoldForUtf16Text) {
    // Trailing spaces stay before a NUL and go without one, as for ASCII text.
    PutWide(L"kept", REG_SZ, std::wstring(kUtf16Path) + L"  " + L'\0');
    EXPECT_EQ(Read("kept"), RegValue(std::string(kUtf8Path) + "  "));
    PutWide(L"gone", REG_SZ, std::wstring(kUtf16Path) + L"  ");
    EXPECT_EQ(Read("gone"), RegValue(std::string(kUtf8Path)));
    PutWide(L"inner", REG_SZ, std::wstring(kUtf16Path) + L'\0' + L"x" + L'\0');
    EXPECT_EQ(Read("inner"), RegValue(std::string(kUtf8Path)));
}

TEST_F(RegistryTest, AnOddByteCountDropsTheHalfCharacter) {
    // Seven bytes are three whole units and half of the fourth. The single byte further down holds
    // no whole unit, which leaves the empty text.
    PutWide(L"odd", REG_SZ, L"abcd", 7);
    EXPECT_EQ(Read("odd"), RegValue("abc"s));
    PutWide(L"one", REG_SZ, L"a", 1);
    EXPECT_EQ(Read("one"), RegValue(""s));
}

TEST_F(RegistryTest, WriteReportsTheErrorOfTheFailingCall) {
    // A hive handle that is no open key: RegCreateKeyExA fails and its code comes back.
    EXPECT_NE(WriteRegString(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345678)),
                             "Software\\SkeinLightTest", "v", "x"),
              ERROR_SUCCESS);
}

TEST(Autostart, PathOfTheRunningProgramEndsInItsBaseNameAndExe) {
    const std::string path = RunningProgramPath();
    ASSERT_FALSE(path.empty());
    // A colon followed by a backslash shows a full path with its drive, not just a file name.
    EXPECT_NE(path.find(":\\"), std::string::npos) << path;
    // The running program is this test itself, so the expected ending changes with the name of the
    // test's executable.
    EXPECT_TRUE(path.ends_with("\\support_registry_win_test.exe")) << path;
}

// The entry as the Options dialog uses it, in a scratch key standing in for the Run key.
class AutostartTest : public RegistryTest {
  protected:
    // Without an entry the result is the number 5, which no stored text can equal.
    RegValue Entry() { return Read("Skeinlight", 5); }
    // The Run key and, below it, the key that stands in for StartupApproved\Run.
    AutostartKeys Keys() {
        // Sets approvedPath on the way, as keyPath is known only once SetUp has run. It is a
        // member and not a local, so the text outlives this call however AutostartKeys holds it.
        approvedPath = keyPath + "\\Approved";
        return {keyPath, approvedPath};
    }
    // Task Manager's mark, as Windows writes it: a flag word, then the FILETIME of the change.
    void PutMark(DWORD type, const std::string& bytes) {
        // Called only to set approvedPath, which is empty until then; Mark does the same.
        Keys();
        unique_hkey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, approvedPath.c_str(), 0, nullptr, 0,
                                  KEY_SET_VALUE, nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key.get(), "Skeinlight", 0, type,
                                 reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    std::optional<RegistryValue> Mark() {
        Keys();
        return ReadRegRawValue(HKEY_CURRENT_USER, approvedPath, "Skeinlight");
    }
    static std::string Flag(char first) {
        // Twelve bytes: the flag in the low byte of a four-byte word, then eight bytes of time.
        // The braces make a string of four characters and so keep the zeros, at which a literal
        // converted to std::string would end.
        return std::string{first, 0, 0, 0} + "\xd4\x0d\x43\x8d\xc8\x3b\xd9\x01";
    }

    // The spaces matter: a command line needs quotes around such a path to name one program.
    const std::string path = "C:\\Program Files\\SkeinLight\\SkeinLight.exe";
    std::string approvedPath;
};

TEST_F(AutostartTest, OffWithoutAnEntry) {
    EXPECT_FALSE(IsAutostartOn(path, Keys()));
}

TEST_F(AutostartTest, OnWritesTheQuotedPathAndOffTheEmptyText) {
    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    EXPECT_EQ(Entry(), RegValue("\"" + path + "\""));
    EXPECT_TRUE(IsAutostartOn(path, Keys()));

    ASSERT_EQ(SetAutostart(false, path, Keys()), ERROR_SUCCESS);
    // Off keeps the value and empties its text; had it been deleted, Entry would give 5.
    EXPECT_EQ(Entry(), RegValue(""s));
    EXPECT_FALSE(IsAutostartOn(path, Keys()));
}

TEST_F(AutostartTest, AnEarlierBarePathCountsAsOnButNotInAnotherCase) {
    Put("Skeinlight", REG_SZ, path + '\0'); // through RegSetValueExA, as earlier versions did
    EXPECT_TRUE(IsAutostartOn(path, Keys()));
    // File names on Windows ignore case, but the entry is compared character by character.
    EXPECT_FALSE(IsAutostartOn("C:\\PROGRAM FILES\\SkeinLight\\SkeinLight.exe", Keys()));
}

TEST_F(AutostartTest, AnEarlierQuotedEntryOfTheAnsiCallsCountsAsOn) {
    // With its NUL, as those calls wrote it, and without one, as a hand edit can leave it.
    Put("Skeinlight", REG_SZ, "\"" + path + "\"" + '\0');
    EXPECT_TRUE(IsAutostartOn(path, Keys()));
    Put("Skeinlight", REG_SZ, "\"" + path + "\"");
    EXPECT_TRUE(IsAutostartOn(path, Keys()));
}

TEST_F(AutostartTest, APathOutsideTheAnsiCodePageIsWrittenQuotedInUtf16) {
    ASSERT_EQ(SetAutostart(true, kUtf8Path, Keys()), ERROR_SUCCESS);
    EXPECT_EQ(GetRaw(L"Skeinlight").data, L"\"" + std::wstring(kUtf16Path) + L"\"" + L'\0');
    EXPECT_TRUE(IsAutostartOn(kUtf8Path, Keys()));
    // One character apart (the last letter of the Cyrillic name) is another program.
    std::string other = kUtf8Path;
    // D0 B9 is the last letter of the name and D0 B8 the one before it, so a single letter changes
    // and the length stays the same.
    other.replace(other.find("\xD0\xB9"), 2, "\xD0\xB8");
    EXPECT_FALSE(IsAutostartOn(other, Keys()));
    // Case matters outside ASCII too: the Cyrillic name in capitals is another program.
    EXPECT_FALSE(IsAutostartOn(Narrow(L"C:\\\x0414\x041C\x0418\x0422\x0420\x0418\x0419 "
                                      L"\x65E5\x672C\\SkeinLight.exe"),
                               Keys()));
}

TEST_F(AutostartTest, AnExpandableEntryCountsAsOff) {
    // The bare path that counts as on when stored as REG_SZ; here only the type differs.
    Put("Skeinlight", REG_EXPAND_SZ, path + '\0');
    EXPECT_FALSE(IsAutostartOn(path, Keys()));
}

TEST_F(AutostartTest, OnWithoutAPathWritesNothing) {
    EXPECT_EQ(SetAutostart(true, "", Keys()), ERROR_INVALID_PARAMETER);
    // The default comes back, so not even an empty value was created.
    EXPECT_EQ(Entry(), RegValue(5));
}

TEST_F(AutostartTest, AnEntryDisabledByTaskManagerCountsAsOffAndOnRemovesTheMark) {
    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    PutMark(REG_BINARY, Flag(0x03));
    EXPECT_FALSE(IsAutostartOn(path, Keys())) << "Windows starts nothing while it is marked";
    EXPECT_EQ(Entry(), RegValue("\"" + path + "\"")) << "the entry itself stays";

    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    // Had the mark stayed, the entry would be written and Windows would still not start the
    // program.
    EXPECT_EQ(Mark(), std::nullopt) << "the disabling mark stayed";
    EXPECT_TRUE(IsAutostartOn(path, Keys()));
}

TEST_F(AutostartTest, AnEnablingMarkCountsAsOnAndStays) {
    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    PutMark(REG_BINARY, Flag(0x06));
    EXPECT_TRUE(IsAutostartOn(path, Keys()));
    // Switching on removes a disabling mark only. This one is kept byte for byte, the time of the
    // change included.
    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    // Asserted first because the next line dereferences the result. Each call to Mark reads the
    // registry anew.
    ASSERT_TRUE(Mark());
    EXPECT_EQ(Mark()->bytes, Flag(0x06));
}

TEST_F(AutostartTest, OffLeavesTaskManagersMarkAsItIs) {
    PutMark(REG_BINARY, Flag(0x07));
    ASSERT_EQ(SetAutostart(false, path, Keys()), ERROR_SUCCESS);
    ASSERT_TRUE(Mark());
    EXPECT_EQ(Mark()->bytes, Flag(0x07));
    // There was no entry before; switching off still writes the empty text.
    EXPECT_EQ(Entry(), RegValue(""s));
}

TEST_F(AutostartTest, AHandMadeMarkOfAnotherTypeDisablesNothingAndStays) {
    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    // The first byte is the 0x03 that disables in a binary mark, but here it belongs to a
    // REG_DWORD. The length 4 is given because the zeros would otherwise end the string after one
    // byte.
    PutMark(REG_DWORD, std::string("\x03\x00\x00\x00", 4));
    EXPECT_TRUE(IsAutostartOn(path, Keys()));
    ASSERT_EQ(SetAutostart(true, path, Keys()), ERROR_SUCCESS);
    EXPECT_TRUE(Mark());
}

TEST(DeleteRegValue, AMissingKeyOrValueIsNoFailure) {
    // These names are never created, so no scratch key is needed. The first call finds no key; the
    // second opens "Software", which exists for every user, and finds no such value.
    EXPECT_EQ(DeleteRegValue(HKEY_CURRENT_USER, "Software\\SkeinLightTest\\no such key", "v"),
              ERROR_SUCCESS);
    EXPECT_EQ(DeleteRegValue(HKEY_CURRENT_USER, "Software", "SkeinLight no such value"),
              ERROR_SUCCESS);
}

} // namespace
} // namespace skein
