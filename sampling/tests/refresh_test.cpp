// The reader's two entries on the same bytes: Refresh(), the tick's (the counted rows read
// straight from the table, the totals summed when asked for), and Interfaces(), which builds
// the records from the bytes it kept. Each is held against an eager read: the records as
// ReadInterfaceRows builds them from the whole table in one go, and the counted rows and
// totals as the test's rows and list say, worked out here.
#include "base/testing/print_fields.h"
#include "sampling/if_table2_rows.h"
#include "sampling/if_table_reader.h"
#include "sampling/ip_helper.h"
#include "testing/if_table_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace skein {
namespace {

using test::BuildIfTable;
using test::FakeIfTable2;
using test::FakeTable;
using test::TestRow;

// A row whose every field says which row it is, with a name and a description beyond ASCII.
TestRow Row(std::uint32_t index, std::uint32_t in, std::uint32_t out, std::uint32_t type = 6) {
    TestRow row;
    row.name = u"\\DEVICE\\TCPIP_{\u00e9" +
               std::u16string(1, static_cast<char16_t>(u'A' + index % 26)) + u"}";
    row.index = index;
    row.type = type;
    row.mtu = 1500 + index;
    row.speed = 1'000'000u * index;
    row.physAddrLen = index % 3 == 0 ? 0 : 6;
    row.physAddr = {0x02, 0x1A, 0x05, 0xFF, 0x00, static_cast<std::uint8_t>(index), 0xEE, 0xEE};
    row.adminStatus = 1;
    row.operStatus = index % 2 == 0 ? 2 : 5;
    row.lastChange = 0xDEADBEEF;
    row.inOctets = in;
    row.inUcastPkts = index * 3;
    row.inNUcastPkts = index * 5;
    row.inDiscards = index * 7;
    row.inErrors = index * 11;
    row.inUnknownProtos = index * 13;
    row.outOctets = out;
    row.outUcastPkts = index * 17;
    row.outNUcastPkts = index * 19;
    row.outDiscards = index * 23;
    row.outErrors = index * 29;
    row.outQLen = index * 31;
    row.descr = "Adapter \xE9 " + std::to_string(index);
    row.descrLen = static_cast<std::uint32_t>(row.descr.size() + index % 2);
    return row;
}

// The row as GetIfTable2 lists it, with 64-bit counters of its own.
IfRow2 Listed(const TestRow& row, std::uint64_t in, std::uint64_t out, bool filter = false) {
    IfRow2 listed;
    listed.index = row.index;
    listed.type = row.type;
    listed.luid = 0x0006'0000'0000'0000u | row.index;
    listed.addressLength = row.physAddrLen;
    for (std::size_t i = 0; i < row.physAddrLen && i < 8; ++i)
        listed.address |= std::uint64_t{row.physAddr[i]} << (8 * i);
    listed.filter = filter;
    listed.receiveSpeed = 2'000'000'000u + row.index;
    listed.sendSpeed = 500'000'000u + row.index;
    listed.inOctets = in;
    listed.outOctets = out;
    return listed;
}

enum class List { None, Answers, Fails };

struct ReadCase {
    const char* name;
    std::vector<TestRow> rows;
    List list = List::None;
    std::vector<IfRow2> listed = {};
    FakeTable::Mode mode = FakeTable::Mode::Table;
    std::optional<std::uint32_t> claimed = {}; // the count at byte 0
    std::size_t extraBytes = 0;                // a partial row behind the whole ones
};
void PrintTo(const ReadCase& c, std::ostream* os) {
    test::PrintFields(os, c.name);
}

std::vector<std::uint8_t> BytesOf(const ReadCase& c) {
    auto bytes = BuildIfTable(c.rows, c.claimed);
    bytes.resize(bytes.size() + c.extraBytes, 0xAB);
    return bytes;
}

std::size_t RowsFound(const ReadCase& c) {
    if (c.mode != FakeTable::Mode::Table)
        return 0;
    return std::min<std::size_t>(c.claimed.value_or(c.rows.size()), c.rows.size());
}

// The rows that count, from the test's own rows: where the list answers, a row it lists
// first without the filter flag, with the list's counters and identity; without it, every
// row with its own. By index, rows that share one in table order.
std::vector<CountedRow> RowsThatCount(const ReadCase& c, List list) {
    std::vector<CountedRow> counted;
    for (std::size_t i = 0; i < RowsFound(c); ++i) {
        const TestRow& row = c.rows[i];
        CountedRow expected;
        if (list == List::Answers) {
            const auto listed =
                std::find_if(c.listed.begin(), c.listed.end(),
                             [&row](const IfRow2& l) { return l.index == row.index; });
            if (listed == c.listed.end() || listed->filter)
                continue;
            expected.index = listed->index;
            expected.type = listed->type;
            expected.address = listed->address;
            expected.addressLength = listed->addressLength;
            expected.luid = listed->luid;
            expected.receiveSpeed = listed->receiveSpeed;
            expected.sendSpeed = listed->sendSpeed;
            expected.received = listed->inOctets;
            expected.sent = listed->outOctets;
            expected.has64BitCounters = true;
        } else {
            expected.index = row.index;
            expected.type = row.type;
            expected.receiveSpeed = row.speed;
            expected.sendSpeed = row.speed;
            expected.addressLength = row.physAddrLen;
            for (std::size_t b = 0; b < row.physAddrLen && b < 8; ++b)
                expected.address |= std::uint64_t{row.physAddr[b]} << (8 * b);
            expected.received = row.inOctets;
            expected.sent = row.outOctets;
        }
        expected.position = static_cast<std::uint32_t>(i);
        counted.push_back(expected);
    }
    std::stable_sort(counted.begin(), counted.end(),
                     [](const CountedRow& a, const CountedRow& b) { return a.index < b.index; });
    return counted;
}

// A list that fails makes the read no reading: no row counts.
std::vector<CountedRow> ExpectedCountedRows(const ReadCase& c) {
    return c.list == List::Fails ? std::vector<CountedRow>{} : RowsThatCount(c, c.list);
}

// The totals sum the rows that count; where the list fails, the table's own rows.
TableTotals ExpectedTotals(const ReadCase& c) {
    std::uint32_t received = 0;
    std::uint32_t sent = 0;
    for (const CountedRow& row : RowsThatCount(c, c.list == List::Fails ? List::None : c.list)) {
        received += static_cast<std::uint32_t>(row.received);
        sent += static_cast<std::uint32_t>(row.sent);
    }
    return {static_cast<std::int32_t>(received), static_cast<std::int32_t>(sent)};
}

auto Fields(const CountedRow& r) {
    return std::make_tuple(r.index, r.position, r.type, r.receiveSpeed, r.sendSpeed, r.address,
                           r.addressLength, r.luid, r.received, r.sent, r.has64BitCounters);
}

auto Fields(const CInterface& r) {
    return std::make_tuple(r.InterfaceName(), r.InterfaceIndex(), r.InterfaceType(), r.Speed(),
                           r.AdapterAddress(), r.AdminStatus(), r.OperationalStatus(),
                           r.LastChange(), r.OctetsReceived(), r.UnicastPacketsReceived(),
                           r.MaximumTransmissionUnit(), r.NonunicastPacketsReceived(),
                           r.DiscardedIncomingPackets(), r.IncomingErrors(),
                           r.UnknownProtocolPackets(), r.OctetsSent(), r.UnicastPacketsSent(),
                           r.NonunicastPacketsSent(), r.DiscardedOutgoingPackets(),
                           r.OutgoingErrors(), r.OutputQueueLength(), r.InterfaceDescription());
}

void ExpectCountedRows(const std::vector<CountedRow>& actual,
                       const std::vector<CountedRow>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(Fields(actual[i]), Fields(expected[i])) << "counted row " << i;
}

void ExpectRecords(const CInterfaces& actual, const CInterfaces& expected) {
    ASSERT_EQ(actual.Count(), expected.Count());
    for (std::int32_t i = 1; i <= actual.Count(); ++i)
        EXPECT_EQ(Fields(*actual.Item(i)), Fields(*expected.Item(i))) << "record " << i;
}

// A larger table than any case's, read first: what of it stayed in the reader's storage
// must never show in the case's reading.
std::vector<TestRow> EarlierTable() {
    std::vector<TestRow> rows;
    for (std::uint32_t i = 0; i < 7; ++i)
        rows.push_back(Row(40 + i, 0x7000'0000u + i, 0x6000'0000u + i));
    return rows;
}

class ReadEntriesTest : public ::testing::TestWithParam<ReadCase> {
  protected:
    ReadEntriesTest() {
        const ReadCase& c = GetParam();
        list.SetRows(c.listed);
        list.SetFails(c.list == List::Fails);
        table.SetRows(EarlierTable());
    }

