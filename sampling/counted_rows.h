// What the sampler keeps of every row that counts towards the traffic, and the rule that
// turns two readings into the traffic between them: the sum, over the rows present and
// comparable in both, of each row's growth. A row that came, went, changed identity or went
// back adds nothing, and every other row still counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace skein {

// Why a row added nothing on a tick.
enum class LeftOut : std::uint8_t {
    None,
    Came,
    Went,
    ChangedIdentity,
    CounterWentBack,
    ListUnreadable, // 64-bit counters at one end of the interval only
    SpeedLimit,     // more than twice what its speed carries
};

// The words of the debug line.
const char* LeftOutText(LeftOut reason);

struct CountedRow {
    std::uint32_t index = 0;    // dwIndex
    std::uint32_t position = 0; // in the table: orders rows that share an index
    std::uint32_t type = 0;     // dwType
    // Bits per second each way: dwSpeed for both, or GetIfTable2's ReceiveLinkSpeed and
    // TransmitLinkSpeed; 0 when unknown or not read.
    std::uint64_t receiveSpeed = 0;
    std::uint64_t sendSpeed = 0;
    std::uint64_t address = 0; // the bytes of the physical address in use, the first low
    std::uint32_t addressLength = 0;
    std::uint64_t luid = 0; // from GetIfTable2; 0 without it
    // Octet counters: GetIfTable2's 64-bit ones where has64BitCounters, else GetIfTable's
    // 32-bit ones.
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    bool has64BitCounters = false;

    // Set by MeasureGrowth on the newer reading, for the tick after it:
    // why this row added nothing on the tick that ended with it;
    LeftOut leftOut = LeftOut::None;
    // how many readings in a row it has been over its speed limit;
    std::uint8_t overLimitReadings = 0;
    // the rate, in bits per second, it was found to carry after a burst over its nominal
    // speed: its limit from then on where that is higher (0: none);
    std::uint64_t raisedLimit = 0;
    // and, after a counter went back, the reading before (the higher one) and how long
    // before this one it was taken: a counter at or above it next time is measured from it,
    // the lower reading between having been a glitch (heldFor 0: nothing held).
    std::uint64_t heldReceived = 0;
    std::uint64_t heldSent = 0;
    std::int64_t heldFor = 0; // microseconds
};

// By index, rows that share an index in table order. In place, without allocating; a
// table the system lists in index order is only checked.
void SortByIndex(std::vector<CountedRow>& rows);

// Readings in a row over its speed limit that a row is left out for: a driver that starts
// over from above 2^31 does it once; a speed that understates the link (a VPN's nominal
// figure) does it on every reading of a burst, and on the last of these its limit is raised
// to the rate it carries, so that the next bursts count from their first second.
inline constexpr std::uint8_t kSpeedLimitReadings = 2;

// The longest interval a speed limit allows for: however long the clock says passed (a
// sleep, a pause of the timer), a row's limit is what its link carries in this time.
inline constexpr std::int64_t kSpeedLimitLongestInterval = 3'000'000; // microseconds

struct Growth {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    // Rows that compared: with none, the two readings say nothing about the traffic; with
    // one or more, zero growth is a quiet interval.
    std::size_t comparedRows = 0;
};

// Called for each row left out for another reason than on the tick before, in index order.
using LeftOutNote = std::function<void(std::uint32_t index, LeftOut reason)>;

// The traffic from `before` to `now` (both sorted), `elapsedMicroseconds` apart. Rows are
// paired by index in order, an index listed twice counted once, and compared by identity
// (type, physical address, LUID where both have one). Both 64-bit: the difference of the
// counters; both 32-bit: the difference modulo 2^32, reading negative as going back. A
// counter that went back leaves its row out and holds the reading before; at or above that
// next time, the lower reading was a glitch and the row is measured from the held one, its
// growth spread over both intervals. A row's growth above twice what its speed carries
// (unknown speeds and loopback's nominal one set no limit), in at most
// kSpeedLimitLongestInterval, leaves it out for kSpeedLimitReadings in a row. A row with
// 64-bit counters in one reading only adds nothing. Writes the carried state of every row
// of `now`.
Growth MeasureGrowth(const std::vector<CountedRow>& before, std::vector<CountedRow>& now,
                     std::int64_t elapsedMicroseconds, const LeftOutNote& note = {});

} // namespace skein
