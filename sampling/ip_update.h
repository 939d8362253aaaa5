// The rate sampler: each Update() refreshes the interface table and, when both traffic
// totals grew since the previous reading and the two readings can be compared, raises Data
// with the whole kilobytes (1000 bytes, rounded down) received and sent per second of the
// time that passed.
#pragma once

#include "sampling/counted_rows.h"
#include "sampling/ip_helper.h"
#include "sampling/seams.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace skein {

class CIpUpdate {
  public:
    // OutData: kilobytes received (the download); InData: kilobytes sent (the upload).
    using DataListener = std::function<void(std::int32_t OutData, std::int32_t InData)>;

    // `source` is required; `sink` receives the reader's "not supported" message;
    // an empty `clock` means SteadyClock(); `list2` is the system's second list: the rows
    // the totals leave out and the 64-bit counters (none without it).
    CIpUpdate(TableSource source, MessageSink sink, Clock clock = SteadyClock(),
              IfTable2Source list2 = {});

    CIpUpdate(const CIpUpdate&) = delete;
    CIpUpdate& operator=(const CIpUpdate&) = delete;

    // The one listener of Data; an empty function removes it.
    void SetDataListener(DataListener listener);

    // One reading, and Data raised synchronously (before Update returns) when it makes a
    // sample:
    // - a refresh that found no rows (no table, failed fill, empty table) is no reading:
    //   nothing is raised and the previous reading stays the baseline;
    // - the first reading only becomes the baseline;
    // - a reading less than 1 ms after the baseline is ignored and the baseline kept;
    //   one that is earlier than the baseline (a clock that went back) becomes the baseline;
    // - otherwise the reading becomes the baseline, and Data is raised when the two
    //   readings can be compared (Comparable in counted_rows.h: the same rows, no counter
    //   gone back) and both differences (modulo 2^32, read as signed) are above 0, each
    //   scaled to one second of the time that passed, rounded down, and limited to
    //   INT32_MAX. So the tick on which an interface comes, goes or starts over reports
    //   nothing, and the next one measures from its reading.
    // The new baseline is stored before Data is raised, and nothing of the sampler is
    // touched after the listener returns. So a listener may call Update() again (that inner
    // call measures from the outer call's reading: within 1 ms it raises nothing, later it
    // reports only the traffic since the outer reading, and its reading stays the baseline),
    // replace the listener, or release the sampler.
    void Update() { ReadCounters(); }

  private:
    void ReadCounters();

    CIpHelper reader_;
    Clock clock_;
    std::shared_ptr<const DataListener> listener_;
    bool hasBaseline_ = false;
    std::int32_t previousReceived_ = 0;
    std::int32_t previousSent_ = 0;
    std::int64_t previousTime_ = 0; // microseconds on clock_
    // The baseline's counted rows; copied from the reader, its storage reused.
    std::vector<CountedRow> previousRows_;
};

// Kilobytes (1000 bytes, rounded down) per second for `bytes` that moved in
// `elapsedMicroseconds` (> 0), limited to INT32_MAX.
std::int32_t KilobytesPerSecond(std::int32_t bytes, std::int64_t elapsedMicroseconds);

} // namespace skein
