// The system's second interface list (GetIfTable2) of one refresh, looked up by interface
// index: which rows the traffic totals leave out (filter modules, which repeat their
// adapter's counters) and each row's LUID and 64-bit counters.
#pragma once

#include "sampling/seams.h"

#include <cstdint>
#include <vector>

namespace skein {

class IfTable2Rows {
  public:
    // Replaces the rows with what `source` lists now. An empty source, or one that fails,
    // leaves no rows, so nothing is left out and no row has 64-bit counters. The storage is
    // reused from one load to the next.
    void Load(const IfTable2Source& source);

    // The row with this index, or null. A binary search: a few comparisons per row even for
    // large tables. Of an index listed twice (the system never does) one row answers.
    const IfRow2* Find(std::uint32_t index) const;

  private:
    std::vector<IfRow2> sorted_;
};

} // namespace skein
