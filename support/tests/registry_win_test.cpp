#include "support/autostart.h"
#include "support/autostart_win.h"
#include "support/registry_win.h"

#include "base/handles_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein {
namespace {

using namespace std::string_literals;

// A scratch key of its own for every test, filled with the real registry functions.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        keyPath = "Software\\SkeinLightTest\\registry\\"s + info->name();
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str());
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str()); }

    // Exactly these bytes. The registry counts in a NUL the caller left out when one
    // follows the data in memory, so a sentinel follows instead.
    void Put(const char* name, DWORD type, const std::string& bytes) {
        const std::string buffer = bytes + 'X';
        unique_hkey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key.get(), name, 0, type,
                                 reinterpret_cast<const BYTE*>(buffer.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    void PutDword(const char* name, DWORD value) {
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
    Put("other", REG_SZ, "x\0"s);
    EXPECT_EQ(Read("Skeinlight", 42), RegValue(42));
}

struct StringCase {
    const char* name;
    std::string stored; // the bytes written, terminating NUL or not
    std::string read;
};

class RegistryStringTest : public RegistryTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(RegistryStringTest, ReadsBackByTheTrimRules) {
    Put("value", REG_SZ, GetParam().stored);
    EXPECT_EQ(Read("value", 7), RegValue(GetParam().read));
}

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
    EXPECT_EQ(Read("big"), RegValue(std::int32_t{-2147483647 - 1}));
    EXPECT_EQ(Read("small"), RegValue(255));
}

TEST_F(RegistryTest, OtherTypesGiveTheDefault) {
    Put("expand", REG_EXPAND_SZ, "C:\\Tools\\SkeinLight.exe\0"s);
    Put("binary", REG_BINARY, "\x01\x02"s);
    Put("multi", REG_MULTI_SZ, "a\0b\0\0"s);
    EXPECT_EQ(Read("expand"), RegValue("default"s));
    EXPECT_EQ(Read("binary", 3), RegValue(3));
    EXPECT_EQ(Read("multi"), RegValue("default"s));
}

TEST_F(RegistryTest, WriteCreatesTheKeyAndReadsBack) {
    const std::string deep = keyPath + "\\does\\not\\exist";
    EXPECT_EQ(WriteRegString(HKEY_CURRENT_USER, deep, "Skeinlight", "C:\\a b\\c.exe"),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadRegValue(HKEY_CURRENT_USER, deep, "Skeinlight", 0), RegValue("C:\\a b\\c.exe"s));
}

TEST_F(RegistryTest, WrittenTextEndsInItsNul) {
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "v", "abc"), ERROR_SUCCESS);
    char data[16] = {};
    DWORD type = 0;
    DWORD size = sizeof data;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, keyPath.c_str(), "v", RRF_RT_ANY | RRF_NOEXPAND,
                           &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(data, size), "abc\0"s);
}

TEST_F(RegistryTest, WritingTheEmptyTextKeepsTheValueWithOnlyItsNul) {
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "Skeinlight", "C:\\x.exe"), ERROR_SUCCESS);
    ASSERT_EQ(WriteRegString(HKEY_CURRENT_USER, keyPath, "Skeinlight", ""), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, keyPath.c_str(), "Skeinlight",
                           RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(Read("Skeinlight"), RegValue(""s));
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
    EXPECT_NE(path.find(":\\"), std::string::npos) << path;
    EXPECT_TRUE(path.ends_with("\\support_registry_win_test.exe")) << path;
}

// The entry as the Options dialog uses it, in a scratch key standing in for the Run key.
class AutostartTest : public RegistryTest {
  protected:
    RegValue Entry() { return Read("Skeinlight", 5); }
    const std::string path = "C:\\Program Files\\SkeinLight\\SkeinLight.exe";
};

TEST_F(AutostartTest, OffWithoutAnEntry) {
    EXPECT_FALSE(IsAutostartOn(path, keyPath));
}

TEST_F(AutostartTest, OnWritesTheQuotedPathAndOffTheEmptyText) {
    ASSERT_EQ(SetAutostart(true, path, keyPath), ERROR_SUCCESS);
    EXPECT_EQ(Entry(), RegValue("\"" + path + "\""));
    EXPECT_TRUE(IsAutostartOn(path, keyPath));

    ASSERT_EQ(SetAutostart(false, path, keyPath), ERROR_SUCCESS);
    EXPECT_EQ(Entry(), RegValue(""s));
    EXPECT_FALSE(IsAutostartOn(path, keyPath));
}

TEST_F(AutostartTest, AnEarlierBarePathCountsAsOnButNotInAnotherCase) {
    Put("Skeinlight", REG_SZ, path + '\0');
    EXPECT_TRUE(IsAutostartOn(path, keyPath));
    EXPECT_FALSE(IsAutostartOn("C:\\PROGRAM FILES\\SkeinLight\\SkeinLight.exe", keyPath));
}

TEST_F(AutostartTest, AnExpandableEntryCountsAsOff) {
    Put("Skeinlight", REG_EXPAND_SZ, path + '\0');
    EXPECT_FALSE(IsAutostartOn(path, keyPath));
}

TEST_F(AutostartTest, OnWithoutAPathWritesNothing) {
    EXPECT_EQ(SetAutostart(true, "", keyPath), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Entry(), RegValue(5));
}

} // namespace
} // namespace skein
