// The points where the traffic sampler meets the platform: where the interface table and
// its list of filter rows come from, where its one message goes, and what time it is.
// Windows defaults are in system_sources_win.h; tests hand in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skein {

// Shaped like GetIfTable: `buffer` may be null; `size` is in: the buffer's size in bytes,
// out: the bytes needed. Returns 0 on success or a Windows error code.
using TableSource =
    std::function<std::uint32_t(std::uint8_t* buffer, std::uint32_t* size, bool sort)>;

// Appends to `indexes` the interface indexes of the rows that the system lists as filter
// modules bound to an adapter (the packet scheduler, the filtering platform's layers,
// firewall and VPN filters). Such a row repeats its adapter's counters. Returns false when
// the list cannot be read. `indexes` comes in empty and is refilled on every refresh, so its
// capacity carries over and a steady table costs no allocation of ours.
using FilterIndexSource = std::function<bool(std::vector<std::uint32_t>& indexes)>;

// Shows a message to the user and returns when it has been dismissed.
using MessageSink = std::function<void(const std::string& text)>;

// A monotonic clock in microseconds.
using Clock = std::function<std::int64_t()>;

// ERROR_NOT_SUPPORTED: the table source says IP Helper is not available.
inline constexpr std::uint32_t kErrorNotSupported = 50;

// std::chrono::steady_clock in microseconds (QueryPerformanceCounter on mingw-w64).
Clock SteadyClock();

} // namespace skein
