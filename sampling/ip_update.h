// The rate sampler: each Update() refreshes the interface table and raises Data with the
// whole kilobytes (1000 bytes, rounded down) received and sent per second.
#pragma once

#include "sampling/counted_rows.h"
#include "sampling/ip_helper.h"
#include "sampling/left_out_lines.h"
#include "sampling/seams.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace skein {

class CIpUpdate {
  public:
    // OutData: kilobytes received (the download); InData: kilobytes sent (the upload).
    using DataListener = std::function<void(std::int32_t OutData, std::int32_t InData)>;

    // As CIpHelper's; an empty `clock` means SteadyClock(); `debug` takes the lines that
    // say why a row or a tick counted nothing.
    CIpUpdate(TableSource source, MessageSink sink, Clock clock = SteadyClock(),
              IfTable2Source ifTable2 = {}, DebugOutput debug = {});

    CIpUpdate(const CIpUpdate&) = delete;
    CIpUpdate& operator=(const CIpUpdate&) = delete;

    // The one listener of Data; an empty function removes it.
    void SetDataListener(DataListener listener);

    // Data is raised before Update returns:
    // - no rows (no table, failed fill, empty table), or a second list that failed: no
    //   reading, the baseline stays; the read on which the reader drops a second list that
    //   keeps failing only becomes the baseline, and says so in one line;
    // - the first reading, and one earlier than the baseline (a clock gone back), only
    //   become the baseline; one less than half the meter's tick after it is ignored;
    // - otherwise it becomes the baseline, and Data is raised with the amounts summed over
    //   the rows that compare (MeasureGrowth) when at least one row compares: a quiet
    //   interval is reported as 0, one way or both. A row that came, went or changed costs
    //   only its own interval, one whose reading is held only its seconds until a later
    //   reading settles it (shown late, spread over them); every other row's traffic is
    //   reported.
    // A tick writes at most one line to `debug`: why it is no reading (unless the tick before
    // had the same reason), or the rows it left out or settled (LeftOutLines: each row unless
    // it had the same reason on the tick before, a row that keeps coming and going only when
    // it starts and when it settles).
    // The baseline is stored before Data and nothing is touched after the listener returns,
    // so a listener may call Update() again, replace the listener or release the sampler.
    void Update() { ReadCounters(); }

  private:
    enum class NoReading : std::uint8_t { None, NoTable, ListFailed, ClockWentBack, TooSoon };

    void ReadCounters();
    void Say(NoReading reason);

    CIpHelper reader_;
    Clock clock_;
    DebugOutput debug_;
    std::shared_ptr<const DataListener> listener_;
    bool hasBaseline_ = false;
    std::int64_t previousTime_ = 0; // microseconds on clock_
    std::vector<CountedRow> previousRows_;
    std::vector<CountedRow> rows_; // the reading being measured, its storage reused
    NoReading lastNoReading_ = NoReading::None;
    LeftOutLines lines_;
};

// The interval the meter samples at (its timer's), and the shortest one the sampler takes
// as a reading.
inline constexpr std::int64_t kTickInterval = 1'000'000; // microseconds
inline constexpr std::int64_t kShortestInterval = kTickInterval / 2;

// The most kilobytes a second Data reports: eight times it, the kilobits a caption shows,
// still fits 32 bits (about 2.1 Tb/s; no real link comes near, a counter glitch might).
inline constexpr std::int32_t kMostKilobytesPerSecond =
    std::numeric_limits<std::int32_t>::max() / 8;

// Kilobytes (1000 bytes, rounded down) per second for `bytes` that moved in
// `elapsedMicroseconds` (> 0), limited to kMostKilobytesPerSecond.
std::int32_t KilobytesPerSecond(std::uint64_t bytes, std::int64_t elapsedMicroseconds);

} // namespace skein
