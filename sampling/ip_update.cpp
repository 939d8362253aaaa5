#include "sampling/ip_update.h"

#include "base/numbers.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace skein {
namespace {

constexpr std::int64_t kMinimumInterval = 1000; // microseconds

} // namespace

std::int32_t KilobytesPerSecond(std::int32_t bytes, std::int64_t elapsedMicroseconds) {
    if (bytes <= 0 || elapsedMicroseconds <= 0)
        return 0;
    // bytes / 1000 per (elapsed / 1e6) seconds; fits easily in 64 bits.
    const std::int64_t perSecond = static_cast<std::int64_t>(bytes) * 1000 / elapsedMicroseconds;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(perSecond, std::numeric_limits<std::int32_t>::max()));
}

CIpUpdate::CIpUpdate(TableSource source, MessageSink sink, Clock clock, IfTable2Source list2)
    : reader_(std::move(source), std::move(sink), std::move(list2)),
      clock_(clock ? std::move(clock) : SteadyClock()) {}

void CIpUpdate::SetDataListener(DataListener listener) {
    listener_ = listener ? std::make_shared<const DataListener>(std::move(listener)) : nullptr;
}

void CIpUpdate::ReadCounters() {
    const auto table = reader_.Interfaces();
    if (table->Count() == 0)
        return; // no reading: the totals say nothing about traffic
    const std::int32_t received = reader_.BytesReceived();
    const std::int32_t sent = reader_.BytesSent();
    const std::int64_t now = clock_();

    if (!hasBaseline_ || now < previousTime_) {
        hasBaseline_ = true;
        previousReceived_ = received;
        previousSent_ = sent;
        previousTime_ = now;
        previousRows_ = reader_.CountedRows();
        return;
    }
    const std::int64_t elapsed = now - previousTime_;
    if (elapsed < kMinimumInterval)
        return;

    const std::int32_t receivedDifference = WrapSub(received, previousReceived_);
    const std::int32_t sentDifference = WrapSub(sent, previousSent_);
    const bool comparable = Comparable(previousRows_, reader_.CountedRows(), elapsed);
    previousReceived_ = received;
    previousSent_ = sent;
    previousTime_ = now;
    previousRows_ = reader_.CountedRows(); // reuses its storage while the table does not grow
    if (!comparable || receivedDifference <= 0 || sentDifference <= 0)
        return;

    // Kept alive by this copy even when the listener replaces itself or releases us.
    const auto listener = listener_;
    if (listener)
        (*listener)(KilobytesPerSecond(receivedDifference, elapsed),
                    KilobytesPerSecond(sentDifference, elapsed));
}

} // namespace skein
