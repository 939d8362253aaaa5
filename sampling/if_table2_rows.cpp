#include "sampling/if_table2_rows.h"

#include <algorithm>

namespace skein {
namespace {

bool ByIndex(const IfRow2& a, const IfRow2& b) {
    return a.index < b.index;
}

} // namespace

bool IfTable2Rows::Load(const IfTable2Source& source) {
    sorted_.clear();
    next_ = 0;
    if (!source)
        return false;
    if (!source(sorted_)) {
        // Whatever a failing source appended is no list.
        sorted_.clear();
        return false;
    }
    // In place: std::sort allocates nothing. Usually only checked: the system lists its
    // interfaces by index.
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), ByIndex))
        std::sort(sorted_.begin(), sorted_.end(), ByIndex);
    return true;
}

const IfRow2* IfTable2Rows::Find(std::uint32_t index) const {
    if (next_ < sorted_.size() && sorted_[next_].index == index)
        return &sorted_[next_++];
    IfRow2 key;
    key.index = index;
    const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), key, ByIndex);
    if (found == sorted_.end() || found->index != index)
        return nullptr;
    next_ = static_cast<std::size_t>(found - sorted_.begin()) + 1;
    return &*found;
}

} // namespace skein
