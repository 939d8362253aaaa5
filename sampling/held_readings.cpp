#include "sampling/held_readings.h"

#include <algorithm>
#include <optional>

namespace skein {
namespace {

constexpr std::uint64_t kMicrosecondsPerSecond = 1'000'000;
constexpr std::uint64_t kMost = ~std::uint64_t{0};

// Intervals are never negative: the sampler takes no reading earlier than the one before.
std::uint64_t Micros(std::int64_t elapsed) {
    return static_cast<std::uint64_t>(elapsed);
}

// `perSecond` over `elapsed` microseconds, rounded down and saturated. In whole seconds and
// the rest, in 64 bits: this runs for every row on every tick.
std::uint64_t Over(std::uint64_t perSecond, std::int64_t elapsed) {
    const std::uint64_t micros = Micros(elapsed);
    std::uint64_t whole{};
    if (__builtin_mul_overflow(perSecond, micros / kMicrosecondsPerSecond, &whole))
        return kMost;
    const std::uint64_t rest = micros % kMicrosecondsPerSecond;
    const std::uint64_t part = perSecond / kMicrosecondsPerSecond * rest +
                               perSecond % kMicrosecondsPerSecond * rest / kMicrosecondsPerSecond;
    if (__builtin_add_overflow(whole, part, &whole))
        return kMost;
    return whole;
}

// The most bytes a link of `speed` bits per second moves in `elapsed` microseconds, twice
// over: the clock and the counters are not read at the same instant, and a link's speed can
// change within the interval. speed / 8 bytes a second, twice over, is speed / 4.
std::uint64_t MostBytes(std::uint64_t speed, std::int64_t elapsed) {
    return Over(speed / 4, elapsed);
}

// GCC and Clang, which build every target of ours, have 128-bit integers: no product of a
// 64-bit count and an interval overflows.
using Wide = unsigned __int128;

// `bytes` in `elapsed` (> 0) microseconds, per second (`scale` 1) or in bits per second (8),
// rounded up (a debt paid at its rate is paid in full, however small) and saturated.
std::uint64_t Rate(std::uint64_t bytes, std::int64_t elapsed, std::uint64_t scale) {
    const std::uint64_t micros = Micros(elapsed);
    const Wide scaled = Wide{bytes} * scale * kMicrosecondsPerSecond;
    const Wide rate = scaled / micros + (scaled % micros != 0);
    return rate >> 64 ? kMost : static_cast<std::uint64_t>(rate);
}

// One counter's growth from `from` to `to`, or none when it went back. 64-bit counters never
// wrap. A 32-bit one is read modulo 2^32, negative as going back; and since a 32-bit counter
// cannot tell a wrap from a restart, passing 2^32 is growth only within a normal tick and
// within what a link of `speed` carries: a restart over a sleep, or from far up, is a restart,
// never a spike.
std::optional<std::uint64_t> Rise(std::uint64_t from, std::uint64_t to, bool wide,
                                  std::int64_t elapsed, std::uint64_t speed) {
    if (wide)
        return to >= from ? std::optional<std::uint64_t>(to - from) : std::nullopt;
    const auto low = static_cast<std::uint32_t>(from);
    const auto high = static_cast<std::uint32_t>(to);
    const std::uint32_t difference = high - low;
    if (static_cast<std::int32_t>(difference) < 0)
        return std::nullopt;
    if (high < low && (elapsed > kLongestWrapInterval || difference > MostBytes(speed, elapsed)))
        return std::nullopt;
    return difference;
}

// Both counters' growth, or none when either went back.
std::optional<TwoWays> RiseBoth(TwoWays from, TwoWays to, bool wide, std::int64_t elapsed,
                                TwoWays limit) {
    const std::optional<std::uint64_t> received =
        Rise(from.received, to.received, wide, elapsed, limit.received);
    const std::optional<std::uint64_t> sent = Rise(from.sent, to.sent, wide, elapsed, limit.sent);
    if (!received || !sent)
        return std::nullopt;
    return TwoWays{*received, *sent};
}

bool Within(TwoWays growth, TwoWays limit, std::int64_t elapsed) {
    return growth.received <= MostBytes(limit.received, elapsed) &&
           growth.sent <= MostBytes(limit.sent, elapsed);
}

std::uint64_t Sum(std::uint64_t a, std::uint64_t b) {
    std::uint64_t sum{};
    return __builtin_add_overflow(a, b, &sum) ? kMost : sum;
}

// One way's growth counted late, `over` microseconds of it: owed, and its average rate kept
// with it. Owed already, the faster of the two rates stays. No growth owes nothing (and may
// have taken no time: a low run that started again on the very reading that ends it).
void Owe(std::uint64_t late, std::int64_t over, std::uint64_t& owed, std::uint64_t& pace) {
    if (late == 0)
        return;
    owed = Sum(owed, late);
    pace = std::max(pace, Rate(late, over, 1));
}

// One way's own growth and what is paid of its debt this interval: at most what tops the
// growth up to the debt's rate, so that no second shows more than the rate it was owed at.
std::uint64_t Pay(std::uint64_t own, std::uint64_t& owed, std::uint64_t& pace,
                  std::int64_t elapsed) {
    const std::uint64_t room = Over(pace, elapsed);
    const std::uint64_t paid = std::min(owed, room - std::min(room, own));
    owed -= paid;
    if (owed == 0)
        pace = 0;
    return own + paid;
}

TwoWays Shown(HeldReadings& now, TwoWays own, std::int64_t elapsed) {
    return {Pay(own.received, now.owed.received, now.pace.received, elapsed),
            Pay(own.sent, now.owed.sent, now.pace.sent, elapsed)};
}

// `current` held, `since` microseconds after the anchor.
Settled HoldAt(HeldReadings& now, Hold hold, TwoWays current, std::int64_t since) {
    now.hold = hold;
    now.held = current;
    now.heldAfter = since;
    if (hold == Hold::Low)
        now.lowAfter = since;
    return hold == Hold::Low ? Settled::HeldWentBack : Settled::HeldOverSpeed;
}

// The growth from the anchor to the held reading, known to be no going back.
TwoWays HeldGrowth(const HeldReadings& held, bool wide) {
    const auto difference = [wide](std::uint64_t from, std::uint64_t to) {
        return wide ? to - from : std::uint64_t{static_cast<std::uint32_t>(to - from)};
    };
    return {difference(held.anchor.received, held.held.received),
            difference(held.anchor.sent, held.held.sent)};
}

} // namespace

RowReading ReadHeld(const HeldReadings& before, HeldReadings& now, TwoWays previous,
                    TwoWays current, bool wide, TwoWays speed, std::int64_t elapsed) {
    now = before;
    const TwoWays limit{std::max(speed.received, before.raisedLimit.received),
                        std::max(speed.sent, before.raisedLimit.sent)};
    const bool holding = before.hold != Hold::None;
    // Not held, the reading before is the anchor.
    if (!holding)
        now.anchor = previous;
    const std::int64_t since = (holding ? before.latestAfter : 0) + elapsed;
    now.latestAfter = since;

    RowReading reading;
    const auto settle = [&](Settled settled, TwoWays late, std::int64_t over) {
        now.hold = Hold::None;
        Owe(late.received, over, now.owed.received, now.pace.received);
        Owe(late.sent, over, now.owed.sent, now.pace.sent);
        reading.settled = settled;
        reading.shown = Shown(now, {}, elapsed);
        return reading;
    };

    if (before.hold == Hold::High) {
        // Carried on from the held reading: it was real, and so is all the growth since the
        // anchor. The row's link carries what it showed, so its next bursts count at once.
        if (const std::optional<TwoWays> onFromHeld =
                RiseBoth(before.held, current, wide, since - before.heldAfter, limit)) {
            const TwoWays held = HeldGrowth(before, wide);
            now.raisedLimit = {
                std::max(before.raisedLimit.received, Rate(held.received, before.heldAfter, 8)),
                std::max(before.raisedLimit.sent, Rate(held.sent, before.heldAfter, 8))};
            reading.lateOver = since;
            return settle(Settled::Confirmed,
                          {held.received + onFromHeld->received, held.sent + onFromHeld->sent},
                          since);
        }
    }

    if (const std::optional<TwoWays> growth = RiseBoth(now.anchor, current, wide, since, limit)) {
        if (!Within(*growth, limit, since)) {
            reading.settled = HoldAt(now, Hold::High, current, since);
            return reading;
        }
        if (!holding) {
            reading.shown = Shown(now, *growth, elapsed);
            return reading;
        }
        // Back where it was heading: the held reading was wrong, what moved meanwhile counts.
        reading.lateOver = since;
        return settle(Settled::Dropped, *growth, since);
    }

    if (before.hold != Hold::Low) {
        reading.settled = HoldAt(now, Hold::Low, current, since);
        return reading;
    }
    // Still below the anchor. Lower again than the held reading: the low run starts again.
    const std::optional<TwoWays> fromLow =
        RiseBoth(before.held, current, wide, since - before.heldAfter, limit);
    if (!fromLow) {
        now.held = current;
        now.heldAfter = since;
    }
    // Only a counter that went back is held for long: one over the bound is settled by the
    // very next reading, which carries on from it (confirmed) or does not (dropped, or gone
    // back below the anchor).
    if (since - before.lowAfter >= kLongestHold) {
        reading.lateOver = since - before.lowAfter;
        return settle(Settled::Restarted, fromLow.value_or(TwoWays{}), since - now.heldAfter);
    }
    reading.settled = Settled::HeldWentBack;
    return reading;
}

} // namespace skein
