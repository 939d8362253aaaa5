// The rule for one row's reading: growth its link could carry counts at once; a reading that
// looks wrong (more than twice what the link carries, or a counter that went back) is held,
// neither shown nor thrown away, until a later reading settles it; and growth counted late is
// shown spread over the seconds it took, never as a spike.
#pragma once

#include <cstdint>

namespace skein {

// One amount each way: bytes, bits per second or bytes per second, as the name it is kept
// under says.
struct TwoWays {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    friend bool operator==(const TwoWays& a, const TwoWays& b) {
        return a.received == b.received && a.sent == b.sent;
    }
};

// What held a row's reading.
enum class Hold : std::uint8_t {
    None,
    High, // over the bound: more than twice what its link carries
    Low,  // a counter went back
};

// What a row carries from one reading to the next, for the rule below.
struct HeldReadings {
    // Bits per second each way the row was found to carry above its speed: its limit from
    // then on where that is higher (0: none).
    TwoWays raisedLimit;
    // While a reading is held: the last reading counted to (the anchor), the held one, and
    // how long after the anchor the held one and the latest one were read; for a counter
    // that went back, how long after the anchor it was first read low.
    Hold hold = Hold::None;
    TwoWays anchor;
    TwoWays held;
    std::int64_t heldAfter = 0;   // microseconds
    std::int64_t latestAfter = 0; // microseconds
    std::int64_t lowAfter = 0;    // microseconds
    // Growth counted late and not shown yet, and the average rate of that growth over the
    // seconds it took (bytes per second): no second shows more than that rate.
    TwoWays owed;
    TwoWays pace;
};

// How a reading came out.
enum class Settled : std::uint8_t {
    Counted,       // the growth since the reading before, at once
    HeldOverSpeed, // held (or still held): over the bound
    HeldWentBack,  // held (or still held): a counter went back
    Confirmed,     // the held reading was carried on from: all the growth since the anchor
    Dropped,       // the counters came back to where they were heading: the held one was wrong
    Restarted,     // below the anchor for kLongestHold: a restart, counted from its low readings
};

struct RowReading {
    Settled settled = Settled::Counted;
    // Bytes shown for this interval: the row's own growth and a payment of what it owes.
    TwoWays shown;
    // Microseconds the late growth covers (Confirmed, Dropped), or that the counters stayed
    // below the anchor (Restarted).
    std::int64_t lateOver = 0;
};

// A row whose speed is unknown and no row of its reading knows one: bits per second.
inline constexpr std::uint64_t kUnknownLinkCeiling = 100'000'000'000;
// The longest a counter that went back is held: below its anchor for this long, it restarted.
inline constexpr std::int64_t kLongestHold = 10'000'000; // microseconds
// A 32-bit counter cannot tell a wrap from a restart: one that passed 2^32 is taken as
// wrapped only over at most this interval and by no more than the bound; over a longer one
// (a sleep, a long pause), or by more, it restarted.
inline constexpr std::int64_t kLongestWrapInterval = 3'000'000; // microseconds

// One row's reading `current`, `elapsed` (> 0) microseconds after `previous`, both counters of
// `wide` (64-bit) or 32-bit width, on a link of `speed` bits per second each way (its own
// known speed, the fastest of its reading, or kUnknownLinkCeiling). `before` is what the
// row carried into this reading, `now` what it carries out of it.
RowReading ReadHeld(const HeldReadings& before, HeldReadings& now, TwoWays previous,
                    TwoWays current, bool wide, TwoWays speed, std::int64_t elapsed);

} // namespace skein
