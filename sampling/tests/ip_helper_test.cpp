/*
 * Checks CIpHelper's reading of the interface table against fake sources, with no call to the
 * system. FakeTable plays GetIfTable, handing out byte buffers or failing in a chosen way, and
 * FakeIfTable2 plays the second list that marks filter rows and brings 64-bit counters. A read,
 * through Interfaces or Refresh, takes the table first and asks the second list after it; the
 * tests then look at the records, the 32-bit totals, the counted rows and how often each source
 * was called. Later groups cover a second list that fails or is dropped, and buffers that hold
 * less than their row count claims.
 */
#include "sampling/ip_helper.h"

#include "base/testing/print_fields.h"
#include "testing/if_table_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace skein {
namespace {

using test::BuildIfTable;
using test::FakeIfTable2;
using test::FakeTable;
using test::kTestRowBytes;
using test::MessageRecorder;
using test::TestRow;

// GoogleTest builds a new fixture for each test, so call counts and recorded messages start from
// nothing. `reader` has no second list; tests that need one build a reader of their own over the
// same table.
class IpHelperTest : public ::testing::Test {
  protected:
    FakeTable table;
    MessageRecorder messages;
    // Declared last because its initializer uses the two members above, and members are built in
    // the order of declaration.
    CIpHelper reader{table.Source(), messages.Sink()};
};

// A row that differs from a default TestRow in its two byte counters alone, for tests about
// totals.
TestRow TrafficRow(std::uint32_t in, std::uint32_t out) {
    TestRow row;
    row.inOctets = in;
    row.outOctets = out;
    return row;
}

// Each numeric field lands in its own property and nowhere else, with its 32 bits read
// as signed.
struct NumericField {
    const char* name;
    // Pointers to members tie the raw field to the property that must show it, so one test body
    // serves each pair. A row joined to the wrong property shows up as two mismatches: the value
    // missing in one place and present in another.
    std::uint32_t TestRow::*field;
    std::int32_t (CInterface::*property)() const;
};

// Used twice: FieldValues makes the cases from it, and the test body walks it to see that the
// other properties stay 0. A field added here gets both checks.
const NumericField kNumericFields[] = {
    {"dwIndex", &TestRow::index, &CInterface::InterfaceIndex},
    {"dwType", &TestRow::type, &CInterface::InterfaceType},
    {"dwMtu", &TestRow::mtu, &CInterface::MaximumTransmissionUnit},
    {"dwSpeed", &TestRow::speed, &CInterface::Speed},
    {"dwAdminStatus", &TestRow::adminStatus, &CInterface::AdminStatus},
    {"dwOperStatus", &TestRow::operStatus, &CInterface::OperationalStatus},
    {"dwInOctets", &TestRow::inOctets, &CInterface::OctetsReceived},
    {"dwInUcastPkts", &TestRow::inUcastPkts, &CInterface::UnicastPacketsReceived},
    {"dwInNUcastPkts", &TestRow::inNUcastPkts, &CInterface::NonunicastPacketsReceived},
    {"dwInDiscards", &TestRow::inDiscards, &CInterface::DiscardedIncomingPackets},
    {"dwInErrors", &TestRow::inErrors, &CInterface::IncomingErrors},
    {"dwInUnknownProtos", &TestRow::inUnknownProtos, &CInterface::UnknownProtocolPackets},
    {"dwOutOctets", &TestRow::outOctets, &CInterface::OctetsSent},
    {"dwOutUcastPkts", &TestRow::outUcastPkts, &CInterface::UnicastPacketsSent},
    {"dwOutNUcastPkts", &TestRow::outNUcastPkts, &CInterface::NonunicastPacketsSent},
    {"dwOutDiscards", &TestRow::outDiscards, &CInterface::DiscardedOutgoingPackets},
    {"dwOutErrors", &TestRow::outErrors, &CInterface::OutgoingErrors},
    {"dwOutQLen", &TestRow::outQLen, &CInterface::OutputQueueLength},
};

struct FieldValue {
    NumericField field;
    std::uint32_t raw;
    std::int32_t expected;
};
void PrintTo(const FieldValue& c, std::ostream* os) {
    skein::test::PrintFields(os, c.field.name, c.raw, c.expected);
}

class NumericFieldTest : public IpHelperTest, public ::testing::WithParamInterface<FieldValue> {};

TEST_P(NumericFieldTest, FillsItsOwnPropertyOnly) {
    const FieldValue& p = GetParam();
    TestRow row;
    // Sets a single field; the rest of the row stays as TestRow makes it, which the test relies on
    // being 0.
    row.*(p.field.field) = p.raw;
    table.SetRows({row});

    const auto interfaces = reader.Interfaces();

    ASSERT_EQ(interfaces->Count(), 1);
    const CInterface& record = *interfaces->Item(1);
    for (const NumericField& other : kNumericFields) {
        // The member pointers identify the field under test: its own property must show the value
        // and the others 0.
        const std::int32_t want = other.field == p.field.field ? p.expected : 0;
        EXPECT_EQ((record.*(other.property))(), want) << other.name;
    }
    // LastChange returns a floating-point value and so does not fit the table of properties; it is
    // checked by itself.
    EXPECT_EQ(record.LastChange(), 0.0);
}

std::vector<FieldValue> FieldValues() {
    std::vector<FieldValue> values;
    for (const NumericField& field : kNumericFields) {
        // Four different bytes, so a swapped byte order or a read at a shifted offset cannot give
        // the same number.
        values.push_back({field, 0x12345678u, 0x12345678});
        values.push_back({field, 0xFFFFFFFFu, -1});        // 2^32 - 1
        // The lowest value with the sign bit set, which must come out as INT32_MIN and not be
        // clamped.
        values.push_back({field, 0x80000000u, INT32_MIN}); // 2^31
    }
    return values;
}

INSTANTIATE_TEST_SUITE_P(Fields, NumericFieldTest, ::testing::ValuesIn(FieldValues()),
                         [](const auto& info) {
                             // Skips the "dw" in front of the field name and adds the number of
                             // the value, giving Index_0, Index_1, Index_2 and then Type_0. The 3
                             // has to match the number of values FieldValues pushes for a field:
                             // with a fourth, names would repeat, and GoogleTest refuses
                             // duplicates.
                             return std::string(info.param.field.name + 2) + "_" +
                                    std::to_string(info.index % 3);
                         });

// The address is written as hexadecimal bytes without padding, so 0x05 becomes "5" and 0x0C
// becomes "C", yet a zero byte is written as "00".
TEST_F(IpHelperTest, TextPropertiesComeFromTheirFields) {
    TestRow row;
    row.name = u"\\DEVICE\\TCPIP_{4A}";
    row.physAddrLen = 6;
    row.physAddr = {0x00, 0x1A, 0x05, 0xFF, 0x00, 0x0C};
    row.descr = "Intel(R) Ethernet";
    row.descrLen = 17;
    row.lastChange = 0xDEADBEEF; // never read
    table.SetRows({row});

    const auto record = reader.Interfaces()->Item(1);

    EXPECT_EQ(record->InterfaceName(), "\\DEVICE\\TCPIP_{4A}");
    EXPECT_EQ(record->AdapterAddress(), "00-1A-5-FF-00-C");
    EXPECT_EQ(record->InterfaceDescription(), "Intel(R) Ethernet");
    EXPECT_EQ(record->LastChange(), 0.0);
}

TEST_F(IpHelperTest, AddressStaysEmptyWhenNoBytesAreInUse) {
    TestRow row;
    row.physAddr = {0x00, 0x00, 0x0A, 0x1B, 0x2C, 0x3D};
    // The length decides, not the bytes: this row has an address in its buffer but none of it is
    // in use. The second row differs in its length alone and shows all six bytes.
    row.physAddrLen = 0;
    TestRow second = row;
    second.physAddrLen = 6;
    table.SetRows({row, second});

    const auto interfaces = reader.Interfaces();

    EXPECT_EQ(interfaces->Item(1)->AdapterAddress(), "");
    EXPECT_EQ(interfaces->Item(2)->AdapterAddress(), "00-00-A-1B-2C-3D");
}

// Three lengths against a description field of 256 bytes: 0 gives an empty text, 4 gives exactly
// those characters, and one beyond the field keeps the whole field.
TEST_F(IpHelperTest, DescriptionIsCutToItsLengthOrKeptWhole) {
    TestRow empty;
    empty.descr = "lo";
    empty.descrLen = 0;
    TestRow beyond;
    beyond.descr = "eth0";
    // Larger than the field, so it cannot be used as a length; reading 300 bytes would run into
    // the next row. The expected text is all 256 bytes: "eth0" and the 252 NULs behind it.
    beyond.descrLen = 300;
    TestRow exact;
    exact.descr = "eth0";
    exact.descrLen = 4;
    table.SetRows({empty, beyond, exact});

    const auto interfaces = reader.Interfaces();

    EXPECT_EQ(interfaces->Item(1)->InterfaceDescription(), "");
    EXPECT_EQ(interfaces->Item(2)->InterfaceDescription(), "eth0" + std::string(252, '\0'));
    EXPECT_EQ(interfaces->Item(3)->InterfaceDescription(), "eth0");
}

TEST_F(IpHelperTest, NameWithoutNulHas256Characters) {
    TestRow row;
    // Fills the name field to its last character and leaves no terminator, so the read has to stop
    // at the field's end instead of looking for a NUL beyond it.
    row.name = std::u16string(256, u'N');
    table.SetRows({row});
    EXPECT_EQ(reader.Interfaces()->Item(1)->InterfaceName(), std::string(256, 'N'));
}

// Neither the type nor the admin status takes a row out of the totals: 1000 + 20 + 300 received
// and 1000 + 30 + 400 sent. The indexes 1, 7, 3 are out of order on purpose, so a reader that
// sorted the collection would fail.
TEST_F(IpHelperTest, RecordsKeepTheSystemsOrderAndEveryRowCounts) {
    TestRow loopback = TrafficRow(1000, 1000);
    loopback.type = 24;
    loopback.index = 1;
    TestRow disabled = TrafficRow(20, 30);
    disabled.adminStatus = 2;
    disabled.index = 7;
    TestRow tunnel = TrafficRow(300, 400);
    tunnel.type = 131;
    tunnel.index = 3;
    table.SetRows({loopback, disabled, tunnel});

    const auto interfaces = reader.Interfaces();

    ASSERT_EQ(interfaces->Count(), 3);
    std::vector<std::int32_t> order;
    for (const auto& record : *interfaces)
        order.push_back(record->InterfaceIndex());
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 7, 3}));
    EXPECT_EQ(reader.BytesReceived(), 1320);
    EXPECT_EQ(reader.BytesSent(), 1430);
}

