// A timer of a form: a SetTimer with a fixed id on the form's window, its WM_TIMER handed
// to OnTick. A disabled timer never ticks, not even from a WM_TIMER already queued when it
// was disabled.
#pragma once

#include "forms/event.h"

#include <windows.h>

namespace skein::forms {

class Form;

struct TimerDesign {
    bool enabled = false;
    UINT interval = 0; // milliseconds; 0 never ticks
};

class Timer {
  public:
    Timer(Form& owner, UINT_PTR id, const TimerDesign& design);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    UINT_PTR Id() const noexcept { return id_; }
    bool Enabled() const noexcept { return enabled_; }
    // Enabling (also again) starts a full interval from now.
    void SetEnabled(bool enabled);
    // Disables the timer without anything that could fail: for the way out of a fatal error.
    void Stop() noexcept;
    UINT Interval() const noexcept { return interval_; }
    void SetInterval(UINT milliseconds);

    Event<> OnTick;

  private:
    friend class Form;
    void Fire();
    void Apply();

    Form& owner_;
    UINT_PTR id_;
    bool enabled_;
    UINT interval_;
    // A handler that lets pending events run could otherwise meet its own next tick.
    bool ticking_ = false;
};

} // namespace skein::forms
