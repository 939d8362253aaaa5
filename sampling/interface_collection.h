// The ordered collection of interface records that one read of the table produces.
// Positions count from 1 in the order of adding.
#pragma once

#include "sampling/interface_record.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace skein {

class CInterfaces {
  public:
    using const_iterator = std::vector<std::shared_ptr<CInterface>>::const_iterator;

    // Empties the caller's reference. An empty one is refused (std::invalid_argument), so
    // walking the collection never meets a hole.
    std::shared_ptr<CInterface> Add(std::shared_ptr<CInterface>& objInterface);

    // 1-based; std::out_of_range outside 1..Count.
    const std::shared_ptr<CInterface>& Item(std::int32_t vntIndexKey) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // 1-based; std::out_of_range outside 1..Count.
    void Remove(std::int32_t vntIndexKey);

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    void Reserve(std::size_t count) { items_.reserve(count); }

  private:
    std::size_t CheckedIndex(std::int32_t vntIndexKey) const;

    std::vector<std::shared_ptr<CInterface>> items_;
};

} // namespace skein
