/*
 * Each traced line is widened to UTF-16 and sent to the debugger's output.
 */
#include "base/debug_output_win.h"

#include "base/wide_text_win.h"

#include <windows.h>

namespace skein {

DebugLineSink SystemDebugLineSink() {
    return [](const std::string& line) { OutputDebugStringW(Widen(line).c_str()); };
}

} // namespace skein
