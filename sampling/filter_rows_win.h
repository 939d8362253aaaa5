// The filter rows of the system's interface list, from IP Helper's GetIfTable2: the rows
// flagged FilterInterface, which repeat the counters of the adapter they are bound to.
#pragma once

#include "sampling/seams.h"

// MIB_IF_ROW2 is declared only when the IPv6 definitions came first.
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>

#include <cstdint>
#include <vector>

namespace skein {

// Appends the InterfaceIndex of every row of `table` flagged FilterInterface.
void AppendFilterIndexes(const MIB_IF_TABLE2& table, std::vector<std::uint32_t>& indexes);

// GetIfTable2 on every call; false when it fails. The table it allocates is freed before
// the call returns.
FilterIndexSource SystemFilterIndexSource();

} // namespace skein
