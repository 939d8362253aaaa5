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
    SpeedLimit,     // more than its speed carries, without the 64-bit counters
};

// The words of the debug line.
const char* LeftOutText(LeftOut reason);

struct CountedRow {
    std::uint32_t index = 0;    // dwIndex
    std::uint32_t position = 0; // in the table: orders rows that share an index
    std::uint32_t type = 0;     // dwType
    std::uint32_t speed = 0;    // dwSpeed, bits per second; 0 when unknown or not read
    std::uint64_t address = 0;  // the bytes of the physical address in use, the first low
    std::uint32_t addressLength = 0;
    std::uint64_t luid = 0; // from GetIfTable2; 0 without it
    // Octet counters: GetIfTable2's 64-bit ones where has64BitCounters, else GetIfTable's
    // 32-bit ones.
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    bool has64BitCounters = false;
    // Set by MeasureGrowth on the newer reading: why this row added nothing on the tick that
    // ended with it, and how many ticks in a row the speed limit has rejected it.
    LeftOut leftOut = LeftOut::None;
    std::uint8_t rejectedTicks = 0;
};

// By index, rows that share an index in table order. In place, without allocating; a
// table the system lists in index order is only checked.
void SortByIndex(std::vector<CountedRow>& rows);

// Ticks in a row on which the speed limit drops a row's growth before it trusts the row
// again: a driver that starts over from above 2^31 does it on one tick, a dwSpeed that
// understates the traffic (a VPN's nominal figure) does it on every tick.
inline constexpr std::uint8_t kSpeedLimitTicks = 2;

struct Growth {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    // Rows that compared: with none, the two readings say nothing about the traffic; with
    // one or more, zero growth is a quiet interval.
    std::size_t comparedRows = 0;
};

// Called for each row left out for another reason than on the tick before.
using LeftOutNote = std::function<void(std::uint32_t index, LeftOut reason)>;

// The traffic from `before` to `now` (both sorted), `elapsedMicroseconds` apart. Rows are
// paired by index in order and compared by identity (type, physical address, LUID where both
// have one). Both 64-bit: the difference of the 64-bit counters, lower than before is going
// back. Both 32-bit: the difference modulo 2^32, reading negative is going back, and above
// twice what the larger dwSpeed of the two carries in the time is dropped (unknown speeds, 0
// and 2^32 - 1, and loopback's nominal one set no limit) until kSpeedLimitTicks in a row.
// A row with 64-bit counters in one reading only adds nothing. Writes leftOut and
// rejectedTicks of every row of `now`.
Growth MeasureGrowth(const std::vector<CountedRow>& before, std::vector<CountedRow>& now,
                     std::int64_t elapsedMicroseconds, const LeftOutNote& note = {});

} // namespace skein
