// The sampler while interfaces come, go and start over: the tick on which the rows that
// count change, or a counter goes back, reports nothing, and the next tick measures from
// that reading; a busy counter that wraps past 2^32 keeps its rate. Each case runs on a
// laptop's interfaces through the real reader and sampler, with a made-up table, second
// list and clock.
#include "sampling/ip_update.h"

#include "testing/fake_interfaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace skein {
namespace {

using test::FakeInterface;
using test::FakeInterfaces;
using test::Laptop;

using Sample = std::pair<std::int32_t, std::int32_t>; // OutData, InData
using Samples = std::vector<Sample>;

constexpr Sample kAll{260, 27};         // every adapter
constexpr Sample kWithoutWifi{250, 25}; // Wi-Fi gone
constexpr Sample kWithVpn{265, 28};     // and a VPN adapter moving 5 kB and 1 kB
constexpr Sample kWifiAndVpnSwapped{255, 26};

FakeInterface Vpn(std::uint64_t in, std::uint64_t out) {
    return {31, 53, 100'000'000, 0, 0x0035'0000'0100'0000, false, in, out, 5'000, 1'000};
}

struct Step {
    std::function<void(FakeInterfaces&)> change; // after a second of traffic, before the tick
    Samples expected;                            // what Data carries on that tick
};

struct ChangeCase {
    const char* name;
    std::function<void(FakeInterfaces&)> setUp; // before the first reading
    std::vector<Step> steps;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

void Nothing(FakeInterfaces&) {}

void WifiLeaves(FakeInterfaces& laptop) {
    laptop.Remove(21);
}
void VpnArrives(FakeInterfaces& laptop) {
    laptop.Add(Vpn(40'000'000, 9'000'000));
}
void WifiStartsOver(FakeInterfaces& laptop) {
    laptop.Row(21).inOctets = 1'200;
    laptop.Row(21).outOctets = 800;
}
void NoFilterRows(FakeInterfaces& laptop) {
    for (std::uint32_t filter = 12; filter <= 14; ++filter)
        laptop.Remove(filter);
}
void NoSecondList(FakeInterfaces& laptop) {
    NoFilterRows(laptop);
    laptop.list2Fails = true;
}
// The Wi-Fi adapter goes and a USB Ethernet adapter takes its index, its counters above the
// Wi-Fi's, moving 20 kB and 4 kB a second.
void AnotherAdapterTakesWifisIndex(FakeInterfaces& laptop) {
    laptop.Remove(21);
    laptop.Add({21, 6, 1'000'000'000, 0xC3, 0x0006'0000'0200'0000, false, 3'400'000'000,
                3'600'000'000, 20'000, 4'000});
}

class ChangeTest : public ::testing::TestWithParam<ChangeCase> {
  protected:
    void Publish() { laptop.Publish(table, list2); }

    FakeInterfaces laptop = Laptop();
    test::FakeTable table;
    test::FakeIfTable2 list2;
    std::int64_t now = 1'000'000'000;
    CIpUpdate sampler{table.Source(), nullptr, [this] { return now; }, list2.Source()};
    Samples samples;
};

TEST_P(ChangeTest, TheTickOfAChangeReportsNothingAndTheNextMeasuresFromIt) {
    const ChangeCase& c = GetParam();
    sampler.SetDataListener(
        [this](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    c.setUp(laptop);
    Publish();
    sampler.Update(); // the baseline
    ASSERT_TRUE(samples.empty());

    for (std::size_t step = 0; step < c.steps.size(); ++step) {
        laptop.Second();
        c.steps[step].change(laptop);
        Publish();
        now += 1'000'000;
        samples.clear();
        sampler.Update();
        EXPECT_EQ(samples, c.steps[step].expected) << "tick " << step + 1;
    }
}

// The first tick of each case is a plain second, to show the set-up reports the traffic.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeTest,
    ::testing::
        Values(
            ChangeCase{"RowLeavesWithCountersBelow2To31",
                       [](FakeInterfaces& laptop) {
                           laptop.Row(21).inOctets = 5'000'000;
                           laptop.Row(21).outOctets = 700'000;
                       },
                       {{Nothing, {kAll}}, {WifiLeaves, {}}, {Nothing, {kWithoutWifi}}}},
            ChangeCase{"RowLeavesWithCountersAbove2To31",
                       Nothing,
                       {{Nothing, {kAll}}, {WifiLeaves, {}}, {Nothing, {kWithoutWifi}}}},
            ChangeCase{"RowArrivesWithCountersBelow2To31",
                       Nothing,
                       {{Nothing, {kAll}}, {VpnArrives, {}}, {Nothing, {kWithVpn}}}},
            ChangeCase{
                "RowArrivesWithCountersAbove2To31",
                Nothing,
                {{Nothing, {kAll}},
                 {[](FakeInterfaces& laptop) { laptop.Add(Vpn(3'000'000'000, 2'200'000'000)); },
                  {}},
                 {Nothing, {kWithVpn}}}},
            ChangeCase{"BothCountersGoBack",
                       Nothing,
                       {{Nothing, {kAll}}, {WifiStartsOver, {}}, {Nothing, {kAll}}}},
            ChangeCase{"ReceivedCounterGoesBack",
                       Nothing,
                       {{Nothing, {kAll}},
                        {[](FakeInterfaces& laptop) { laptop.Row(21).inOctets = 1'200; }, {}},
                        {Nothing, {kAll}}}},
            ChangeCase{"SentCounterGoesBack",
                       Nothing,
                       {{Nothing, {kAll}},
                        {[](FakeInterfaces& laptop) { laptop.Row(21).outOctets = 800; }, {}},
                        {Nothing, {kAll}}}},
            // The Ethernet counters (and their filter rows') pass 2^32 on the first tick.
            ChangeCase{"BusyRowWrapsItsCounters",
                       [](FakeInterfaces& laptop) {
                           for (std::uint32_t index = 11; index <= 14; ++index) {
                               laptop.Row(index).inOctets = 0xFFFF'FFFFu - 100'000;
                               laptop.Row(index).outOctets = 0xFFFF'FFFFu - 10'000;
                           }
                       },
                       {{Nothing, {kAll}}, {Nothing, {kAll}}}},
            ChangeCase{
                "RowLeavesAndAnotherArrivesWithItsIndex",
                Nothing,
                {{Nothing, {kAll}}, {AnotherAdapterTakesWifisIndex, {}}, {Nothing, {{270, 29}}}}},
            ChangeCase{"ChangesOnTwoTicksInARow",
                       Nothing,
                       {{Nothing, {kAll}},
                        {WifiLeaves, {}},
                        {VpnArrives, {}},
                        {Nothing, {kWifiAndVpnSwapped}}}},
            ChangeCase{"FilterRowComes",
                       Nothing,
                       {{Nothing, {kAll}},
                        {[](FakeInterfaces& laptop) {
                             FakeInterface row = laptop.Row(11);
                             row.index = 15;
                             row.luid += 15;
                             row.filter = true;
                             laptop.Add(row);
                         },
                         {kAll}},
                        {Nothing, {kAll}}}},
            ChangeCase{"FilterRowGoes",
                       Nothing,
                       {{Nothing, {kAll}},
                        {[](FakeInterfaces& laptop) { laptop.Remove(13); }, {kAll}},
                        {Nothing, {kAll}}}},
            // Unread, the list flags no filter row: the three filter rows come, and go again
            // when it is read once more.
            ChangeCase{"SecondListFailsForOneRefresh",
                       Nothing,
                       {{Nothing, {kAll}},
                        {[](FakeInterfaces& laptop) { laptop.list2Fails = true; }, {}},
                        {[](FakeInterfaces& laptop) { laptop.list2Fails = false; }, {}},
                        {Nothing, {kAll}}}},
            // Without the second list from the start: the 32-bit table alone tells the changes.
            ChangeCase{"NoSecondList_RowLeaves",
                       NoSecondList,
                       {{Nothing, {kAll}}, {WifiLeaves, {}}, {Nothing, {kWithoutWifi}}}},
            ChangeCase{"NoSecondList_RowArrives",
                       NoSecondList,
                       {{Nothing, {kAll}}, {VpnArrives, {}}, {Nothing, {kWithVpn}}}},
            // From above 2^31 to a few bytes reads as a growth of about 995 MB, more than the
            // Wi-Fi's 300 Mb/s carry in a second.
            ChangeCase{"NoSecondList_CountersGoBackFromAbove2To31",
                       NoSecondList,
                       {{Nothing, {kAll}}, {WifiStartsOver, {}}, {Nothing, {kAll}}}},
            ChangeCase{"NoSecondList_CountersGoBackFromBelow2To31",
                       [](FakeInterfaces& laptop) {
                           NoSecondList(laptop);
                           laptop.Row(21).inOctets = 5'000'000;
                           laptop.Row(21).outOctets = 700'000;
                       },
                       {{Nothing, {kAll}}, {WifiStartsOver, {}}, {Nothing, {kAll}}}},
            ChangeCase{
                "NoSecondList_RowLeavesAndAnotherArrivesWithItsIndex",
                NoSecondList,
                {{Nothing, {kAll}}, {AnotherAdapterTakesWifisIndex, {}}, {Nothing, {{270, 29}}}}},
            ChangeCase{"NoSecondList_BusyRowWrapsItsCounters",
                       [](FakeInterfaces& laptop) {
                           NoSecondList(laptop);
                           laptop.Row(11).inOctets = 0xFFFF'FFFFu - 100'000;
                           laptop.Row(11).outOctets = 0xFFFF'FFFFu - 10'000;
                       },
                       {{Nothing, {kAll}}, {Nothing, {kAll}}}},
            // The Ethernet adapter at its full 1 Gb/s, across a wrap: no more than its speed
            // carries, so it counts.
            ChangeCase{"NoSecondList_RowAtItsFullSpeedCounts",
                       [](FakeInterfaces& laptop) {
                           NoSecondList(laptop);
                           laptop.Row(11).inOctets = 0xFFFF'FFFFu - 100'000;
                           laptop.Row(11).inPerSecond = 125'000'000;
                       },
                       {{Nothing, {{125'010, 27}}}, {Nothing, {{125'010, 27}}}}},
            // Loopback's speed is a nominal figure (1 Gb/s here), and a speed of 0 is unknown:
            // neither limits what the row may move.
            ChangeCase{"NoSecondList_LoopbackAndUnknownSpeedsHaveNoLimit",
                       [](FakeInterfaces& laptop) {
                           NoSecondList(laptop);
                           laptop.Row(1).inPerSecond = laptop.Row(1).outPerSecond = 500'000'000;
                           laptop.Row(21).speed = 0;
                           laptop.Row(21).inPerSecond = 400'000'000;
                       },
                       {{Nothing, {{900'250, 500'027}}}, {Nothing, {{900'250, 500'027}}}}},
            // The second list readable again: the filter rows are gone, but with no filter row
            // on this machine the rows that count stay the same.
            ChangeCase{"NoSecondListThenAgain",
                       NoSecondList,
                       {{Nothing, {kAll}},
                        {[](FakeInterfaces& laptop) { laptop.list2Fails = false; }, {kAll}},
                        {WifiStartsOver, {}},
                        {Nothing, {kAll}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reset seen only by the 64-bit counters: the 32-bit counter of a row above 2^31 that
// starts over reads as a growth the link could carry, so only the second list tells.
TEST(IpUpdateChangesTest, ARestartThatLooksLikeTrafficIsToldByThe64BitCounters) {
    FakeInterfaces laptop;
    // A fast adapter (a dwSpeed just under 2^32 bits a second) whose 64-bit counters are far
    // past 2^32; its 32-bit counters stand at 4 200 100 000 when it starts over at 50 000,
    // which reads as a growth of 94 917 296 in 32 bits, less than its speed carries.
    laptop.Add({5, 6, 0xFFFF'FFFEu, 0xD4, 7, false, 0x0000'0003'0000'0000 + 4'200'000'000u,
                0x0000'0003'0000'0000 + 4'200'000'000u, 100'000, 100'000});
    test::FakeTable table;
    test::FakeIfTable2 list2;
    std::int64_t now = 0;
    CIpUpdate sampler(
        table.Source(), nullptr, [&] { return now; }, list2.Source());
    Samples samples;
    sampler.SetDataListener(
        [&](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    laptop.Publish(table, list2);
    sampler.Update();

    laptop.Second();
    laptop.Row(5).inOctets = laptop.Row(5).outOctets = 50'000;
    laptop.Publish(table, list2);
    now += 1'000'000;
    sampler.Update();
    EXPECT_TRUE(samples.empty());

    laptop.Second();
    laptop.Publish(table, list2);
    now += 1'000'000;
    sampler.Update();
    EXPECT_EQ(samples, (Samples{{100, 100}}));
}

} // namespace
} // namespace skein
