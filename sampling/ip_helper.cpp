#include "sampling/ip_helper.h"

#include "sampling/if_table_reader.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace skein {

CIpHelper::CIpHelper(TableSource source, MessageSink sink, FilterIndexSource filters)
    : source_(std::move(source)), sink_(std::move(sink)), filters_(std::move(filters)) {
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

    // Asked right after the table, so both describe nearly the same moment. An index that
    // matches no row (a filter module that came or went in between) changes nothing.
    filterRows_.Load(filters_);
    // Bounded by what we allocated, whatever the source wrote back into `size`.
    const TableTotals totals = ReadInterfaceRows(buffer.data(), buffer.size(), into, filterRows_);
    bytesReceived_ = totals.BytesReceived;
    bytesSent_ = totals.BytesSent;
}

} // namespace skein
