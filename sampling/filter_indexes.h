// The interface indexes of the rows that the traffic totals leave out: filter modules, which
// the system lists once more per adapter with the adapter's own counters.
#pragma once

#include "sampling/seams.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skein {

class FilterIndexes {
  public:
    FilterIndexes() = default;
    // Any order, duplicates allowed.
    explicit FilterIndexes(std::vector<std::uint32_t> indexes);

    // Replaces the set with what `source` lists now. An empty source, or one that fails,
    // leaves the set empty, so nothing is left out. The storage is reused from one load to
    // the next.
    void Load(const FilterIndexSource& source);

    // A binary search: a few comparisons per row even for large tables.
    bool Contains(std::uint32_t index) const;
    bool Empty() const { return sorted_.empty(); }
    std::size_t Size() const { return sorted_.size(); }

  private:
    void Sort();

    std::vector<std::uint32_t> sorted_;
};

} // namespace skein
