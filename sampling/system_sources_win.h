// The Windows defaults of the sampler's seams, and a sampler built from them.
#pragma once

#include "sampling/ip_helper_functions_win.h"
#include "sampling/ip_update.h"
#include "sampling/seams.h"

#include <memory>

namespace skein {

// IP Helper's GetIfTable; "not supported" (kErrorNotSupported) when IP Helper has none.
TableSource SystemTableSource(std::shared_ptr<const IpHelperFunctions> ipHelper = LoadIpHelper());
// A message box with an OK button, no icon, no owner and the title "SkeinLight".
MessageSink SystemMessageSink();
// The monotonic system clock in microseconds.
Clock SystemClock();

// A sampler on the real interface table, its totals leaving out the filter rows that
// GetIfTable2 flags and its readings told apart by GetIfTable2's 64-bit counters
// (SystemIfTable2Source in filter_rows_win.h). The meter passes its own sink (owned by its
// window); without one the sampler shows SystemMessageSink's box. IP Helper comes through
// `loader` (empty: the system folder) and stays loaded as long as the sampler lives.
std::shared_ptr<CIpUpdate> MakeSystemIpUpdate(MessageSink sink = SystemMessageSink(),
                                              const LibraryLoader& loader = {});

} // namespace skein
