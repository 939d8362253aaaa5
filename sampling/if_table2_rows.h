// The system's second interface list (GetIfTable2) of one refresh, looked up by interface
// index: which rows the traffic totals leave out (filter modules, which repeat their
// adapter's counters) and each row's 64-bit counters.
#pragma once

#include "sampling/seams.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skein {

class IfTable2Rows {
  public:
    IfTable2Rows() = default;
    // Any order; an index listed twice is found once.
    explicit IfTable2Rows(std::vector<IfRow2> rows);

    // Replaces the rows with what `source` lists now. An empty source, or one that fails,
    // leaves no rows and Loaded() false, so nothing is left out and no row has 64-bit
    // counters. The storage is reused from one load to the next.
    void Load(const IfTable2Source& source);

    bool Loaded() const { return loaded_; }
    // The row with this index, or null. A binary search: a few comparisons per row even for
    // large tables.
    const IfRow2* Find(std::uint32_t index) const;
    bool IsFilter(std::uint32_t index) const;
    std::size_t Size() const { return sorted_.size(); }

  private:
    void Sort();

    std::vector<IfRow2> sorted_;
    bool loaded_ = false;
};

} // namespace skein
