// The sampler while interfaces come, go, flap and start over, while the two lists of one
// refresh disagree, and at speeds and pauses beyond 32 bits: a row that changes adds nothing
// on that tick, every other row's traffic is still reported, and no tick ever reports more
// than moved. Each case runs on a laptop's interfaces through the real reader and sampler,
// with a made-up table, second list and clock, and says which debug lines each tick writes.
#include "sampling/ip_update.h"
#include "testing/fake_interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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
using Lines = std::vector<std::string>;

constexpr Sample kAll{260, 27};         // every adapter
constexpr Sample kWithoutWifi{250, 25}; // Wi-Fi gone
constexpr Sample kWithVpn{265, 28};     // and a VPN adapter moving 5 kB and 1 kB
constexpr Sample kWifiAndVpnSwapped{255, 26};

std::string LeftOut(std::uint32_t index, const std::string& reason) {
    return "SkeinLight: interface " + std::to_string(index) +
           " left out of this second: " + reason + "\n";
}
const std::string kCame = "row came";
const std::string kWent = "row went";
const std::string kChanged = "row changed identity";
const std::string kListUnreadable = "list unreadable (GetIfTable2 at one end of the interval only)";
// A row whose reading is held, or whose held reading settled.
std::string Said(std::uint32_t index, const std::string& what) {
    return "SkeinLight: interface " + std::to_string(index) + ": " + what + "\n";
}
const std::string kHeldOver = "held (over its link speed)";
const std::string kHeldBack = "held (counter went back)";
const std::string kDropped = "held reading dropped";
std::string Confirmed(int seconds) {
    return std::to_string(seconds) + " s of growth confirmed";
}
std::string RestartAfter(int seconds) {
    return "restart after " + std::to_string(seconds) + " s below";
}
const std::string kListFailed = "SkeinLight: no reading this second: GetIfTable2 failed\n";
const std::string kTooSoon =
    "SkeinLight: no reading this second: under half a tick since the last\n";
const std::string kBluetoothSettled = "SkeinLight: interface 41 settled after coming and going\n";

