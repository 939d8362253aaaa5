// Reads the byte buffer that GetIfTable fills: the rows that count towards the traffic, their
// totals, and the interface records, each straight from the bytes and only when asked for.
#pragma once

#include "sampling/counted_rows.h"
#include "sampling/if_table2_rows.h"
#include "sampling/interface_collection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace skein {

// Sums over the rows that count, modulo 2^32.
struct TableTotals {
    std::int32_t BytesReceived = 0;
    std::int32_t BytesSent = 0;
};

// The count at byte 0, but never more whole rows than `size` bytes hold: a table that claims
// more rows than it carries is never read past its end.
std::size_t RowsHeld(const std::uint8_t* table, std::size_t size);

// One record from the 860 bytes of a row.
std::shared_ptr<CInterface> ReadInterfaceRow(const std::uint8_t* row);

// Which rows count, and with what. Without `ifTable2Rows` every row counts with its own
// 32-bit counters. With it, its rows are the reading: a table row counts when the list has
// its index and does not flag it a filter, and then with the list's 64-bit counters and
// identity. `counted` is refilled with the rows that count, sorted by SortByIndex; only the
// fields they keep are read.
void ReadCountedRows(const std::uint8_t* table, std::size_t size, const IfTable2Rows* ifTable2Rows,
                     std::vector<CountedRow>& counted);

// The totals of the rows that count (as ReadCountedRows), their counters cut to 32 bits.
TableTotals SumCountedRows(const std::uint8_t* table, std::size_t size,
                           const IfTable2Rows* ifTable2Rows);

// One record per row, filter rows included; a row the list has shows the list's counters cut
// to 32 bits. Returns the totals, as SumCountedRows, here summed from the records.
TableTotals ReadInterfaceRows(const std::uint8_t* table, std::size_t size, CInterfaces& into,
                              const IfTable2Rows* ifTable2Rows = nullptr);

} // namespace skein
