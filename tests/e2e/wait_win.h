// Polling with a deadline: the driver never waits on the program without a limit, so a
// program that hangs fails a test instead of hanging the run.
#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

namespace skein::e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

inline constexpr Millis kPollInterval = 25ms;

// Calls `ready` until it returns true or `timeout` has passed; the last answer.
template <typename Predicate>
bool WaitUntil(Predicate ready, Millis timeout, Millis interval = kPollInterval) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        if (ready())
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(static_cast<DWORD>(interval.count()));
    }
}

// Calls `probe` (returning an optional) until it holds a value or `timeout` has passed.
template <typename Probe>
auto WaitForValue(Probe probe, Millis timeout, Millis interval = kPollInterval)
    -> decltype(probe()) {
    decltype(probe()) value;
    WaitUntil(
        [&] {
            value = probe();
            return value.has_value();
        },
        timeout, interval);
    return value;
}

inline void Pause(Millis duration) {
    Sleep(static_cast<DWORD>(duration.count()));
}

} // namespace skein::e2e
