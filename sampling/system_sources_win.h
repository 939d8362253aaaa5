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
// OutputDebugStringW: a debug-output viewer shows the lines; nothing is written anywhere.
DebugOutput SystemDebugOutput();

// With SystemIfTable2Source as the second list and SystemDebugOutput. IP Helper comes through
// `loader` (empty: the system folder) and stays loaded as long as the sampler lives.
std::shared_ptr<CIpUpdate> MakeSystemIpUpdate(MessageSink sink = SystemMessageSink(),
                                              const LibraryLoader& loader = {});

} // namespace skein
