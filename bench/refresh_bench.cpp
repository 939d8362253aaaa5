// One refresh of the interface table (both source calls, the parse, one record per row)
// and the sampler's whole tick for tables of several sizes, next to only copying the same
// buffer. `per_row` is the time of one row.
#include "sampling/ip_helper.h"
#include "sampling/ip_update.h"

#include "testing/if_table_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using skein::test::BuildIfTable;
using skein::test::FakeIfTable2;
using skein::test::FakeTable;
using skein::test::TestRow;

// Rows shaped like a real machine's: a GUID-style name, a MAC address, a description.
std::vector<std::uint8_t> TableOf(std::int64_t rows) {
    std::vector<TestRow> table(static_cast<std::size_t>(rows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        TestRow& row = table[i];
        row.name = u"\\DEVICE\\TCPIP_{4D36E972-E325-11CE-BFC1-08002BE10318}";
        row.index = static_cast<std::uint32_t>(i + 1);
        row.type = 6;
        row.mtu = 1500;
        row.speed = 1'000'000'000;
        row.physAddrLen = 6;
        row.physAddr = {0x00, 0x1A, 0x05, 0xFF, 0x00, static_cast<std::uint8_t>(i)};
        row.inOctets = static_cast<std::uint32_t>(i * 1000);
        row.outOctets = static_cast<std::uint32_t>(i * 500);
        row.descr = "Intel(R) Ethernet Connection I217-LM";
        row.descrLen = static_cast<std::uint32_t>(row.descr.size() + 1);
    }
    return BuildIfTable(table);
}

void CountRows(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_Refresh(benchmark::State& state) {
    FakeTable table;
    table.SetTable(TableOf(state.range(0)));
    skein::CIpHelper reader(table.Source(), nullptr);
    for (auto _ : state) {
        auto interfaces = reader.Interfaces();
        benchmark::DoNotOptimize(interfaces);
    }
    CountRows(state);
}

// As an ordinary PC lists them: each adapter followed by three filter modules bound to it
// (packet scheduler, filtering platform, a firewall), so three rows in four are filter rows.
// The list comes in a shuffled order, the worst case for the sort.
std::vector<std::uint32_t> FilterIndexesOf(std::int64_t rows) {
    std::vector<std::uint32_t> indexes;
    for (std::int64_t i = 0; i < rows; ++i)
        if (i % 4 != 0)
            indexes.push_back(static_cast<std::uint32_t>(i + 1)); // TableOf's indexes
    std::shuffle(indexes.begin(), indexes.end(), std::mt19937(42));
    return indexes;
}

void BM_RefreshWithFilters(benchmark::State& state) {
    FakeTable table;
    table.SetTable(TableOf(state.range(0)));
    FakeIfTable2 filters;
    filters.Set(FilterIndexesOf(state.range(0)));
    skein::CIpHelper reader(table.Source(), nullptr, filters.Source());
    for (auto _ : state) {
        auto interfaces = reader.Interfaces();
        benchmark::DoNotOptimize(interfaces);
    }
    skein::CIpHelper everyRow(table.Source(), nullptr);
    everyRow.Interfaces();
    if (reader.BytesReceived() == everyRow.BytesReceived())
        state.SkipWithError("no filter row was left out");
    CountRows(state);
}

// The sampler's whole tick, the second list as GetIfTable2 gives it (LUIDs, 64-bit counters,
// three rows in four filters, shuffled). The table stays the same: every tick compares every row.
void BM_Update(benchmark::State& state) {
    FakeTable table;
    table.SetTable(TableOf(state.range(0)));
    std::vector<skein::IfRow2> rows;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        skein::IfRow2 row;
        row.index = static_cast<std::uint32_t>(i + 1); // TableOf's indexes
        row.luid = 0x0006'0000'0000'0000u + static_cast<std::uint64_t>(i);
        row.filter = i % 4 != 0;
        row.inOctets = static_cast<std::uint64_t>(i) * 1000;
        row.outOctets = static_cast<std::uint64_t>(i) * 500;
        rows.push_back(row);
    }
    std::shuffle(rows.begin(), rows.end(), std::mt19937(42));
    FakeIfTable2 list2;
    list2.SetRows(rows);
    std::int64_t now = 0;
    skein::CIpUpdate sampler(
        table.Source(), nullptr, [&now] { return now += 1'000'000; }, list2.Source());
    for (auto _ : state)
        sampler.Update();
    CountRows(state);
}

// The floor: allocating a buffer of the table's size and copying the table into it, as the
// refresh's fill call does.
void BM_CopyOnly(benchmark::State& state) {
    const auto source = TableOf(state.range(0));
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(source.size());
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    CountRows(state);
}

BENCHMARK(BM_Refresh)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_RefreshWithFilters)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Update)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_CopyOnly)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);

} // namespace

BENCHMARK_MAIN();
