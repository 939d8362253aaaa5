// The meter while a laptop's adapters come, go, flap and start over under steady traffic,
// and with an adapter beyond 32 bits a second, through the window's own tick (Timer2_Timer,
// the sampler, IP_Data, PlotSample): no caption ever shows more than the traffic that moved,
// the automatic maximum stays where the real samples put it, and the real traffic is drawn.
#include "meter/tests/frmMain_sampling_fixture_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace skein::meter_test {
namespace {

using test::FakeInterface;
using test::FakeInterfaces;
using test::Laptop;
using test::LaptopWifi;

// The kilobits a second the captions may show at most: everything counted.
constexpr int kMostDown = 2080;
constexpr int kMostUp = 216;

void Steady(FakeInterfaces&) {}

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
    // The baseline of the laptop's table, then two plain seconds: the first raises the
    // maximum for the upload, the second for the download.
    void StartOnTheLaptop() {
        sampling.Show(laptop);
        sampling.AdvanceOneSecond();
        form->Timer2_Timer();
        Tick(Steady);
        Tick(Steady);
        captions.clear();
    }
    void ExpectNoCaptionAboveTheTraffic() const {
        for (const std::string& shown : captions) {
            const auto space = shown.find(' ');
            EXPECT_LE(Kilobits(shown.substr(0, space)), kMostDown) << shown;
            EXPECT_LE(Kilobits(shown.substr(space + 1)), kMostUp) << shown;
        }
    }

    FakeInterfaces laptop = Laptop();
    std::vector<std::string> captions;
};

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
    const meter::GraphMaxValue maximum = form->GraphMax;
    const std::string maximumCaption = form->Label1.Caption();

    std::pair<std::uint64_t, std::uint64_t> dipped;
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
        [](FakeInterfaces& l) { l.ifTable2Fails = true; }, // GetIfTable2 fails once
        [](FakeInterfaces& l) { l.ifTable2Fails = false; },
        Steady,
        [](FakeInterfaces& l) { l.ifTable2Fails = true; }, // and for three refreshes
        Steady,
        Steady,
        [](FakeInterfaces& l) { l.ifTable2Fails = false; },
        Steady,
        [&dipped](FakeInterfaces& l) { // the Ethernet's counters read 0 for one refresh
            dipped = {l.Row(11).inOctets, l.Row(11).outOctets};
            l.Row(11).inOctets = l.Row(11).outOctets = 0;
        },
        [&dipped](FakeInterfaces& l) { // and on as before
            l.Row(11).inOctets = dipped.first + l.Row(11).inPerSecond;
            l.Row(11).outOctets = dipped.second + l.Row(11).outPerSecond;
        },
        Steady,
    };
    for (const auto& change : changes)
        Tick(change);

    ExpectNoCaptionAboveTheTraffic();
    EXPECT_EQ(form->GraphMax, maximum);
    EXPECT_EQ(form->Label1.Caption(), maximumCaption);
    // The traffic came through before and after every change: with and without Wi-Fi.
    EXPECT_EQ(form->GraphMax, 2090);
    EXPECT_EQ(captions[3], "D:2000kb U:200kb");
    EXPECT_EQ(captions.back(), "D:2080kb U:216kb");
}

