#include "sampling/ip_helper.h"

#include "sampling/if_table_reader.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace skein {

CIpHelper::CIpHelper(TableSource source, MessageSink sink, IfTable2Source ifTable2)
    : source_(std::move(source)), sink_(std::move(sink)), ifTable2Source_(std::move(ifTable2)) {
    if (!source_)
        throw std::invalid_argument("CIpHelper: no table source");
}

std::shared_ptr<CInterfaces> CIpHelper::Interfaces() {
    interfaces_.reset();
    auto fresh = std::make_shared<CInterfaces>();
    interfaces_ = fresh;
    LoadInterfaceTable(*fresh);
    return fresh;
}

void CIpHelper::LoadInterfaceTable(CInterfaces& into) {
    bytesReceived_ = 0;
    bytesSent_ = 0;
    countedRows_.clear();
    listFailed_ = false;

    constexpr bool kSystemOrder = false; // rows as the system lists them, not by index
    std::uint32_t size = 0;
    if (source_(nullptr, &size, kSystemOrder) == kErrorNotSupported) {
        if (sink_)
            sink_(kIpHelperNotSupportedMessage);
        return;
    }
    if (size == 0)
        return;

    // Zero-filled, so a source that writes less than it promised leaves zeros, never
    // uninitialised bytes, in the rows we read.
    std::vector<std::uint8_t> buffer(size);
    if (source_(buffer.data(), &size, kSystemOrder) != 0)
        return;

    // Where GetIfTable2 answers, its rows are the reading: the counters, identities and filter
    // flags of one moment. The table's own counters, read a moment earlier, are not mixed in;
    // a row only one of the two lists has does not count this time.
    const bool listed = ifTable2Rows_.Load(ifTable2Source_);
    // A list that exists but failed: the records are the table's, and no row counts.
    const bool failed = ifTable2Source_ && !listed;
    // Bounded by what we allocated, whatever the source wrote back into `size`.
    const TableTotals totals =
        ReadInterfaceRows(buffer.data(), buffer.size(), into, listed ? &ifTable2Rows_ : nullptr,
                          failed ? nullptr : &countedRows_);
    listFailed_ = failed;
    bytesReceived_ = totals.BytesReceived;
    bytesSent_ = totals.BytesSent;
}

} // namespace skein
