// What the sampler keeps of every row that counts towards the traffic, and the rule that
// turns two readings into the traffic between them: the sum, over the rows present and
// comparable in both, of what each row shows (held_readings.h). A row that came, went,
// changed identity or whose reading is held adds nothing, and every other row still counts.
#pragma once

#include "sampling/held_readings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skein {

// Why a row added nothing on a tick, or how its held reading settled.
enum class LeftOut : std::uint8_t {
    None,
    Came,
    Went,
    ChangedIdentity,
    ListUnreadable, // 64-bit counters at one end of the interval only
    HeldOverSpeed,  // more than twice what its link carries: held
    HeldWentBack,   // a counter went back: held
    Confirmed,      // a held reading carried on from: its growth counted late
    Dropped,        // a held reading the counters came back below: dropped
    Restarted,      // below its held reading for kLongestHold: a restart
};

// The words of the debug line after the row's index, `seconds` where the reason has them:
// " left out of this second: row went", ": held (over its link speed)".
std::string LeftOutText(LeftOut reason, std::int64_t seconds = 0);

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

    // Set by MeasureGrowth on the newer reading, for the tick after it: why this row added
    // nothing on the tick that ended with it (or how its held reading settled), and what it
    // carries to the next reading.
    LeftOut leftOut = LeftOut::None;
    HeldReadings held;
};

// By index, rows that share an index in table order. In place, without allocating; a
// table the system lists in index order is only checked.
void SortByIndex(std::vector<CountedRow>& rows);

struct Growth {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    // Rows that compared: with none, the two readings say nothing about the traffic; with
    // one or more, zero growth is a quiet interval.
    std::size_t comparedRows = 0;
};

// Called for each row left out (or settled) for another reason than on the tick before, in
// index order; `seconds` as LeftOutText takes them.
using LeftOutNote = std::function<void(std::uint32_t index, LeftOut reason, std::int64_t seconds)>;

// The traffic from `before` to `now` (both sorted), `elapsedMicroseconds` apart. Rows are
// paired by index in order, an index listed twice counted once, and compared by identity
// (type, physical address, LUID where both have one); a row with 64-bit counters in one
// reading only adds nothing. Each row that compares is read by ReadHeld on its link speed
// each way (dwSpeed, or GetIfTable2's; the larger of the two readings'): unknown (0, all
// ones, or loopback's nominal figure), the fastest known speed of any row of `now`, and
// kUnknownLinkCeiling where none knows one. A held row adds nothing and does not compare; a
// row that goes, changes identity or has 64-bit counters at one end only takes what it owed
// (and any held reading) with it. Writes the carried state of every row of `now`.
Growth MeasureGrowth(const std::vector<CountedRow>& before, std::vector<CountedRow>& now,
                     std::int64_t elapsedMicroseconds, const LeftOutNote& note = {});

} // namespace skein
