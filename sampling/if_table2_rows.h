// The system's second interface list (GetIfTable2) of one refresh, looked up by interface
// index: where it answers, the refresh's reading (each row's 64-bit counters, identity and
// filter flag, all from this one call).
#pragma once

#include "sampling/seams.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skein {

class IfTable2Rows {
  public:
    // False, and no rows, when the source is empty or fails.
    bool Load(const IfTable2Source& source);
    // The error code of the latest Load's failing source; 0 after one that answered or had
    // no source.
    std::uint32_t Failure() const { return failure_; }

    // Null when no row has this index; of one listed twice (the system never does) the
    // first listed. Fastest when asked in index order, as the system lists its table.
    const IfRow2* Find(std::uint32_t index) const;

  private:
    std::vector<IfRow2> rows_; // as listed
    // Index in the high half, position in rows_ in the low half, sorted: a sort of eight
    // bytes a row instead of the rows themselves.
    std::vector<std::uint64_t> byIndex_;
    mutable std::size_t next_ = 0; // in byIndex_, behind the last row found
    std::uint32_t failure_ = 0;
};

} // namespace skein
