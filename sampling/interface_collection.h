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

    // Appends the record and returns it. The caller's reference is emptied: afterwards only
    // the collection and the returned reference hold the record. An empty reference is
    // refused (std::invalid_argument), so walking the collection never meets a hole.
    std::shared_ptr<CInterface> Add(std::shared_ptr<CInterface>& objInterface);

    // The record at the 1-based position; std::out_of_range outside 1..Count.
    const std::shared_ptr<CInterface>& Item(std::int32_t vntIndexKey) const;
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // Removes the record at the 1-based position; the ones behind it move up by one.
    // std::out_of_range outside 1..Count.
    void Remove(std::int32_t vntIndexKey);

    // Walking in position order (range-for).
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Room for the rows of a table whose size is known before the records are added.
    void Reserve(std::size_t count) { items_.reserve(count); }

  private:
    std::size_t CheckedIndex(std::int32_t vntIndexKey) const;

    std::vector<std::shared_ptr<CInterface>> items_;
};

} // namespace skein
