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
    // An empty or failing source leaves no rows: nothing left out, no 64-bit counters.
    void Load(const IfTable2Source& source);

    // Null when no row has this index; of one listed twice (the system never does) one answers.
    const IfRow2* Find(std::uint32_t index) const;

  private:
    std::vector<IfRow2> sorted_;
};

} // namespace skein
