// A store edited by hand: texts that do not convert, and an opacity outside 20 to 255.
// The meter starts all the same, with the default for each such key, and leaves the
// texts as they are.
#include "tests/e2e/loopback_traffic_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

namespace skein::e2e {
namespace {

class HandEditedStoreTest : public MeterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HandEditedStoreTest, StartsWithTheDefaultsAndLeavesTheTextsAlone) {
    SkipWelcome();
    WriteSetting("bgcolor3", "red");
    WriteSetting("transpa", GetParam());
    WriteSetting("x", "");
    WriteSetting("kbps", "abc");
    const RegSnapshot before = SettingsSnapshot();
    LoopbackTraffic traffic(250'000);
    ASSERT_TRUE(traffic.Running());

    MeterProcess& process = Launch();
    HWND meter = WaitForMeter(process);
    ASSERT_NE(meter, nullptr) << "the meter did not start on a hand-edited store";

    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(meter, nullptr, &alpha, &flags))
        << "the window is not layered";
    EXPECT_NE(flags & LWA_ALPHA, 0u);
    EXPECT_EQ(alpha, 180) << "the default opacity";
    const RECT r = ScreenRectOf(meter);
    const RECT expected = DefaultMeterRect();
    EXPECT_TRUE(EqualRect(&r, &expected)) << "not at the default place and size";

    // "abc" holds no number: 0, an automatic maximum, which grows past the traffic.
    const auto captions = FindCaptions(meter);
    ASSERT_TRUE(captions);
    ASSERT_TRUE(WaitForFirstSample(*captions));
    const auto samples = ReadSamplesEvery(*captions, 1s, 3);
    const Sample& last = samples.back();
    ASSERT_TRUE(last.maximum && last.upload) << last.texts.maximum << " " << last.texts.upload;
    EXPECT_GT(*last.maximum, 128);
    EXPECT_GE(*last.maximum, *last.upload * 9 / 10);

    process.Kill();
    EXPECT_EQ(SettingsSnapshot(), before) << "a stored text was changed";
}

INSTANTIATE_TEST_SUITE_P(OpacityOutOfRange, HandEditedStoreTest, ::testing::Values("0", "999"));

} // namespace
} // namespace skein::e2e
