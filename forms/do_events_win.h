// The program's message loops: the main loop, a modal form's, and letting pending events
// run in the middle of a handler. All three hand each message on through one step.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace skein::forms {

// One message through the program: a posted WM_DPICHANGED is dropped (Windows only sends
// it), a key for a form whose keyboard works as a dialog's moves the focus there
// (Form::DialogOf), anything else is translated and dispatched.
void DeliverMessage(MSG& msg);

// Handles every message waiting in the thread's queue, then returns. A WM_QUIT found there
// is posted again, so the loop that owns it still sees it, and ends the processing.
void DoEvents();

// Waits for messages and handles them while keepRunning, asked before each, says yes. The
// exit code of a WM_QUIT that came (1 when the queue could not be read), which is not
// posted again; no value when keepRunning ended the loop.
std::optional<int> PumpMessagesWhile(const std::function<bool()>& keepRunning);

// The main loop: until WM_QUIT (returning its exit code), or until keepRunning, asked
// before each message, says no (returning 0).
int RunMessageLoop(const std::function<bool()>& keepRunning = {});

} // namespace skein::forms
