/*
 * Keeps interface records in the order added and serves them by position, with CheckedIndex
 * turning a 1-based position into a vector index or throwing.
 */
#include "sampling/interface_collection.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace skein {

std::shared_ptr<CInterface> CInterfaces::Add(std::shared_ptr<CInterface>& objInterface) {
    if (!objInterface)
        throw std::invalid_argument("CInterfaces::Add: no record");
    items_.push_back(std::move(objInterface));
    objInterface.reset(); // a moved-from shared_ptr is empty already; say so anyway
    return items_.back();
}

const std::shared_ptr<CInterface>& CInterfaces::Item(std::int32_t vntIndexKey) const {
    return items_[CheckedIndex(vntIndexKey)];
}

void CInterfaces::Remove(std::int32_t vntIndexKey) {
    // Later records move down one position: after removing 2 of 3, the old 3 answers to 2.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(vntIndexKey)));
}

std::size_t CInterfaces::CheckedIndex(std::int32_t vntIndexKey) const {
    // Refused before the subtraction, as 0 - 1 cast to an unsigned index would be huge.
    if (vntIndexKey < 1 || vntIndexKey > Count())
        throw std::out_of_range("CInterfaces: position " + std::to_string(vntIndexKey) +
                                " outside 1.." + std::to_string(Count()));
    return static_cast<std::size_t>(vntIndexKey - 1);
}

} // namespace skein
