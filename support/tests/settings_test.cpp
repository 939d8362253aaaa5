#include "support/settings.h"

#include "base/testing/print_fields.h"
#include "testing/memory_settings_store.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace skein {
namespace {

class SettingsTest : public ::testing::Test {
  protected:
    // Writes straight to the store, past WriteSetting, so a test can plant text that the program's
    // own writers would not produce. It counts as one write in WriteCount.
    void Store(std::string_view key, std::string_view text) { ASSERT_TRUE(store.Write(key, text)); }

    MemorySettingsStore store;
};

TEST_F(SettingsTest, AbsentKeyGivesTheDefaultAsTextAndWritesNothing) {
    EXPECT_EQ(ReadSetting(store, "x", 12345.5f), "12345.5");
    EXPECT_EQ(ReadSetting(store, "x1", 2715.f), "2715");
    EXPECT_EQ(ReadSetting(store, "bgcolor1", 16777215), "16777215");
    EXPECT_EQ(ReadSetting(store, "kbps", "-1"), "-1");
    // Falling back to a default must not save it: the key stays absent and no write is counted.
    EXPECT_EQ(store.WriteCount(), 0u);
    EXPECT_EQ(store.Read("x"), std::nullopt);
}

TEST_F(SettingsTest, StoredTextIsReturnedAsItIs) {
    // ReadSetting does no checking of the text. Whether "512abc" is usable is left to the typed
    // readers.
    Store("kbps", "512abc");
    EXPECT_EQ(ReadSetting(store, "kbps", "-1"), "512abc");
    Store("info", "");
    EXPECT_EQ(ReadSetting(store, "info", "0"), ""); // present though empty
}

TEST_F(SettingsTest, KeysAreWrittenInLowerCaseAndReadWhateverTheCase) {
    ASSERT_TRUE(WriteSetting(store, "BgColor3", "255"));
    EXPECT_EQ(store.Read("bgcolor3"), "255");
    EXPECT_EQ(ReadSetting(store, "BGCOLOR3", 0), "255");
}

TEST_F(SettingsTest, NumbersAreWrittenByTheTextRules) {
    ASSERT_TRUE(WriteSetting(store, "x", 1234.5f));
    ASSERT_TRUE(WriteSetting(store, "y", -500.f));
    ASSERT_TRUE(WriteSetting(store, "bgcolor2", 8454143));
    EXPECT_EQ(store.Read("x"), "1234.5");
    EXPECT_EQ(store.Read("y"), "-500");
    EXPECT_EQ(store.Read("bgcolor2"), "8454143");
}

TEST_F(SettingsTest, AFailingStoreIsReportedToTheWriter) {
    store.FailWrites(true);
    EXPECT_FALSE(WriteSetting(store, "info", "1"));
    // A refused write leaves the key absent, so a later read gives the default and not a partial
    // value.
    EXPECT_EQ(store.Read("info"), std::nullopt);
}

TEST_F(SettingsTest, TwipsReadBackWhatWasWritten) {
    ASSERT_TRUE(WriteSetting(store, "x", 14985.5f));
    EXPECT_EQ(ReadTwips(store, "x", 0.f), 14985.5f);
    EXPECT_EQ(ReadTwips(store, "y", 9360.f), 9360.f); // absent
}

TEST_F(SettingsTest, ColourReadsBackWhatWasWritten) {
    ASSERT_TRUE(WriteSetting(store, "bgcolor5", 16777215));
    // The default passed here differs from the stored number, so a reader that ignored the store
    // would fail.
    EXPECT_EQ(ReadColor(store, "bgcolor5", 0), 16777215);
    EXPECT_EQ(ReadColor(store, "bgcolor4", 65535), 65535); // absent
}

TEST_F(SettingsTest, LineColoursDefaultToRedAndYellow) {
    // Red is in the lowest byte: 255 is 0x0000FF, red; 65535 is 0x00FFFF, red plus green, which is
    // yellow; 16711680 is 0xFF0000, blue.
    EXPECT_EQ(ReadDownloadColor(store), 255);
    EXPECT_EQ(ReadUploadColor(store), 65535);
    Store("bgcolor3", "16711680");
    // The two colours fall back separately: a bad upload text does not disturb the download colour
    // stored beside it.
    Store("bgcolor4", "red"); // read as absent
    EXPECT_EQ(ReadDownloadColor(store), 16711680);
    EXPECT_EQ(ReadUploadColor(store), 65535);
}

// A text only a hand-edited store can hold: read as absent, and left untouched.
struct BadTextCase {
    const char* key;
    const char* text;
    // Returning double lets readers of float, 32-bit and 16-bit values share one table, since a
    // double holds each of them exactly.
    double (*read)(const SettingsStore&); // the reader of that key, as a number
    double expected;                      // its default
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type. The reader is left out of the printed fields.
void PrintTo(const BadTextCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.key, c.text, c.expected);
}

// These wrappers fix the key and the default, so that readers with different parameters fit the
// one function pointer type. 777 occurs in none of the planted texts, so getting it back shows
// that the default was taken.
double LeftOr777(const SettingsStore& s) {
    return ReadTwips(s, "x", 777.f);
}
double HeightOr777(const SettingsStore& s) {
    return ReadTwips(s, "y1", 777.f);
}
double BottomColourOrWhite(const SettingsStore& s) {
    return ReadColor(s, "bgcolor1", 16777215);
}
double Scale(const SettingsStore& s) {
    return ReadGraphScale(s);
}
double WindowOpacity(const SettingsStore& s) {
    return ReadWindowOpacity(s);
}
double DialogOpacity(const SettingsStore& s) {
    return ReadDialogOpacity(s);
}

// Takes the parameter through WithParamInterface because SettingsTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class UnconvertibleTextTest : public SettingsTest,
                              public ::testing::WithParamInterface<BadTextCase> {};

TEST_P(UnconvertibleTextTest, IsReadAsAbsentAndKeptAsItIs) {
    const BadTextCase& c = GetParam();
    Store(c.key, c.text);
    EXPECT_EQ(c.read(store), c.expected);
    EXPECT_EQ(store.Read(c.key), c.text);
    // The single write is the one made by Store above. A reader that replaced the bad text with
    // its default would raise the count.
    EXPECT_EQ(store.WriteCount(), 1u);
}

// Several texts are numbers that do not fit: 1e39 is above the largest float, about 3.4e38;
// 4294967295 and 99999999999 are above the 32-bit maximum 2147483647; 40000 is above the 16-bit
// maximum 32767. The rest are not plain decimal numbers, such as "12,5" with its comma or
// "&HFFFFFF" with its prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnconvertibleTextTest,
    ::testing::Values(
        BadTextCase{"x", "left", LeftOr777, 777}, BadTextCase{"x", "", LeftOr777, 777},
        BadTextCase{"x", "1e39", LeftOr777, 777}, BadTextCase{"y1", "12,5", HeightOr777, 777},
        BadTextCase{"bgcolor1", "white", BottomColourOrWhite, 16777215},
        BadTextCase{"bgcolor1", "4294967295", BottomColourOrWhite, 16777215},
        BadTextCase{"bgcolor1", "&HFFFFFF", BottomColourOrWhite, 16777215},
        BadTextCase{"kbps", "99999999999", Scale, -1}, BadTextCase{"kbps", "1e400", Scale, -1},
        BadTextCase{"transpa", "opaque", WindowOpacity, 180},
        BadTextCase{"transpa", "opaque", DialogOpacity, 180},
        BadTextCase{"transpa", "40000", WindowOpacity, 180},
        BadTextCase{"transpa", "40000", DialogOpacity, 180},
        BadTextCase{"transpa", "", WindowOpacity, 180}));

