// The meter while a laptop's adapters come, go and start over under steady traffic, through
// the window's own tick (Timer2_Timer, the sampler, IP_Data, PlotSample): no caption ever
// shows more than the traffic that moved, and the automatic maximum stays where the real
// samples put it.
#include "meter/tests/frmMain_sampling_fixture_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skein::meter_test {
namespace {

using test::FakeInterfaces;
using test::Laptop;
using test::LaptopWifi;

// The kilobits a second the captions may show at most: everything counted.
constexpr int kMostDown = 2080;
constexpr int kMostUp = 216;

int Kilobits(const std::string& caption) {
    // "D:2080kb": the digits after the colon.
    return std::stoi(caption.substr(2));
}

class AdapterChanges : public SamplingMeterTest {
  protected:
    // A second of traffic, the change, and the window's tick.
    void Tick(const std::function<void(FakeInterfaces&)>& change) {
        laptop.Second();
        change(laptop);
        sampling.Show(laptop);
        sampling.AdvanceOneSecond();
        form->Timer2_Timer();
        captions.push_back(form->Label9.Caption() + " " + form->Label10.Caption());
    }

    FakeInterfaces laptop = Laptop();
    std::vector<std::string> captions;
};

void Steady(FakeInterfaces&) {}

TEST_F(AdapterChanges, NoCaptionAboveTheTrafficAndTheAutomaticMaximumStays) {
    ASSERT_TRUE(form->GraphScale == -1 || form->GraphScale == 0) << "the automatic maximum";
    sampling.Show(laptop);
    sampling.AdvanceOneSecond();
    form->Timer2_Timer(); // the baseline of the laptop's table
    // Two plain seconds: the first raises the maximum for the upload, the second for the
    // download.
    Tick(Steady);
    Tick(Steady);
    ASSERT_EQ(form->Label9.Caption(), "D:2080kb");
    ASSERT_EQ(form->Label10.Caption(), "U:216kb");
    const std::int16_t maximum = form->GraphMax;
    const std::string maximumCaption = form->Label1.Caption();

    const std::vector<std::function<void(FakeInterfaces&)>> changes = {
        [](FakeInterfaces& l) { l.Remove(21); }, // Wi-Fi drops
        Steady,
        [](FakeInterfaces& l) { l.Add(LaptopWifi()); }, // and comes back, counters as they were
        Steady,
        [](FakeInterfaces& l) { // its driver starts over, as after sleep
            l.Row(21).inOctets = 1200;
            l.Row(21).outOctets = 800;
        },
        Steady,
        [](FakeInterfaces& l) { l.list2Fails = true; }, // GetIfTable2 fails once
        [](FakeInterfaces& l) { l.list2Fails = false; },
        Steady,
    };
    for (const auto& change : changes)
        Tick(change);

    for (const std::string& shown : captions) {
        const auto space = shown.find(' ');
        EXPECT_LE(Kilobits(shown.substr(0, space)), kMostDown) << shown;
        EXPECT_LE(Kilobits(shown.substr(space + 1)), kMostUp) << shown;
    }
    EXPECT_EQ(form->GraphMax, maximum);
    EXPECT_EQ(form->Label1.Caption(), maximumCaption);
    // The traffic came through before and after every change: with and without Wi-Fi.
    EXPECT_EQ(form->GraphMax, 2090);
    EXPECT_EQ(captions[3], "D:2000kb U:200kb");
    EXPECT_EQ(captions.back(), "D:2080kb U:216kb");
}

} // namespace
} // namespace skein::meter_test