TEST_F(IpHelperTest, TotalsWrapModulo2To32) {
    // Received: 0xFFFFFFF0 + 32 is 2^32 + 16, which leaves 16. Sent: 0x7FFFFFFF + 1 is 2^31, which
    // reads as INT32_MIN when signed.
    table.SetRows({TrafficRow(0xFFFFFFF0u, 0x7FFFFFFFu), TrafficRow(32, 1)});
    reader.Interfaces();
    EXPECT_EQ(reader.BytesReceived(), 16);
    EXPECT_EQ(reader.BytesSent(), INT32_MIN);
}

// Filter modules: the system lists an adapter once more for each filter bound to it, with
// the adapter's own counters. The totals count such a row not at all; the collection still
// holds it.
TestRow IndexedRow(std::uint32_t index, std::uint32_t in, std::uint32_t out) {
    TestRow row = TrafficRow(in, out);
    row.index = index;
    return row;
}

// The loopback (index 1) and one Ethernet adapter (index 11) with three filter modules
// bound to it (12, 13, 14), all four rows with the adapter's counters.
std::vector<TestRow> AdapterWithThreeFilters() {
    // Counting every row gives 20100 received and 2900 sent; with the three filter rows left out
    // it is 5100 and 800. Each filter row that is counted adds another 5000 and 700, so a wrong
    // total tells how many slipped in.
    return {IndexedRow(1, 100, 100), IndexedRow(11, 5000, 700), IndexedRow(12, 5000, 700),
            IndexedRow(13, 5000, 700), IndexedRow(14, 5000, 700)};
}

