// The system's second interface list, from IP Helper's GetIfTable2: every row's 64-bit octet
// counters and identity (type, physical address, LUID), and which rows are filter modules
// (flagged FilterInterface, they repeat the counters of the adapter they are bound to).
#pragma once

#include "sampling/ip_helper_functions_win.h"
#include "sampling/seams.h"

#include <memory>
#include <vector>

namespace skein {

void AppendIfTable2Rows(const MIB_IF_TABLE2& table, std::vector<IfRow2>& rows);

// Empty when IP Helper lacks GetIfTable2; the source answers the error code of a call that
// fails. Its table is freed before returning.
IfTable2Source
SystemIfTable2Source(std::shared_ptr<const IpHelperFunctions> ipHelper = LoadIpHelper());

} // namespace skein