TEST_F(SettingsTest, GraphScaleDefaultsToAutomatic) {
    EXPECT_EQ(ReadGraphScale(store), -1);
}

struct KbpsCase {
    const char* text;
    std::int32_t scale;
};
void PrintTo(const KbpsCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.scale);
}

class GraphScaleTest : public SettingsTest, public ::testing::WithParamInterface<KbpsCase> {};

TEST_P(GraphScaleTest, ReadsTheLeadingNumberRounded) {
    Store("kbps", GetParam().text);
    EXPECT_EQ(ReadGraphScale(store), GetParam().scale);
}

// A present text with no leading number, "abc" or "", gives 0, whereas an absent key gives -1.
// "300.5" gives 300 because halves go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Cases, GraphScaleTest,
                         ::testing::Values(KbpsCase{"512abc", 512}, KbpsCase{"abc", 0},
                                           KbpsCase{"300.5", 300}, KbpsCase{"-1", -1},
                                           KbpsCase{"0", 0}, KbpsCase{"2048", 2048},
                                           KbpsCase{"", 0}));

TEST_F(SettingsTest, OpacityDefaultsTo180) {
    EXPECT_EQ(ReadWindowOpacity(store), 180);
    EXPECT_EQ(ReadDialogOpacity(store), 180);
}

