#include "support/settings_store_win.h"

#include "base/handles_win.h"
#include "support/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace skein {
namespace {

using namespace std::string_literals;

class RegistrySettingsStoreTest : public ::testing::Test {
  protected:
    // The result is ignored because the key is normally absent here. Clearing first also removes
    // what a run that stopped before TearDown left behind.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str()); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, keyPath.c_str()); }

    // Raw UTF-16 data, as a hand edit can leave it. The registry counts in a NUL the
    // caller left out when one follows the data in memory, so a sentinel follows instead.
    void PutRaw(const wchar_t* name, DWORD type, const std::wstring& data, DWORD bytes) {
        // bytes counts bytes, not characters, so a case can cut the data short of a NUL or in the
        // middle of a character.
        const std::wstring buffer = data + L"XX";
        unique_hkey key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, key.put(), nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type,
                                 reinterpret_cast<const BYTE*>(buffer.data()), bytes),
                  ERROR_SUCCESS);
    }

    const std::string keyPath = "Software\\SkeinLightTest\\settings";
    // Must stay below keyPath: members are initialized in declaration order, and the store is
    // built from that string.
    RegistrySettingsStore store{keyPath};
};

TEST_F(RegistrySettingsStoreTest, AbsentSettingGivesItsDefault) {
    EXPECT_EQ(store.Read("x"), std::nullopt);
    EXPECT_EQ(ReadSetting(store, "x1", 2715.f), "2715");
    EXPECT_EQ(ReadGraphScale(store), -1);
    EXPECT_EQ(ReadWindowOpacity(store), 180);
    EXPECT_TRUE(ReadAlwaysOnTop(store));
}

TEST_F(RegistrySettingsStoreTest, WrittenSettingReadsBackAsARegSzInLowerCase) {
    ASSERT_TRUE(WriteSetting(store, "X", 1234.5f));
    ASSERT_TRUE(WriteSetting(store, "bgcolor1", 16777215));
    EXPECT_EQ(ReadTwips(store, "x", 0.f), 1234.5f);
    EXPECT_EQ(ReadColor(store, "bgcolor1", 0), 16777215);

    // What a fresh store (a later run of the program) finds in the registry.
    wchar_t data[32] = {};
    DWORD type = 0;
    DWORD size = sizeof data;
    // RRF_RT_ANY lets a value of another type through, so that the type check below can report it.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\SkeinLightTest\\settings", L"x",
                           RRF_RT_ANY, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(data), L"1234.5");
    EXPECT_EQ(RegistrySettingsStore(keyPath).Read("x"), "1234.5");

    // The name was created in lower case.
    unique_hkey key;
    // Registry lookups by name ignore case, so the reads above would also find "X". Listing the
    // names is what shows the case they were created in.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, key.put()),
              ERROR_SUCCESS);
    char name[16] = {};
    DWORD length = sizeof name;
    bool sawLowerX = false;
    // length is both input and output. Without the reset, the 1 left by "x" would make a longer
    // name such as "bgcolor1" fail with ERROR_MORE_DATA and end the loop early.
    for (DWORD i = 0; RegEnumValueA(key.get(), i, name, &length, nullptr, nullptr, nullptr,
                                    nullptr) == ERROR_SUCCESS;
         ++i, length = sizeof name)
        sawLowerX = sawLowerX || std::string(name) == "x";
    EXPECT_TRUE(sawLowerX);
}

TEST_F(RegistrySettingsStoreTest, OverwriteReplacesTheText) {
    ASSERT_TRUE(WriteSetting(store, "kbps", "512"));
    ASSERT_TRUE(WriteSetting(store, "kbps", "-1"));
    EXPECT_EQ(store.Read("kbps"), "-1");
    // An empty text is a present value, distinct from the nullopt of an absent one.
    ASSERT_TRUE(WriteSetting(store, "info", ""));
    EXPECT_EQ(store.Read("info"), "");
}

TEST_F(RegistrySettingsStoreTest, NonAsciiTextSurvivesTheRoundTrip) {
    ASSERT_TRUE(store.Write("note", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"));
    EXPECT_EQ(store.Read("note"), "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC");
}

TEST_F(RegistrySettingsStoreTest, HandEditedDataIsReadSafely) {
    PutRaw(L"nonul", REG_SZ, L"180", 6);
    // Five characters: 1, 2, NUL, 3, 4. The literal is split because \034 would be read as one
    // octal escape. Reading ends at the first NUL.
    PutRaw(L"inner", REG_SZ,
           std::wstring(L"12\0"
                        L"34",
                        5),
           10);
    // Five bytes hold two whole characters and half of the third, so the half is dropped and "20"
    // remains.
    PutRaw(L"odd", REG_SZ, L"200", 5);
    PutRaw(L"dword", REG_DWORD, std::wstring(L"\x00FF\0", 2), 4);
    PutRaw(L"expand", REG_EXPAND_SZ, L"180", 8);
    EXPECT_EQ(store.Read("nonul"), "180");
    EXPECT_EQ(store.Read("inner"), "12");
    EXPECT_EQ(store.Read("odd"), "20");
    EXPECT_EQ(store.Read("dword"), std::nullopt);
    EXPECT_EQ(store.Read("expand"), std::nullopt);
}

} // namespace
} // namespace skein
