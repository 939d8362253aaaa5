// A trace of the failures the program goes on past (a graph column that could not be drawn,
// a step of an Options handler that failed): one line in the debug output, with the
// product's prefix, "SkeinLight: <what was skipped>: <reason>", each time the reason changes.
// A failure that repeats every second is one line, not one a second.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace skein {

// Takes one whole line, its line break included; empty: the lines go nowhere. The
// program's one sink is OutputDebugStringW (base/debug_output_win.h).
using DebugLineSink = std::function<void(const std::string& line)>;

class FailureTrace {
  public:
    // `skipped` names what a failure leaves out, as the line starts: "graph sample skipped".
    FailureTrace(std::string skipped, DebugLineSink sink);

    // Writes the line unless the failure before this one had the same reason.
    void Failed(std::string_view reason);
    // Failed() with the reason of the exception being handled: its what(), or "unknown
    // error" for one that is no std::exception. Only inside a catch block.
    void FailedWithCurrentException() noexcept;

  private:
    std::string skipped_;
    DebugLineSink sink_;
    std::string last_; // the reason last written
};

} // namespace skein
