#include "sampling/if_table2_rows.h"

#include <algorithm>
#include <utility>

namespace skein {
namespace {

bool ByIndex(const IfRow2& a, const IfRow2& b) {
    return a.index < b.index;
}

} // namespace

IfTable2Rows::IfTable2Rows(std::vector<IfRow2> rows) : sorted_(std::move(rows)), loaded_(true) {
    Sort();
}

void IfTable2Rows::Load(const IfTable2Source& source) {
    sorted_.clear();
    loaded_ = false;
    if (!source)
        return;
    if (!source(sorted_)) {
        // Whatever a failing source appended is no list: count every row.
        sorted_.clear();
        return;
    }
    loaded_ = true;
    Sort();
}

const IfRow2* IfTable2Rows::Find(std::uint32_t index) const {
    IfRow2 key;
    key.index = index;
    const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), key, ByIndex);
    return found != sorted_.end() && found->index == index ? &*found : nullptr;
}

bool IfTable2Rows::IsFilter(std::uint32_t index) const {
    const IfRow2* row = Find(index);
    return row != nullptr && row->filter;
}

void IfTable2Rows::Sort() {
    // In place: std::sort allocates nothing. Of an index listed twice (the system never
    // does) Find answers with one of its rows.
    std::sort(sorted_.begin(), sorted_.end(), ByIndex);
}

} // namespace skein
