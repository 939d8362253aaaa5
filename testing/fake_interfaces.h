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
    std::uint32_t type = 6;   // Ethernet
    std::uint32_t speed = 0;  // dwSpeed, and both link speeds of GetIfTable2
    std::uint8_t address = 0; // the last of six bytes of the physical address; 0: none
    std::uint64_t luid = 0;
    bool filter = false;
    std::uint64_t inOctets = 0;
    std::uint64_t outOctets = 0;
    std::uint64_t inPerSecond = 0;
    std::uint64_t outPerSecond = 0;
    // Which of the system's two lists show the interface: one of them may leave it out for a
    // refresh, as when it is torn down and added again.
    bool inTable = true;
    bool inIfTable2 = true;
    // GetIfTable2's ReceiveLinkSpeed and TransmitLinkSpeed where dwSpeed cannot say it.
    std::uint64_t linkSpeed = 0;
};

class FakeInterfaces {
  public:
    std::vector<FakeInterface> rows;
    // GetIfTable2 fails: the second list has nothing to say.
    bool ifTable2Fails = false;
    // The error code it fails with (ERROR_GEN_FAILURE; 50 is ERROR_NOT_SUPPORTED).
    std::uint32_t ifTable2Failure = 31;
    // GetIfTable2 does not exist (Windows before Vista): the table is the reading. Read by
    // whoever makes the sampler, which then has no second list.
    bool noIfTable2 = false;

    // `seconds` of traffic on every interface.
    void Second(std::uint64_t seconds = 1) {
        for (FakeInterface& row : rows) {
            row.inOctets += row.inPerSecond * seconds;
            row.outOctets += row.outPerSecond * seconds;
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
    void Publish(FakeTable& table, FakeIfTable2& ifTable2) const {
        PublishTable(table);
        PublishIfTable2(ifTable2);
    }
    // GetIfTable's answer only: its counters cut to 32 bits.
    void PublishTable(FakeTable& table) const {
        std::vector<TestRow> tableRows;
        for (const FakeInterface& row : rows) {
            if (!row.inTable)
                continue;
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
        }
        table.SetRows(tableRows);
    }
    // GetIfTable2's answer only.
    void PublishIfTable2(FakeIfTable2& ifTable2) const {
        std::vector<IfRow2> listedRows;
        for (const FakeInterface& row : rows) {
            if (!row.inIfTable2)
                continue;
            IfRow2 listed;
            listed.index = row.index;
            listed.type = row.type;
            listed.luid = row.luid;
            if (row.address != 0) {
                listed.addressLength = 6;
                // 00 1A 05 FF 00 <address>, the first byte lowest, as the table shows it.
                listed.address = 0x00'00'FF'05'1A'00u | std::uint64_t{row.address} << 40;
            }
            listed.filter = row.filter;
            listed.receiveSpeed = row.linkSpeed != 0 ? row.linkSpeed : row.speed;
            listed.sendSpeed = listed.receiveSpeed;
            listed.inOctets = row.inOctets;
            listed.outOctets = row.outOctets;
            listedRows.push_back(listed);
        }
        ifTable2.Set({}, ifTable2Fails);
        ifTable2.SetFailure(ifTable2Failure);
        ifTable2.SetRows(ifTable2Fails ? std::vector<IfRow2>{} : listedRows);
    }
};

// The Wi-Fi adapter of Laptop(): index 21, its counters above 2^31 after days of use, moving
// 80 kb/s down and 16 kb/s up.
inline FakeInterface LaptopWifi() {
    return {
        21,     71,   300'000'000, 0xB2, 0x0047'0000'0100'0000, false, 3'300'000'000, 3'500'000'000,
        10'000, 2'000};
}

// Loopback; an Ethernet adapter (11) moving 2 Mb/s down and 200 kb/s up with three filter
// modules bound to it (12 to 14, each repeats its counters); LaptopWifi(). Every second with
// all of them counted: 260 kB received and 27 kB sent.
inline FakeInterfaces Laptop() {
    FakeInterfaces laptop;
    laptop.Add({1, 24, 1'073'741'824, 0, 0x0018'0000'0000'0001, false, 4000, 4000, 0, 0});
    const FakeInterface ethernet{11,    6,           1'000'000'000, 0xA1,    0x0006'0000'0100'0000,
                                 false, 138'000'000, 68'000'000,    250'000, 25'000};
    laptop.Add(ethernet);
    for (std::uint32_t filter = 12; filter <= 14; ++filter) {
        FakeInterface row = ethernet;
        row.index = filter;
        row.luid = ethernet.luid + filter;
        row.filter = true;
        laptop.Add(row);
    }
    laptop.Add(LaptopWifi());
    return laptop;
}

} // namespace skein::test
