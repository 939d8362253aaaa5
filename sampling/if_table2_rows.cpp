#include "sampling/if_table2_rows.h"

#include <algorithm>

namespace skein {
namespace {

bool ByIndex(const IfRow2& a, const IfRow2& b) {
    return a.index < b.index;
}

} // namespace

void IfTable2Rows::Load(const IfTable2Source& source) {
    sorted_.clear();
    if (!source)
        return;
    if (!source(sorted_)) {
        // Whatever a failing source appended is no list: count every row.
        sorted_.clear();
        return;
    }
    // In place: std::sort allocates nothing.
    std::sort(sorted_.begin(), sorted_.end(), ByIndex);
}

const IfRow2* IfTable2Rows::Find(std::uint32_t index) const {
    IfRow2 key;
    key.index = index;
    const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), key, ByIndex);
    return found != sorted_.end() && found->index == index ? &*found : nullptr;
}

} // namespace skein
