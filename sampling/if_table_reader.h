// Turns the byte buffer that GetIfTable fills into interface records and traffic totals.
#pragma once

#include "sampling/counted_rows.h"
#include "sampling/if_table2_rows.h"
#include "sampling/interface_collection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace skein {

// Sums over the rows that count: every row except the filter rows.
struct TableTotals {
    std::int32_t BytesReceived = 0; // sum of dwInOctets, modulo 2^32
    std::int32_t BytesSent = 0;     // sum of dwOutOctets, modulo 2^32
};

// How many rows to read: the count at byte 0, but never more whole rows than `size` bytes
// hold, so a table that claims more rows than it carries is never read past its end.
// A buffer too short for the count holds no rows.
std::size_t RowsHeld(const std::uint8_t* table, std::size_t size);

// One record from the 860 bytes of a row.
std::shared_ptr<CInterface> ReadInterfaceRow(const std::uint8_t* row);

// Adds one record per row held (in table order) to `into`, filter rows included, and returns
// the totals over the rows that `list2` does not flag as filter rows. When `counted` is
// given, it is refilled with those rows (with their 64-bit counters where `list2` has the
// row), sorted by SortByIndex; its storage is reused.
TableTotals ReadInterfaceRows(const std::uint8_t* table, std::size_t size, CInterfaces& into,
                              const IfTable2Rows& list2 = {},
                              std::vector<CountedRow>* counted = nullptr);

} // namespace skein
