// One refresh of the interface table as the sampler's tick runs it (the source calls, the rows
// that count), without and with the second list; the full read with one record per row; and
// the sampler's whole tick, for tables of several sizes, next to only copying the same
// buffer. `per_row` is the time of one row.
#include "sampling/ip_helper.h"
#include "sampling/ip_update.h"
#include "testing/if_table_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

// Every operator new of the program, for the tick's count. The pair stands on malloc and
// free, which GCC, seeing them inlined into delete expressions, takes for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<std::uint64_t> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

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
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Refresh());
    CountRows(state);
}

// A read whose records are asked for: every row a record with its three texts.
void BM_Interfaces(benchmark::State& state) {
    FakeTable table;
    table.SetTable(TableOf(state.range(0)));
    skein::CIpHelper reader(table.Source(), nullptr);
    for (auto _ : state) {
        auto interfaces = reader.Interfaces();
        benchmark::DoNotOptimize(interfaces);
    }
    CountRows(state);
}

// The second list as GetIfTable2 gives it for TableOf's rows: every row with its LUID and
// 64-bit counters, and as an ordinary PC lists them with `filters`: each adapter followed by
// three filter modules bound to it (packet scheduler, filtering platform, a firewall), so
// three rows in four are filter rows. Shuffled, the worst case for the sort.
std::vector<skein::IfRow2> ListOf(std::int64_t rows, bool filters) {
    std::vector<skein::IfRow2> list;
    for (std::int64_t i = 0; i < rows; ++i) {
        skein::IfRow2 row;
        row.index = static_cast<std::uint32_t>(i + 1); // TableOf's indexes
        row.type = 6;
        row.luid = 0x0006'0000'0000'0000u + static_cast<std::uint64_t>(i);
        row.filter = filters && i % 4 != 0;
        row.inOctets = static_cast<std::uint64_t>(i) * 1000;
        row.outOctets = static_cast<std::uint64_t>(i) * 500;
        list.push_back(row);
    }
    std::shuffle(list.begin(), list.end(), std::mt19937(42));
    return list;
}

void BM_RefreshWithFilters(benchmark::State& state) {
    FakeTable table;
    table.SetTable(TableOf(state.range(0)));
    FakeIfTable2 list;
    list.SetRows(ListOf(state.range(0), true));
    skein::CIpHelper reader(table.Source(), nullptr, list.Source());
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Refresh());
    skein::CIpHelper everyRow(table.Source(), nullptr);
    everyRow.Refresh();
    if (reader.BytesReceived() == everyRow.BytesReceived())
        state.SkipWithError("no filter row was left out");
    CountRows(state);
}

// The sampler's whole tick, the second list as GetIfTable2 gives it, with or without filter
// rows. The counters stand still: every tick compares every row. `allocations` counts the
// calls of operator new a tick makes.
void Update(benchmark::State& state, bool filters) {
    FakeTable table;
    table.SetTable(TableOf(state.range(0)));
    FakeIfTable2 list;
    list.SetRows(ListOf(state.range(0), filters));
    std::int64_t now = 0;
    std::int64_t lines = 0; // the debug output, as the program has it: nothing to say here
    skein::CIpUpdate sampler(
        table.Source(), nullptr, [&now] { return now += 1'000'000; }, list.Source(),
        [&lines](const std::string&) { ++lines; });
    for (int warm = 0; warm < 3; ++warm)
        sampler.Update();
    const std::uint64_t before = allocations.load();
    for (auto _ : state)
        sampler.Update();
    if (lines != 0)
        state.SkipWithError("a steady table left rows out");
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
    CountRows(state);
}
void BM_Update(benchmark::State& state) {
    Update(state, true);
}
void BM_UpdateWithoutFilterRows(benchmark::State& state) {
    Update(state, false);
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
BENCHMARK(BM_Interfaces)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_Update)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_UpdateWithoutFilterRows)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);
BENCHMARK(BM_CopyOnly)->Arg(4)->Arg(64)->Arg(1024)->Arg(16384);

} // namespace

BENCHMARK_MAIN();