    // The eager read of the case's bytes: every record at once, from the same list.
    TableTotals EagerRead(CInterfaces& records) const {
        const ReadCase& c = GetParam();
        if (c.mode != FakeTable::Mode::Table)
            return {};
        IfTable2Rows rows;
        const bool answered = c.list != List::None && rows.Load(list.Source());
        const auto bytes = BytesOf(c);
        return ReadInterfaceRows(bytes.data(), bytes.size(), records, answered ? &rows : nullptr);
    }

    void ShowTheCase() {
        table.SetTable(BytesOf(GetParam()));
        table.SetMode(GetParam().mode);
    }

    FakeTable table;
    FakeIfTable2 list;
    CIpHelper reader{table.Source(), nullptr,
                     GetParam().list == List::None ? IfTable2Source{} : list.Source()};
};

TEST_P(ReadEntriesTest, RefreshAndInterfacesGiveWhatAnEagerReadGives) {
    const ReadCase& c = GetParam();
    CInterfaces eager;
    const TableTotals eagerTotals = EagerRead(eager);
    const std::vector<CountedRow> counted = ExpectedCountedRows(c);
    const TableTotals totals = ExpectedTotals(c);
    ASSERT_EQ(eagerTotals.BytesReceived, totals.BytesReceived);
    ASSERT_EQ(eagerTotals.BytesSent, totals.BytesSent);
    ASSERT_EQ(reader.Refresh(), EarlierTable().size());
    ShowTheCase();

    EXPECT_EQ(reader.Refresh(), RowsFound(c));
    EXPECT_EQ(reader.ListFailed(), c.list == List::Fails && c.mode == FakeTable::Mode::Table);
    ExpectCountedRows(reader.CountedRows(), counted);
    // The sampler takes the rows before anyone asks for the totals.
    std::vector<CountedRow> taken;
    reader.TakeCountedRows(taken);
    EXPECT_EQ(reader.BytesReceived(), totals.BytesReceived);
    EXPECT_EQ(reader.BytesSent(), totals.BytesSent);

    const auto interfaces = reader.Interfaces();
    ExpectRecords(*interfaces, eager);
    EXPECT_EQ(reader.BytesReceived(), totals.BytesReceived);
    EXPECT_EQ(reader.BytesSent(), totals.BytesSent);
    ExpectCountedRows(reader.CountedRows(), counted);

    // The kept bytes change with the next read; the collection handed out does not.
    table.SetRows(EarlierTable());
    reader.Refresh();
    ExpectRecords(*interfaces, eager);
}

// Interfaces() straight after the earlier table, without a Refresh() in between.
TEST_P(ReadEntriesTest, InterfacesAloneGivesWhatAnEagerReadGives) {
    const ReadCase& c = GetParam();
    CInterfaces eager;
    const TableTotals totals = EagerRead(eager);
    reader.Interfaces();
    ShowTheCase();

    const auto interfaces = reader.Interfaces();

    ExpectRecords(*interfaces, eager);
    EXPECT_EQ(reader.BytesReceived(), totals.BytesReceived);
    EXPECT_EQ(reader.BytesSent(), totals.BytesSent);
    ExpectCountedRows(reader.CountedRows(), ExpectedCountedRows(c));
}

std::vector<TestRow> AdapterWithFilters() {
    return {Row(1, 100, 100, 24), Row(11, 5000, 700), Row(12, 5000, 700), Row(13, 5000, 700),
            Row(14, 5000, 700)};
}

std::vector<TestRow> Unordered() {
    return {Row(9, 900, 90), Row(3, 300, 30), Row(9, 901, 91), Row(5, 500, 50)};
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadEntriesTest,
    ::testing::Values(
        ReadCase{"NoListInIndexOrderCountersWrap",
                 {Row(1, 0xFFFFFFF0u, 0x7FFFFFFFu), Row(2, 32, 1), Row(3, 0x80000000u, 5)}},
        ReadCase{"NoListOutOfOrderWithDuplicates",
                 {Row(7, 70, 7), Row(3, 30, 3), Row(7, 71, 8), Row(5, 50, 5), Row(3, 31, 4)}},
        ReadCase{"ListWithFilterRows",
                 AdapterWithFilters(),
                 List::Answers,
                 {Listed(Row(13, 0, 0), 0x5'0000'1000, 0x7'0000'0200, true),
                  Listed(Row(11, 0, 0), 0x5'0000'1000, 0x7'0000'0200),
                  Listed(Row(1, 0, 0, 24), 100, 100), Listed(Row(14, 0, 0), 1, 2, true),
                  Listed(Row(12, 0, 0), 3, 4, true)}},
        // Index 9 listed twice: the first listing answers for both of its table rows.
        ReadCase{"ListOutOfOrderWithDuplicates",
                 Unordered(),
                 List::Answers,
                 {Listed(Row(5, 0, 0), 5000, 500), Listed(Row(9, 0, 0), 9000, 900),
                  Listed(Row(3, 0, 0), 3000, 300), Listed(Row(9, 0, 0), 1, 1)}},
        ReadCase{"ListDuplicateFilterFirst",
                 Unordered(),
                 List::Answers,
                 {Listed(Row(9, 0, 0), 1, 1, true), Listed(Row(9, 0, 0), 9000, 900),
                  Listed(Row(5, 0, 0), 5000, 500)}},
        ReadCase{"RowsInOnlyOneOfTheLists",
                 {Row(2, 20, 2), Row(4, 40, 4), Row(6, 60, 6)},
                 List::Answers,
                 {Listed(Row(8, 0, 0), 8000, 800), Listed(Row(4, 0, 0), 4000, 400)}},
        ReadCase{"ListWithoutRows", Unordered(), List::Answers},
        ReadCase{
            "ListFails", AdapterWithFilters(), List::Fails, {Listed(Row(12, 0, 0), 3, 4, true)}},
        ReadCase{"EmptyTable", {}},
        ReadCase{"EmptyTableWithList", {}, List::Answers, {Listed(Row(4, 0, 0), 4000, 400)}},
        ReadCase{
            "ClaimsMoreThanItHolds", Unordered(), List::None, {}, FakeTable::Mode::Table, 6, 100},
        ReadCase{"ClaimsFewerThanItHolds",
                 Unordered(),
                 List::Answers,
                 {Listed(Row(3, 0, 0), 3000, 300), Listed(Row(9, 0, 0), 9000, 900)},
                 FakeTable::Mode::Table,
                 2},
        ReadCase{"FillFails",
                 Unordered(),
                 List::Answers,
                 {Listed(Row(3, 0, 0), 3000, 300)},
                 FakeTable::Mode::FillFails},
        ReadCase{"NotSupported", Unordered(), List::None, {}, FakeTable::Mode::NotSupported},
        ReadCase{"SizeZero", Unordered(), List::None, {}, FakeTable::Mode::SizeZero}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RefreshTest, RefreshDropsTheHeldCollection) {
    FakeTable table;
    table.SetRows({Row(1, 10, 20)});
    CIpHelper reader(table.Source(), nullptr);
    std::weak_ptr<CInterfaces> held = reader.Interfaces();
    ASSERT_FALSE(held.expired()) << "the reader holds its latest collection";
    EXPECT_EQ(reader.Refresh(), 1u);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(table.Calls(), 4) << "two source calls each";
}

// The bytes are kept from read to read in the same storage: what a source leaves unwritten
// reads as zeros, and what a failed fill wrote is no table, whatever an earlier read left.
TEST(RefreshTest, BytesASourceLeftUnwrittenAreZerosNeverAnEarlierTable) {
    FakeTable earlier;
    earlier.SetRows(EarlierTable());
    std::vector<std::uint8_t> written; // none yet: the earlier table answers
    std::uint32_t fillResult = 0;
    // Promises three rows, then writes only `written`.
    const auto source = [&](std::uint8_t* buffer, std::uint32_t* size, bool sort) -> std::uint32_t {
        if (written.empty())
            return earlier.Source()(buffer, size, sort);
        if (buffer == nullptr) {
            *size = static_cast<std::uint32_t>(4 + 3 * test::kTestRowBytes);
            return FakeTable::kInsufficientBuffer;
        }
        std::copy(written.begin(), written.end(), buffer);
        return fillResult;
    };
    CIpHelper reader(source, nullptr);
    ASSERT_EQ(reader.Interfaces()->Count(), 7);

    // Three rows claimed, one written.
    written = BuildIfTable({Row(2, 20, 2)}, 3);
    EXPECT_EQ(reader.Refresh(), 3u);
    EXPECT_EQ(reader.BytesReceived(), 20);
    const auto interfaces = reader.Interfaces();
    ASSERT_EQ(interfaces->Count(), 3);
    for (const std::int32_t unwritten : {2, 3}) {
        const CInterface& record = *interfaces->Item(unwritten);
        EXPECT_EQ(Fields(record), Fields(CInterface{})) << "record " << unwritten;
    }
    ASSERT_EQ(reader.CountedRows().size(), 3u);
    CountedRow unwritten;
    unwritten.position = 1;
    EXPECT_EQ(Fields(reader.CountedRows()[0]), Fields(unwritten));

    // A fill that wrote a whole table and failed.
    written = BuildIfTable({Row(2, 20, 2), Row(4, 40, 4)});
    fillResult = FakeTable::kInsufficientBuffer;
    EXPECT_EQ(reader.Refresh(), 0u);
    EXPECT_EQ(reader.BytesReceived(), 0);
    EXPECT_EQ(reader.BytesSent(), 0);
    EXPECT_EQ(reader.Interfaces()->Count(), 0);
}

// The message box runs a message loop, in which the meter's timer reads again. That read
// becomes the latest: its rows, its totals and, where it built one, its collection; the
// outer read, which found no table, touches nothing after the box and returns nothing.
enum class Entry { Refresh, Interfaces };
struct NestedCase {
    const char* name;
    Entry outer;
    Entry nested;
};
void PrintTo(const NestedCase& c, std::ostream* os) {
    test::PrintFields(os, c.name);
}

class NestedReadTest : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedReadTest, AReadInsideTheMessageBecomesTheLatest) {
    const NestedCase& c = GetParam();
    FakeTable table;
    table.SetMode(FakeTable::Mode::NotSupported);
    std::unique_ptr<CIpHelper> reader;
    int shown = 0;
    std::weak_ptr<CInterfaces> nestedRecords;
    std::size_t nestedRows = 0;
    reader = std::make_unique<CIpHelper>(table.Source(), [&](const std::string&) {
        ++shown;
        table.SetRows({Row(4, 4000, 400), Row(2, 2000, 200)});
        if (c.nested == Entry::Refresh) {
            nestedRows = reader->Refresh();
        } else {
            const auto records = reader->Interfaces();
            nestedRows = static_cast<std::size_t>(records->Count());
            nestedRecords = records;
        }
    });

