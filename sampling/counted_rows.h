// What the sampler keeps of every row that counts towards the traffic totals, and the rule
// that says whether two readings can be compared at all: the growth of the totals is
// traffic only when both readings hold the same rows and no counter started over.
#pragma once

#include <cstdint>
#include <vector>

namespace skein {

struct CountedRow {
    std::uint32_t index = 0;    // dwIndex
    std::uint32_t position = 0; // in the table: orders rows that share an index
    std::uint32_t type = 0;     // dwType
    std::uint32_t speed = 0;    // dwSpeed, bits per second; 0 when the system does not know
    std::uint64_t address = 0;  // the bytes of bPhysAddr in use, the first in the low byte
    std::uint32_t addressLength = 0;
    std::uint32_t received = 0; // dwInOctets
    std::uint32_t sent = 0;     // dwOutOctets
    // GetIfTable2 listed the row; then the three below are its.
    bool wide = false;
    std::uint64_t luid = 0;
    std::uint64_t wideReceived = 0;
    std::uint64_t wideSent = 0;
};

// By index, rows that share an index in table order. In place, without allocating; a
// table the system lists in index order is only checked.
void SortByIndex(std::vector<CountedRow>& rows);

// Whether the growth of the totals from `before` to `now` (both sorted) is traffic: the same
// indexes, each still the same interface (type, physical address, LUID where both have one),
// and no counter gone back. Gone back is a 32-bit difference that reads negative; a 64-bit
// counter lower than before (a restart, while a 32-bit wrap is none); without 64-bit counters,
// a difference above twice what dwSpeed carries in `elapsedMicroseconds` (a restart from
// above 2^31). An unknown speed (0, 2^32 - 1) and loopback's nominal one set no limit.
bool Comparable(const std::vector<CountedRow>& before, const std::vector<CountedRow>& now,
                std::int64_t elapsedMicroseconds);

} // namespace skein
