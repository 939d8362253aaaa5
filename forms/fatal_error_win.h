// The process-wide end of a run-time error that reached the top of a window procedure or of
// WinMain.
#pragma once

namespace skein::forms {

// A run-time error that reached the top of a handler: the program stops every timer,
// reports it and ends, as it has no way to go on in a state it does not know. A second
// one while the first is shown ends the program at once, without a box.
[[noreturn]] void ReportFatalError(const char* what) noexcept;

} // namespace skein::forms
