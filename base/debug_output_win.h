// The program's one debug sink: OutputDebugStringW. A debug-output viewer (Sysinternals
// DebugView) shows the lines; nothing is written to a file or shown in a window.
#pragma once

#include "base/failure_trace.h"

namespace skein {

DebugLineSink SystemDebugLineSink();

} // namespace skein
