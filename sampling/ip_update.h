// The rate sampler: each Update() refreshes the interface table and raises Data with the
// whole kilobytes (1000 bytes, rounded down) received and sent per second.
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

    // As CIpHelper's; an empty `clock` means SteadyClock().
    CIpUpdate(TableSource source, MessageSink sink, Clock clock = SteadyClock(),
              IfTable2Source list2 = {});

    CIpUpdate(const CIpUpdate&) = delete;
    CIpUpdate& operator=(const CIpUpdate&) = delete;

    // The one listener of Data; an empty function removes it.
    void SetDataListener(DataListener listener);

    // Data is raised before Update returns:
    // - no rows (no table, failed fill, empty table): no reading, the baseline stays;
    // - the first reading, and one earlier than the baseline (a clock gone back), only
    //   become the baseline; one within 1 ms of it is ignored;
    // - otherwise it becomes the baseline, and Data is raised when the readings compare
    //   (Comparable) and both differences (modulo 2^32, signed) are above 0. So the tick on
    //   which an interface comes, goes or starts over reports nothing.
    // The baseline is stored before Data and nothing is touched after the listener returns,
    // so a listener may call Update() again, replace the listener or release the sampler.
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
    std::vector<CountedRow> previousRows_;
};

// Kilobytes (1000 bytes, rounded down) per second for `bytes` that moved in
// `elapsedMicroseconds` (> 0), limited to INT32_MAX.
std::int32_t KilobytesPerSecond(std::int32_t bytes, std::int64_t elapsedMicroseconds);

} // namespace skein
