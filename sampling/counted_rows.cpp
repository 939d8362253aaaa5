#include "sampling/counted_rows.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace skein {
namespace {

constexpr std::uint32_t kSoftwareLoopback = 24; // IF_TYPE_SOFTWARE_LOOPBACK
constexpr std::uint32_t kSpeedUnknown = std::numeric_limits<std::uint32_t>::max();

bool SameInterface(const CountedRow& before, const CountedRow& now) {
    if (before.index != now.index || before.type != now.type ||
        before.addressLength != now.addressLength || before.address != now.address)
        return false;
    return !(before.wide && now.wide) || before.luid == now.luid;
}

// The most bytes a row of `speed` bits per second can move in `elapsed` microseconds, with
// room for twice as much: the clock and the counters are not read at the same instant, and
// a link's speed can change within the interval.
std::uint64_t MostBytes(std::uint32_t speed, std::int64_t elapsed) {
    const auto micros = static_cast<std::uint64_t>(std::max<std::int64_t>(elapsed, 0));
    // speed / 8 bytes a second, twice over. Microseconds times a 32-bit speed would pass
    // 2^64 after 71 minutes (a long pause), so whole seconds and the rest are taken apart.
    const std::uint64_t seconds = micros / 1'000'000;
    const std::uint64_t rest = micros % 1'000'000;
    return seconds * speed / 4 + rest * speed / 4'000'000;
}

bool WentBack32(std::uint32_t before, std::uint32_t now) {
    return static_cast<std::int32_t>(now - before) < 0;
}

bool CounterWentBack(const CountedRow& before, const CountedRow& now, std::int64_t elapsed) {
    if (WentBack32(before.received, now.received) || WentBack32(before.sent, now.sent))
        return true;
    if (before.wide && now.wide)
        return now.wideReceived < before.wideReceived || now.wideSent < before.wideSent;
    if (now.speed == 0 || now.speed == kSpeedUnknown || now.type == kSoftwareLoopback)
        return false;
    const std::uint64_t most = MostBytes(now.speed, elapsed);
    const std::uint32_t received = now.received - before.received; // modulo 2^32
    const std::uint32_t sent = now.sent - before.sent;
    return received > most || sent > most;
}

} // namespace

void SortByIndex(std::vector<CountedRow>& rows) {
    const auto byIndex = [](const CountedRow& a, const CountedRow& b) {
        return a.index != b.index ? a.index < b.index : a.position < b.position;
    };
    if (!std::is_sorted(rows.begin(), rows.end(), byIndex))
        std::sort(rows.begin(), rows.end(), byIndex);
}

bool Comparable(const std::vector<CountedRow>& before, const std::vector<CountedRow>& now,
                std::int64_t elapsedMicroseconds) {
    if (before.size() != now.size())
        return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!SameInterface(before[i], now[i]) ||
            CounterWentBack(before[i], now[i], elapsedMicroseconds))
            return false;
    }
    return true;
}

} // namespace skein
