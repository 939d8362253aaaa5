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

// The count at byte 0, but never more whole rows than `size` bytes hold: a table that claims
// more rows than it carries is never read past its end.
std::size_t RowsHeld(const std::uint8_t* table, std::size_t size);

// One record from the 860 bytes of a row.
std::shared_ptr<CInterface> ReadInterfaceRow(const std::uint8_t* row);

// One record per row, filter rows included; the totals leave out the rows `list2` flags.
// `counted`, when given, is refilled with the rows summed, sorted by SortByIndex.
TableTotals ReadInterfaceRows(const std::uint8_t* table, std::size_t size, CInterfaces& into,
                              const IfTable2Rows& list2 = {},
                              std::vector<CountedRow>* counted = nullptr);

} // namespace skein
