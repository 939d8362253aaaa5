#include "sampling/if_table_reader.h"

#include "sampling/if_table_layout.h"
#include "sampling/text_rules.h"
#include "base/numbers.h"

#include <algorithm>

namespace skein {

std::size_t RowsHeld(const std::uint8_t* table, std::size_t size) {
    if (table == nullptr || size < iftable::kFirstRowOffset)
        return 0;
    const std::size_t claimed = iftable::ReadU32(table + iftable::kCountOffset);
    const std::size_t whole = (size - iftable::kFirstRowOffset) / iftable::kRowSize;
    return std::min(claimed, whole);
}

std::shared_ptr<CInterface> ReadInterfaceRow(const std::uint8_t* row) {
    using namespace iftable;
    auto record = std::make_shared<CInterface>();
    record->SetInterfaceDescription(
        DecodeAnsiDescription(row + kDescr, kDescrSize, ReadU32(row + kDescrLen)));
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

// A row of the GetIfTable table, with its own 32-bit counters.
CountedRow CountedTableRow(const std::uint8_t* row, const CInterface& record) {
    using namespace iftable;
    CountedRow counted;
    counted.index = static_cast<std::uint32_t>(record.InterfaceIndex());
    counted.type = static_cast<std::uint32_t>(record.InterfaceType());
    counted.receiveSpeed = static_cast<std::uint32_t>(record.Speed());
    counted.sendSpeed = counted.receiveSpeed;
    counted.addressLength = ReadU32(row + kPhysAddrLen);
    const std::size_t inUse = std::min<std::size_t>(counted.addressLength, kPhysAddrSize);
    for (std::size_t i = 0; i < inUse; ++i)
        counted.address |= std::uint64_t{row[kPhysAddr + i]} << (8 * i);
    counted.received = static_cast<std::uint32_t>(record.OctetsReceived());
    counted.sent = static_cast<std::uint32_t>(record.OctetsSent());
    return counted;
}

// A row of GetIfTable2's list: counters and identity all from it.
CountedRow CountedListRow(const IfRow2& listed) {
    CountedRow counted;
    counted.index = listed.index;
    counted.type = listed.type;
    counted.address = listed.address;
    counted.addressLength = listed.addressLength;
    counted.luid = listed.luid;
    counted.receiveSpeed = listed.receiveSpeed;
    counted.sendSpeed = listed.sendSpeed;
    counted.received = listed.inOctets;
    counted.sent = listed.outOctets;
    counted.has64BitCounters = true;
    return counted;
}

} // namespace

TableTotals ReadInterfaceRows(const std::uint8_t* table, std::size_t size, CInterfaces& into,
                              const IfTable2Rows* ifTable2Rows, std::vector<CountedRow>* counted) {
    TableTotals totals;
    const std::size_t rows = RowsHeld(table, size);
    into.Reserve(rows);
    if (counted != nullptr)
        counted->clear();
    for (std::size_t i = 0; i < rows; ++i) {
        const std::uint8_t* row = table + iftable::kFirstRowOffset + i * iftable::kRowSize;
        auto record = ReadInterfaceRow(row);
        CountedRow counting;
        bool counts = true; // loopback, tunnels and disabled adapters included
        if (ifTable2Rows != nullptr) {
            // A filter module's row repeats the counters of the adapter it is bound to; a
            // row the list leaves out is no part of its reading.
            const IfRow2* listed =
                ifTable2Rows->Find(static_cast<std::uint32_t>(record->InterfaceIndex()));
            counts = listed != nullptr && !listed->filter;
            if (listed != nullptr) {
                record->SetOctetsReceived(static_cast<std::int32_t>(listed->inOctets));
                record->SetOctetsSent(static_cast<std::int32_t>(listed->outOctets));
                if (counts && counted != nullptr)
                    counting = CountedListRow(*listed);
            }
        } else if (counted != nullptr) {
            counting = CountedTableRow(row, *record);
        }
        if (counts) {
            totals.BytesReceived = WrapAdd(totals.BytesReceived, record->OctetsReceived());
            totals.BytesSent = WrapAdd(totals.BytesSent, record->OctetsSent());
            if (counted != nullptr) {
                counting.position = static_cast<std::uint32_t>(i);
                counted->push_back(counting);
            }
        }
        into.Add(record);
    }
    if (counted != nullptr)
        SortByIndex(*counted);
    return totals;
}

} // namespace skein
