/*
 * Connects the sampler to Windows by wrapping GetIfTable, MessageBoxW, the steady clock and
 * OutputDebugStringW in the callables that CIpUpdate takes. MakeSystemIpUpdate loads IP Helper and
 * hands the same function set to both interface-list sources, then joins them with the sink, the
 * clock and the debug output. The table source keeps shared ownership of that function set in its
 * closure. The static_asserts stop the build if a byte offset the reader uses strays from the
 * system's structures.
 */
#include "sampling/system_sources_win.h"

#include "base/product_identity.h"
#include "base/wide_text_win.h"
#include "sampling/if_table2_source_win.h"
#include "sampling/if_table_layout.h"

#include <cstddef>
#include <string>

namespace skein {
namespace {

// The reader parses the buffer by byte offsets; hold them to the system's own definition.
static_assert(iftable::kRowSize == sizeof(MIB_IFROW));
static_assert(iftable::kFirstRowOffset == offsetof(MIB_IFTABLE, table));
static_assert(iftable::kIndex == offsetof(MIB_IFROW, dwIndex));
static_assert(iftable::kType == offsetof(MIB_IFROW, dwType));
static_assert(iftable::kMtu == offsetof(MIB_IFROW, dwMtu));
static_assert(iftable::kSpeed == offsetof(MIB_IFROW, dwSpeed));
static_assert(iftable::kPhysAddrLen == offsetof(MIB_IFROW, dwPhysAddrLen));
static_assert(iftable::kPhysAddr == offsetof(MIB_IFROW, bPhysAddr));
static_assert(iftable::kAdminStatus == offsetof(MIB_IFROW, dwAdminStatus));
static_assert(iftable::kOperStatus == offsetof(MIB_IFROW, dwOperStatus));
static_assert(iftable::kLastChange == offsetof(MIB_IFROW, dwLastChange));
static_assert(iftable::kInOctets == offsetof(MIB_IFROW, dwInOctets));
static_assert(iftable::kInUcastPkts == offsetof(MIB_IFROW, dwInUcastPkts));
static_assert(iftable::kInNUcastPkts == offsetof(MIB_IFROW, dwInNUcastPkts));
static_assert(iftable::kInDiscards == offsetof(MIB_IFROW, dwInDiscards));
static_assert(iftable::kInErrors == offsetof(MIB_IFROW, dwInErrors));
static_assert(iftable::kInUnknownProtos == offsetof(MIB_IFROW, dwInUnknownProtos));
static_assert(iftable::kOutOctets == offsetof(MIB_IFROW, dwOutOctets));
static_assert(iftable::kOutUcastPkts == offsetof(MIB_IFROW, dwOutUcastPkts));
static_assert(iftable::kOutNUcastPkts == offsetof(MIB_IFROW, dwOutNUcastPkts));
static_assert(iftable::kOutDiscards == offsetof(MIB_IFROW, dwOutDiscards));
static_assert(iftable::kOutErrors == offsetof(MIB_IFROW, dwOutErrors));
static_assert(iftable::kOutQLen == offsetof(MIB_IFROW, dwOutQLen));
static_assert(iftable::kDescrLen == offsetof(MIB_IFROW, dwDescrLen));
static_assert(iftable::kDescr == offsetof(MIB_IFROW, bDescr));

} // namespace

TableSource SystemTableSource(std::shared_ptr<const IpHelperFunctions> ipHelper) {
    return [ipHelper = std::move(ipHelper)](std::uint8_t* buffer, std::uint32_t* size,
                                            bool sort) -> std::uint32_t {
        // With no entry point the answer is an error code, and neither the buffer nor *size is
        // touched.
        if (!ipHelper->getIfTable)
            return kErrorNotSupported;
        // ULONG and std::uint32_t are different types on Windows even at the same width, so the
        // size passes through a local. It is copied back on failure too: when the buffer is too
        // small, GetIfTable reports the size it needs there, which is what a size query is after.
        ULONG bytes = *size;
        const DWORD result = ipHelper->getIfTable(reinterpret_cast<PMIB_IFTABLE>(buffer), &bytes,
                                                  sort ? TRUE : FALSE);
        *size = bytes;
        return result;
    };
}

MessageSink SystemMessageSink() {
    return [](const std::string& text) {
        // Only OK can be pressed, so the result says nothing.
        MessageBoxW(nullptr, Widen(text).c_str(), Widen(kAppTitle).c_str(), MB_OK);
    };
}

Clock SystemClock() {
    return SteadyClock();
}

DebugOutput SystemDebugOutput() {
    // The widened temporary lives until the full expression ends, so its pointer stays valid
    // through the call.
    return [](const std::string& line) { OutputDebugStringW(Widen(line).c_str()); };
}

std::shared_ptr<CIpUpdate> MakeSystemIpUpdate(MessageSink sink, const LibraryLoader& loader) {
    const std::shared_ptr<const IpHelperFunctions> ipHelper = LoadIpHelper(loader);
    return std::make_shared<CIpUpdate>(SystemTableSource(ipHelper), std::move(sink), SystemClock(),
                                       SystemIfTable2Source(ipHelper), SystemDebugOutput());
}

} // namespace skein