FakeInterface Vpn(std::uint64_t in, std::uint64_t out) {
    return {31, 53, 100'000'000, 0, 0x0035'0000'0100'0000, false, in, out, 5'000, 1'000};
}

// Which list of the refresh still shows the interfaces as they were before the change: the
// change fell between the two calls.
enum class Shown { Both, TableBefore, IfTable2Before };

struct Step {
    std::function<void(FakeInterfaces&)> change; // after the seconds of traffic, before the tick
    Samples expected;                            // what Data carries on that tick
    Lines said = {};                             // the debug lines of that tick
    Shown shown = Shown::Both;
    std::uint64_t seconds = 1;          // since the tick before
    std::int64_t extraMicroseconds = 0; // on the clock, beyond those seconds (may be < 0)
};

struct ChangeCase {
    const char* name;
    std::function<void(FakeInterfaces&)> setUp; // before the first reading
    std::vector<Step> steps;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

void Nothing(FakeInterfaces&);

// The steps of `first`, then those of `next`.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& next) {
    first.insert(first.end(), next.begin(), next.end());
    return first;
}
// `count` plain seconds, each showing `sample`.
std::vector<Step> Plain(int count, Sample sample) {
    return std::vector<Step>(static_cast<std::size_t>(count), Step{Nothing, {sample}});
}
// `count` seconds that are no reading.
std::vector<Step> NoReadings(int count) {
    return std::vector<Step>(static_cast<std::size_t>(count), Step{Nothing, {}});
}
// A row whose counters go back on `change` and stay below: held for ten seconds, each showing
// `held`, then taken as a restart from its low readings, whose tick shows `restarted`, and
// `after` on the second after.
std::vector<Step> HeldThenRestarted(std::uint32_t index,
                                    const std::function<void(FakeInterfaces&)>& change, Sample held,
                                    Sample restarted, Sample after, Shown shown = Shown::Both,
                                    std::uint64_t seconds = 1) {
    return Then(Then({{change, {held}, {Said(index, kHeldBack)}, shown, seconds}}, Plain(9, held)),
                {{Nothing, {restarted}, {Said(index, RestartAfter(10))}}, {Nothing, {after}}});
}

void Nothing(FakeInterfaces&) {}
void ListFails(FakeInterfaces& laptop) {
    laptop.ifTable2Fails = true;
}
void ListAnswers(FakeInterfaces& laptop) {
    laptop.ifTable2Fails = false;
}

// A counter that reads low for one reading and then on as before (a driver's glitch), or
// that stays low (a restart): both counters of the row read `low` on the first step.
struct Dip {
    std::uint32_t index;
    std::uint64_t low;
    std::shared_ptr<std::pair<std::uint64_t, std::uint64_t>> saved =
        std::make_shared<std::pair<std::uint64_t, std::uint64_t>>();
    std::function<void(FakeInterfaces&)> Start() const {
        return [*this](FakeInterfaces& laptop) {
            FakeInterface& row = laptop.Row(index);
            *saved = {row.inOctets, row.outOctets};
            row.inOctets = row.outOctets = low;
        };
    }
    // The counters as if the dip had not been: a second on from where they were.
    std::function<void(FakeInterfaces&)> End() const {
        return [*this](FakeInterfaces& laptop) {
            FakeInterface& row = laptop.Row(index);
            row.inOctets = saved->first + row.inPerSecond;
            row.outOctets = saved->second + row.outPerSecond;
        };
    }
};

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
    laptop.noIfTable2 = true;
}
// The Wi-Fi adapter goes and a USB Ethernet adapter takes its index, its counters above the
// Wi-Fi's, moving 20 kB and 4 kB a second.
void AnotherAdapterTakesWifisIndex(FakeInterfaces& laptop) {
    laptop.Remove(21);
    laptop.Add({21, 6, 1'000'000'000, 0xC3, 0x0006'0000'0200'0000, false, 3'400'000'000,
                3'600'000'000, 20'000, 4'000});
}
// An idle Bluetooth adapter that leaves and comes back.
FakeInterface IdleBluetooth() {
    return {41, 6, 3'000'000, 0xD5, 0x0006'0000'0300'0000, false, 7'000, 9'000, 0, 0};
}
void BluetoothToggles(FakeInterfaces& laptop) {
    const bool present = std::any_of(laptop.rows.begin(), laptop.rows.end(),
                                     [](const FakeInterface& row) { return row.index == 41; });
    if (present)
        laptop.Remove(41);
    else
        laptop.Add(IdleBluetooth());
}
// The Ethernet adapter moving `bytes` a second down.
std::function<void(FakeInterfaces&)> EthernetMoves(std::uint64_t bytes) {
    return [bytes](FakeInterfaces& laptop) { laptop.Row(11).inPerSecond = bytes; };
}
// ... on a link that fast (GetIfTable2's speeds; dwSpeed cannot say it).
std::function<void(FakeInterfaces&)> FastEthernetMoves(std::uint64_t bytes) {
    return [bytes](FakeInterfaces& laptop) {
        laptop.Row(11).inPerSecond = bytes;
        laptop.Row(11).linkSpeed = bytes * 8;
    };
}
// Kilobytes a second with the Ethernet adapter moving `bytes` a second down.
Sample WithEthernetAt(std::uint64_t bytes) {
    return {static_cast<std::int32_t>((bytes + 10'000) / 1000), 27};
}

// The Ethernet adapter's counters read 0 for one reading and then on as before.
std::vector<Step> DipForOneReading() {
    const Dip dip{11, 0};
    return {{Nothing, {kAll}},
            {dip.Start(), {{10, 2}}, {Said(11, kHeldBack)}},
            {dip.End(), {kAll}, {Said(11, kDropped)}},
            {Nothing, {kAll}}};
}

// The idle Bluetooth adapter leaving and returning on each of `ticks`, then quiet.
std::vector<Step> Flapping(int ticks) {
    std::vector<Step> steps{{BluetoothToggles, {kAll}, {LeftOut(41, kWent)}}};
    for (int tick = 1; tick < ticks; ++tick)
        steps.push_back({BluetoothToggles, {kAll}});
    steps.push_back({Nothing, {kAll}});
    steps.push_back({Nothing, {kAll}});
    steps.push_back({Nothing, {kAll}, {kBluetoothSettled}});
    steps.push_back({Nothing, {kAll}});
    return steps;
}

// A VPN adapter whose dwSpeed says 10 Mb/s, without the second list.
void UnderstatedVpn(FakeInterfaces& laptop, std::uint64_t in, std::uint64_t out,
                    std::uint64_t inPerSecond, std::uint64_t outPerSecond) {
    NoSecondList(laptop);
    FakeInterface vpn = Vpn(in, out);
    vpn.speed = 10'000'000;
    vpn.inPerSecond = inPerSecond;
    vpn.outPerSecond = outPerSecond;
    laptop.Add(vpn);
}
std::function<void(FakeInterfaces&)> VpnMoves(std::uint64_t inPerSecond) {
    return [inPerSecond](FakeInterfaces& laptop) { laptop.Row(31).inPerSecond = inPerSecond; };
}
std::function<void(FakeInterfaces&)> VpnSends(std::uint64_t outPerSecond) {
    return [outPerSecond](FakeInterfaces& laptop) { laptop.Row(31).outPerSecond = outPerSecond; };
}
// More received by the Wi-Fi adapter on this tick than its traffic of the seconds.
std::function<void(FakeInterfaces&)> WifiAdds(std::uint64_t bytes) {
    return [bytes](FakeInterfaces& laptop) { laptop.Row(21).inOctets += bytes; };
}
std::function<void(FakeInterfaces&)> VpnJumps(std::uint64_t bytes) {
    return [bytes](FakeInterfaces& laptop) { laptop.Row(31).inOctets += bytes; };
}

class ChangeTest : public ::testing::TestWithParam<ChangeCase> {
  protected:
    FakeInterfaces laptop = Laptop();
    test::FakeTable table;
    test::FakeIfTable2 ifTable2;
    test::DebugRecorder debug;
    std::int64_t now = 1'000'000'000;
    Samples samples;
};

TEST_P(ChangeTest, AChangeCostsOnlyItsRowsIntervalAndNeverASpike) {
    const ChangeCase& c = GetParam();
    c.setUp(laptop);
    CIpUpdate sampler{table.Source(), nullptr, [this] { return now; },
                      laptop.noIfTable2 ? IfTable2Source{} : ifTable2.Source(), debug.Output()};
    sampler.SetDataListener(
        [this](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    laptop.Publish(table, ifTable2);
    sampler.Update(); // the baseline
    ASSERT_TRUE(samples.empty());
    ASSERT_EQ(*debug.lines, Lines{});

    for (std::size_t step = 0; step < c.steps.size(); ++step) {
        const Step& s = c.steps[step];
        laptop.Second(s.seconds);
        const FakeInterfaces before = laptop;
        s.change(laptop);
        (s.shown == Shown::TableBefore ? before : laptop).PublishTable(table);
        (s.shown == Shown::IfTable2Before ? before : laptop).PublishIfTable2(ifTable2);
        now += static_cast<std::int64_t>(s.seconds) * 1'000'000 + s.extraMicroseconds;
        samples.clear();
        debug.lines->clear();
        sampler.Update();
        EXPECT_EQ(samples, s.expected) << "tick " << step + 1;
        EXPECT_EQ(*debug.lines, s.said) << "tick " << step + 1;
    }
}

// The first tick of each case is a plain second, to show the set-up reports the traffic.
INSTANTIATE_TEST_SUITE_P(Cases, ChangeTest,
                         ::testing::Values(ChangeCase{"RowLeavesWithCountersBelow2To31",
                                                      [](FakeInterfaces& laptop) {
                                                          laptop.Row(21).inOctets = 5'000'000;
                                                          laptop.Row(21).outOctets = 700'000;
                                                      },
                                                      {{Nothing, {kAll}},
                                                       {WifiLeaves,
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kWent)}},
                                                       {Nothing, {kWithoutWifi}}}},
                                           ChangeCase{
                                               "RowLeavesWithCountersAbove2To31",
                                               Nothing,
                                               {{Nothing, {kAll}},
                                                {WifiLeaves, {kWithoutWifi}, {LeftOut(21, kWent)}},
                                                {Nothing, {kWithoutWifi}}}},
                                           ChangeCase{"RowArrivesWithCountersBelow2To31",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {VpnArrives, {kAll}, {LeftOut(31, kCame)}},
                                                       {Nothing, {kWithVpn}}}},
                                           ChangeCase{"RowArrivesWithCountersAbove2To31",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Add(
                                                                Vpn(3'000'000'000, 2'200'000'000));
                                                        },
                                                        {kAll},
                                                        {LeftOut(31, kCame)}},
                                                       {Nothing, {kWithVpn}}}},
                                           // The Wi-Fi's driver starts over: held while it might be
                                           // a glitch, then a restart, its traffic since the low
                                           // reading shown at its average.
                                           ChangeCase{
                                               "BothCountersGoBack", Nothing,
                                               Then({{Nothing, {kAll}}},
                                                    HeldThenRestarted(21, WifiStartsOver,
                                                                      kWithoutWifi, kAll, kAll))},
                                           ChangeCase{"ReceivedCounterGoesBack", Nothing,
                                                      Then({{Nothing, {kAll}}},
                                                           HeldThenRestarted(
                                                               21,
                                                               [](FakeInterfaces& laptop) {
                                                                   laptop.Row(21).inOctets = 1'200;
                                                               },
                                                               kWithoutWifi, kAll, kAll))},
                                           ChangeCase{"SentCounterGoesBack", Nothing,
                                                      Then({{Nothing, {kAll}}},
                                                           HeldThenRestarted(
                                                               21,
                                                               [](FakeInterfaces& laptop) {
                                                                   laptop.Row(21).outOctets = 800;
                                                               },
                                                               kWithoutWifi, kAll, kAll))},
                                           // Said once while it stays held, and again when it is
                                           // held anew. Back at 1 200 on the second tick is no
                                           // lower: the restart counts from the first low reading,
                                           // the second's traffic lost with the second restart (90
                                           // kB and 18 kB over ten seconds).
                                           ChangeCase{"CounterGoesBackOnTwoTicksInARowAndAgainLate"
                                                      "r",
                                                      Nothing,
                                                      Then(Then({{WifiStartsOver,
                                                                  {kWithoutWifi},
                                                                  {Said(21, kHeldBack)}},
                                                                 {WifiStartsOver, {kWithoutWifi}}},
                                                                Plain(8, kWithoutWifi)),
                                                           {{Nothing,
                                                             {{259, 26}},
                                                             {Said(21, RestartAfter(10))}},
                                                            {Nothing, {kAll}},
                                                            {WifiStartsOver,
                                                             {kWithoutWifi},
                                                             {Said(21, kHeldBack)}}})},
                                           // The Ethernet counters (and their filter rows') pass
                                           // 2^32 on the first tick.
                                           ChangeCase{"BusyRowWrapsItsCounters",
                                                      [](FakeInterfaces& laptop) {
                                                          for (std::uint32_t index = 11;
                                                               index <= 14; ++index) {
                                                              laptop.Row(index).inOctets =
                                                                  0xFFFF'FFFFu - 100'000;
                                                              laptop.Row(index).outOctets =
                                                                  0xFFFF'FFFFu - 10'000;
                                                          }
                                                      },
                                                      {{Nothing, {kAll}}, {Nothing, {kAll}}}},
                                           ChangeCase{"RowLeavesAndAnotherArrivesWithItsIndex",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {AnotherAdapterTakesWifisIndex,
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kChanged)}},
                                                       {Nothing, {{270, 29}}}}},
                                           ChangeCase{
                                               "ChangesOnTwoTicksInARow",
                                               Nothing,
                                               {{Nothing, {kAll}},
                                                {WifiLeaves, {kWithoutWifi}, {LeftOut(21, kWent)}},
                                                {VpnArrives, {kWithoutWifi}, {LeftOut(31, kCame)}},
                                                {Nothing, {kWifiAndVpnSwapped}}}},
                                           // An idle adapter that leaves and comes back every
                                           // second: every second of the others' traffic is
                                           // reported. Named when it starts coming and going and
                                           // when it settles, three quiet ticks after its last
                                           // change, not on every tick in between.
                                           ChangeCase{
                                               "RowLeavesAndReturnsOnEveryTick",
                                               [](FakeInterfaces& laptop) {
                                                   laptop.Add(IdleBluetooth());
                                               },
                                               {{BluetoothToggles, {kAll}, {LeftOut(41, kWent)}},
                                                {BluetoothToggles, {kAll}},
                                                {BluetoothToggles, {kAll}},
                                                {BluetoothToggles, {kAll}},
                                                {Nothing, {kAll}},
                                                {Nothing, {kAll}},
                                                {Nothing, {kAll}, {kBluetoothSettled}},
                                                {Nothing, {kAll}}}},
                                           ChangeCase{"RowFlapsForAHundredTicks",
                                                      [](FakeInterfaces& laptop) {
                                                          laptop.Add(IdleBluetooth());
                                                      },
                                                      Flapping(100)},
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
                                           ChangeCase{
                                               "FilterRowGoes",
                                               Nothing,
                                               {{Nothing, {kAll}},
                                                {[](FakeInterfaces& laptop) { laptop.Remove(13); },
                                                 {kAll}},
                                                {Nothing, {kAll}}}},
                                           // The Wi-Fi's driver starts over between the two calls
                                           // of one refresh, after GetIfTable answered: the reading
                                           // is GetIfTable2's, which has the restart.
                                           ChangeCase{
                                               "RestartBetweenTheListsAfterTheTable", Nothing,
                                               Then({{Nothing, {kAll}}},
                                                    HeldThenRestarted(21, WifiStartsOver,
                                                                      kWithoutWifi, kAll, kAll,
                                                                      Shown::TableBefore))},
                                           // The other order: the table has the restart and
                                           // GetIfTable2 not yet, so this tick the Wi-Fi counts as
                                           // before and the next tick holds it.
                                           ChangeCase{
                                               "RestartBetweenTheListsAfterTheSecondList", Nothing,
                                               Then({{Nothing, {kAll}},
                                                     {WifiStartsOver,
                                                      {kAll},
                                                      {},
                                                      Shown::IfTable2Before}},
                                                    HeldThenRestarted(21, Nothing, kWithoutWifi,
                                                                      kAll, kAll))},
                                           // The second list leaves the Wi-Fi out for a refresh, as
                                           // when it is torn down and added again; GetIfTable still
                                           // shows it.
                                           ChangeCase{"RowInTheTableOnly",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(21).inIfTable2 = false;
                                                        },
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kWent)}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(21).inIfTable2 = true;
                                                        },
                                                        {kWithoutWifi},
                                                        {}},
                                                       {Nothing, {kAll}}}},
                                           // ... while it restarts with its link not up yet.
                                           ChangeCase{"RowInTheTableOnlyWhileItRestartsWithSpeed0",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {[](FakeInterfaces& laptop) {
                                                            WifiStartsOver(laptop);
                                                            laptop.Row(21).speed = 0;
                                                            laptop.Row(21).inIfTable2 = false;
                                                        },
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kWent)}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(21).speed = 300'000'000;
                                                            laptop.Row(21).inIfTable2 = true;
                                                        },
                                                        {kWithoutWifi},
                                                        {}},
                                                       {Nothing, {kAll}}}},
                                           ChangeCase{"RowInTheSecondListOnly",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(21).inTable = false;
                                                        },
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kWent)}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(21).inTable = true;
                                                        },
                                                        {kWithoutWifi},
                                                        {}},
                                                       {Nothing, {kAll}}}},
                                           // 64-bit counters at one end of the interval only: while
                                           // unread, the list flags no filter row, so the three
                                           // filter rows come, and go again when it is read once
                                           // more. A failed GetIfTable2 is no reading: the table
                                           // alone would count the filter rows again. The next good
                                           // reading measures from the last one, over the seconds
                                           // between.
                                           ChangeCase{"SecondListFailsForOneRefresh",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {ListFails, {}, {kListFailed}},
                                                       {ListAnswers, {kAll}, {}},
                                                       {Nothing, {kAll}}}},
                                           ChangeCase{"SecondListFailsForThreeRefreshes",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {ListFails, {}, {kListFailed}},
                                                       {Nothing, {}},
                                                       {Nothing, {}},
                                                       {ListAnswers, {kAll}},
                                                       {Nothing, {kAll}}}},
                                           // A 16384-row table whose list fails: one line for the
                                           // tick.
                                           ChangeCase{
                                               "SecondListFailsUnderABigTable",
                                               [](FakeInterfaces& laptop) {
                                                   for (std::uint32_t i = 0; i < 16'384 - 6; ++i)
                                                       laptop.Add(
                                                           {100 + i, 6, 0, 0,
                                                            std::uint64_t{0x0006'0001'0000'0000} +
                                                                i,
                                                            false, 0, 0, 0, 0});
                                               },
                                               {{Nothing, {kAll}},
                                                {ListFails, {}, {kListFailed}},
                                                {ListAnswers, {kAll}}}},
                                           // Beyond 32 bits in one interval, exact: between 2^31
                                           // and 2^32 a 32-bit difference reads as negative, above
                                           // 2^32 it loses 2^32.
                                           ChangeCase{"Growth2To31Plus1",
                                                      FastEthernetMoves(2'147'483'649),
                                                      {{Nothing, {WithEthernetAt(2'147'483'649)}}}},
                                           ChangeCase{"Growth2To32",
                                                      FastEthernetMoves(4'294'967'296),
                                                      {{Nothing, {WithEthernetAt(4'294'967'296)}}}},
                                           ChangeCase{"Growth5E9_40Gbps",
                                                      FastEthernetMoves(5'000'000'000),
                                                      {{Nothing, {WithEthernetAt(5'000'000'000)}},
                                                       {Nothing, {{5'000'010, 27}}}}},
                                           // A minute in Options with Timer2 stopped: the bound
                                           // follows the real interval, so the first sample after
                                           // is the average over the pause.
                                           ChangeCase{
                                               "PauseOf60SecondsAtATenthOfTheSpeed",
                                               EthernetMoves(12'500'000),
                                               {{Nothing, {{12'510, 27}}},
                                                {Nothing, {{12'510, 27}}, {}, Shown::Both, 60},
                                                {Nothing, {{12'510, 27}}}}},
                                           // Twice the Ethernet's 1 Gb/s for the whole minute is
                                           // the bound: all of it counts at once; a byte more is
                                           // held, and the next second, carrying on, confirms it:
                                           // the average over the 61 seconds.
                                           ChangeCase{
                                               "PauseOf60SecondsAtTwiceTheSpeed",
                                               EthernetMoves(250'000'000),
                                               {{Nothing, {{250'010, 27}}},
                                                {Nothing, {{250'010, 27}}, {}, Shown::Both, 60},
                                                {Nothing, {{250'010, 27}}}}},
                                           ChangeCase{"PauseOf60SecondsAtTwiceTheSpeedAndAByte",
                                                      EthernetMoves(250'000'000),
                                                      {{Nothing, {{250'010, 27}}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(11).inOctets += 1;
                                                        },
                                                        {{10, 2}},
                                                        {Said(11, kHeldOver)},
                                                        Shown::Both,
                                                        60},
                                                       {Nothing,
                                                        {{250'010, 27}},
                                                        {Said(11, Confirmed(61))}},
                                                       {Nothing, {{250'010, 27}}}}},
                                           // Without the second list from the start: the 32-bit
                                           // table alone tells the changes.
                                           ChangeCase{
                                               "NoSecondList_RowLeaves",
                                               NoSecondList,
                                               {{Nothing, {kAll}},
                                                {WifiLeaves, {kWithoutWifi}, {LeftOut(21, kWent)}},
                                                {Nothing, {kWithoutWifi}}}},
                                           ChangeCase{"NoSecondList_RowArrives",
                                                      NoSecondList,
                                                      {{Nothing, {kAll}},
                                                       {VpnArrives, {kAll}, {LeftOut(31, kCame)}},
                                                       {Nothing, {kWithVpn}}}},
                                           // From above 2^31 to a few bytes reads, modulo 2^32, as
                                           // a growth of about 995 MB past 2^32, more than the
                                           // Wi-Fi's 300 Mb/s carry in a second: a 32-bit counter
                                           // cannot tell that from a restart, and it is taken as
                                           // one.
                                           ChangeCase{"NoSecondList_CountersGoBackFromAbove2To31",
                                                      NoSecondList,
                                                      Then(
                                                          {{Nothing, {kAll}}},
                                                          HeldThenRestarted(
                                                              21, WifiStartsOver, kWithoutWifi,
                                                              kAll, kAll))},
                                           ChangeCase{"NoSecondList_CountersGoBackFromBelow2To31",
                                                      [](FakeInterfaces& laptop) {
                                                          NoSecondList(laptop);
                                                          laptop.Row(21).inOctets = 5'000'000;
                                                          laptop.Row(21).outOctets = 700'000;
                                                      },
                                                      Then(
                                                          {{Nothing, {kAll}}},
                                                          HeldThenRestarted(
                                                              21, WifiStartsOver, kWithoutWifi,
                                                              kAll, kAll))},
                                           ChangeCase{"NoSecondList_"
                                                      "RowLeavesAndAnotherArrivesWithItsIndex",
                                                      NoSecondList,
                                                      {{Nothing, {kAll}},
                                                       {AnotherAdapterTakesWifisIndex,
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kChanged)}},
                                                       {Nothing, {{270, 29}}}}},
                                           ChangeCase{"NoSecondList_BusyRowWrapsItsCounters",
                                                      [](FakeInterfaces& laptop) {
                                                          NoSecondList(laptop);
                                                          laptop.Row(11).inOctets =
                                                              0xFFFF'FFFFu - 100'000;
                                                          laptop.Row(11).outOctets =
                                                              0xFFFF'FFFFu - 10'000;
                                                      },
                                                      {{Nothing, {kAll}}, {Nothing, {kAll}}}},
                                           // The Ethernet adapter at its full 1 Gb/s, across a
                                           // wrap: no more than its speed carries, so it counts.
                                           ChangeCase{"NoSecondList_RowAtItsFullSpeedCounts",
                                                      [](FakeInterfaces& laptop) {
                                                          NoSecondList(laptop);
                                                          laptop.Row(11).inOctets =
                                                              0xFFFF'FFFFu - 100'000;
                                                          laptop.Row(11).inPerSecond = 125'000'000;
                                                      },
                                                      {{Nothing, {{125'010, 27}}},
                                                       {Nothing, {{125'010, 27}}}}},
                                           // Loopback's speed is a nominal figure (1 Gb/s here),
                                           // and a speed of 0 is unknown: both are bounded by the
                                           // fastest known speed of the table, the Ethernet's 1
                                           // Gb/s. Steady traffic above it is held once, confirmed
                                           // by the next second and counted from then on.
                                           ChangeCase{"NoSecondList_"
                                                      "LoopbackAndUnknownSpeedsTakeTheFastestKnown",
                                                      [](FakeInterfaces& laptop) {
                                                          NoSecondList(laptop);
                                                          laptop.Row(1).inPerSecond =
                                                              laptop.Row(1).outPerSecond =
                                                                  500'000'000;
                                                          laptop.Row(21).speed = 0;
                                                          laptop.Row(21).inPerSecond = 400'000'000;
                                                      },
                                                      {{Nothing,
                                                        {{250, 25}},
                                                        {"SkeinLight: interfaces 1 and 21: held "
                                                         "(over its link speed)\n"}},
                                                       {Nothing,
                                                        {{900'250, 500'027}},
                                                        {"SkeinLight: interfaces 1 and 21: 2 s of "
                                                         "growth confirmed\n"}},
                                                       {Nothing, {{900'250, 500'027}}}}},
                                           // A VPN whose dwSpeed says 10 Mb/s while it carries 40:
                                           // its first second is held, the next confirms it and
                                           // shows the average of both, and it is believed for as
                                           // long as it lasts.
                                           ChangeCase{
                                               "NoSecondList_SpeedThatUnderstatesTheTraffic",
                                               [](FakeInterfaces& laptop) {
                                                   NoSecondList(laptop);
                                                   FakeInterface vpn = Vpn(1'000'000, 1'000'000);
                                                   vpn.speed = 10'000'000;
                                                   vpn.inPerSecond = 5'000'000;
                                                   laptop.Add(vpn);
                                               },
                                               {{Nothing, {kAll}, {Said(31, kHeldOver)}},
                                                {Nothing, {{5'260, 28}}, {Said(31, Confirmed(2))}},
                                                {Nothing, {{5'260, 28}}},
                                                {Nothing, {{5'260, 28}}},
                                                {Nothing, {{5'260, 28}}}}},
                                           // The speed a row had at either end of the interval
                                           // counts: a link that renegotiated down to 10 Mb/s after
                                           // carrying 200.
                                           ChangeCase{
                                               "NoSecondList_TheLargerSpeedOfTheTwoReadings",
                                               [](FakeInterfaces& laptop) {
                                                   NoSecondList(laptop);
                                                   laptop.Row(21).inPerSecond = 25'000'000;
                                               },
                                               {{[](FakeInterfaces& laptop) {
                                                     laptop.Row(21).speed = 10'000'000;
                                                 },
                                                 {{25'250, 27}}},
                                                {Nothing, {kWithoutWifi}, {Said(21, kHeldOver)}},
                                                {Nothing,
                                                 {{25'250, 27}},
                                                 {Said(21, Confirmed(2))}}}},
                                           // A 64-bit counter that reads 0 for one reading: no
                                           // spike, and the second after has the row's traffic of
                                           // both seconds, spread over them.
                                           ChangeCase{"A64BitCounterDipsForOneReading",
                                                      [](FakeInterfaces& laptop) {
                                                          laptop.Row(11).inOctets = 600'000'000'000;
                                                      },
                                                      DipForOneReading()},
                                           ChangeCase{"A32BitCounterDipsForOneReading",
                                                      NoSecondList, DipForOneReading()},
                                           // Lower again on the reading after: a real restart,
                                           // measured from there.
                                           ChangeCase{"ARealRestartAfterADip",
                                                      [](FakeInterfaces& laptop) {
                                                          laptop.Row(11).inOctets = 600'000'000'000;
                                                      },
                                                      Then({{Nothing, {kAll}}},
                                                           HeldThenRestarted(
                                                               11, Dip{11, 1000}.Start(), {10, 2},
                                                               kAll, kAll))},
                                           // Over its nominal 10 Mb/s in the first second of a
                                           // burst: held, and confirmed by the next, which shows
                                           // the average of both and owes the rest; from then on
                                           // its limit is what it carried, and what it owes is paid
                                           // in the seconds it moves less (every byte shown: 25.2
                                           // MB).
                                           ChangeCase{
                                               "BurstsOverAndUnderAnUnderstatingSpeed",
                                               [](FakeInterfaces& laptop) {
                                                   UnderstatedVpn(laptop, 1'000'000, 1'000'000,
                                                                  5'000'000, 1'000);
                                               },
                                               {{Nothing, {kAll}, {Said(31, kHeldOver)}},
                                                {Nothing, {{5'260, 28}}, {Said(31, Confirmed(2))}},
                                                {VpnMoves(100'000), {{5'260, 28}}},
                                                {Nothing, {{5'260, 28}}},
                                                {VpnMoves(5'000'000), {{460, 28}}},
                                                {Nothing, {{5'260, 28}}},
                                                {Nothing, {{5'260, 28}}}}},
                                           ChangeCase{
                                               "UploadBurstsOverAnUnderstatingSpeed",
                                               [](FakeInterfaces& laptop) {
                                                   UnderstatedVpn(laptop, 1'000'000, 1'000'000, 0,
                                                                  5'000'000);
                                               },
                                               {{Nothing, {kAll}, {Said(31, kHeldOver)}},
                                                {Nothing, {{260, 5'027}}, {Said(31, Confirmed(2))}},
                                                {VpnSends(100'000), {{260, 5'027}}},
                                                {VpnSends(5'000'000), {{260, 5'027}}},
                                                {Nothing, {{260, 5'027}}}}},
                                           // The limit over a second and a half: the Wi-Fi's 300
                                           // Mb/s carry 56.25 MB, twice over 112.5 MB; all of it
                                           // counts, a byte more does not.
                                           ChangeCase{"AtTheLimitOverASecondAndAHalf",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {WifiAdds(112'500'000 - 10'000),
                                                        {{75'166, 18}},
                                                        {},
                                                        Shown::Both,
                                                        1,
                                                        500'000},
                                                       {Nothing, {kAll}}}},
                                           // ... is held; the next second carries on from it and
                                           // confirms it: its 112.51 MB over the 2.5 s shown at
                                           // their average, the rest owed.
                                           ChangeCase{
                                               "OverTheLimitOverASecondAndAHalf",
                                               Nothing,
                                               {{Nothing, {kAll}},
                                                {WifiAdds(112'500'000 - 10'000 + 1),
                                                 {{166, 16}},
                                                 {Said(21, kHeldOver)},
                                                 Shown::Both,
                                                 1,
                                                 500'000},
                                                {Nothing, {{45'254, 26}}, {Said(21, Confirmed(3))}},
                                                {Nothing, {{45'254, 27}}}}},
                                           // The same index, type and address, but GetIfTable2 says
                                           // it is another interface (its LUID); without the second
                                           // list nothing could tell.
                                           ChangeCase{"AnotherLuidUnderTheSameIndex",
                                                      Nothing,
                                                      {{Nothing, {kAll}},
                                                       {[](FakeInterfaces& laptop) {
                                                            laptop.Row(21).luid += 1;
                                                        },
                                                        {kWithoutWifi},
                                                        {LeftOut(21, kChanged)}},
                                                       {Nothing, {kAll}}}},
                                           // Three jumps in a row: the first is held, the second
                                           // carries on from it and confirms both (3 GB over two
                                           // seconds, half shown, half owed), the third counts at
                                           // once under the raised limit (16 Gb/s, the first's
                                           // rate) and the quiet second after pays the rest.
                                           ChangeCase{"ThreeJumpsInARow",
                                                      [](FakeInterfaces& laptop) {
                                                          UnderstatedVpn(laptop, 1'000'000,
                                                                         1'000'000, 0, 0);
                                                      },
                                                      {{VpnJumps(2'000'000'000),
                                                        {kAll},
                                                        {Said(31, kHeldOver)}},
                                                       {VpnJumps(1'000'000'000),
                                                        {{1'500'260, 27}},
                                                        {Said(31, Confirmed(2))}},
                                                       {VpnJumps(2'000'000'001), {{2'000'260, 27}}},
                                                       {Nothing, {{1'500'260, 27}}},
                                                       {VpnJumps(2'000'000'000),
                                                        {{2'000'260, 27}}}}},
                                           // Believed in a burst, then its driver starts over from
                                           // above 2^31: past 2^32 and more than even its raised
                                           // limit carries, that is no burst but a restart, held
                                           // and then counted from the low readings.
                                           ChangeCase{"ABelievedRowRestarts",
                                                      [](FakeInterfaces& laptop) {
                                                          UnderstatedVpn(laptop, 3'000'000'000,
                                                                         3'000'000'000, 5'000'000,
                                                                         1'000);
                                                      },
                                                      Then(
                                                          {{Nothing, {kAll}, {Said(31, kHeldOver)}},
                                                           {Nothing,
                                                            {{5'260, 28}},
                                                            {Said(31, Confirmed(2))}},
                                                           {Nothing, {{5'260, 28}}}},
                                                          HeldThenRestarted(31,
                                                                            [](FakeInterfaces&
                                                                                   laptop) {
                                                                                laptop.Row(31)
                                                                                    .inOctets =
                                                                                    laptop.Row(31)
                                                                                        .outOctets =
                                                                                        1'000;
                                                                            },
                                                                            kAll, {5'260, 28},
                                                                            {5'260, 28}))},
                                           // A tick 15 ms after the last, whose counters already
                                           // grew by a second: no reading; the next measures from
                                           // the last one.
                                           ChangeCase{
                                               "AFifteenMillisecondInterval",
                                               Nothing,
                                               {{Nothing, {kAll}},
                                                {Nothing, {}, {kTooSoon}, Shown::Both, 1, -985'000},
                                                {Nothing, {kAll}, {}, Shown::Both, 1, 985'000}}},
                                           // Ten minutes asleep, and the Wi-Fi's driver starts over
                                           // from above 2^31: in 32 bits a growth past 2^32 that
                                           // the link could carry in ten minutes, but over so long
                                           // a pause it is taken as a restart, never a spike.
                                           ChangeCase{
                                               "TenMinutesAsleepAndARestart", NoSecondList,
                                               Then({{Nothing, {kAll}}},
                                                    HeldThenRestarted(21, WifiStartsOver,
                                                                      kWithoutWifi, kAll, kAll,
                                                                      Shown::Both, 600))},
                                           // An index the table lists twice (the system never does)
                                           // counts once.
                                           ChangeCase{"AnIndexListedTwice",
                                                      [](FakeInterfaces& laptop) {
                                                          FakeInterface copy = laptop.Row(11);
                                                          copy.inIfTable2 = false;
                                                          laptop.Add(copy);
                                                      },
                                                      {{Nothing, {kAll}}, {Nothing, {kAll}}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A modem behind a serial line: it reports the line's 460.8 kb/s, not what its radio carries.
FakeInterface SlowReportingModem(std::uint64_t inPerSecond) {
    return {51,    243,       460'800,   0,           0x00F3'0000'0100'0000,
            false, 1'000'000, 1'000'000, inPerSecond, 0};
}
void ModemOnTheLaptop(FakeInterfaces& laptop) {
    laptop.Add(SlowReportingModem(0));
}
// A burst of 4 Mb/s within the second: `bytes` more received by the modem.
std::function<void(FakeInterfaces&)> ModemBurst(std::uint64_t bytes) {
    return [bytes](FakeInterfaces& laptop) { laptop.Row(51).inOctets += bytes; };
}
// Bursts of `bytes` with quiet seconds between: the first is held and confirmed by the quiet
// second after, which shows half of it (`half` kilobytes a second in all); the next bursts
// count at once (`whole`) under the raised limit, the quiet second after the second burst
// pays the rest. Every byte shown, none more than two seconds late.
std::vector<Step> BurstsOnTheModem(std::uint64_t bytes, std::int32_t half, std::int32_t whole) {
    return {{ModemBurst(bytes), {kAll}, {Said(51, kHeldOver)}},
            {Nothing, {{half, 27}}, {Said(51, Confirmed(2))}},
            {ModemBurst(bytes), {{whole, 27}}},
            {Nothing, {{half, 27}}},
            {Nothing, {kAll}},
            {ModemBurst(bytes), {{whole, 27}}},
            {Nothing, {kAll}}};
}

// The Ethernet's counters read 0 for `readings` readings while it moves 2 000 kb/s, then on
// as before, and then it goes quiet: held, the held reading dropped when the counters come
// back, the seconds since shown at their average and the rest paid while it is quiet. No
// second shows more than moved in it.
std::vector<Step> EthernetAtZero(std::size_t readings) {
    const auto saved = std::make_shared<std::pair<std::uint64_t, std::uint64_t>>();
    std::vector<Step> steps{{[saved](FakeInterfaces& laptop) {
                                 FakeInterface& row = laptop.Row(11);
                                 *saved = {row.inOctets, row.outOctets};
                                 row.inOctets = row.outOctets = 0;
                             },
                             {{10, 2}},
                             {Said(11, kHeldBack)}}};
    for (std::size_t reading = 1; reading < readings; ++reading)
        steps.push_back(
            {[](FakeInterfaces& laptop) { laptop.Row(11).inOctets = laptop.Row(11).outOctets = 0; },
             {{10, 2}}});
    steps.push_back({[saved, readings](FakeInterfaces& laptop) {
                         FakeInterface& row = laptop.Row(11);
                         row.inOctets = saved->first + readings * row.inPerSecond;
                         row.outOctets = saved->second + readings * row.outPerSecond;
                         row.inPerSecond = row.outPerSecond = 0;
                     },
                     {kAll},
                     {Said(11, kDropped)}});
    return Then(Then(steps, Plain(static_cast<int>(readings), kAll)), Plain(1, {10, 2}));
}
void EthernetSpeed0(FakeInterfaces& laptop) {
    laptop.Row(11).speed = 0;
}
void EthernetSpeedAllOnes(FakeInterfaces& laptop) {
    laptop.Row(11).linkSpeed = ~std::uint64_t{0};
}

// A virtual switch between the host and its machines, its speed unknown (all ones), moving
// 5 Gb/s down beside the 1 Gb/s Ethernet adapter.
void VirtualSwitchAt5Gbps(FakeInterfaces& laptop) {
    FakeInterface vswitch{61,
                          6,
                          0,
                          0xE5,
                          0x0006'0000'0500'0000,
                          false,
                          1'000'000'000'000,
                          100'000'000'000,
                          625'000'000,
                          6'250'000};
    vswitch.linkSpeed = ~std::uint64_t{0};
    laptop.Add(vswitch);
}

const std::string kListKeepsFailing =
    "SkeinLight: GetIfTable2 keeps failing: the interface table alone is the reading from now on\n";
const std::string kListNotSupported =
    "SkeinLight: GetIfTable2 not supported: the interface table alone is the reading from now on\n";
// The table alone counts the Ethernet's three filter rows again.
constexpr Sample kTableAlone{1'010, 102};
void ListNotSupported(FakeInterfaces& laptop) {
    laptop.ifTable2Fails = true;
    laptop.ifTable2Failure = 50; // ERROR_NOT_SUPPORTED
}

INSTANTIATE_TEST_SUITE_P(
    Settled, ChangeTest,
    ::testing::Values(
        ChangeCase{"BurstsOf04SecondsOnASlowReportingLink", ModemOnTheLaptop,
                   BurstsOnTheModem(200'000, 360, 460)},
        ChangeCase{"BurstsOf08SecondsOnASlowReportingLink", ModemOnTheLaptop,
                   BurstsOnTheModem(400'000, 460, 660)},
        ChangeCase{"BurstsOf1SecondOnASlowReportingLink", ModemOnTheLaptop,
                   BurstsOnTheModem(500'000, 510, 760)},
        // 4 Mb/s without a pause: held for its first second,
        // then counted; what the first second owes is paid when
        // it goes quiet.
        ChangeCase{"Steady4MbpsOnASlowReportingLink",
                   [](FakeInterfaces& laptop) { laptop.Add(SlowReportingModem(500'000)); },
                   {{Nothing, {kAll}, {Said(51, kHeldOver)}},
                    {Nothing, {{760, 27}}, {Said(51, Confirmed(2))}},
                    {Nothing, {{760, 27}}},
                    {[](FakeInterfaces& laptop) { laptop.Row(51).inPerSecond = 0; }, {{760, 27}}},
                    {Nothing, {{760, 27}}},
                    {Nothing, {kAll}}}},
        ChangeCase{"KnownSpeedAt0ForOneReading", Nothing, EthernetAtZero(1)},
        ChangeCase{"KnownSpeedAt0ForTwoReadings", Nothing, EthernetAtZero(2)},
        ChangeCase{"KnownSpeedAt0ForTenReadings", Nothing, EthernetAtZero(10)},
        ChangeCase{"Speed0At0ForOneReading", EthernetSpeed0, EthernetAtZero(1)},
        ChangeCase{"Speed0At0ForTwoReadings", EthernetSpeed0, EthernetAtZero(2)},
        ChangeCase{"Speed0At0ForTenReadings", EthernetSpeed0, EthernetAtZero(10)},
        ChangeCase{"SpeedAllOnesAt0ForOneReading", EthernetSpeedAllOnes, EthernetAtZero(1)},
        ChangeCase{"SpeedAllOnesAt0ForTwoReadings", EthernetSpeedAllOnes, EthernetAtZero(2)},
        ChangeCase{"SpeedAllOnesAt0ForTenReadings", EthernetSpeedAllOnes, EthernetAtZero(10)},
        // A restart from 0 that grows: held for ten seconds,
        // then counted from the restart.
        ChangeCase{"ARealRestartFrom0", Nothing,
                   Then({{Nothing, {kAll}}},
                        HeldThenRestarted(11, Dip{11, 0}.Start(), {10, 2}, kAll, kAll))},
        // One reading 10 GB too high on a row of unknown speed,
        // bounded by the Wi-Fi's 300 Mb/s: held, and dropped
        // when the counter is right again.
        ChangeCase{"OneReading10GBHigh",
                   EthernetSpeed0,
                   {{Nothing, {kAll}},
                    {[](FakeInterfaces& laptop) { laptop.Row(11).inOctets += 10'000'000'000; },
                     {{10, 2}},
                     {Said(11, kHeldOver)}},
                    {[](FakeInterfaces& laptop) { laptop.Row(11).inOctets -= 10'000'000'000; },
                     {kAll},
                     {Said(11, kDropped)}},
                    {Nothing, {kAll}}}},
        // Bounded by the adapter's 1 Gb/s, held once and counted
        // from its second second on.
        ChangeCase{"Steady5GbpsOfUnknownSpeedBesideA1GbpsAdapter",
                   VirtualSwitchAt5Gbps,
                   {{Nothing, {kAll}, {Said(61, kHeldOver)}},
                    {Nothing, {{625'260, 6'277}}, {Said(61, Confirmed(2))}},
                    {Nothing, {{625'260, 6'277}}}}},
        // 300 Mb/s on the gigabit Ethernet and no tick for a
        // while: the average over the pause.
        ChangeCase{"PauseOf25SecondsAt300Mbps",
                   EthernetMoves(37'500'000),
                   {{Nothing, {{37'510, 27}}},
                    {Nothing, {{37'510, 27}}, {}, Shown::Both, 25},
                    {Nothing, {{37'510, 27}}}}},
        ChangeCase{"PauseOf60SecondsAt300Mbps",
                   EthernetMoves(37'500'000),
                   {{Nothing, {{37'510, 27}}},
                    {Nothing, {{37'510, 27}}, {}, Shown::Both, 60},
                    {Nothing, {{37'510, 27}}}}},
        // Eight hours asleep, and the Wi-Fi's driver starts
        // over: a restart, never a spike.
        ChangeCase{"EightHoursAsleepAndARestart", Nothing,
                   Then({{Nothing, {kAll}}}, HeldThenRestarted(21, WifiStartsOver, kWithoutWifi,
                                                               kAll, kAll, Shown::Both, 8 * 3600))},
        // In 32 bits the Ethernet's counters pass 2^32 while
        // asleep: over so long a pause that is taken as a
        // restart too, its traffic counted again after ten
        // seconds.
        ChangeCase{"NoSecondList_EightHoursAsleepAndARestart", NoSecondList,
                   Then(Then({{Nothing, {kAll}},
                              {WifiStartsOver,
                               {{0, 0}},
                               {"SkeinLight: interfaces 11 and 21: held (counter went back)\n"},
                               Shown::Both,
                               8 * 3600}},
                             Plain(9, {0, 0})),
                        {{Nothing,
                          {kAll},
                          {"SkeinLight: interfaces 11 and 21: restart after 10 s below\n"}},
                         {Nothing, {kAll}}})},
        // Failing four times in a row is no reading each time,
        // twice over.
        ChangeCase{"SecondListFailsFourTimesInARowTwice", Nothing,
                   Then(Then({{Nothing, {kAll}}, {ListFails, {}, {kListFailed}}}, NoReadings(3)),
                        Then({{ListAnswers, {kAll}}, {ListFails, {}, {kListFailed}}},
                             Then(NoReadings(3), {{ListAnswers, {kAll}}})))},
        // The fifth failure in a row: the table alone from then
        // on, its reading the baseline.
        ChangeCase{"SecondListFailsForGood", Nothing,
                   Then(Then({{Nothing, {kAll}}, {ListFails, {}, {kListFailed}}}, NoReadings(3)),
                        {{Nothing, {}, {kListKeepsFailing}},
                         {Nothing, {kTableAlone}},
                         {ListAnswers, {kTableAlone}}})},
        ChangeCase{"SecondListNotSupported",
                   Nothing,
                   {{Nothing, {kAll}},
                    {ListNotSupported, {}, {kListNotSupported}},
                    {Nothing, {kTableAlone}},
                    {ListAnswers, {kTableAlone}}}},
        // Today's links at their full speed, as GetIfTable2
        // reports it.
        ChangeCase{
            "Full100Mbps",
            FastEthernetMoves(12'500'000),
            {{Nothing, {WithEthernetAt(12'500'000)}}, {Nothing, {WithEthernetAt(12'500'000)}}}},
        ChangeCase{
            "Full1Gbps",
            FastEthernetMoves(125'000'000),
            {{Nothing, {WithEthernetAt(125'000'000)}}, {Nothing, {WithEthernetAt(125'000'000)}}}},
        ChangeCase{"Full10Gbps",
                   FastEthernetMoves(1'250'000'000),
                   {{Nothing, {WithEthernetAt(1'250'000'000)}},
                    {Nothing, {WithEthernetAt(1'250'000'000)}}}},
        ChangeCase{"Full40Gbps",
                   FastEthernetMoves(5'000'000'000),
                   {{Nothing, {WithEthernetAt(5'000'000'000)}},
                    {Nothing, {WithEthernetAt(5'000'000'000)}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound of a row whose speed is not known, each way, and an index listed twice.
INSTANTIATE_TEST_SUITE_P(Bounds, ChangeTest,
                         ::testing::Values(
                             // Loopback's nominal 1.07 Gb/s is no speed: 260 MB/s on
                             // it is over the fastest known one, the Ethernet's 1
                             // Gb/s, and held once.
                             ChangeCase{"LoopbackIsBoundedByTheFastestKnownSpeed",
                                        [](FakeInterfaces& laptop) {
                                            laptop.Row(1).inPerSecond = 260'000'000;
                                        },
                                        {{Nothing, {kAll}, {Said(1, kHeldOver)}},
                                         {Nothing, {{260'260, 27}}, {Said(1, Confirmed(2))}},
                                         {Nothing, {{260'260, 27}}}}},
                             // Each way has its own fastest known speed: 5 Gb/s up on
                             // the virtual switch is over the Ethernet's 1 Gb/s.
                             ChangeCase{"Steady5GbpsUpOfUnknownSpeedBesideA1GbpsAdapter",
                                        [](FakeInterfaces& laptop) {
                                            VirtualSwitchAt5Gbps(laptop);
                                            laptop.Row(61).inPerSecond = 6'250'000;
                                            laptop.Row(61).outPerSecond = 625'000'000;
                                        },
                                        {{Nothing, {kAll}, {Said(61, kHeldOver)}},
                                         {Nothing, {{6'510, 625'027}}, {Said(61, Confirmed(2))}},
                                         {Nothing, {{6'510, 625'027}}}}},
                             // The first index listed twice counts once, as any
                             // other.
                             ChangeCase{"TheFirstIndexListedTwice",
                                        [](FakeInterfaces& laptop) {
                                            laptop.Row(1).inPerSecond = laptop.Row(1).outPerSecond =
                                                1'000;
                                            FakeInterface copy = laptop.Row(1);
                                            copy.inIfTable2 = false;
                                            laptop.Add(copy);
                                        },
                                        {{Nothing, {{261, 28}}}, {Nothing, {{261, 28}}}}}),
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
    test::FakeIfTable2 ifTable2;
    std::int64_t now = 0;
    CIpUpdate sampler(
        table.Source(), nullptr, [&] { return now; }, ifTable2.Source());
    Samples samples;
    sampler.SetDataListener(
        [&](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    laptop.Publish(table, ifTable2);
    sampler.Update();

    laptop.Second();
    laptop.Row(5).inOctets = laptop.Row(5).outOctets = 50'000;
    laptop.Publish(table, ifTable2);
    now += 1'000'000;
    sampler.Update();
    EXPECT_TRUE(samples.empty());

    // Held while it might be a glitch, then a restart counted from the low reading.
    for (int second = 1; second <= 10; ++second) {
        laptop.Second();
        laptop.Publish(table, ifTable2);
        now += 1'000'000;
        sampler.Update();
        EXPECT_EQ(samples, (second < 10 ? Samples{} : Samples{{100, 100}})) << "second " << second;
    }
}

} // namespace
} // namespace skein
