#include "sampling/counted_rows.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace skein {
namespace {

constexpr std::uint32_t kSoftwareLoopback = 24; // IF_TYPE_SOFTWARE_LOOPBACK
constexpr std::uint32_t kSpeedUnknown = std::numeric_limits<std::uint32_t>::max();

bool SameInterface(const CountedRow& before, const CountedRow& now) {
    if (before.type != now.type || before.addressLength != now.addressLength ||
        before.address != now.address)
        return false;
    return !(before.has64BitCounters && now.has64BitCounters) || before.luid == now.luid;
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

bool HasSpeedLimit(const CountedRow& before, const CountedRow& now) {
    const std::uint32_t speed = std::max(before.speed, now.speed);
    return speed != 0 && speed != kSpeedUnknown && now.type != kSoftwareLoopback;
}

// One row present in both readings: its growth, or why it has none.
LeftOut RowGrowth(const CountedRow& before, CountedRow& now, std::int64_t elapsed, Growth& growth) {
    now.rejectedTicks = 0;
    if (!SameInterface(before, now))
        return LeftOut::ChangedIdentity;
    if (before.has64BitCounters != now.has64BitCounters)
        return LeftOut::ListUnreadable;
    if (now.has64BitCounters) {
        if (now.received < before.received || now.sent < before.sent)
            return LeftOut::CounterWentBack;
        growth.received += now.received - before.received;
        growth.sent += now.sent - before.sent;
        return LeftOut::None;
    }
    // 32-bit counters: the difference modulo 2^32, read as signed.
    const auto received = static_cast<std::uint32_t>(now.received - before.received);
    const auto sent = static_cast<std::uint32_t>(now.sent - before.sent);
    if (static_cast<std::int32_t>(received) < 0 || static_cast<std::int32_t>(sent) < 0)
        return LeftOut::CounterWentBack;
    if (HasSpeedLimit(before, now)) {
        const std::uint32_t speed = std::max(before.speed, now.speed);
        const std::uint64_t most = MostBytes(speed, elapsed);
        if (received > most || sent > most) {
            // A restart from above 2^31 reads as one huge growth, once; the same on every tick
            // is a speed that understates the link, so after a few the row is believed.
            if (before.rejectedTicks < kSpeedLimitTicks) {
                now.rejectedTicks = static_cast<std::uint8_t>(before.rejectedTicks + 1);
                return LeftOut::SpeedLimit;
            }
            now.rejectedTicks = before.rejectedTicks;
        }
    }
    growth.received += received;
    growth.sent += sent;
    return LeftOut::None;
}

void Note(const LeftOutNote& note, std::uint32_t index, LeftOut reason, LeftOut before) {
    if (reason != LeftOut::None && reason != before && note)
        note(index, reason);
}

} // namespace

const char* LeftOutText(LeftOut reason) {
    switch (reason) {
    case LeftOut::None:
        return "counted";
    case LeftOut::Came:
        return "row came";
    case LeftOut::Went:
        return "row went";
    case LeftOut::ChangedIdentity:
        return "row changed identity";
    case LeftOut::CounterWentBack:
        return "counter went back";
    case LeftOut::ListUnreadable:
        return "list unreadable (GetIfTable2 at one end of the interval only)";
    case LeftOut::SpeedLimit:
        return "speed limit (more than twice what dwSpeed carries)";
    }
    return "?";
}

void SortByIndex(std::vector<CountedRow>& rows) {
    const auto byIndex = [](const CountedRow& a, const CountedRow& b) {
        return a.index != b.index ? a.index < b.index : a.position < b.position;
    };
    if (!std::is_sorted(rows.begin(), rows.end(), byIndex))
        std::sort(rows.begin(), rows.end(), byIndex);
}

Growth MeasureGrowth(const std::vector<CountedRow>& before, std::vector<CountedRow>& now,
                     std::int64_t elapsedMicroseconds, const LeftOutNote& note) {
    Growth growth;
    std::size_t b = 0;
    std::size_t n = 0;
    while (b < before.size() || n < now.size()) {
        if (n == now.size() || (b < before.size() && before[b].index < now[n].index)) {
            Note(note, before[b].index, LeftOut::Went, LeftOut::None);
            ++b;
        } else if (b == before.size() || now[n].index < before[b].index) {
            now[n].leftOut = LeftOut::Came;
            now[n].rejectedTicks = 0;
            Note(note, now[n].index, LeftOut::Came, LeftOut::None);
            ++n;
        } else {
            now[n].leftOut = RowGrowth(before[b], now[n], elapsedMicroseconds, growth);
            if (now[n].leftOut == LeftOut::None)
                ++growth.comparedRows;
            Note(note, now[n].index, now[n].leftOut, before[b].leftOut);
            ++b;
            ++n;
        }
    }
    return growth;
}

} // namespace skein
