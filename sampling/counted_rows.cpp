#include "sampling/counted_rows.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

namespace skein {
namespace {

constexpr std::uint32_t kSoftwareLoopback = 24; // IF_TYPE_SOFTWARE_LOOPBACK
constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;

bool SameInterface(const CountedRow& before, const CountedRow& now) {
    if (before.type != now.type || before.addressLength != now.addressLength ||
        before.address != now.address)
        return false;
    return !(before.has64BitCounters && now.has64BitCounters) || before.luid == now.luid;
}

// The growth of one counter, or none when it went back: 64-bit counters never wrap, 32-bit
// ones are taken modulo 2^32 and read as signed.
std::optional<std::uint64_t> Grew(std::uint64_t from, std::uint64_t to, bool wide) {
    if (wide)
        return to >= from ? std::optional<std::uint64_t>(to - from) : std::nullopt;
    const auto difference = static_cast<std::uint32_t>(to - from);
    if (static_cast<std::int32_t>(difference) < 0)
        return std::nullopt;
    return difference;
}

// bytes * part / whole (part <= whole), exact for any 64-bit count and interval.
std::uint64_t Share(std::uint64_t bytes, std::int64_t part, std::int64_t whole) {
    if (whole <= 0 || part >= whole)
        return bytes;
    // GCC and Clang, which build every target of ours, have 128-bit integers.
    const unsigned __int128 product = static_cast<unsigned __int128>(bytes) *
                                      static_cast<std::uint64_t>(std::max<std::int64_t>(part, 0));
    return static_cast<std::uint64_t>(product / static_cast<std::uint64_t>(whole));
}

// One counter's growth in this interval: from the held reading where the counter is at or
// above it again (its share of the growth since, by time), else from the previous reading.
std::optional<std::uint64_t> CounterGrowth(std::uint64_t previous, std::uint64_t held,
                                           std::int64_t heldFor, std::uint64_t now, bool wide,
                                           std::int64_t elapsed) {
    const std::optional<std::uint64_t> sincePrevious = Grew(previous, now, wide);
    // Only a counter that went back holds anything: the other one's growth since the held
    // reading is the same as since the previous one.
    if (heldFor > 0 && held != previous) {
        // 64-bit, at or above the held reading is always the nearer one; modulo 2^32 a
        // restart far below it can read as above, and the nearer reading tells them apart.
        const std::optional<std::uint64_t> sinceHeld = Grew(held, now, wide);
        if (sinceHeld && (!sincePrevious || *sinceHeld <= *sincePrevious))
            return Share(*sinceHeld, elapsed, heldFor + elapsed);
    }
    return sincePrevious;
}

// A speed the row's list gave, in bits per second, or 0 for none: 0 and all ones mean
// unknown (dwSpeed's all ones are 32 bits), and loopback's nominal figure is no limit.
std::uint64_t KnownSpeed(std::uint64_t speed, const CountedRow& row) {
    const std::uint64_t unknown = row.has64BitCounters ? ~std::uint64_t{0} : 0xFFFF'FFFFu;
    return speed == unknown || row.type == kSoftwareLoopback ? 0 : speed;
}

// The most bytes a link of `speed` bits per second can move in `elapsed` microseconds (at
// most kSpeedLimitLongestInterval), with room for twice as much: the clock and the counters
// are not read at the same instant, and a link's speed can change within the interval. No
// limit (all ones) for no speed.
std::uint64_t MostBytes(std::uint64_t speed, std::int64_t elapsed) {
    if (speed == 0)
        return ~std::uint64_t{0};
    const auto micros = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(elapsed, 0, kSpeedLimitLongestInterval));
    // speed / 8 bytes a second, twice over: speed / 4, taken apart so that no product
    // passes 2^64 whatever the speed.
    const std::uint64_t seconds = micros / kMicrosecondsPerSecond;
    const std::uint64_t rest = micros % kMicrosecondsPerSecond;
    constexpr std::uint64_t kQuarterMicro = 4 * kMicrosecondsPerSecond;
    return speed / 4 * seconds + speed / kQuarterMicro * rest +
           speed % kQuarterMicro * rest / kQuarterMicro;
}

// Bits per second of `bytes` in `elapsed` microseconds, saturated.
std::uint64_t BitsPerSecond(std::uint64_t bytes, std::int64_t elapsed) {
    if (elapsed <= 0)
        return ~std::uint64_t{0};
    const unsigned __int128 bits = static_cast<unsigned __int128>(bytes) * 8 *
                                   kMicrosecondsPerSecond / static_cast<std::uint64_t>(elapsed);
    return bits > ~std::uint64_t{0} ? ~std::uint64_t{0} : static_cast<std::uint64_t>(bits);
}

// One row present in both readings: its growth, or why it has none. Writes the state it
// carries to `now`.
LeftOut RowGrowth(const CountedRow& before, CountedRow& now, std::int64_t elapsed, Growth& growth) {
    if (!SameInterface(before, now))
        return LeftOut::ChangedIdentity;
    if (before.has64BitCounters != now.has64BitCounters)
        return LeftOut::ListUnreadable;
    now.raisedLimit = before.raisedLimit;
    const bool wide = now.has64BitCounters;
    const std::optional<std::uint64_t> received = CounterGrowth(
        before.received, before.heldReceived, before.heldFor, now.received, wide, elapsed);
    const std::optional<std::uint64_t> sent =
        CounterGrowth(before.sent, before.heldSent, before.heldFor, now.sent, wide, elapsed);
    if (!received || !sent) {
        // A glitch or a restart: the next reading tells.
        now.heldReceived = before.received;
        now.heldSent = before.sent;
        now.heldFor = elapsed;
        return LeftOut::CounterWentBack;
    }

    const std::uint64_t receiveLimit =
        std::max(KnownSpeed(std::max(before.receiveSpeed, now.receiveSpeed), now), now.raisedLimit);
    const std::uint64_t sendLimit =
        std::max(KnownSpeed(std::max(before.sendSpeed, now.sendSpeed), now), now.raisedLimit);
    if (*received > MostBytes(receiveLimit, elapsed) || *sent > MostBytes(sendLimit, elapsed)) {
        now.overLimitReadings = static_cast<std::uint8_t>(
            std::min<int>(before.overLimitReadings + 1, kSpeedLimitReadings));
        if (now.overLimitReadings == kSpeedLimitReadings) {
            // Over on every reading: the link carries more than it says. What it carried
            // now is its limit from here on; more than twice that is left out again.
            const std::int64_t counted = std::min(elapsed, kSpeedLimitLongestInterval);
            now.raisedLimit =
                std::max(now.raisedLimit, BitsPerSecond(std::max(*received, *sent), counted));
            now.overLimitReadings = 0;
        }
        return LeftOut::SpeedLimit;
    }
    growth.received += *received;
    growth.sent += *sent;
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
        return "speed limit (more than twice what its link speed carries)";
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
    // An index listed twice (the system never does) counts once: its first row.
    const auto repeats = [](const std::vector<CountedRow>& rows, std::size_t i) {
        return i > 0 && rows[i - 1].index == rows[i].index;
    };
    while (b < before.size() || n < now.size()) {
        if (b < before.size() && repeats(before, b)) {
            ++b;
        } else if (n < now.size() && repeats(now, n)) {
            now[n].leftOut = LeftOut::None;
            ++n;
        } else if (n == now.size() || (b < before.size() && before[b].index < now[n].index)) {
            Note(note, before[b].index, LeftOut::Went, LeftOut::None);
            ++b;
        } else if (b == before.size() || now[n].index < before[b].index) {
            now[n].leftOut = LeftOut::Came;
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
