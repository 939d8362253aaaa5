/*
 * Turns the raw bytes of a GetIfTable table into counted rows, a pair of totals or full records.
 * All three come from one walk, which visits the rows that fit in the buffer and, when a
 * GetIfTable2 list is given, looks each one up there by index. The octet counters then come from
 * the list entry, otherwise from the row's own bytes. Totals are kept modulo 2^32, so the two
 * functions that return them agree on the same input.
 */
#include "sampling/if_table_reader.h"

#include "base/numbers.h"
#include "sampling/if_table_layout.h"
#include "sampling/text_rules.h"

#include <algorithm>

namespace skein {

std::size_t RowsHeld(const std::uint8_t* table, std::size_t size) {
    if (table == nullptr || size < iftable::kFirstRowOffset)
        return 0;
    const std::size_t claimed = iftable::ReadU32(table + iftable::kCountOffset);
    // The size test above keeps this subtraction from wrapping below zero. A partial last row is
    // dropped: 1,730 bytes claiming 5 rows hold (1730 - 4) / 860 = 2, so 2 is returned.
    const std::size_t whole = (size - iftable::kFirstRowOffset) / iftable::kRowSize;
    return std::min(claimed, whole);
}

std::shared_ptr<CInterface> ReadInterfaceRow(const std::uint8_t* row) {
    using namespace iftable;
    auto record = std::make_shared<CInterface>();
    record->SetInterfaceDescription(
        DecodeAnsiDescription(row + kDescr, kDescrSize, ReadU32(row + kDescrLen)));
    // Read as signed, so a length of 2^31 or more turns negative and, like 0, sets no address.
    const std::int32_t addressLength = ReadI32(row + kPhysAddrLen);
    if (addressLength > 0)
        record->SetAdapterAddress(FormatAdapterAddress(row + kPhysAddr, addressLength));
    record->SetInterfaceIndex(ReadI32(row + kIndex));
    record->SetInterfaceType(ReadI32(row + kType));
    record->SetMaximumTransmissionUnit(ReadI32(row + kMtu));
    record->SetSpeed(ReadI32(row + kSpeed));
    record->SetAdminStatus(ReadI32(row + kAdminStatus));
    record->SetOperationalStatus(ReadI32(row + kOperStatus));
    record->SetOctetsReceived(ReadI32(row + kInOctets));
    record->SetUnicastPacketsReceived(ReadI32(row + kInUcastPkts));
    record->SetNonunicastPacketsReceived(ReadI32(row + kInNUcastPkts));
    record->SetDiscardedIncomingPackets(ReadI32(row + kInDiscards));
    record->SetIncomingErrors(ReadI32(row + kInErrors));
    record->SetUnknownProtocolPackets(ReadI32(row + kInUnknownProtos));
    record->SetOctetsSent(ReadI32(row + kOutOctets));
    record->SetUnicastPacketsSent(ReadI32(row + kOutUcastPkts));
    record->SetNonunicastPacketsSent(ReadI32(row + kOutNUcastPkts));
    record->SetDiscardedOutgoingPackets(ReadI32(row + kOutDiscards));
    record->SetOutgoingErrors(ReadI32(row + kOutErrors));
    record->SetOutputQueueLength(ReadI32(row + kOutQLen));
    record->SetInterfaceName(DecodeInterfaceName(row + kName, kNameUnits));
    return record;
}

namespace {

const std::uint8_t* RowAt(const std::uint8_t* table, std::size_t i) {
    return table + iftable::kFirstRowOffset + i * iftable::kRowSize;
}

// Each row of the table with its entry in the second list (null without the list, or when the
// list leaves the row out) and whether it counts: one rule for the counted rows, the totals
// and the records.
template <typename Visit>
void VisitRows(const std::uint8_t* table, std::size_t size, const IfTable2Rows* ifTable2Rows,
               Visit&& visit) {
    // The GetIfTable table drives the walk: an entry found only in the list is never visited.
    // Every visited row reaches `visit`, even one that doesn't count, because the records need it
    // too.
    const std::size_t rows = RowsHeld(table, size);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::uint8_t* row = RowAt(table, i);
        const IfRow2* listed = nullptr;
        bool counts = true; // loopback, tunnels and disabled adapters included
        if (ifTable2Rows != nullptr) {
            // A filter module's row repeats the counters of the adapter it is bound to; a
            // row the list leaves out is no part of its reading.
            listed = ifTable2Rows->Find(iftable::ReadU32(row + iftable::kIndex));
            counts = listed != nullptr && !listed->filter;
        }
        visit(i, row, listed, counts);
    }
}

// A row of the GetIfTable table, with its own 32-bit counters, into a new row (written in
// place: a row is large, with what it carries from one reading to the next).
void FillTableRow(const std::uint8_t* row, CountedRow& counted) {
    using namespace iftable;
    counted.index = ReadU32(row + kIndex);
    counted.type = ReadU32(row + kType);
    counted.receiveSpeed = ReadU32(row + kSpeed);
    // The table has a single speed for a row, so it stands for both ways.
    counted.sendSpeed = counted.receiveSpeed;
    counted.addressLength = ReadU32(row + kPhysAddrLen);
    // At most 8 bytes are packed, which keeps the shift below 64 bits, while addressLength keeps
    // the length as reported. The first byte lands lowest: 00 1A 2B becomes 0x2B1A00.
    // AppendIfTable2Rows packs the same way, so an address has the same value from either source.
    const std::size_t inUse = std::min<std::size_t>(counted.addressLength, kPhysAddrSize);
    for (std::size_t i = 0; i < inUse; ++i)
        counted.address |= std::uint64_t{row[kPhysAddr + i]} << (8 * i);
    // Read unsigned: through ReadI32 a counter of 2^31 or more would come out negative.
    counted.received = ReadU32(row + kInOctets);
    counted.sent = ReadU32(row + kOutOctets);
}

// A row of GetIfTable2's list: counters and identity all from it.
void FillListRow(const IfRow2& listed, CountedRow& counted) {
    counted.index = listed.index;
    counted.type = listed.type;
    counted.address = listed.address;
    counted.addressLength = listed.addressLength;
    counted.luid = listed.luid;
    counted.receiveSpeed = listed.receiveSpeed;
    counted.sendSpeed = listed.sendSpeed;
    counted.received = listed.inOctets;
    counted.sent = listed.outOctets;
    // The mark that sets these rows apart from those of FillTableRow, whose counters wrap at 2^32.
    counted.has64BitCounters = true;
}

} // namespace

