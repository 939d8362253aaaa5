#include "forms/timer_win.h"

#include "base/scope_exit.h"
#include "forms/form_win.h"

namespace skein::forms {

Timer::Timer(Form& owner, UINT_PTR id, const TimerDesign& design)
    : owner_(owner), id_(id), enabled_(design.enabled), interval_(design.interval) {
    owner_.AddTimer(*this);
    Apply();
}

Timer::~Timer() {
    if (owner_.hWnd())
        KillTimer(owner_.hWnd(), id_);
    owner_.RemoveTimer(*this);
}

void Timer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Apply();
}

void Timer::Stop() noexcept {
    enabled_ = false;
    if (owner_.hWnd())
        KillTimer(owner_.hWnd(), id_);
}

void Timer::SetInterval(UINT milliseconds) {
    interval_ = milliseconds;
    Apply();
}

void Timer::Apply() {
    HWND window = owner_.hWnd();
    // Without a window the values are only stored, until a later Apply finds one.
    if (!window)
        return;
    if (enabled_ && interval_ > 0)
        SetTimer(window, id_, interval_, nullptr); // same id: replaces the running one
    else
        KillTimer(window, id_);
}

void Timer::Fire() {
    if (!enabled_ || interval_ == 0 || ticking_ || !OnTick)
        return;
    ticking_ = true;
    // Resets the flag even if OnTick throws; left set, it would block later ticks.
    const auto done = scope_exit([this] { ticking_ = false; });
    OnTick();
}

} // namespace skein::forms