// The Wi-Fi's driver starts over between the two lists of one refresh: GetIfTable has
// answered with its counters from before, GetIfTable2 with those after. Once on its own, once
// on every tick for a while.
TEST_F(AdapterChanges, ARestartBetweenTheTwoListsShowsNoCaptionAboveTheTraffic) {
    ASSERT_TRUE(form->GraphScale == -1 || form->GraphScale == 0) << "the automatic maximum";
    StartOnTheLaptop();
    ASSERT_EQ(form->GraphMax, 2090);
    const std::string maximumCaption = form->Label1.Caption();
    const auto restartBetweenTheLists = [this] {
        sampling.BetweenTheLists([this] {
            laptop.Row(21).inOctets = 1200;
            laptop.Row(21).outOctets = 800;
            sampling.ShowIfTable2(laptop);
        });
    };

    restartBetweenTheLists();
    Tick(Steady);
    sampling.BetweenTheLists(nullptr);
    Tick(Steady);
    Tick(Steady);
    for (int second = 0; second < 3; ++second) {
        restartBetweenTheLists();
        Tick(Steady);
    }
    sampling.BetweenTheLists(nullptr);
    // Held while it might be a glitch, ten seconds from its first low reading; then a restart,
    // its 50 kB and 10 kB since the last one shown at their average.
    for (int second = 0; second < 5; ++second)
        Tick(Steady);
    Tick(Steady);

    ExpectNoCaptionAboveTheTraffic();
    EXPECT_EQ(form->GraphMax, 2090) << "the automatic maximum stays";
    EXPECT_EQ(form->Label1.Caption(), maximumCaption);
    EXPECT_EQ(captions[0], "D:2000kb U:200kb") << "the tick of the restart, without the Wi-Fi";
    EXPECT_EQ(captions[9], "D:2000kb U:200kb") << "held";
    EXPECT_EQ(captions[10], "D:2040kb U:208kb") << "the restart, counted";
    EXPECT_EQ(captions.back(), "D:2080kb U:216kb");
}

// An idle adapter that leaves and comes back every second, as a flaky USB adapter or a
// virtual switch being rebuilt does: every second of the Ethernet's traffic is drawn, each
// a column of its own, as it grows from 2 Mb/s.
TEST_F(AdapterChanges, AnAdapterFlappingEverySecondLeavesAColumnForEverySecond) {
    StartOnTheLaptop();
    const FakeInterface flaky{41,    6,     12'000'000, 0xD5, 0x0006'0000'0300'0000,
                              false, 5'000, 6'000,      0,    0};
    constexpr int kSeconds = 8;
    for (int second = 0; second < kSeconds; ++second)
        Tick([second, &flaky](FakeInterfaces& l) {
            l.Row(11).inPerSecond += 25'000; // 200 kb/s more every second
            if (second % 2 == 0)
                l.Add(flaky);
            else
                l.Remove(41);
        });

    ASSERT_EQ(captions.size(), static_cast<std::size_t>(kSeconds));
    // Each tick reports the second before it, so the rate runs one step behind.
    for (int second = 0; second < kSeconds; ++second)
        EXPECT_EQ(captions[static_cast<std::size_t>(second)],
                  "D:" + std::to_string(2080 + 200 * second) + "kb U:216kb")
            << "second " << second;
    // The newest column is the drawing column, 178 of Picture2's 181 pixels (see the graph
    // strip's tests); every one of the last kSeconds has its upload line from the bottom.
    for (int column = 178 - kSeconds + 1; column <= 178; ++column)
        EXPECT_EQ(Pixel(column, 88), kUp) << "column " << column;
}

// An adapter moving 5 000 000 000 bytes a second down and 500 000 000 up (40 and 4 Gb/s),
// more than 2^32 bytes in an interval.
TEST_F(AdapterChanges, A40GbpsAdapterShowsItsWholeRate) {
    FakeInterfaces workstation;
    workstation.Add({7, 6, 4'294'967'295u, 0xE1, 0x0006'0000'0400'0000, false, 900'000'000'000,
                     80'000'000'000, 5'000'000'000, 500'000'000});
    workstation.Row(7).linkSpeed = 40'000'000'000; // GetIfTable2's; dwSpeed cannot say it
    sampling.Show(workstation);
    sampling.AdvanceOneSecond();
    form->Timer2_Timer(); // the baseline
    for (int second = 0; second < 3; ++second) {
        workstation.Second();
        sampling.Show(workstation);
        sampling.AdvanceOneSecond();
        form->Timer2_Timer();
        EXPECT_EQ(form->Label9.Caption(), "D:40000000kb") << "second " << second;
        EXPECT_EQ(form->Label10.Caption(), "U:4000000kb") << "second " << second;
    }
}

} // namespace
} // namespace skein::meter_test
