#include "sampling/ip_update.h"

#include "base/product_identity.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace skein {
std::int32_t KilobytesPerSecond(std::uint64_t bytes, std::int64_t elapsedMicroseconds) {
    if (bytes == 0 || elapsedMicroseconds <= 0)
        return 0;
    constexpr std::uint64_t kMost = kMostKilobytesPerSecond;
    // bytes / 1000 per (elapsed / 1e6) seconds: bytes * 1000 / elapsed, taken apart so
    // that no product passes 2^64 whatever the counters say.
    const auto elapsed = static_cast<std::uint64_t>(elapsedMicroseconds);
    const std::uint64_t whole = bytes / elapsed;
    if (whole > kMost / 1000)
        return static_cast<std::int32_t>(kMost);
    const std::uint64_t perSecond = whole * 1000 + bytes % elapsed * 1000 / elapsed;
    return static_cast<std::int32_t>(std::min(perSecond, kMost));
}

CIpUpdate::CIpUpdate(TableSource source, MessageSink sink, Clock clock, IfTable2Source ifTable2,
                     DebugOutput debug)
    : reader_(std::move(source), std::move(sink), std::move(ifTable2)),
      clock_(clock ? std::move(clock) : SteadyClock()), debug_(std::move(debug)) {}

void CIpUpdate::SetDataListener(DataListener listener) {
    listener_ = listener ? std::make_shared<const DataListener>(std::move(listener)) : nullptr;
}

void CIpUpdate::Say(NoReading reason) {
    const NoReading before = std::exchange(lastNoReading_, reason);
    if (reason == NoReading::None || reason == before || !debug_)
        return;
    const char* why = reason == NoReading::NoTable         ? "no interface table"
                      : reason == NoReading::ListFailed    ? "GetIfTable2 failed"
                      : reason == NoReading::ClockWentBack ? "the clock went back"
                                                           : "under half a tick since the last";
    debug_(std::string(kDebugLinePrefix) + "no reading this second: " + why + "\n");
}

void CIpUpdate::ReadCounters() {
    if (reader_.Refresh() == 0) {
        Say(NoReading::NoTable); // the totals say nothing about traffic
        return;
    }
    if (reader_.ListFailed()) {
        // The table alone would count the filter rows again: the next reading measures
        // from the baseline.
        Say(NoReading::ListFailed);
        return;
    }
    const std::int64_t now = clock_();
    if (reader_.ListDropped() != CIpHelper::ListDrop::None) {
        // The table alone from now on: its rows (filter rows and 32-bit counters) compare
        // with no earlier reading, so this one is the baseline, and what the rows held or
        // owed goes with the old one.
        Say(NoReading::None);
        if (debug_)
            debug_(std::string(kDebugLinePrefix) + "GetIfTable2 " +
                   (reader_.ListDropped() == CIpHelper::ListDrop::NotSupported ? "not supported"
                                                                               : "keeps failing") +
                   ": the interface table alone is the reading from now on\n");
        hasBaseline_ = true;
        previousTime_ = now;
        reader_.TakeCountedRows(previousRows_);
        return;
    }
    if (!hasBaseline_ || now < previousTime_) {
        Say(hasBaseline_ ? NoReading::ClockWentBack : NoReading::None);
        hasBaseline_ = true;
        previousTime_ = now;
        reader_.TakeCountedRows(previousRows_);
        return;
    }
    const std::int64_t elapsed = now - previousTime_;
    // A tick that follows the last one too closely (a late handler and a timer that caught
    // up, a tick inside the listener's DoEvents) would scale a lag between the counters and
    // the clock up to many times the rate: the next tick measures from the baseline instead.
    if (elapsed < kShortestInterval) {
        Say(NoReading::TooSoon);
        return;
    }
    Say(NoReading::None);

    // Three vectors take turns (the reader's, this reading, the previous one), so a steady
    // table allocates nothing.
    reader_.TakeCountedRows(rows_);
    LeftOutNote note;
    if (debug_)
        note = [this](std::uint32_t index, LeftOut reason, std::int64_t seconds) {
            lines_.Note(index, reason, seconds);
        };
    const Growth growth = MeasureGrowth(previousRows_, rows_, elapsed, note);
    previousRows_.swap(rows_);
    previousTime_ = now;
    if (debug_) {
        if (const std::string line = lines_.EndTick(); !line.empty())
            debug_(line);
    }
    if (growth.comparedRows == 0)
        return; // every row came, went or was left out: nothing is known of this interval

    // Kept alive by this copy even when the listener replaces itself or releases us.
    const auto listener = listener_;
    if (listener)
        (*listener)(KilobytesPerSecond(growth.received, elapsed),
                    KilobytesPerSecond(growth.sent, elapsed));
}

} // namespace skein