    std::weak_ptr<CInterfaces> outerRecords;
    if (c.outer == Entry::Refresh) {
        EXPECT_EQ(reader->Refresh(), 0u);
    } else {
        const auto records = reader->Interfaces();
        EXPECT_EQ(records->Count(), 0);
        outerRecords = records;
    }

    EXPECT_EQ(shown, 1);
    EXPECT_EQ(nestedRows, 2u);
    EXPECT_EQ(reader->BytesReceived(), 6000);
    EXPECT_EQ(reader->BytesSent(), 600);
    ASSERT_EQ(reader->CountedRows().size(), 2u);
    EXPECT_EQ(reader->CountedRows()[0].index, 2u);
    EXPECT_EQ(reader->CountedRows()[1].index, 4u);
    EXPECT_TRUE(outerRecords.expired()) << "the outer collection is not the held one";
    EXPECT_EQ(nestedRecords.expired(), c.nested == Entry::Refresh)
        << "the nested collection, where there is one, is the held one";
    if (const auto held = nestedRecords.lock()) {
        ASSERT_EQ(held->Count(), 2);
        EXPECT_EQ(held->Item(1)->InterfaceIndex(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, NestedReadTest,
    ::testing::Values(NestedCase{"RefreshInRefresh", Entry::Refresh, Entry::Refresh},
                      NestedCase{"InterfacesInRefresh", Entry::Refresh, Entry::Interfaces},
                      NestedCase{"RefreshInInterfaces", Entry::Interfaces, Entry::Refresh},
                      NestedCase{"InterfacesInInterfaces", Entry::Interfaces, Entry::Interfaces}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace skein
