// The one debug line a tick may write about the rows it left out or whose held readings
// settled: each reason with the rows it covers (the first few indexes and a count), and a row that
// keeps coming and going named when it starts and when it settles, never on every tick in between.
#pragma once

#include "sampling/counted_rows.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace skein {

class LeftOutLines {
  public:
    // A row left out on this tick, or whose held reading settled, in index order
    // (MeasureGrowth's notes); `seconds` as LeftOutText takes them.
    void Note(std::uint32_t index, LeftOut reason, std::int64_t seconds = 0);
    // The tick's line ("" for none), and the start of the next tick.
    std::string EndTick();

  private:
    struct Noted {
        std::uint32_t index;
        LeftOut reason;
        std::int64_t seconds;
    };
    // A row that came or went lately, and whether it has done so again since.
    struct Changing {
        std::uint32_t index;
        std::uint64_t lastChange; // tick
        bool flapping;
    };
    bool QuietWhileFlapping(std::uint32_t index);

    std::vector<Noted> noted_;
    std::vector<Changing> changing_;
    std::vector<std::uint32_t> group_; // reused while the line is made
    std::uint64_t tick_ = 0;
};

// Ticks without a change after which a row that came or went is taken as settled, and
// within which a change again makes it one that keeps coming and going.
inline constexpr std::uint64_t kSettleTicks = 3;
// The indexes a line names for one reason; the rest it counts.
inline constexpr std::size_t kNamedRows = 4;

} // namespace skein
