// The points where the traffic sampler meets the platform: where the interface table comes
// from, where its one message goes, and what time it is. Windows defaults are in
// system_sources_win.h; tests hand in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace skein {

// Shaped like GetIfTable: `buffer` may be null; `size` is in: the buffer's size in bytes,
// out: the bytes needed. Returns 0 on success or a Windows error code.
using TableSource =
    std::function<std::uint32_t(std::uint8_t* buffer, std::uint32_t* size, bool sort)>;

// Shows a message to the user and returns when it has been dismissed.
using MessageSink = std::function<void(const std::string& text)>;

// A monotonic clock in microseconds.
using Clock = std::function<std::int64_t()>;

// ERROR_NOT_SUPPORTED: the table source says IP Helper is not available.
inline constexpr std::uint32_t kErrorNotSupported = 50;

// std::chrono::steady_clock in microseconds (QueryPerformanceCounter on mingw-w64).
Clock SteadyClock();

} // namespace skein
