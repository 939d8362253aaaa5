// Test fixture: a machine's interfaces with 64-bit counters that move by a set amount per
// second, shown to the reader as GetIfTable would (the counters cut to 32 bits) and as
// GetIfTable2 would (the 64-bit counters, the filter flags). Interfaces come, go and start
// over as the test says.
#pragma once

#include "testing/if_table_builder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace skein::test {

struct FakeInterface {
    std::uint32_t index = 0;
    std::uint32_t type = 6; // Ethernet
    std::uint32_t speed = 0;
    std::uint8_t address = 0; // the last of six bytes of the physical address; 0: none
    std::uint64_t luid = 0;
    bool filter = false;
    std::uint64_t inOctets = 0;
    std::uint64_t outOctets = 0;
    std::uint32_t inPerSecond = 0;
    std::uint32_t outPerSecond = 0;
};

class FakeInterfaces {
  public:
    std::vector<FakeInterface> rows;
    // GetIfTable2 fails: the second list has nothing to say.
    bool list2Fails = false;

    // One second of traffic on every interface.
    void Second() {
        for (FakeInterface& row : rows) {
            row.inOctets += row.inPerSecond;
            row.outOctets += row.outPerSecond;
        }
    }

    FakeInterface& Row(std::uint32_t index) {
        return *std::find_if(rows.begin(), rows.end(),
                             [index](const FakeInterface& row) { return row.index == index; });
    }
    void Add(const FakeInterface& row) { rows.push_back(row); }
    void Remove(std::uint32_t index) {
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [index](const FakeInterface& row) { return row.index == index; }),
                   rows.end());
    }

    // What the two lists answer from now on.
    void Publish(FakeTable& table, FakeIfTable2& list2) const {
        std::vector<TestRow> tableRows;
        std::vector<IfRow2> list2Rows;
        for (const FakeInterface& row : rows) {
            TestRow shown;
            shown.index = row.index;
            shown.type = row.type;
            shown.speed = row.speed;
            if (row.address != 0) {
                shown.physAddrLen = 6;
                shown.physAddr = {0x00, 0x1A, 0x05, 0xFF, 0x00, row.address, 0xEE, 0xEE};
            }
            shown.inOctets = static_cast<std::uint32_t>(row.inOctets);
            shown.outOctets = static_cast<std::uint32_t>(row.outOctets);
            tableRows.push_back(shown);

            IfRow2 listed;
            listed.index = row.index;
            listed.luid = row.luid;
            listed.filter = row.filter;
            listed.inOctets = row.inOctets;
            listed.outOctets = row.outOctets;
            list2Rows.push_back(listed);
        }
        table.SetRows(tableRows);
        list2.Set({}, list2Fails);
        list2.SetRows(list2Fails ? std::vector<IfRow2>{} : list2Rows);
    }
};

} // namespace skein::test
