// Random and truncated tables, sizes and answers fed to the reader: it must never read
// outside what it allocated (ASan in the native build) and never fail.
#include "sampling/held_readings.h"
#include "sampling/ip_helper.h"
#include "sampling/ip_update.h"
#include "testing/if_table_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace skein {
namespace {

using test::BuildIfTable;
using test::kTestRowBytes;
using test::TestRow;

std::vector<TestRow> SomeRows(std::mt19937& random, std::size_t count) {
    std::vector<TestRow> rows(count);
    for (TestRow& row : rows) {
        row.name = std::u16string(random() % 300, static_cast<char16_t>(random()));
        row.physAddrLen = random();
        for (auto& b : row.physAddr)
            b = static_cast<std::uint8_t>(random());
        row.inOctets = random();
        row.outOctets = random();
        row.descrLen = random() % 2 ? random() : random() % 300;
        row.descr = std::string(random() % 257, static_cast<char>(random()));
    }
    return rows;
}

TEST(ReaderFuzzTest, EveryTruncationOfAValidTableReadsOnlyWholeRows) {
    std::mt19937 random(1234);
    const auto full = BuildIfTable(SomeRows(random, 3));
    for (std::size_t length = 0; length <= full.size(); ++length) {
        test::FakeTable table;
        table.SetTable(std::vector<std::uint8_t>(full.begin(), full.begin() + length));
        CIpHelper reader(table.Source(), nullptr);
        const auto interfaces = reader.Interfaces();
        const std::int32_t whole =
            length < 4 ? 0 : static_cast<std::int32_t>((length - 4) / kTestRowBytes);
        ASSERT_EQ(interfaces->Count(), whole) << "length " << length;
    }
}

// A source that answers anything at all: random results, random sizes, random bytes,
// and sometimes a size that differs from the buffer it was given.
TEST(ReaderFuzzTest, RandomAnswersNeverBreakTheReaderOrTheSampler) {
    std::mt19937 random(98765);
    auto source = [&random](std::uint8_t* buffer, std::uint32_t* size, bool) -> std::uint32_t {
        const std::uint32_t dice = random() % 16;
        if (buffer == nullptr) {
            *size = dice == 0 ? 0 : random() % (4 + 4 * 860 + 7);
            return dice == 1 ? kErrorNotSupported : 122;
        }
        for (std::uint32_t i = 0; i < *size; ++i)
            buffer[i] = static_cast<std::uint8_t>(random());
        if (*size >= 4 && dice < 8) { // a believable count most of the time
            const std::uint32_t count = dice < 4 ? (*size - 4) / 860 : random() % 8;
            std::memcpy(buffer, &count, 4);
        }
        if (dice == 2)
            *size = random(); // a liar: reported bigger or smaller than what it filled
        return dice == 3 ? 122 : 0;
    };
    std::int64_t now = 0;
    CIpUpdate sampler(
        source, [](const std::string&) {}, [&now] { return now += 1'000'000; });
    std::int64_t samples = 0;
    sampler.SetDataListener([&](std::int32_t out, std::int32_t in) {
        ++samples;
        EXPECT_GE(out, 0);
        EXPECT_GE(in, 0);
    });
    CIpHelper reader(source, [](const std::string&) {});
    for (int round = 0; round < 3000; ++round) {
        const auto interfaces = reader.Interfaces();
        for (const auto& record : *interfaces)
            ASSERT_NE(record, nullptr);
        sampler.Update();
    }
    // Random rows come and go by the table: no two readings hold the same rows.
    EXPECT_EQ(samples, 0);
}

// The same three rows on every read, their 64-bit counters taking random steps: mostly
// forward (the 32-bit ones across 2^32 too), now and then back, one direction or both, as a
// driver that starts over does: far enough back that the next step stays below where it
// was. A row that stepped back is held until it settles (at most kLongestHold), and then
// what it moved since its low reading is paid out over the seconds after: no sample shows
// more than moved, all of it comes through in the end, and a row that has not stepped back
// for longer than a hold counts every second, at least its own traffic.
TEST(ReaderFuzzTest, RandomCounterStepsNeverShowMoreThanMovedAndSteadyRowsCount) {
    std::mt19937_64 random(2468);
    std::vector<IfRow2> listed(3);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        listed[i].index = static_cast<std::uint32_t>(i + 1);
        listed[i].luid = 1000 + i;
        listed[i].inOctets = random() % (std::uint64_t{1} << 40);
        listed[i].outOctets = random() % (std::uint64_t{1} << 40);
    }
    test::FakeTable table;
    test::FakeIfTable2 ifTable2;
    auto publish = [&] {
        std::vector<TestRow> rows(listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            rows[i].index = listed[i].index;
            rows[i].inOctets = static_cast<std::uint32_t>(listed[i].inOctets);
            rows[i].outOctets = static_cast<std::uint32_t>(listed[i].outOctets);
        }
        table.SetRows(rows);
        ifTable2.SetRows(listed);
    };
    publish();
    std::int64_t now = 0;
    CIpUpdate sampler(
        table.Source(), nullptr, [&now] { return now; }, ifTable2.Source());
    std::vector<std::pair<std::int32_t, std::int32_t>> samples;
    sampler.SetDataListener(
        [&](std::int32_t out, std::int32_t in) { samples.emplace_back(out, in); });
    sampler.Update();
    // Rounds after which a row that stepped back has settled, whatever it did meanwhile.
    constexpr int kSettled = static_cast<int>(kLongestHold / 1'000'000) + 1;
    std::vector<int> lastBack(listed.size(), -kSettled - 1);
    std::uint64_t moved = 0; // kilobytes, both ways, rounded up each second
    std::int64_t shown = 0;  // kilobytes
    int partTicks = 0;
    for (int round = 0; round < 3000; ++round) {
        int steadyForward = 0;
        bool anyHeld = false;
        std::uint64_t received = 0;
        std::uint64_t sent = 0;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            IfRow2& row = listed[i];
            const auto dice = random() % 32;
            const auto in = random() % (1u << 24) + 1;
            const auto out = random() % (1u << 24) + 1;
            // More than a step lower than before, so a counter near 0 cannot start over.
            constexpr std::uint64_t kBack = std::uint64_t{1} << 25;
            if ((dice == 0 || dice == 2) && row.inOctets > kBack) {
                row.inOctets = random() % (row.inOctets - kBack);
                lastBack[i] = round;
            }
            if ((dice == 1 || dice == 2) && row.outOctets > kBack) {
                row.outOctets = random() % (row.outOctets - kBack);
                lastBack[i] = round;
            }
            const bool steady = round - lastBack[i] > kSettled;
            anyHeld = anyHeld || !steady;
            if (dice > 2) {
                row.inOctets += in;
                row.outOctets += out;
                moved += (in + 999) / 1000 + (out + 999) / 1000;
                if (steady) {
                    received += in;
                    sent += out;
                    ++steadyForward;
                }
            }
        }
        publish();
        now += 1'000'000;
        samples.clear();
        sampler.Update();
        ASSERT_LE(samples.size(), 1u);
        for (const auto& [out, in] : samples) {
            ASSERT_GE(out, 0);
            ASSERT_GE(in, 0);
            shown += out + in;
        }
        ASSERT_LE(shown, static_cast<std::int64_t>(moved)) << "round " << round;
        if (steadyForward > 0) {
            partTicks += anyHeld ? 1 : 0;
            ASSERT_EQ(samples.size(), 1u) << "round " << round;
            EXPECT_GE(samples[0].first, static_cast<std::int32_t>(received / 1000));
            EXPECT_GE(samples[0].second, static_cast<std::int32_t>(sent / 1000));
        }
    }
    EXPECT_GT(partTicks, 100) << "ticks on which some rows were held and the others counted";
}

TEST(ReaderFuzzTest, RandomTablesWithTruthfulSizes) {
    std::mt19937 random(42);
    for (int round = 0; round < 300; ++round) {
        auto bytes = BuildIfTable(SomeRows(random, random() % 5),
                                  random() % 3 ? std::optional<std::uint32_t>{} : random());
        bytes.resize(bytes.size() + random() % 900, static_cast<std::uint8_t>(random()));
        test::FakeTable table;
        table.SetTable(std::move(bytes));
        CIpHelper reader(table.Source(), nullptr);
        const auto interfaces = reader.Interfaces();
        for (const auto& record : *interfaces) {
            EXPECT_LE(record->AdapterAddress().size(), 8u * 3 - 1);
            EXPECT_LE(record->InterfaceName().size(), 256u * 3);
        }
    }
}

} // namespace
} // namespace skein
