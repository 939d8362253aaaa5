// The filter rows of the system's interface list, from IP Helper's GetIfTable2: the rows
// flagged FilterInterface, which repeat the counters of the adapter they are bound to.
#pragma once

#include "sampling/ip_helper_functions_win.h"
#include "sampling/seams.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace skein {

// Appends the InterfaceIndex of every row of `table` flagged FilterInterface.
void AppendFilterIndexes(const MIB_IF_TABLE2& table, std::vector<std::uint32_t>& indexes);

// GetIfTable2 on every call; false when it fails or IP Helper has none. The table it
// allocates is freed before the call returns.
FilterIndexSource
SystemFilterIndexSource(std::shared_ptr<const IpHelperFunctions> ipHelper = LoadIpHelper());

} // namespace skein
