#include "sampling/ip_helper.h"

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
    // Rows mean this read found its table, so no sink ran and the kept bytes are its own.
    if (LoadInterfaceTable() > 0)
        totals_ = ReadInterfaceRows(table_.data(), table_.size(), *fresh, Listed());
    return fresh;
}

std::size_t CIpHelper::Refresh() {
    interfaces_.reset();
    return LoadInterfaceTable();
}

const TableTotals& CIpHelper::Totals() const {
    if (!totals_)
        totals_ = SumCountedRows(table_.data(), table_.size(), Listed());
    return *totals_;
}

std::size_t CIpHelper::LoadInterfaceTable() {
    // Before anything else the previous read is gone: no table, no rows, totals of 0.
    table_.clear();
    listed_ = false;
    totals_.reset();
    countedRows_.clear();
    listFailed_ = false;
    listDropped_ = ListDrop::None;

    constexpr bool kSystemOrder = false; // rows as the system lists them, not by index
    std::uint32_t size = 0;
    if (source_(nullptr, &size, kSystemOrder) == kErrorNotSupported) {
        if (sink_)
            sink_(kIpHelperNotSupportedMessage);
        return 0;
    }
    if (size == 0)
        return 0;

    // Zero-filled, so a source that writes less than it promised leaves zeros, never
    // uninitialised bytes or an earlier table's, in the rows we read.
    table_.assign(size, 0);
    if (source_(table_.data(), &size, kSystemOrder) != 0) {
        table_.clear();
        return 0;
    }

    // Where GetIfTable2 answers, its rows are the reading: the counters, identities and filter
    // flags of one moment. The table's own counters, read a moment earlier, are not mixed in;
    // a row only one of the two lists has does not count this time.
    listed_ = ifTable2Rows_.Load(ifTable2Source_);
    // A list that exists but failed: the records are the table's, and no row counts.
    listFailed_ = ifTable2Source_ && !listed_;
    listFailures_ = listFailed_ ? listFailures_ + 1 : 0;
    const bool notSupported = ifTable2Rows_.Failure() == kErrorNotSupported;
    if (listFailed_ && (notSupported || listFailures_ >= kListFailuresBeforeTableAlone)) {
        // It will not answer: read as where the function is missing.
        ifTable2Source_ = nullptr;
        listFailed_ = false;
        listDropped_ = notSupported ? ListDrop::NotSupported : ListDrop::KeptFailing;
    }
    // Bounded by what we allocated, whatever the source wrote back into `size`.
    if (!listFailed_)
        ReadCountedRows(table_.data(), table_.size(), Listed(), countedRows_);
    return RowsHeld(table_.data(), table_.size());
}

} // namespace skein