struct OpacityCase {
    const char* text;
    std::int16_t window; // rounded down
    std::int16_t dialog; // rounded, halves to even
};
void PrintTo(const OpacityCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.window, c.dialog);
}

class OpacityTest : public SettingsTest, public ::testing::WithParamInterface<OpacityCase> {};

// Both readers use the same key but round differently, so one stored text can give two opacities.
TEST_P(OpacityTest, ReadsWithinTwentyTo255OrTheDefault) {
    Store("transpa", GetParam().text);
    EXPECT_EQ(ReadWindowOpacity(store), GetParam().window);
    EXPECT_EQ(ReadDialogOpacity(store), GetParam().dialog);
}

// The range is checked after rounding. "19.9" rounds down to 19, which is out of range and gives
// 180, but rounds to 20 for the dialog. "255.5" rounds down to 255 for the window, but to the even
// 256 for the dialog, which falls back to 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpacityTest,
    ::testing::Values(OpacityCase{"20", 20, 20}, OpacityCase{"255", 255, 255},
                      OpacityCase{"100", 100, 100}, OpacityCase{"100.5", 100, 100},
                      OpacityCase{"101.5", 101, 102}, OpacityCase{"100.7", 100, 101},
                      // Either reading outside 20..255 falls back to 180 on its own.
                      OpacityCase{"19.9", 180, 20}, OpacityCase{"255.5", 255, 180},
                      OpacityCase{"19", 180, 180}, OpacityCase{"0", 180, 180},
                      OpacityCase{"-1", 180, 180}, OpacityCase{"256", 180, 180}));

struct FlagCase {
    const char* text;
    bool on;
};
void PrintTo(const FlagCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.text, c.on);
}

class FirstRunTest : public SettingsTest, public ::testing::WithParamInterface<FlagCase> {};

// The text is compared, not its numeric value: " 0" and "00" are not pending. An empty text is not
// pending either, although an absent key is.
TEST_P(FirstRunTest, IsPendingOnlyForExactlyZero) {
    Store("info", GetParam().text);
    EXPECT_EQ(ReadFirstRunPending(store), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstRunTest,
                         ::testing::Values(FlagCase{"0", true}, FlagCase{"1", false},
                                           FlagCase{"2", false}, FlagCase{"", false},
                                           FlagCase{" 0", false}, FlagCase{"00", false}));

class AlwaysOnTopTest : public SettingsTest, public ::testing::WithParamInterface<FlagCase> {};

// A present text other than "1" turns the flag off, even "1.0" or "yes", while an absent key
// leaves it on.
TEST_P(AlwaysOnTopTest, IsOnOnlyForExactlyOne) {
    Store("ontop", GetParam().text);
    EXPECT_EQ(ReadAlwaysOnTop(store), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlwaysOnTopTest,
                         ::testing::Values(FlagCase{"1", true}, FlagCase{"0", false},
                                           FlagCase{"yes", false}, FlagCase{"", false},
                                           FlagCase{"1.0", false}, FlagCase{"01", false}));

TEST_F(SettingsTest, FlagsDefaultToFirstRunAndOnTop) {
    EXPECT_TRUE(ReadFirstRunPending(store));
    EXPECT_TRUE(ReadAlwaysOnTop(store));
}

TEST_F(SettingsTest, FlagsAreWrittenAsTheTextsTheirReadersLookFor) {
    ASSERT_TRUE(WriteFirstRunShown(store));
    EXPECT_EQ(store.Read("info"), "1");
    EXPECT_FALSE(ReadFirstRunPending(store));
    // Writing false comes first because an absent key already reads as true. Starting with true
    // would not show that the write had any effect.
    ASSERT_TRUE(WriteAlwaysOnTop(store, false));
    EXPECT_EQ(store.Read("ontop"), "0");
    EXPECT_FALSE(ReadAlwaysOnTop(store));
    ASSERT_TRUE(WriteAlwaysOnTop(store, true));
    EXPECT_EQ(store.Read("ontop"), "1");
    EXPECT_TRUE(ReadAlwaysOnTop(store));
}

} // namespace
} // namespace skein
