#include "sampling/counted_rows.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace skein {
namespace {

constexpr std::uint32_t kSoftwareLoopback = 24; // IF_TYPE_SOFTWARE_LOOPBACK
constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

bool SameInterface(const CountedRow& before, const CountedRow& now) {
    if (before.type != now.type || before.addressLength != now.addressLength ||
        before.address != now.address)
        return false;
    return !(before.has64BitCounters && now.has64BitCounters) || before.luid == now.luid;
}

// A speed the row's list gave, in bits per second, or 0 for none: 0 and all ones mean
// unknown (dwSpeed's all ones are 32 bits), and loopback's nominal figure is no limit.
std::uint64_t KnownSpeed(std::uint64_t speed, const CountedRow& row) {
    const std::uint64_t unknown = row.has64BitCounters ? ~std::uint64_t{0} : 0xFFFF'FFFFu;
    return speed == unknown || row.type == kSoftwareLoopback ? 0 : speed;
}

// The fastest known speed each way of any row of a reading, or the ceiling where none knows.
TwoWays FastestKnown(const std::vector<CountedRow>& rows) {
    TwoWays fastest;
    for (const CountedRow& row : rows) {
        fastest.received = std::max(fastest.received, KnownSpeed(row.receiveSpeed, row));
        fastest.sent = std::max(fastest.sent, KnownSpeed(row.sendSpeed, row));
    }
    return {fastest.received != 0 ? fastest.received : kUnknownLinkCeiling,
            fastest.sent != 0 ? fastest.sent : kUnknownLinkCeiling};
}

// The speed a row's reading is bounded by: its own, known at either end of the interval,
// or the fastest of its reading.
std::uint64_t LinkSpeed(std::uint64_t before, std::uint64_t now, const CountedRow& row,
                        std::uint64_t fastest) {
    const std::uint64_t known = std::max(KnownSpeed(before, row), KnownSpeed(now, row));
    return known != 0 ? known : fastest;
}

LeftOut ReasonOf(Settled settled) {
    switch (settled) {
    case Settled::Counted:
        return LeftOut::None;
    case Settled::HeldOverSpeed:
        return LeftOut::HeldOverSpeed;
    case Settled::HeldWentBack:
        return LeftOut::HeldWentBack;
    case Settled::Confirmed:
        return LeftOut::Confirmed;
    case Settled::Dropped:
        return LeftOut::Dropped;
    case Settled::Restarted:
        return LeftOut::Restarted;
    }
    return LeftOut::None;
}

bool Holds(LeftOut reason) {
    return reason == LeftOut::HeldOverSpeed || reason == LeftOut::HeldWentBack;
}

// One row present in both readings: what it shows, or why it has nothing. Writes the state
// it carries to `now`; `lateOver` takes the microseconds a settled reading covered.
LeftOut RowGrowth(const CountedRow& before, CountedRow& now, std::int64_t elapsed, TwoWays fastest,
                  Growth& growth, std::int64_t& lateOver) {
    if (!SameInterface(before, now))
        return LeftOut::ChangedIdentity;
    if (before.has64BitCounters != now.has64BitCounters)
        return LeftOut::ListUnreadable;
    const TwoWays speed{LinkSpeed(before.receiveSpeed, now.receiveSpeed, now, fastest.received),
                        LinkSpeed(before.sendSpeed, now.sendSpeed, now, fastest.sent)};
    const RowReading reading =
        ReadHeld(before.held, now.held, {before.received, before.sent}, {now.received, now.sent},
                 now.has64BitCounters, speed, elapsed);
    const LeftOut reason = ReasonOf(reading.settled);
    lateOver = reading.lateOver;
    if (Holds(reason))
        return reason;
    growth.received += reading.shown.received;
    growth.sent += reading.shown.sent;
    ++growth.comparedRows;
    return reason;
}

void Note(const LeftOutNote& note, std::uint32_t index, LeftOut reason, LeftOut before,
          std::int64_t lateOver = 0) {
    if (reason != LeftOut::None && reason != before && note)
        note(index, reason, (lateOver + kMicrosecondsPerSecond / 2) / kMicrosecondsPerSecond);
}

} // namespace

std::string LeftOutText(LeftOut reason, std::int64_t seconds) {
    const std::string leftOut = " left out of this second: ";
    switch (reason) {
    case LeftOut::None:
        return {}; // nothing is said of a row that counted
    case LeftOut::Came:
        return leftOut + "row came";
    case LeftOut::Went:
        return leftOut + "row went";
    case LeftOut::ChangedIdentity:
        return leftOut + "row changed identity";
    case LeftOut::ListUnreadable:
        return leftOut + "list unreadable (GetIfTable2 at one end of the interval only)";
    case LeftOut::HeldOverSpeed:
        return ": held (over its link speed)";
    case LeftOut::HeldWentBack:
        return ": held (counter went back)";
    case LeftOut::Confirmed:
        return ": " + std::to_string(seconds) + " s of growth confirmed";
    case LeftOut::Dropped:
        return ": held reading dropped";
    case LeftOut::Restarted:
        return ": restart after " + std::to_string(seconds) + " s below";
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
    const TwoWays fastest = FastestKnown(now);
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
            std::int64_t lateOver = 0;
            now[n].leftOut =
                RowGrowth(before[b], now[n], elapsedMicroseconds, fastest, growth, lateOver);
            Note(note, now[n].index, now[n].leftOut, before[b].leftOut, lateOver);
            ++b;
            ++n;
        }
    }
    return growth;
}

} // namespace skein
