/*
 * Runs CIpUpdate against a fake interface table and a clock moved by hand, and checks what its
 * listener receives. The usual path is a first Update that sets the baseline, a step of the clock,
 * new counters, then a second Update that turns the growth into whole kilobytes per second. The
 * order matters: a test must move the clock before it updates, or the reading comes too soon to
 * count. The later tests cover failed refreshes, calls back into the sampler from its own
 * callbacks, and its release while it runs.
 */
#include "sampling/ip_update.h"

#include "base/testing/print_fields.h"
#include "testing/if_table_builder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace skein {
namespace {

using test::FakeIfTable2;
using test::FakeTable;
using test::MessageRecorder;
using test::TestRow;

using Sample = std::pair<std::int32_t, std::int32_t>; // OutData, InData
// The injected clock counts in microseconds, so one second is a million units.
constexpr std::int64_t kSecond = 1'000'000;

// Shared setup in which time stands still unless After moves it, so every expected rate is exact.
class IpUpdateTest : public ::testing::Test {
  protected:
    // The first number stored is the growth of inOctets and the second that of outOctets, as the
    // expected values below show: 3000 received and 9000 sent give {3, 9}.
    IpUpdateTest() {
        sampler.SetDataListener(
            [this](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    }

    // One row carrying the totals, as the table's counters stand now.
    void SetTotals(std::uint32_t received, std::uint32_t sent) {
        TestRow row;
        row.inOctets = received;
        row.outOctets = sent;
        // The table is replaced by a single row with the same default index each time, so
        // successive calls look like one interface whose counters moved.
        table.SetRows({row});
    }
    void After(std::int64_t microseconds) { *now += microseconds; }

    // Baseline at the given totals, one second before the next reading.
    void StartAt(std::uint32_t received, std::uint32_t sent) {
        SetTotals(received, sent);
        // This Update has nothing to compare with, so it must raise no sample. Moving the clock
        // afterwards lets the next Update measure exactly one second.
        sampler.Update();
        ASSERT_TRUE(samples.empty());
        After(kSecond);
    }

    FakeTable table;
    MessageRecorder messages;
    // Starting at 50 s leaves room for tests that turn the clock back: StartAt and then -5 s lands
    // on 46 s, still above zero.
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(50 * kSecond);
    // Must stay declared after table, messages and now, because members are built in declaration
    // order and this initializer uses all three. The lambda copies the pointer, not the time, so
    // each After is seen by the sampler.
    CIpUpdate sampler{table.Source(), messages.Sink(), [clock = now] { return *clock; }};
    std::vector<Sample> samples;
};

// Totals are counted from some unknown earlier moment, so the first ones say nothing about a rate.
// The second reading grew by 5,000,000 and 700,000 bytes in one second, which gives 5000 and 700.
TEST_F(IpUpdateTest, FirstReadingOnlyBecomesTheBaseline) {
    SetTotals(5'000'000, 700'000);
    sampler.Update();
    EXPECT_TRUE(samples.empty());

    After(kSecond);
    SetTotals(10'000'000, 1'400'000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{5000, 700}}));
}

struct OneSecondCase {
    const char* name;
    std::uint32_t receivedBefore, sentBefore, receivedAfter, sentAfter;
    std::vector<Sample> expected;
};
// GoogleTest finds this overload through the namespace of the struct, so it has to stay in the
// same namespace. It hands on the case name alone.
void PrintTo(const OneSecondCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class OneSecondTest : public IpUpdateTest, public ::testing::WithParamInterface<OneSecondCase> {};

TEST_P(OneSecondTest, DifferencesOverOneSecond) {
    const OneSecondCase& c = GetParam();
    // StartAt has already moved the clock one second on, so the new totals are read without
    // another After.
    StartAt(c.receivedBefore, c.sentBefore);
    SetTotals(c.receivedAfter, c.sentAfter);
    sampler.Update();
    EXPECT_EQ(samples, c.expected);
}

// Growth is the 32-bit difference read as a signed number. From 0xFFFFFC18 (1000 below 2^32) to
// 1000 it is 2000, so a wrap still gives 2 kB. From 10 to 9 it is -1, which counts as a total that
// went down and yields no sample, even though the other direction grew normally.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneSecondTest,
    ::testing::Values(
        OneSecondCase{
            "WholeKilobytesRoundedDown", 1000, 1000, 1000 + 12'345, 1000 + 999, {{12, 0}}},
        OneSecondCase{"ReceivedComesFirst", 0, 0, 3000, 9000, {{3, 9}}},
        OneSecondCase{"OneByteEachIsGrowth", 7, 7, 8, 8, {{0, 0}}},
        // A quiet way, or a quiet link, is a second of 0.
        OneSecondCase{"OnlyReceivedGrew", 1000, 1000, 90'000, 1000, {{89, 0}}},
        OneSecondCase{"OnlySentGrew", 1000, 1000, 1000, 90'000, {{0, 89}}},
        OneSecondCase{"NeitherGrew", 1000, 1000, 1000, 1000, {{0, 0}}},
        // The one row left out: nothing is known of the second.
        OneSecondCase{"TotalWentDown", 90'000, 90'000, 1000, 95'000, {}},
        // 2^31 - 648 to -2^31 + 352: the same counter 1000 bytes later, past 2^31.
        OneSecondCase{
            "PastTwoToThe31", 0x7FFFFD78u, 0x7FFFFD78u, 0x80000160u, 0x80000160u, {{1, 1}}},
        // And past 2^32.
        OneSecondCase{"PastTwoToThe32", 0xFFFFFC18u, 0xFFFFF830u, 1000, 1000, {{2, 3}}},
        // Between 2^31 and 2^32 - 1 bytes in one interval reads as negative.
        OneSecondCase{"GrowthOfTwoToThe31", 0, 0, 0x80000000u, 5000, {}},
        OneSecondCase{"GrowthJustUnderTwoToThe32", 10, 10, 9, 5000, {}},
        OneSecondCase{"LargestGrowth", 0, 0, 0x7FFFFFFFu, 0x7FFFFFFFu, {{2'147'483, 2'147'483}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A reading without growth is still a reading: it raises {0, 0} and moves the baseline in time.
// The last step therefore covers one second, 53,000 - 50,000 and 4000 - 1000, and gives {3, 3}
// rather than an average over the quiet seconds.
TEST_F(IpUpdateTest, ALinkThatGoesQuietReportsZeroEverySecond) {
    StartAt(1000, 1000);
    SetTotals(50'000, 1000); // received only
    sampler.Update();
    for (int second = 0; second < 3; ++second) {
        After(kSecond);
        sampler.Update(); // nothing moved
    }
    After(kSecond);
    SetTotals(53'000, 4000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{49, 0}, {0, 0}, {0, 0}, {0, 0}, {3, 3}}));
}

// Totals that went down and stay down: the row's counters started over. It is held while it
// might be a glitch, then measured from the lower totals, over the seconds since them.
TEST_F(IpUpdateTest, AfterATotalWentDownAndStayedDownItIsMeasuredFromTheLowerTotal) {
    StartAt(90'000, 90'000);
    SetTotals(10'000, 10'000);
    sampler.Update();
    // Nine more readings climb to 28,000 and 55,000, all still below the old 90,000, so nothing
    // shows that the drop was a passing glitch.
    for (std::uint32_t second = 1; second < 10; ++second) {
        After(kSecond);
        SetTotals(10'000 + 2'000 * second, 10'000 + 5'000 * second);
        sampler.Update();
    }
    EXPECT_TRUE(samples.empty()) << "held";
    After(kSecond);
    SetTotals(30'000, 60'000);
    sampler.Update();
    // Ten seconds after the low reading, growth is 30,000 - 10,000 = 20,000 and 60,000 - 10,000 =
    // 50,000 bytes. Spread over those ten seconds that is 2 and 5 kB a second, not one burst of 20
    // and 50.
    EXPECT_EQ(samples, (std::vector<Sample>{{2, 5}}));
}

// The growth fields are added to a baseline of 1000 bytes each way, and elapsed is in
// microseconds.
struct ElapsedCase {
    const char* name;
    std::int64_t elapsed;
    std::uint32_t receivedGrowth, sentGrowth;
    Sample expected;
};
void PrintTo(const ElapsedCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class ElapsedTimeTest : public IpUpdateTest, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(ElapsedTimeTest, AmountsAreScaledToOneSecondOfTheTimeThatPassed) {
    const ElapsedCase& c = GetParam();
    // StartAt is not used here because it would add a second of its own to the elapsed time under
    // test.
    SetTotals(1000, 1000);
    sampler.Update();
    After(c.elapsed);
    SetTotals(1000 + c.receivedGrowth, 1000 + c.sentGrowth);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{c.expected}));
}

// The rate is bytes * 1000 / microseconds, rounded down once at the end. 3999 bytes over two
// seconds give 1, and 499 bytes over half a second give 0.998, so 0. One microsecond over a second
// is enough to turn 1000 into 999.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedTimeTest,
    ::testing::Values(
        ElapsedCase{"TwoSeconds", 2 * kSecond, 4'000'000, 3999, {2000, 1}},
        ElapsedCase{"HalfASecond", kSecond / 2, 1000, 499, {2, 0}},
        ElapsedCase{"AnHourPaused", 3600 * kSecond, 36'000'000, 7'200'000, {10, 2}},
        ElapsedCase{"JustOverOneSecond", kSecond + 1, 1'000'000, 1000, {999, 0}},
        // The most a 32-bit difference can be, over the shortest interval.
        ElapsedCase{"LargestRate", kSecond / 2, 0x7FFFFFFFu, 0x7FFFFFFFu, {4'294'967, 4'294'967}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cap keeps kilobits within a signed 32-bit number: 268,435,455 * 8 = 2,147,483,640, just
// under 2^31.
TEST(KilobytesPerSecondTest, CapsAtWhatACaptionCanShowInKilobits) {
    constexpr std::int32_t kCap = 268'435'455; // (2^31 - 1) / 8
    EXPECT_EQ(kMostKilobytesPerSecond, kCap);
    EXPECT_EQ(KilobytesPerSecond(UINT64_MAX, 1), kCap);
    // The byte count times 1000 does not fit in 64 bits, yet the quotient is small: UINT64_MAX is
    // just over twice INT64_MAX, so the result is 2 * 1000. Arithmetic that wrapped, or that
    // capped as soon as it overflowed, would fail here.
    EXPECT_EQ(KilobytesPerSecond(UINT64_MAX, INT64_MAX), 2000);
    EXPECT_EQ(KilobytesPerSecond(12'500'000, kSecond), 12'500) << "100 Mb/s";
    EXPECT_EQ(KilobytesPerSecond(5'000'000'000, kSecond), 5'000'000) << "40 Gb/s";
    EXPECT_EQ(KilobytesPerSecond(7'500'000'000, 60 * kSecond), 125'000) << "1 Gb/s for a minute";
    // The next three rows step across the cap: 268,435,454.999 rounds down to one below it,
    // 268,435,455.999 rounds down to it, and 268,435,456 is cut back to it.
    EXPECT_EQ(KilobytesPerSecond(268'435'454'999, kSecond), kCap - 1) << "exact";
    EXPECT_EQ(KilobytesPerSecond(268'435'455'999, kSecond), kCap) << "exact, at the cap";
    EXPECT_EQ(KilobytesPerSecond(268'435'456'000, kSecond), kCap) << "capped";
    EXPECT_EQ(KilobytesPerSecond(300'000'000'000, kSecond), kCap) << "2.4 Tb/s";
    EXPECT_EQ(KilobytesPerSecond(2'147'483'648'000, 9 * kSecond), 238'609'294);
    EXPECT_EQ(KilobytesPerSecond(INT32_MAX, 1), kCap);
    EXPECT_EQ(KilobytesPerSecond(INT32_MAX, 999), kCap);
    EXPECT_EQ(KilobytesPerSecond(1999, kSecond), 1);
    EXPECT_EQ(KilobytesPerSecond(0, kSecond), 0);
}

// The parameter is the number of microseconds between the baseline and the early reading.
class TooSoonTest : public IpUpdateTest, public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(TooSoonTest, AReadingUnderHalfATickLaterKeepsTheBaseline) {
    StartAt(1000, 1000);
    // Takes back the second that StartAt added, so the reading falls GetParam() microseconds after
    // the baseline.
    After(-kSecond + GetParam());
    SetTotals(2000, 2000);
    sampler.Update();
    EXPECT_TRUE(samples.empty());

    After(kSecond - GetParam()); // one second after the baseline
    SetTotals(6000, 7000);
    sampler.Update();
    // Growth runs from the baseline of 1000, giving 5 and 6. Had the early reading of 2000
    // replaced it, the result would be 4 and 5.
    EXPECT_EQ(samples, (std::vector<Sample>{{5, 6}}));
}

// The largest value, 499,999, is the last one that is too soon: the HalfASecond case above gets a
// sample at exactly 500,000.
INSTANTIATE_TEST_SUITE_P(MicrosecondsAfterTheBaseline, TooSoonTest,
                         ::testing::Values(1, 1000, kSecond / 2 - 1));

TEST_F(IpUpdateTest, TheNoReadingLinesSayWhyOncePerReason) {
    test::DebugRecorder debug;
    // A second sampler on the same table and clock, with its own baseline, so that its debug lines
    // go to the recorder.
    CIpUpdate said{
        table.Source(), messages.Sink(), [clock = now] { return *clock; }, {}, debug.Output()};
    SetTotals(1000, 1000);
    said.Update(); // the baseline
    const auto tick = [&](std::int64_t after) {
        After(after);
        said.Update();
    };
    tick(kSecond / 2 - 1); // too soon
    tick(1);               // too soon again: said once
    // This lands before the baseline, so the reading taken here becomes the new baseline and the
    // tick after it can be measured.
    tick(-2 * kSecond);    // the clock went back
    tick(kSecond);         // a reading
    table.SetMode(FakeTable::Mode::FillFails);
    tick(kSecond); // no table
    tick(kSecond);
    table.SetMode(FakeTable::Mode::Table);
    tick(kSecond); // a reading again
    EXPECT_EQ(*debug.lines,
              (std::vector<std::string>{
                  "SkeinLight: no reading this second: under half a tick since the last\n",
                  "SkeinLight: no reading this second: the clock went back\n",
                  "SkeinLight: no reading this second: no interface table\n"}));
}

// Had the old baseline been kept, readings would stay behind it until the clock caught up. Instead
// the 9000 read at the earlier time counts, and 11,000 and 12,000 a second later give {2, 3}.
TEST_F(IpUpdateTest, AClockThatWentBackStartsANewBaseline) {
    StartAt(1000, 1000);
    After(-5 * kSecond);
    SetTotals(9000, 9000);
    sampler.Update();
    EXPECT_TRUE(samples.empty());

    After(kSecond);
    SetTotals(11'000, 12'000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{2, 3}}));
}

class EmptyRefreshTest : public IpUpdateTest,
                         public ::testing::WithParamInterface<FakeTable::Mode> {};

// The failed refresh must not touch the baseline. Growth of 4000 and 6000 bytes is then spread
// over two seconds, giving {2, 3}, and the traffic of the second without a reading is not lost.
TEST_P(EmptyRefreshTest, IsNoReadingAndTheNextMeasuresFromTheLastGoodOne) {
    StartAt(100'000, 200'000);
    // Mode::Table stands for a refresh that succeeds but brings no rows, so the rows are emptied
    // and the mode stays as it is.
    if (GetParam() == FakeTable::Mode::Table)
        table.SetRows({}); // a table without rows
    else
        table.SetMode(GetParam());
    sampler.Update();
    EXPECT_TRUE(samples.empty());

    After(kSecond); // two seconds after the last good reading
    // No SetMode call follows the failure, so the sample expected below relies on SetRows, called
    // in SetTotals, making the table readable again.
    SetTotals(104'000, 206'000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{2, 3}}));
}

INSTANTIATE_TEST_SUITE_P(Refreshes, EmptyRefreshTest,
                         ::testing::Values(FakeTable::Mode::NotSupported,
                                           FakeTable::Mode::FillFails, FakeTable::Mode::SizeZero,
                                           FakeTable::Mode::Table),
                         [](const auto& info) { return std::string(ModeName(info.param)); });

// If the failure were stored as totals of zero, the first real reading would show up as a burst of
// 5000 and 700.
TEST_F(IpUpdateTest, EmptyRefreshBeforeAnyReadingLeavesNoBaseline) {
    table.SetMode(FakeTable::Mode::FillFails);
    sampler.Update();
    After(kSecond);
    SetTotals(5'000'000, 700'000);
    sampler.Update(); // the first reading: baseline only
    EXPECT_TRUE(samples.empty());
}

// Unlike the debug lines, which are written once per reason, this message goes to the sink again
// on each Update.
TEST_F(IpUpdateTest, UnsupportedTableShowsTheMessageAtEveryUpdateAndRaisesNothing) {
    table.SetMode(FakeTable::Mode::NotSupported);
    for (int tick = 0; tick < 3; ++tick) {
        sampler.Update();
        After(kSecond);
    }
    EXPECT_EQ(*messages.shown,
              std::vector<std::string>(3, "IP Helper is not supported by this system."));
    EXPECT_TRUE(samples.empty());
}

TEST_F(IpUpdateTest, EachSamplerHasItsOwnSink) {
    MessageRecorder other;
    CIpUpdate second(table.Source(), other.Sink());
    table.SetMode(FakeTable::Mode::NotSupported);
    second.Update();
    EXPECT_TRUE(messages.shown->empty());
    EXPECT_EQ(other.shown->size(), 1u);
}

// Two updates make four calls because each refresh calls the source twice: first for the size,
// then to fill a buffer of that size.
TEST_F(IpUpdateTest, EachUpdateRefreshesTheTableOnce) {
    SetTotals(1, 1);
    sampler.Update();
    sampler.Update();
    EXPECT_EQ(table.Calls(), 4);
}

TEST_F(IpUpdateTest, DataIsRaisedBeforeUpdateReturns) {
    std::vector<std::string> events;
    sampler.SetDataListener([&](std::int32_t, std::int32_t) { events.push_back("Data"); });
    StartAt(0, 0);
    SetTotals(5000, 5000);
    sampler.Update();
    events.push_back("returned");
    EXPECT_EQ(events, (std::vector<std::string>{"Data", "returned"}));
}

// The baseline moves to 5000 even with nobody listening, so the next sample is {1, 2}. If it had
// stayed at 0, two seconds of growth would give {3, 3}.
TEST_F(IpUpdateTest, WithoutListenerNothingHappensAndTheBaselineMoves) {
    sampler.SetDataListener(nullptr);
    StartAt(0, 0);
    SetTotals(5000, 5000);
    sampler.Update();
    sampler.SetDataListener(
        [this](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    After(kSecond);
    SetTotals(6000, 7000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{1, 2}}));
}

// The meter lets pending events run inside its listener, so a timer tick can call Update
// again before the outer call has returned.
TEST_F(IpUpdateTest, ReenteredUpdateWithinAMillisecondRaisesNothingAndCountsNothingTwice) {
    int depth = 0;
    sampler.SetDataListener([&](std::int32_t out, std::int32_t in) {
        samples.emplace_back(out, in);
        // The depth check lets just the first call go back in. The inner Update raises nothing
        // because the outer one moved the baseline before it called the listener; otherwise the
        // same 5 kB would be reported twice.
        if (depth++ == 0)
            sampler.Update(); // same clock reading, same table
    });
    StartAt(0, 0);
    SetTotals(5000, 5000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{5, 5}}));

    After(kSecond);
    SetTotals(8000, 9000);
    sampler.Update();
    EXPECT_EQ(samples, (std::vector<Sample>{{5, 5}, {3, 4}}));
}

// The outer call must not store its own reading after the listener returns, since by then the
// inner call has set a newer baseline.
TEST_F(IpUpdateTest, ReenteredUpdateLaterMeasuresFromTheOuterReadingAndStaysTheBaseline) {
    int depth = 0;
    sampler.SetDataListener([&](std::int32_t out, std::int32_t in) {
        samples.emplace_back(out, in);
        if (depth++ == 0) {
            After(kSecond);
            SetTotals(7000, 8000);
            sampler.Update();
        }
    });
    StartAt(0, 0);
    SetTotals(5000, 5000);
    sampler.Update();
    // Inner sample: only the traffic since the outer reading.
    EXPECT_EQ(samples, (std::vector<Sample>{{5, 5}, {2, 3}}));

    After(kSecond);
    SetTotals(8000, 9000);
    sampler.Update();
    // From the inner totals of 7000 and 8000 this is 1 and 1. From the outer 5000, over two
    // seconds, it would be {1, 2}.
    EXPECT_EQ(samples.back(), (Sample{1, 1})); // from the inner reading, not the outer one
}

TEST(IpUpdateLifetimeTest, ListenerMayReleaseTheSamplerAndReplaceItself) {
    FakeTable table;
    std::int64_t now = 0;
    auto sampler = std::make_shared<CIpUpdate>(table.Source(), nullptr, [&] { return now; });
    int calls = 0;
    sampler->SetDataListener([&](std::int32_t, std::int32_t) {
        ++calls;
        // Replaces the function that is running now. Update has to keep it alive until it returns,
        // because the next line still uses its captured references.
        sampler->SetDataListener(nullptr);
        // Drops the sole owner while Update is still on the stack, so nothing in Update may rely
        // on the object after the listener returns.
        sampler.reset(); // the meter's Form_Load can replace its sampler from inside
    });
    TestRow row;
    table.SetRows({row});
    sampler->Update();
    now += kSecond;
    row.inOctets = row.outOctets = 4000;
    table.SetRows({row});
    sampler->Update();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sampler, nullptr);
}

TEST(IpUpdateLifetimeTest, SinkMayReenterTheSampler) {
    // A message box runs a message loop, in which the meter's timer keeps ticking.
    FakeTable table;
    table.SetMode(FakeTable::Mode::NotSupported);
    int shown = 0;
    // Declared empty first so that the sink can capture a reference to the pointer before the
    // sampler exists. The sink goes back in on the first message alone, which makes two messages
    // in all.
    std::unique_ptr<CIpUpdate> sampler;
    sampler = std::make_unique<CIpUpdate>(table.Source(), [&](const std::string&) {
        if (++shown == 1)
            sampler->Update();
    });
    sampler->Update();
    EXPECT_EQ(shown, 2);
}

// An adapter and two filter modules bound to it, the three rows with the same counters:
// the sampler reports the adapter's traffic once.
TEST(IpUpdateFilterTest, FilterRowsAddNothingToTheSample) {
    FakeTable table;
    FakeIfTable2 filters;
    // Marks rows 8 and 9 of the three rows 7, 8 and 9 as filters. If they counted too, the sample
    // would be {750, 90} rather than {250, 30}.
    filters.Set({8, 9});
    filters.MirrorTable(table);
    std::int64_t now = 0;
    CIpUpdate sampler(
        table.Source(), nullptr, [&] { return now; }, filters.Source());
    std::vector<Sample> samples;
    sampler.SetDataListener(
        [&](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    auto setCounters = [&](std::uint32_t received, std::uint32_t sent) {
        std::vector<TestRow> rows(3);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].index = static_cast<std::uint32_t>(7 + i);
            rows[i].inOctets = received;
            rows[i].outOctets = sent;
        }
        table.SetRows(rows);
    };

    setCounters(1'000'000, 100'000);
    sampler.Update();
    now += kSecond;
    setCounters(1'250'000, 130'000);
    sampler.Update();

    EXPECT_EQ(samples, (std::vector<Sample>{{250, 30}}));
    // The filter source is asked once per Update, on the baseline as well.
    EXPECT_EQ(filters.Calls(), 2);
}

// Without a clock of its own the sampler measures real time: a megabyte over at least
// 20 ms of the steady clock is at most 50 000 kB a second, and over less than 10 s at least
// 100 (a clock that never moved would raise nothing, one in other units something else).
TEST(IpUpdateConstructionTest, EmptyClockFallsBackToTheSteadyClock) {
    FakeTable table;
    TestRow row;
    row.inOctets = row.outOctets = 1'000'000;
    table.SetRows({row});
    CIpUpdate sampler(table.Source(), nullptr, nullptr);
    std::vector<Sample> samples;
    sampler.SetDataListener(
        [&](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    sampler.Update();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(510)); // past half a tick
    row.inOctets = row.outOctets = 2'000'000;
    table.SetRows({row});
    sampler.Update();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();

    ASSERT_EQ(samples.size(), 1u);
    // The sleep lies between the two clock readings, so at least 510 ms passed and 1000 kB come to
    // at most 1960 a second.
    EXPECT_LE(samples[0].first, 1'000'000 / 510);
    EXPECT_GE(samples[0].first, 1'000'000'000 / micros) << micros << " us";
    EXPECT_EQ(samples[0].first, samples[0].second);
}

} // namespace
} // namespace skein