// The table's rows, the indexes the second list marks as filters, whether that list fails, and the
// totals that must follow.
struct FilterCase {
    const char* name;
    std::vector<TestRow> rows;
    std::vector<std::uint32_t> filterIndexes;
    bool listFails;
    std::int32_t expectedReceived;
    std::int32_t expectedSent;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

class FilterRowTest : public ::testing::TestWithParam<FilterCase> {};

// Leaving a row out of the totals must not take it out of the collection, so both are checked
// after one read: the sums against the case, and the records against the rows one by one in table
// order.
TEST_P(FilterRowTest, TotalsLeaveOutFilterRowsAndTheCollectionKeepsThem) {
    const FilterCase& c = GetParam();
    FakeTable table;
    table.SetRows(c.rows);
    FakeIfTable2 filters;
    filters.Set(c.filterIndexes, c.listFails);
    // The second list has to know the table's rows as well as the filters, because a row it does
    // not have would not count.
    filters.MirrorTable(table);
    CIpHelper reader(table.Source(), nullptr, filters.Source());

    const auto interfaces = reader.Interfaces();

    EXPECT_EQ(reader.BytesReceived(), c.expectedReceived);
    EXPECT_EQ(reader.BytesSent(), c.expectedSent);
    // One read asks the second list once, however many rows the table has.
    EXPECT_EQ(filters.Calls(), 1);
    ASSERT_EQ(interfaces->Count(), static_cast<std::int32_t>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        // Item counts from 1, the vector from 0.
        const auto record = interfaces->Item(static_cast<std::int32_t>(i + 1));
        // The property is signed, so an index such as 0xFFFFFFFE reads as -2 in the record, while
        // matching it to the filter list must still work.
        EXPECT_EQ(record->InterfaceIndex(), static_cast<std::int32_t>(c.rows[i].index));
        EXPECT_EQ(record->OctetsReceived(), static_cast<std::int32_t>(c.rows[i].inOctets));
    }
}

// The lists come in mixed order, with repeats, descending, and with indexes that no row has, so
// finding a filter must not depend on how the list is arranged. With a failing list the totals
// fall back to every row, 20100 and 2900, even though the filter indexes were set.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterRowTest,
    ::testing::Values(
        FilterCase{"AdapterWithThreeFiltersCountsOnce",
                   AdapterWithThreeFilters(),
                   {12, 13, 14},
                   false,
                   5100,
                   800},
        FilterCase{"ListInAnyOrderWithRepeats",
                   AdapterWithThreeFilters(),
                   {14, 12, 14, 13, 12},
                   false,
                   5100,
                   800},
        // The indexes descending: a lookup that skipped sorting would miss most of them.
        FilterCase{"ManyFiltersListedDescending",
                   {IndexedRow(1, 3, 4), IndexedRow(20, 1, 1), IndexedRow(21, 1, 1),
                    IndexedRow(22, 1, 1), IndexedRow(23, 1, 1), IndexedRow(24, 1, 1),
                    IndexedRow(25, 1, 1), IndexedRow(26, 1, 1), IndexedRow(27, 1, 1)},
                   {27, 26, 25, 24, 23, 22, 21, 20},
                   false,
                   3,
                   4},
        FilterCase{"WrapArithmeticUnchanged",
                   {IndexedRow(2, 0xFFFFFFF0u, 0x7FFFFFFFu), IndexedRow(3, 0xFFFFFFF0u, 5),
                    IndexedRow(4, 32, 1)},
                   {3},
                   false,
                   16,
                   INT32_MIN},
        FilterCase{"IndexAbove2To31",
                   {IndexedRow(0xFFFFFFFEu, 9, 9), IndexedRow(7, 40, 50)},
                   {0xFFFFFFFEu},
                   false,
                   40,
                   50},
        FilterCase{"FilterIndexWithoutARowChangesNothing",
                   AdapterWithThreeFilters(),
                   {99, 0, 0xFFFFFFFFu},
                   false,
                   20100,
                   2900},
        FilterCase{"ListWithoutFilterRowsCountsEveryRow",
                   AdapterWithThreeFilters(),
                   {},
                   false,
                   20100,
                   2900},
        FilterCase{"FailingListCountsEveryRow",
                   AdapterWithThreeFilters(),
                   {12, 13, 14},
                   true,
                   20100,
                   2900}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IpHelperTest, FilterListIsAskedAgainOnEveryRead) {
    FakeIfTable2 filters;
    filters.MirrorTable(table);
    CIpHelper reader(table.Source(), nullptr, filters.Source());
    table.SetRows(AdapterWithThreeFilters());

    filters.Set({12, 13, 14});
    reader.Interfaces();
    EXPECT_EQ(reader.BytesReceived(), 5100);

    // With 13 alone marked, the adapter counts three times: 100 + 3 * 5000 received and 100 + 3 *
    // 700 sent. Remembering 12 and 14 from the read before would give 5100.
    filters.Set({13});
    reader.Interfaces();
    EXPECT_EQ(reader.BytesReceived(), 15100) << "nothing kept from the earlier list";
    EXPECT_EQ(reader.BytesSent(), 2200);

    filters.Set({12, 13, 14}, true);
    reader.Interfaces();
    EXPECT_EQ(reader.BytesReceived(), 20100) << "a failed list leaves nothing out";

    filters.Set({14});
    reader.Interfaces();
    EXPECT_EQ(reader.BytesReceived(), 15100);
    // Four reads and four questions: the failed one counts, and it does not keep the next read
    // from asking again.
    EXPECT_EQ(filters.Calls(), 4);
}

// Where GetIfTable2 answers, its rows are the reading: a table row counts when the list has
// its index and no filter flag, and then with the list's counters, which its record shows
// cut to 32 bits; a row only one of the two lists has does not count.
TEST_F(IpHelperTest, TheSecondListsRowsAreTheReading) {
    FakeIfTable2 ifTable2;
    IfRow2 adapter;
    adapter.index = 30;
    adapter.type = 71;
    // The first byte of the address is the lowest byte of the number, so this is
    // 00-1A-05-FF-00-0C. The second list's rows and the table's rows must pack it the same way to
    // be comparable.
    adapter.address = 0x0C'00'FF'05'1A'00u;
    adapter.addressLength = 6;
    adapter.luid = 0x0047'0000'0100'0000;
    // Above 2^32, so a reader that went through 32 bits anywhere would lose the 5 and the 7 at the
    // top. The records and totals do lose them, giving 0x1000 and 0x200.
    adapter.inOctets = 0x5'0000'1000;
    adapter.outOctets = 0x7'0000'0200;
    IfRow2 onlyListed = adapter;
    onlyListed.index = 40;
    IfRow2 filter = adapter;
    filter.index = 12;
    filter.filter = true;
    // Of the three rows here just 30 counts: 12 is a filter and 40 has no row in the table. Index
    // 7 is in the table alone and does not count either.
    ifTable2.SetRows({filter, adapter, onlyListed});
    CIpHelper reader(table.Source(), nullptr, ifTable2.Source());
    // The table's own counters, read a moment earlier, differ from the list's.
    table.SetRows({IndexedRow(30, 0x0FFF, 0x1FF), IndexedRow(12, 9, 9), IndexedRow(7, 1, 2)});

    const auto interfaces = reader.Interfaces();

    const std::vector<CountedRow>& rows = reader.CountedRows();
    ASSERT_EQ(rows.size(), 1u);
    const CountedRow& counted = rows[0];
    EXPECT_EQ(counted.index, 30u);
    // The place of the row in the table, counted from 0; it joins a counted row to its record,
    // Item(1) here.
    EXPECT_EQ(counted.position, 0u);
    EXPECT_EQ(counted.type, 71u);
    EXPECT_EQ(counted.addressLength, 6u);
    EXPECT_EQ(counted.address, 0x0C'00'FF'05'1A'00u);
    EXPECT_TRUE(counted.has64BitCounters);
    EXPECT_EQ(counted.luid, 0x0047'0000'0100'0000u);
    EXPECT_EQ(counted.received, 0x5'0000'1000u);
    EXPECT_EQ(counted.sent, 0x7'0000'0200u);
    EXPECT_EQ(reader.BytesReceived(), 0x1000);
    EXPECT_EQ(reader.BytesSent(), 0x200);
    ASSERT_EQ(interfaces->Count(), 3);
    EXPECT_EQ(interfaces->Item(1)->OctetsReceived(), 0x1000);
    EXPECT_EQ(interfaces->Item(1)->OctetsSent(), 0x200);
    EXPECT_EQ(interfaces->Item(3)->OctetsReceived(), 1)
        << "a row the list leaves out keeps its own";
}

// Without the second list the table is the reading: every row, by index (rows that share
// one in table order), each with its type, speed, the bytes of its physical address in use
// and its 32-bit counters.
TEST_F(IpHelperTest, ASecondListThatFailsCountsNoRow) {
    FakeIfTable2 failing;
    failing.SetRows({IfRow2{}});
    failing.SetFails(true);
    CIpHelper reader(table.Source(), nullptr, failing.Source());
    table.SetRows({IndexedRow(7, 1, 2), IndexedRow(12, 9, 9)});
    const auto interfaces = reader.Interfaces();
    // A single failure is a reading without rows, not a switch to the table: mixing the two
    // sources from one read to the next would compare different counters.
    EXPECT_TRUE(reader.ListFailed());
    EXPECT_TRUE(reader.CountedRows().empty());
    EXPECT_EQ(interfaces->Count(), 2) << "the records are the table's all the same";

    failing.SetFails(false);
    reader.Interfaces();
    EXPECT_FALSE(reader.ListFailed());
}

// A second list that fails on kListFailuresBeforeTableAlone reads in a row, or answers "not
// supported" once, is asked no more: the table is the reading from then on, every row with
// its 32-bit counters. A failure less, then an answer, starts the count again.
TEST_F(IpHelperTest, ASecondListThatKeepsFailingIsDropped) {
    FakeIfTable2 failing;
    failing.SetFails(true);
    CIpHelper reader(table.Source(), nullptr, failing.Source());
    table.SetRows({IndexedRow(7, 1, 2), IndexedRow(12, 9, 9)});
    // One failure short of the limit, so the list must still be in use after this loop.
    for (int read = 1; read < kListFailuresBeforeTableAlone; ++read) {
        reader.Refresh();
        ASSERT_TRUE(reader.ListFailed()) << "read " << read;
        ASSERT_EQ(reader.ListDropped(), CIpHelper::ListDrop::None) << "read " << read;
    }
    failing.SetFails(false);
    // One good read between two runs of failures. If it did not clear the count, the first failure
    // of the next loop would reach the limit and drop the list.
    reader.Refresh();
    failing.SetFails(true);
    for (int read = 1; read < kListFailuresBeforeTableAlone; ++read) {
        reader.Refresh();
        ASSERT_EQ(reader.ListDropped(), CIpHelper::ListDrop::None) << "again, read " << read;
    }
    // The failure that reaches the limit. This same read already uses the table: it does not
    // report a failed list, and both rows count with 32-bit counters.
    reader.Refresh();
    EXPECT_EQ(reader.ListDropped(), CIpHelper::ListDrop::KeptFailing);
    EXPECT_FALSE(reader.ListFailed());
    ASSERT_EQ(reader.CountedRows().size(), 2u);
    EXPECT_FALSE(reader.CountedRows()[0].has64BitCounters);
    const int calls = failing.Calls();
    reader.Refresh();
    EXPECT_EQ(failing.Calls(), calls) << "asked no more";
    // The reason is reported by the read that dropped the list and by no later one, so a caller
    // has to look after each read to catch it.
    EXPECT_EQ(reader.ListDropped(), CIpHelper::ListDrop::None) << "said once";
    EXPECT_EQ(reader.CountedRows().size(), 2u);
}

TEST_F(IpHelperTest, ASecondListThatIsNotSupportedIsDroppedAtOnce) {
    FakeIfTable2 unsupported;
    unsupported.SetFails(true);
    // This code skips the count of failures: the first read drops the list and takes its rows from
    // the table, so no reading is lost.
    unsupported.SetFailure(kErrorNotSupported);
    CIpHelper reader(table.Source(), nullptr, unsupported.Source());
    table.SetRows({IndexedRow(7, 1, 2)});
    reader.Refresh();
    EXPECT_EQ(reader.ListDropped(), CIpHelper::ListDrop::NotSupported);
    EXPECT_FALSE(reader.ListFailed());
    EXPECT_EQ(reader.CountedRows().size(), 1u);
    EXPECT_EQ(reader.BytesReceived(), 1);
}

TEST_F(IpHelperTest, WithoutTheSecondListTheTableIsTheReading) {
    CIpHelper reader(table.Source(), nullptr);
    TestRow ethernet = IndexedRow(30, 0x1000, 0x200);
    ethernet.type = 6;
    ethernet.speed = 1'000'000'000;
    ethernet.physAddrLen = 6;
    ethernet.physAddr = {0x00, 0x1A, 0x05, 0xFF, 0x00, 0x0C, 0xEE, 0xEE}; // two bytes unused
    // Counted rows come out ordered by index, while `position` keeps the place in the table: 7 at
    // 1, 7 at 3, 12 at 2 and 30 at 0. The two rows with index 7 keep their table order.
    table.SetRows({ethernet, IndexedRow(7, 1, 2), IndexedRow(12, 9, 9), IndexedRow(7, 3, 4)});

    reader.Interfaces();

    const std::vector<CountedRow>& rows = reader.CountedRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].index, 7u);
    EXPECT_EQ(rows[0].received, 1u);
    EXPECT_EQ(rows[0].position, 1u);
    EXPECT_FALSE(rows[0].has64BitCounters);
    EXPECT_EQ(rows[1].index, 7u);
    EXPECT_EQ(rows[1].sent, 4u);
    EXPECT_EQ(rows[1].position, 3u);
    EXPECT_EQ(rows[2].index, 12u);
    const CountedRow& counted = rows[3];
    EXPECT_EQ(counted.index, 30u);
    EXPECT_EQ(counted.position, 0u);
    EXPECT_EQ(counted.type, 6u);
    // The table has one speed for both ways, so it is used for each of them.
    EXPECT_EQ(counted.receiveSpeed, 1'000'000'000u);
    EXPECT_EQ(counted.sendSpeed, 1'000'000'000u);
    EXPECT_EQ(counted.addressLength, 6u);
    // Made from the six bytes in use; the two 0xEE behind them must not get in.
    EXPECT_EQ(counted.address, 0x0C'00'FF'05'1A'00u);
    EXPECT_EQ(counted.received, 0x1000u);
    EXPECT_EQ(counted.sent, 0x200u);
    EXPECT_FALSE(counted.has64BitCounters);
    // The table has no such identifier, so the field stays 0.
    EXPECT_EQ(counted.luid, 0u);

    // The rows of the good read before must be gone, or a later comparison would take them for a
    // new reading.
    table.SetMode(FakeTable::Mode::FillFails);
    reader.Interfaces();
    EXPECT_TRUE(reader.CountedRows().empty()) << "a read that found no table has no rows";
}

TEST_F(IpHelperTest, FilterListIsNotAskedWhenNoTableWasRead) {
    FakeIfTable2 filters;
    filters.Set({12});
    CIpHelper reader(table.Source(), nullptr, filters.Source());
    // Three ways for a read to end without a table. With no rows to match, asking the second list
    // would be wasted work, so its call count stays 0.
    for (const auto mode :
         {FakeTable::Mode::NotSupported, FakeTable::Mode::FillFails, FakeTable::Mode::SizeZero}) {
        table.SetMode(mode);
        EXPECT_EQ(reader.Interfaces()->Count(), 0);
        EXPECT_EQ(reader.BytesReceived(), 0);
    }
    EXPECT_EQ(filters.Calls(), 0);
}

TEST_F(IpHelperTest, BeforeTheFirstReadTotalsAreZeroAndNothingIsRead) {
    EXPECT_EQ(reader.BytesReceived(), 0);
    EXPECT_EQ(reader.BytesSent(), 0);
    // Building the reader calls no source; the first call comes with the first read.
    EXPECT_EQ(table.Calls(), 0);
}

TEST_F(IpHelperTest, EmptyTableGivesEmptyCollectionAndZeroTotals) {
    // A table with no rows is a successful read, so the caller gets a collection that is empty and
    // not a null pointer.
    table.SetRows({});
    const auto interfaces = reader.Interfaces();
    ASSERT_NE(interfaces, nullptr);
    EXPECT_EQ(interfaces->Count(), 0);
    EXPECT_EQ(reader.BytesReceived(), 0);
    EXPECT_EQ(reader.BytesSent(), 0);
}

// The first call asks for the size and the second fills the buffer. The size is asked for again on
// the next read, since the table may have grown, and sorting is never requested.
TEST_F(IpHelperTest, EachReadCallsTheSourceTwiceInSystemOrder) {
    table.SetRows({TrafficRow(1, 1)});
    reader.Interfaces();
    EXPECT_EQ(table.Calls(), 2);
    reader.Interfaces();
    EXPECT_EQ(table.Calls(), 4);
    EXPECT_FALSE(table.EverSorted());
}

// Each read makes a collection of its own, so a caller may keep an older one and compare it. The
// totals belong to the reader and follow the latest read: 900 twice is 1800.
TEST_F(IpHelperTest, TwoReadsGiveTwoCollectionsAndTheFirstNeverChanges) {
    TestRow row = TrafficRow(100, 200);
    row.index = 5;
    table.SetRows({row});
    const auto first = reader.Interfaces();

    TestRow changed = TrafficRow(900, 800);
    changed.index = 6;
    table.SetRows({changed, changed});
    const auto second = reader.Interfaces();

    EXPECT_NE(first, second);
    ASSERT_EQ(first->Count(), 1);
    EXPECT_EQ(first->Item(1)->InterfaceIndex(), 5);
    EXPECT_EQ(first->Item(1)->OctetsReceived(), 100);
    EXPECT_EQ(second->Count(), 2);
    EXPECT_EQ(reader.BytesReceived(), 1800);
}

TEST_F(IpHelperTest, AnAssignedCollectionIsHeldUntilTheNextRead) {
    auto assigned = std::make_shared<CInterfaces>();
    const std::weak_ptr<CInterfaces> watch = assigned;
    // Moved in, so the test holds no owner of its own and the weak pointer tells whether the
    // reader does.
    reader.SetInterfaces(std::move(assigned));
    EXPECT_FALSE(watch.expired()) << "the reader holds it";
    table.SetRows({TrafficRow(1, 1)});
    const auto read = reader.Interfaces();
    EXPECT_TRUE(watch.expired()) << "the read dropped it";
    EXPECT_EQ(read->Count(), 1);
}

TEST_F(IpHelperTest, FailingFillAfterAGoodReadLeavesNothingAndShowsNothing) {
    table.SetRows({TrafficRow(5000, 6000)});
    reader.Interfaces();
    ASSERT_EQ(reader.BytesReceived(), 5000);

    table.SetMode(FakeTable::Mode::FillFails);
    const int callsBefore = table.Calls();
    const auto interfaces = reader.Interfaces();

    // Both calls were made, so it is the fill that failed. The 5000 of the good read must not
    // linger in the totals, and no message is shown, unlike for an unsupported table.
    EXPECT_EQ(table.Calls() - callsBefore, 2);
    EXPECT_EQ(interfaces->Count(), 0);
    EXPECT_EQ(reader.BytesReceived(), 0);
    EXPECT_EQ(reader.BytesSent(), 0);
    EXPECT_TRUE(messages.shown->empty());
}

TEST_F(IpHelperTest, UnsupportedTableShowsTheMessageOnEveryRead) {
    table.SetRows({TrafficRow(5000, 6000)});
    reader.Interfaces();
    table.SetMode(FakeTable::Mode::NotSupported);

    // Repeated to show that the message is not limited to the first time: three reads leave three
    // equal messages, and each read ends after the size query.
    for (int read = 1; read <= 3; ++read) {
        const int callsBefore = table.Calls();
        const auto interfaces = reader.Interfaces();
        EXPECT_EQ(table.Calls() - callsBefore, 1) << "no fill call after the size query";
        EXPECT_EQ(interfaces->Count(), 0);
        EXPECT_EQ(reader.BytesReceived(), 0);
        EXPECT_EQ(reader.BytesSent(), 0);
    }
    EXPECT_EQ(*messages.shown,
              std::vector<std::string>(3, "IP Helper is not supported by this system."));
}

TEST_F(IpHelperTest, SizeOfZeroEndsTheReadBeforeTheFill) {
    table.SetRows({TrafficRow(5000, 6000)});
    reader.Interfaces();
    // The size query succeeds but asks for nothing, so the read stops after one call, clears the
    // old totals and stays silent.
    table.SetMode(FakeTable::Mode::SizeZero);
    const int callsBefore = table.Calls();

    EXPECT_EQ(reader.Interfaces()->Count(), 0);
    EXPECT_EQ(table.Calls() - callsBefore, 1);
    EXPECT_EQ(reader.BytesReceived(), 0);
    EXPECT_TRUE(messages.shown->empty());
}

TEST_F(IpHelperTest, ReaderWithoutSinkStillEndsTheUnsupportedRead) {
    // The message has nowhere to go here; the read has to skip it rather than call an empty sink,
    // which would throw.
    CIpHelper silent(table.Source(), nullptr);
    table.SetMode(FakeTable::Mode::NotSupported);
    EXPECT_EQ(silent.Interfaces()->Count(), 0);
}

TEST(IpHelperConstructionTest, RefusesAMissingSource) {
    // A reader cannot do anything without a table source, so the constructor throws instead of
    // leaving the failure to the first read. The sink may be missing, as the test above shows.
    EXPECT_THROW(CIpHelper(nullptr, nullptr), std::invalid_argument);
}

// A count at byte 0 that claims more rows than the buffer carries: only the whole rows the
// buffer holds are read.
struct ClaimCase {
    const char* name;
    std::size_t rowsWritten;
    // The row count written into the buffer, whatever it really holds.
    std::uint32_t claimed;
    std::size_t extraBytes; // a partial row behind the whole ones
    std::int32_t expectedRows;
};
void PrintTo(const ClaimCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class ClaimedCountTest : public ::testing::TestWithParam<ClaimCase> {};

// The reader has to take the smaller of two numbers: the rows claimed and the whole rows that fit
// in the buffer. LargestCount claims 0xFFFFFFFF rows, where count times row size no longer fits 32
// bits, so a check multiplied at that width could pass by mistake.
TEST_P(ClaimedCountTest, OnlyWholeRowsInTheBufferAreRead) {
    const ClaimCase& c = GetParam();
    std::vector<TestRow> rows(c.rowsWritten, TrafficRow(10, 20));
    auto bytes = BuildIfTable(rows, c.claimed);
    // The tail is filled with 0xAB and not 0, so counting a partial row would spoil the totals as
    // well as the count.
    bytes.resize(bytes.size() + c.extraBytes, 0xAB);
    FakeTable table;
    table.SetTable(bytes);
    CIpHelper reader(table.Source(), nullptr);

    const auto interfaces = reader.Interfaces();

    EXPECT_EQ(interfaces->Count(), c.expectedRows);
    // Each row adds 10 received and 20 sent, so the totals prove that the same rows were summed as
    // were put in the collection.
    EXPECT_EQ(reader.BytesReceived(), 10 * c.expectedRows);
    EXPECT_EQ(reader.BytesSent(), 20 * c.expectedRows);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClaimedCountTest,
                         ::testing::Values(ClaimCase{"TruthfulCount", 3, 3, 0, 3},
                                           ClaimCase{"FewerClaimedThanHeld", 3, 2, 0, 2},
                                           ClaimCase{"OneMoreThanHeld", 2, 3, 0, 2},
                                           ClaimCase{"PartialRowIsNotARow", 2, 3, kTestRowBytes - 1,
                                                     2},
                                           ClaimCase{"LargestCount", 1, 0xFFFFFFFFu, 0, 1},
                                           ClaimCase{"NoRowsButACount", 0, 5, 0, 0},
                                           ClaimCase{"PartialRowOnly", 0, 1, 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShortBufferTest : public ::testing::TestWithParam<std::size_t> {};

// The count takes four bytes, so with 1, 2 or 3 of them there is none to read. The 0xFF bytes
// would turn into a huge count if a reader went ahead anyway.
TEST_P(ShortBufferTest, BufferTooShortForTheCountHoldsNoRows) {
    FakeTable table;
    table.SetTable(std::vector<std::uint8_t>(GetParam(), 0xFF));
    CIpHelper reader(table.Source(), nullptr);
    EXPECT_EQ(reader.Interfaces()->Count(), 0);
    EXPECT_EQ(reader.BytesReceived(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortBufferTest, ::testing::Values(1, 2, 3));

} // namespace
} // namespace skein
