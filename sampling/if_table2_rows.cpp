#include "sampling/if_table2_rows.h"

#include <algorithm>

namespace skein {
namespace {

std::uint32_t IndexOf(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}

} // namespace

bool IfTable2Rows::Load(const IfTable2Source& source) {
    rows_.clear();
    byIndex_.clear();
    next_ = 0;
    failure_ = 0;
    if (!source)
        return false;
    failure_ = source(rows_);
    if (failure_ != 0) {
        // Whatever a failing source appended is no list.
        rows_.clear();
        return false;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i)
        byIndex_.push_back(std::uint64_t{rows_[i].index} << 32 | i);
    // In place: std::sort allocates nothing. Usually only checked: the system lists its
    // interfaces by index.
    if (!std::is_sorted(byIndex_.begin(), byIndex_.end()))
        std::sort(byIndex_.begin(), byIndex_.end());
    return true;
}

const IfRow2* IfTable2Rows::Find(std::uint32_t index) const {
    // The hint only when it is the first row with this index, so that every pass over the
    // table gets the same answers whatever the pass before it asked.
    if (next_ < byIndex_.size() && IndexOf(byIndex_[next_]) == index &&
        (next_ == 0 || IndexOf(byIndex_[next_ - 1]) != index))
        return &rows_[static_cast<std::uint32_t>(byIndex_[next_++])];
    const auto found =
        std::lower_bound(byIndex_.begin(), byIndex_.end(), std::uint64_t{index} << 32);
    if (found == byIndex_.end() || IndexOf(*found) != index)
        return nullptr;
    next_ = static_cast<std::size_t>(found - byIndex_.begin()) + 1;
    return &rows_[static_cast<std::uint32_t>(*found)];
}

} // namespace skein
