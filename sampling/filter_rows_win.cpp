/*
 * Collects the interface indexes of the filter rows in the GetIfTable2 table, through a callable
 * that fetches a new table each time it runs.
 */
#include "sampling/filter_rows_win.h"

#include "base/handles_win.h"

#include <type_traits>

namespace skein {
namespace {

using unique_mib_if_table2 = unique_handle<PMIB_IF_TABLE2, FreeMibTable>;

// Matched against the dwIndex of the GetIfTable rows, which the reader reads as 32 bits.
static_assert(sizeof(NET_IFINDEX) == sizeof(std::uint32_t) && std::is_unsigned_v<NET_IFINDEX>);

} // namespace

void AppendFilterIndexes(const MIB_IF_TABLE2& table, std::vector<std::uint32_t>& indexes) {
    for (ULONG i = 0; i < table.NumEntries; ++i) {
        const MIB_IF_ROW2& row = table.Table[i];
        if (row.InterfaceAndOperStatusFlags.FilterInterface)
            indexes.push_back(row.InterfaceIndex);
    }
}

FilterIndexSource SystemFilterIndexSource() {
    return [](std::vector<std::uint32_t>& indexes) {
        unique_mib_if_table2 table;
        // Checked before anything is appended, so a failed call leaves `indexes` as the caller
        // passed it. Past the check, the rows are read while `table` still owns them.
        if (GetIfTable2(table.put()) != NO_ERROR || !table)
            return false;
        AppendFilterIndexes(*table.get(), indexes);
        return true;
    };
}

} // namespace skein