void ReadCountedRows(const std::uint8_t* table, std::size_t size, const IfTable2Rows* ifTable2Rows,
                     std::vector<CountedRow>& counted) {
    counted.clear();
    VisitRows(
        table, size, ifTable2Rows,
        [&counted](std::size_t i, const std::uint8_t* row, const IfRow2* listed, bool counts) {
            if (!counts)
                return;
            CountedRow& added = counted.emplace_back();
            // With a list, a row that counts always has an entry, so the table's own counters are
            // used only when no list was given. One reading never mixes the two widths.
            if (listed != nullptr)
                FillListRow(*listed, added);
            else
                FillTableRow(row, added);
            // The place in the table, not in `counted`: if row 1 of three is a filter, the rows
            // kept have positions 0 and 2. Set before the sort, it still leads back to the row's
            // bytes afterwards.
            added.position = static_cast<std::uint32_t>(i);
        });
    SortByIndex(counted);
}

TableTotals SumCountedRows(const std::uint8_t* table, std::size_t size,
                           const IfTable2Rows* ifTable2Rows) {
    using namespace iftable;
    TableTotals totals;
    VisitRows(table, size, ifTable2Rows,
              [&totals](std::size_t, const std::uint8_t* row, const IfRow2* listed, bool counts) {
                  if (!counts)
                      return;
                  // The low half of a 64-bit counter is enough for a total modulo 2^32: 2^32 + 5
                  // adds 5.
                  const auto received = listed != nullptr
                                            ? static_cast<std::uint32_t>(listed->inOctets)
                                            : ReadU32(row + kInOctets);
                  const auto sent = listed != nullptr
                                        ? static_cast<std::uint32_t>(listed->outOctets)
                                        : ReadU32(row + kOutOctets);
                  totals.BytesReceived =
                      WrapAdd(totals.BytesReceived, static_cast<std::int32_t>(received));
                  totals.BytesSent = WrapAdd(totals.BytesSent, static_cast<std::int32_t>(sent));
              });
    return totals;
}

TableTotals ReadInterfaceRows(const std::uint8_t* table, std::size_t size, CInterfaces& into,
                              const IfTable2Rows* ifTable2Rows) {
    TableTotals totals;
    // Room for every row held, as rows that don't count get a record too. `into` is not cleared
    // here, so the records are added to whatever it already has.
    into.Reserve(RowsHeld(table, size));
    VisitRows(table, size, ifTable2Rows,
              [&](std::size_t, const std::uint8_t* row, const IfRow2* listed, bool counts) {
                  auto record = ReadInterfaceRow(row);
                  // Only the octet counters are replaced; name, description, speed and the rest
                  // stay as the table gives them. This also applies to a filter row, which has a
                  // list entry but stays out of the totals.
                  if (listed != nullptr) {
                      record->SetOctetsReceived(static_cast<std::int32_t>(listed->inOctets));
                      record->SetOctetsSent(static_cast<std::int32_t>(listed->outOctets));
                  }
                  if (counts) {
                      // Summed from the record just filled, so the totals match the counters the
                      // records show. A counter of 0xFFFFFFFF is stored as -1, and adding that
                      // gives the same sum modulo 2^32.
                      totals.BytesReceived =
                          WrapAdd(totals.BytesReceived, record->OctetsReceived());
                      totals.BytesSent = WrapAdd(totals.BytesSent, record->OctetsSent());
                  }
                  into.Add(record);
              });
    return totals;
}

} // namespace skein
