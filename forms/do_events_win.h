// Letting pending events run in the middle of a handler, and the program's main loop.
#pragma once

#include <functional>

namespace skein::forms {

// Handles every message waiting in the thread's queue, then returns. A WM_QUIT found there
// is posted again, so the loop that owns it still sees it, and ends the processing.
void DoEvents();

// Handles messages until WM_QUIT (returning its exit code), or until keepRunning, asked
// after each message, says no (returning 0).
int RunMessageLoop(const std::function<bool()>& keepRunning = {});

} // namespace skein::forms
