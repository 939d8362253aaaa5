// One row's reading by the held-readings rule, case by case: what it shows and what it
// carries to the next reading. The bound is twice the link's bytes over the interval: on a
// link of 8 Mb/s, 2 MB in a second.
#include "sampling/held_readings.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>

namespace skein {

// Found by argument-dependent lookup, so beside TwoWays.
void PrintTo(const TwoWays& t, std::ostream* os) {
    *os << "{" << t.received << ", " << t.sent << "}";
}

namespace {

// Intervals are in microseconds, so expressions such as kSecond * 3 / 2 stay whole numbers.
constexpr std::int64_t kSecond = 1'000'000;
// The largest 64-bit value, used both as an extreme input and as the value that limits and debts
// saturate at.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
// Bits a second, while the counters count bytes: 8'000'000 bits are 1'000'000 bytes, and twice
// that is the 2'000'000 that AtTheBound still counts. One byte more is held, whichever way it
// went.
constexpr TwoWays k8Mbps{8'000'000, 8'000'000};
constexpr TwoWays kA{1'000'000, 1'000'000}; // the anchor of the held cases

// Gathers the carried state into one tuple, so that a single comparison covers it and a failure
// prints the fields side by side. A field added to HeldReadings goes unchecked until it is listed
// here too.
auto Fields(const HeldReadings& h) {
    return std::make_tuple(h.raisedLimit, h.hold, h.anchor, h.held, h.heldAfter, h.latestAfter,
                           h.lowAfter, h.owed, h.pace);
}

// One call of ReadHeld with its expected outcome: `before` to `elapsed` go in, `settled` to
// `after` must come out. The cases fill the members by position, so moving or inserting a member
// changes the meaning of every case below.
struct RuleCase {
    const char* name;
    HeldReadings before;
    TwoWays previous, current;
    // False stands for 32-bit counters, where a lower value may be a wrap past 2^32. With true, a
    // single byte less than the anchor is already a counter that went back.
    bool wide = true;
    TwoWays speed = k8Mbps;
    std::int64_t elapsed = kSecond;
    Settled settled;
    TwoWays shown;
    // Microseconds that the late bytes are spread over. It is 0 in the cases that count at once or
    // go on holding, the time since the anchor where a hold is confirmed or dropped, and
    // kLongestHold where counting restarts.
    std::int64_t lateOver;
    // The whole state handed to the next reading, including what a settled hold leaves behind,
    // such as its anchor and held reading.
    HeldReadings after;
};
// Without this overload GoogleTest would print a failing case as raw bytes; the name is enough to
// find it in the list.
void PrintTo(const RuleCase& c, std::ostream* os) {
    test::PrintFields(os, c.name);
}

class HeldReadingsTest : public ::testing::TestWithParam<RuleCase> {};

// Runs one reading from `before` into a separate `now`, then checks both results: what the reading
// shows, and the state that the next reading would start from. A rule that shows the right bytes
// but carries the wrong debt still fails.
TEST_P(HeldReadingsTest, ShowsAndCarries) {
    const RuleCase& c = GetParam();
    HeldReadings now;
    // Cases without a debt expect 0 here, so a ReadHeld that left `owed` unwritten, or added to
    // it, would fail them with the 77.
    now.owed = {77, 77}; // whatever the storage held before
    const RowReading reading =
        ReadHeld(c.before, now, c.previous, c.current, c.wide, c.speed, c.elapsed);
    EXPECT_EQ(reading.settled, c.settled);
    EXPECT_EQ(reading.shown, c.shown);
    EXPECT_EQ(reading.lateOver, c.lateOver);
    EXPECT_EQ(Fields(now), Fields(c.after));
}

// State after a reading that was held. `since` goes into both heldAfter and latestAfter, because
// the held reading is at that moment also the latest one. The raised limit, debt and pace keep
// their defaults, so a case that carries them sets them afterwards.
HeldReadings HeldAfter(Hold hold, TwoWays anchor, TwoWays held, std::int64_t since,
                       std::int64_t lowAfter = 0) {
    HeldReadings readings;
    readings.hold = hold;
    readings.anchor = anchor;
    readings.held = held;
    readings.heldAfter = since;
    readings.latestAfter = since;
    // Time from the anchor to the first reading of a low run. It is 0 for a high hold that no low
    // reading came before.
    readings.lowAfter = lowAfter;
    return readings;
}
// Held above the anchor: 3 MB over a second at 8 Mb/s.
const HeldReadings kHigh =
    HeldAfter(Hold::High, kA, {kA.received + 3'000'000, kA.sent + 10}, kSecond);
// Held below it: the received counter started over at 1 000.
const HeldReadings kLow = HeldAfter(Hold::Low, kA, {1'000, kA.sent + 10}, kSecond, kSecond);
// kLow, the latest reading `latest` after the anchor.
HeldReadings LowFor(std::int64_t latest) {
    // Only latestAfter moves, because a reading below the anchor but no lower than the held one
    // replaces nothing. In StillBelow the held 1'000 is followed by 1'500 a second later: `held`
    // stays at 1'000 and latestAfter becomes two seconds.
    HeldReadings held = kLow;
    // The longest hold is measured from lowAfter, here one second, and not from the anchor.
    // Starting from kLongestHold - 1, another second makes kLongestHold - 1 since lowAfter and the
    // row stays held. Starting from kLongestHold it makes exactly kLongestHold, and counting
    // restarts.
    held.latestAfter = latest;
    return held;
}
// Not held, with a raised limit, or owing `owed` at `pace` bytes a second.
HeldReadings Raised(TwoWays raised) {
    HeldReadings readings;
    // In bits a second, each way by itself. With {16'000'000, 0} the received bound becomes
    // 4'000'000 bytes in a second, while the 0 leaves the sent way at the link's own 2'000'000.
    readings.raisedLimit = raised;
    return readings;
}
// The debt is in bytes and the pace in bytes a second; together they top up a row's own growth.
// Owing 500'000 at 250'000, a second with 100'000 of growth shows 250'000 and leaves 350'000 owed,
// while a second with 300'000 shows just that and pays nothing. Over two seconds the pace allows
// 500'000, so 100'000 of growth leaves room for paying 400'000.
HeldReadings Owing(TwoWays owed, TwoWays pace) {
    HeldReadings readings;
    readings.owed = owed;
    // The pace falls to 0 together with the debt, each way by itself. In AQuietSecondPays the 10
    // bytes sent are paid off and their pace is cleared, while the received way still owes 250'000
    // and keeps its pace.
    readings.pace = pace;
    return readings;
}
// After a reading that counted at once.
HeldReadings CountedAfter(TwoWays previous, std::int64_t elapsed = kSecond, TwoWays raised = {},
                          TwoWays owed = {}, TwoWays pace = {}) {
    // The hold and the held reading stay at their defaults, since nothing waits after an immediate
    // count. With the default arguments the debt and pace are 0 too, as in TheLastOfTheDebt, where
    // the last 1'000 and 1 bytes are paid although the pace would allow more.
    HeldReadings readings = Owing(owed, pace);
    readings.raisedLimit = raised;
    // The anchor becomes the reading before the counted one, so latestAfter is simply the interval
    // between the two.
    readings.anchor = previous;
    readings.latestAfter = elapsed;
    return readings;
}
// `held` after a reading that settled it, `since` after its anchor.
HeldReadings SettledAfter(HeldReadings held, std::int64_t since, TwoWays owed, TwoWays pace,
                          TwoWays raised = {}) {
    // Settling ends the hold and nothing more: the anchor, held reading, heldAfter and lowAfter
    // are expected to stay as `held` had them. A comparison against cleared fields would fail.
    held.hold = Hold::None;
    held.latestAfter = since;
    // What is owed is the growth since the anchor less the part already shown. For kHigh,
    // 3'000'000 held and 1'000 more make 3'001'000 over two seconds, a pace of 1'500'500; the
    // second just elapsed shows that much and the same amount stays owed. Halves round up in what
    // is shown: 9 bytes sent over two seconds show 5 and owe 4.
    held.owed = owed;
    held.pace = pace;
    // A confirmed hold raises the limit to the rate the held reading had: 3'000'000 and 10 bytes
    // over one second give {24'000'000, 80} bits a second. With both ways 0 the limit that `held`
    // came with is kept, as dropped and restarted holds expect.
    if (raised.received != 0 || raised.sent != 0)
        held.raisedLimit = raised;
    return held;
}

// Where a 32-bit counter starts over. From 2^32 - 1'000'000 to 1'000'000 is a growth of 2'000'000,
// which counts within a second at 8 Mb/s; one byte further the same step is taken for a counter
// that went back.
constexpr std::uint64_t k2To32 = std::uint64_t{1} << 32;
// Times 8 this is 2^64, one more than 64 bits can hold, so the raised limit must stop at kAllOnes
// instead of turning into 0.
constexpr std::uint64_t k2To61 = std::uint64_t{1} << 61;

// Many cases come in pairs around a limit, so that an off-by-one in either direction fails one of
// them: 2'000'000 bytes in a second count and 2'000'001 are held, and a 32-bit wrap is accepted
// over three seconds but not over a microsecond more. After a high hold, a next reading with
// neither counter below the held one confirms it; one that fell back but fits the bound since the
// anchor drops it. The case names become test names, so they have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rule, HeldReadingsTest,
    ::testing::Values(
        // At once: growth within twice what the link carries, each way.
        RuleCase{"AtTheBound",
                 {},
                 kA,
                 {kA.received + 2'000'000, kA.sent + 5},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {2'000'000, 5},
                 0,
                 CountedAfter(kA)},
        RuleCase{"AByteOverTheBound",
                 {},
                 kA,
                 {kA.received + 2'000'001, kA.sent + 5},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 HeldAfter(Hold::High, kA, {kA.received + 2'000'001, kA.sent + 5}, kSecond)},
        RuleCase{"SentOverTheBound",
                 {},
                 kA,
                 {kA.received + 5, kA.sent + 2'000'001},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 HeldAfter(Hold::High, kA, {kA.received + 5, kA.sent + 2'000'001}, kSecond)},
        RuleCase{"TheBoundOverASecondAndAHalf",
                 {},
                 kA,
                 {kA.received + 3'000'000, kA.sent},
                 true,
                 k8Mbps,
                 kSecond * 3 / 2,
                 Settled::Counted,
                 {3'000'000, 0},
                 0,
                 CountedAfter(kA, kSecond * 3 / 2)},
        RuleCase{"TheBoundOverAMinute",
                 {},
                 kA,
                 {kA.received + 120'000'000, kA.sent},
                 true,
                 k8Mbps,
                 60 * kSecond,
                 Settled::Counted,
                 {120'000'000, 0},
                 0,
                 CountedAfter(kA, 60 * kSecond)},
        RuleCase{"AByteOverTheBoundOverAMinute",
                 {},
                 kA,
                 {kA.received + 120'000'001, kA.sent},
                 true,
                 k8Mbps,
                 60 * kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 HeldAfter(Hold::High, kA, {kA.received + 120'000'001, kA.sent}, 60 * kSecond)},
        RuleCase{"ARaisedLimitEachWay",
                 Raised({16'000'000, 0}),
                 kA,
                 {kA.received + 4'000'000, kA.sent + 2'000'000},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {4'000'000, 2'000'000},
                 0,
                 CountedAfter(kA, kSecond, {16'000'000, 0})},
        RuleCase{"OverARaisedLimit",
                 Raised({16'000'000, 0}),
                 kA,
                 {kA.received + 4'000'001, kA.sent},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 [] {
                     // 16 Mb/s carry 2'000'000 bytes a second and twice that is 4'000'000, so this
                     // reading is one byte over the raised limit.
                     HeldReadings held =
                         HeldAfter(Hold::High, kA, {kA.received + 4'000'001, kA.sent}, kSecond);
                     // Being held does not cost the row its raised limit: the state carried on
                     // must still have it.
                     held.raisedLimit = {16'000'000, 0};
                     return held;
                 }()},
        RuleCase{"NoBoundOverflows",
                 {},
                 {0, 0},
                 {kAllOnes, kAllOnes},
                 true,
                 {kAllOnes, kAllOnes},
                 600 * kSecond,
                 Settled::Counted,
                 {kAllOnes, kAllOnes},
                 0,
                 CountedAfter({0, 0}, 600 * kSecond)},
        // All ones a second for four seconds fit 64 bits; a microsecond more does not.
        RuleCase{"NoBoundOverflowsPastFourSeconds",
                 {},
                 {0, 0},
                 {kAllOnes, kAllOnes},
                 true,
                 {kAllOnes, kAllOnes},
                 4 * kSecond + 1,
                 Settled::Counted,
                 {kAllOnes, kAllOnes},
                 0,
                 CountedAfter({0, 0}, 4 * kSecond + 1)},
        // 460.8 kb/s carry 57.6 kB a second, twice over 172.8 kB in a second and a half.
        RuleCase{"TheBoundOfASlowLinkOverASecondAndAHalf", {}, kA,
                 {kA.received + 172'800, kA.sent}, true, {460'800, 460'800}, kSecond * 3 / 2,
                 Settled::Counted, {172'800, 0}, 0, CountedAfter(kA, kSecond * 3 / 2)},
        RuleCase{"AByteOverTheBoundOfASlowLink", {}, kA, {kA.received + 172'801, kA.sent}, true,
                 {460'800, 460'800}, kSecond * 3 / 2, Settled::HeldOverSpeed, {}, 0,
                 HeldAfter(Hold::High, kA, {kA.received + 172'801, kA.sent}, kSecond * 3 / 2)},
        // 2^61 bytes confirmed over a second: a rate of 2^64 bits a second, saturated.
        RuleCase{"ARaisedLimitSaturates",
                 HeldAfter(Hold::High, {0, 0}, {k2To61, 0}, kSecond),
                 {k2To61, 0}, {k2To61, 0}, true, k8Mbps, kSecond, Settled::Confirmed,
                 {k2To61 / 2, 0}, 2 * kSecond,
                 SettledAfter(HeldAfter(Hold::High, {0, 0}, {k2To61, 0}, kSecond), 2 * kSecond,
                              {k2To61 / 2, 0}, {k2To61 / 2, 0}, {kAllOnes, 0})},
        RuleCase{"ACounterWentBack",
                 {},
                 kA,
                 {kA.received - 1, kA.sent + 20},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 HeldAfter(Hold::Low, kA, {kA.received - 1, kA.sent + 20}, kSecond, kSecond)},
        // 32-bit counters: past 2^32 is growth within a normal tick and within the bound.
        RuleCase{"A32BitWrapInThreeSeconds",
                 {},
                 {0xFFFF'FF00u, 7},
                 {0x100, 7},
                 false,
                 k8Mbps,
                 3 * kSecond,
                 Settled::Counted,
                 {0x200, 0},
                 0,
                 CountedAfter({0xFFFF'FF00u, 7}, 3 * kSecond)},
        RuleCase{
            "A32BitWrapOverALongerInterval",
            {},
            {0xFFFF'FF00u, 7},
            {0x100, 7},
            false,
            k8Mbps,
            3 * kSecond + 1,
            Settled::HeldWentBack,
            {},
            0,
            HeldAfter(Hold::Low, {0xFFFF'FF00u, 7}, {0x100, 7}, 3 * kSecond + 1, 3 * kSecond + 1)},
        RuleCase{"A32BitWrapAtTheBound",
                 {},
                 {k2To32 - 1'000'000, 7},
                 {1'000'000, 7},
                 false,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {2'000'000, 0},
                 0,
                 CountedAfter({k2To32 - 1'000'000, 7})},
        RuleCase{"A32BitWrapOverTheBound",
                 {},
                 {k2To32 - 1'000'000, 7},
                 {1'000'001, 7},
                 false,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 HeldAfter(Hold::Low, {k2To32 - 1'000'000, 7}, {1'000'001, 7}, kSecond, kSecond)},
        RuleCase{"A32BitSentWrapOverTheBound",
                 {},
                 {7, k2To32 - 1'000'000},
                 {7, 1'000'001},
                 false,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 HeldAfter(Hold::Low, {7, k2To32 - 1'000'000}, {7, 1'000'001}, kSecond, kSecond)},
        RuleCase{"A32BitDifferenceThatReadsNegative",
                 {},
                 {5'000'000, 7},
                 {1'000, 7},
                 false,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 HeldAfter(Hold::Low, {5'000'000, 7}, {1'000, 7}, kSecond, kSecond)},
        RuleCase{"A32BitJumpOverTheBound",
                 {},
                 {1'000, 7},
                 {2'001'001, 7},
                 false,
                 k8Mbps,
                 kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 HeldAfter(Hold::High, {1'000, 7}, {2'001'001, 7}, kSecond)},
        // Held above the anchor, then settled by the next reading.
        RuleCase{
            "CarriedOnFromTheHeldReading",
            kHigh,
            kHigh.held,
            {kHigh.held.received + 1'000, kHigh.held.sent + 10},
            true,
            k8Mbps,
            kSecond,
            Settled::Confirmed,
            {1'500'500, 10},
            2 * kSecond,
            SettledAfter(kHigh, 2 * kSecond, {1'500'500, 10}, {1'500'500, 10}, {24'000'000, 80})},
        RuleCase{"ConfirmedBesideADebtAtAFasterRate",
                 [] {
                     // Old debt joins the newly confirmed growth, and each way is paid at the
                     // faster of the two paces. Received: 3'001'000 and 10 owed make 3'001'010,
                     // which 5'000'000 a second pays at once, so debt and pace end at 0. Sent: 20
                     // and 10 owed make 30, and the new pace of 10 beats the old 1, so 10 are
                     // shown and 20 stay owed.
                     HeldReadings held = kHigh;
                     held.owed = {10, 10};
                     held.pace = {5'000'000, 1};
                     return held;
                 }(),
                 kHigh.held,
                 {kHigh.held.received + 1'000, kHigh.held.sent + 10},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Confirmed,
                 {3'001'010, 10},
                 2 * kSecond,
                 SettledAfter(kHigh, 2 * kSecond, {0, 20}, {0, 10}, {24'000'000, 80})},
        RuleCase{"OneCounterBackBelowTheHeldOne",
                 kHigh,
                 kHigh.held,
                 {kHigh.held.received + 1'000, kHigh.held.sent - 1},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Dropped,
                 {1'500'500, 5},
                 2 * kSecond,
                 SettledAfter(kHigh, 2 * kSecond, {1'500'500, 4}, {1'500'500, 5})},
        RuleCase{"BackBelowTheHeldReading",
                 kHigh,
                 kHigh.held,
                 {kA.received + 500'000, kA.sent + 20},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Dropped,
                 {250'000, 10},
                 2 * kSecond,
                 SettledAfter(kHigh, 2 * kSecond, {250'000, 10}, {250'000, 10})},
        RuleCase{"BackBelowItButOverTheBoundSinceTheAnchor",
                 HeldAfter(Hold::High, kA, {kA.received + 5'000'000, kA.sent}, kSecond),
                 {kA.received + 5'000'000, kA.sent},
                 {kA.received + 4'000'001, kA.sent},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 HeldAfter(Hold::High, kA, {kA.received + 4'000'001, kA.sent}, 2 * kSecond)},
        RuleCase{
            "BelowTheAnchorAfterAHighReading",
            kHigh,
            kHigh.held,
            {kA.received - 1, kA.sent + 20},
            true,
            k8Mbps,
            kSecond,
            Settled::HeldWentBack,
            {},
            0,
            HeldAfter(Hold::Low, kA, {kA.received - 1, kA.sent + 20}, 2 * kSecond, 2 * kSecond)},
        // 32 bits: 60 MB held, then 20 MB more past 2^32 in a second is carried on from it.
        RuleCase{
            "A32BitConfirmationPast2To32",
            HeldAfter(Hold::High, {k2To32 - 70'000'000, 0}, {k2To32 - 10'000'000, 0}, 2 * kSecond),
            {k2To32 - 10'000'000, 0},
            {10'000'000, 0},
            false,
            {100'000'000, 100'000'000},
            kSecond,
            Settled::Confirmed,
            {26'666'667, 0},
            3 * kSecond,
            SettledAfter(HeldAfter(Hold::High, {k2To32 - 70'000'000, 0}, {k2To32 - 10'000'000, 0},
                                   2 * kSecond),
                         3 * kSecond, {53'333'333, 0}, {26'666'667, 0}, {240'000'000, 0})},
        // A received counter that wrapped within the bound while the sent one was over it.
        RuleCase{
            "A32BitHeldReadingPast2To32",
            HeldAfter(Hold::High, {k2To32 - 256, 1'000}, {256, 2'001'001}, kSecond),
            {256, 2'001'001},
            {512, 2'001'011},
            false,
            k8Mbps,
            kSecond,
            Settled::Confirmed,
            {384, 1'000'006},
            2 * kSecond,
            SettledAfter(HeldAfter(Hold::High, {k2To32 - 256, 1'000}, {256, 2'001'001}, kSecond),
                         2 * kSecond, {384, 1'000'005}, {384, 1'000'006}, {4'096, 16'000'008})},
        // 32 bits: the counter that did not go back passes 2^32 a second after the held
        // reading, within the bound: still no lower than it.
        RuleCase{"A32BitLowRunWhoseOtherCounterWraps",
                 HeldAfter(Hold::Low, {5'000'000, k2To32 - 3'000'000}, {1'000, k2To32 - 1'000'000},
                           2 * kSecond, 2 * kSecond),
                 {1'000, k2To32 - 1'000'000},
                 {2'000, 500'000},
                 false,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 [] {
                     // The sent counter goes from 2^32 - 1'000'000 to 500'000, a growth of
                     // 1'500'000 that a second at 8 Mb/s allows. It therefore counts as no lower
                     // than the held reading, and neither `held` nor heldAfter moves.
                     HeldReadings held =
                         HeldAfter(Hold::Low, {5'000'000, k2To32 - 3'000'000},
                                   {1'000, k2To32 - 1'000'000}, 2 * kSecond, 2 * kSecond);
                     // The one change expected: three seconds since the anchor at the latest
                     // reading.
                     held.latestAfter = 3 * kSecond;
                     return held;
                 }()},
        // Held below the anchor.
        RuleCase{"BackAboveTheAnchor",
                 kLow,
                 kLow.held,
                 {kA.received + 600'000, kA.sent + 20},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Dropped,
                 {300'000, 10},
                 2 * kSecond,
                 SettledAfter(kLow, 2 * kSecond, {300'000, 10}, {300'000, 10})},
        RuleCase{"BackAtTheAnchorExactly",
                 kLow,
                 kLow.held,
                 {kA.received, kA.sent + 20},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Dropped,
                 {0, 10},
                 2 * kSecond,
                 SettledAfter(kLow, 2 * kSecond, {0, 10}, {0, 10})},
        RuleCase{"BackAboveTheAnchorButOverTheBound",
                 kLow,
                 kLow.held,
                 {kA.received + 4'000'001, kA.sent + 20},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldOverSpeed,
                 {},
                 0,
                 [] {
                     // The row is above its anchor again, but 4'000'001 bytes in two seconds are
                     // one more than the bound allows. The low hold turns into a high one around
                     // the new reading, still measured from the old anchor.
                     HeldReadings held = HeldAfter(
                         Hold::High, kA, {kA.received + 4'000'001, kA.sent + 20}, 2 * kSecond);
                     // The time the low run began survives the change to a high hold.
                     held.lowAfter = kSecond;
                     return held;
                 }()},
        RuleCase{"StillBelow",
                 kLow,
                 kLow.held,
                 {1'500, kA.sent + 30},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 LowFor(2 * kSecond)},
        RuleCase{"LowerAgain",
                 kLow,
                 kLow.held,
                 {500, kA.sent + 30},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 [] {
                     // A reading lower than the held one takes its place, so that later growth is
                     // measured from the lowest point: 500 replaces 1'000. lowAfter stays at one
                     // second, because replacing the held reading must not start the longest hold
                     // over.
                     HeldReadings held = LowFor(2 * kSecond);
                     held.held = {500, kA.sent + 30};
                     // heldAfter moves together with `held`; left at one second, it would spread
                     // later growth over too long a time.
                     held.heldAfter = 2 * kSecond;
                     return held;
                 }()},
        RuleCase{"JustUnderTheLongestHold",
                 LowFor(kLongestHold - 1),
                 kLow.held,
                 {1'500, kA.sent + 30},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::HeldWentBack,
                 {},
                 0,
                 LowFor(kLongestHold + kSecond - 1)},
        RuleCase{"BelowForTheLongestHold",
                 LowFor(kLongestHold),
                 kLow.held,
                 {501'000, kA.sent + 1'010},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Restarted,
                 {50'000, 100},
                 kLongestHold,
                 SettledAfter(kLow, kLongestHold + kSecond, {450'000, 900}, {50'000, 100})},
        RuleCase{
            "LowerAgainAtTheLongestHold",
            [] {
                // The longest hold is reached by a reading that is itself lower than the held one,
                // on a row that already has a debt. In BelowForTheLongestHold the reading had
                // grown from the held one by 500'000 and 1'000, of which a tenth is shown and the
                // rest owed.
                HeldReadings held = LowFor(kLongestHold);
                // Old debt goes on being paid through the restart: 100 of these 1'000 bytes are
                // shown in the elapsed second.
                held.owed = {0, 1'000};
                held.pace = {0, 100};
                return held;
            }(),
            kLow.held,
            {500, kA.sent + 1'010},
            true,
            k8Mbps,
            kSecond,
            Settled::Restarted,
            {0, 100},
            kLongestHold,
            [] {
                // No growth is taken from the lower reading, not even the 1'000 bytes its sent
                // counter gained, so the debt is just 1'000 less the 100 paid. Counting them as
                // well would leave far more than 900 owed.
                HeldReadings held = SettledAfter(kLow, kLongestHold + kSecond, {0, 900}, {0, 100});
                // The lower reading becomes the held one as the hold ends, with heldAfter at its
                // own time.
                held.held = {500, kA.sent + 1'010};
                held.heldAfter = kLongestHold + kSecond;
                return held;
            }()},
        // What a row owes, paid at the rate it was owed at, topping up its own growth.
        RuleCase{"AQuietSecondPays",
                 Owing({500'000, 10}, {250'000, 10}),
                 kA,
                 kA,
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {250'000, 10},
                 0,
                 CountedAfter(kA, kSecond, {}, {250'000, 0}, {250'000, 0})},
        RuleCase{"GrowthAboveTheRatePaysNothing",
                 Owing({500'000, 10}, {250'000, 10}),
                 kA,
                 {kA.received + 300'000, kA.sent + 20},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {300'000, 20},
                 0,
                 CountedAfter(kA, kSecond, {}, {500'000, 10}, {250'000, 10})},
        RuleCase{"GrowthBelowTheRateIsToppedUp",
                 Owing({500'000, 10}, {250'000, 10}),
                 kA,
                 {kA.received + 100'000, kA.sent + 4},
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {250'000, 10},
                 0,
                 CountedAfter(kA, kSecond, {}, {350'000, 4}, {250'000, 10})},
        RuleCase{"TheLastOfTheDebt",
                 Owing({1'000, 1}, {250'000, 10}),
                 kA,
                 kA,
                 true,
                 k8Mbps,
                 kSecond,
                 Settled::Counted,
                 {1'000, 1},
                 0,
                 CountedAfter(kA)},
        RuleCase{"TheRateOverTwoSeconds",
                 Owing({1'000'000, 100}, {250'000, 10}),
                 kA,
                 {kA.received + 100'000, kA.sent},
                 true,
                 k8Mbps,
                 2 * kSecond,
                 Settled::Counted,
                 {500'000, 20},
                 0,
                 CountedAfter(kA, 2 * kSecond, {}, {600'000, 80}, {250'000, 10})}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Owing all but nothing, a row owes no more than all ones.
TEST(HeldReadingsTest, WhatARowOwesSaturates) {
    // kHigh read again with unchanged counters is confirmed, since neither of them fell, and its
    // 3'000'000 received bytes are added to what is already owed.
    HeldReadings before = kHigh;
    // Just 5 below the largest value, so adding the confirmed growth would wrap to a small number
    // if the sum did not saturate.
    before.owed = {kAllOnes - 5, 0};
    before.pace = {1, 0};
    HeldReadings now;
    const RowReading reading = ReadHeld(before, now, kHigh.held, kHigh.held, true, k8Mbps, kSecond);
    // A fatal check, because the sum below means something just for a reading that was confirmed.
    ASSERT_EQ(reading.settled, Settled::Confirmed);
    // The saturated total is split between the part shown now and the part still owed, so the two
    // must add up to all ones exactly.
    EXPECT_EQ(now.owed.received, kAllOnes - reading.shown.received);
}

} // namespace
} // namespace skein
