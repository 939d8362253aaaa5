#include "sampling/if_table2_source_win.h"

#include "base/handles_win.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace skein {
namespace {

static_assert(std::is_same_v<decltype(&::FreeMibTable), FreeMibTableFunction>);

// Matched against the dwIndex of the GetIfTable rows, which the reader reads as 32 bits.
static_assert(sizeof(NET_IFINDEX) == sizeof(std::uint32_t) && std::is_unsigned_v<NET_IFINDEX>);
static_assert(sizeof(NET_LUID) == sizeof(std::uint64_t));

} // namespace

void AppendIfTable2Rows(const MIB_IF_TABLE2& table, std::vector<IfRow2>& rows) {
    for (ULONG i = 0; i < table.NumEntries; ++i) {
        const MIB_IF_ROW2& row = table.Table[i];
        IfRow2 listed;
        listed.index = row.InterfaceIndex;
        listed.type = row.Type;
        listed.luid = row.InterfaceLuid.Value;
        listed.addressLength = row.PhysicalAddressLength;
        const std::size_t inUse = std::min<std::size_t>(row.PhysicalAddressLength, 8);
        for (std::size_t byte = 0; byte < inUse; ++byte)
            listed.address |= std::uint64_t{row.PhysicalAddress[byte]} << (8 * byte);
        listed.filter = row.InterfaceAndOperStatusFlags.FilterInterface != 0;
        listed.receiveSpeed = row.ReceiveLinkSpeed;
        listed.sendSpeed = row.TransmitLinkSpeed;
        listed.inOctets = row.InOctets;
        listed.outOctets = row.OutOctets;
        rows.push_back(listed);
    }
}

IfTable2Source SystemIfTable2Source(std::shared_ptr<const IpHelperFunctions> ipHelper) {
    // Without the function (before Vista, or no IP Helper) there is no list, and the table
    // is the reading; a call that fails is no reading at all.
    if (!ipHelper->getIfTable2 || !ipHelper->freeMibTable)
        return {};
    return [ipHelper = std::move(ipHelper)](std::vector<IfRow2>& rows) {
        PMIB_IF_TABLE2 raw = nullptr;
        const DWORD result = ipHelper->getIfTable2(&raw);
        const unique_mib_table<MIB_IF_TABLE2> table(raw, ipHelper->freeMibTable);
        if (result != NO_ERROR)
            return static_cast<std::uint32_t>(result);
        if (!table)
            return static_cast<std::uint32_t>(ERROR_INVALID_DATA);
        AppendIfTable2Rows(*table, rows);
        return std::uint32_t{NO_ERROR};
    };
}

} // namespace skein
