#include "sampling/filter_indexes.h"

#include <algorithm>
#include <utility>

namespace skein {

FilterIndexes::FilterIndexes(std::vector<std::uint32_t> indexes) : sorted_(std::move(indexes)) {
    Sort();
}

void FilterIndexes::Load(const FilterIndexSource& source) {
    sorted_.clear();
    if (!source)
        return;
    if (!source(sorted_)) {
        // Whatever a failing source appended is no list: count every row.
        sorted_.clear();
        return;
    }
    Sort();
}

bool FilterIndexes::Contains(std::uint32_t index) const {
    return std::binary_search(sorted_.begin(), sorted_.end(), index);
}

void FilterIndexes::Sort() {
    // In place: no allocation. Duplicates may stay; the search does not mind them.
    std::sort(sorted_.begin(), sorted_.end());
}

} // namespace skein
