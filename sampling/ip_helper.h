// The interface table reader: every Interfaces() reads the system's table anew.
#pragma once

#include "sampling/counted_rows.h"
#include "sampling/if_table2_rows.h"
#include "sampling/interface_collection.h"
#include "sampling/seams.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace skein {

inline constexpr const char* kIpHelperNotSupportedMessage =
    "IP Helper is not supported by this system.";

class CIpHelper {
  public:
    // `source` is required (std::invalid_argument otherwise); an empty `sink` shows nothing.
    // `ifTable2` is asked once per read that found a table; where it answers, its rows are
    // the reading; without it every row counts with its 32-bit counters, and when it fails
    // no row counts (ListFailed).
    CIpHelper(TableSource source, MessageSink sink, IfTable2Source ifTable2 = {});

    CIpHelper(const CIpHelper&) = delete;
    CIpHelper& operator=(const CIpHelper&) = delete;

    // A later read never changes a collection handed out.
    std::shared_ptr<CInterfaces> Interfaces();
    // Held until the next read, which drops it. Nothing in the program assigns one.
    void SetInterfaces(std::shared_ptr<CInterfaces> value) { interfaces_ = std::move(value); }

    // Over the rows that count in the latest read (their counters cut to 32 bits), modulo
    // 2^32; 0 before the first read and after one that found no table.
    std::int32_t BytesReceived() const { return bytesReceived_; }
    std::int32_t BytesSent() const { return bytesSent_; }
    // The rows those totals sum, sorted by SortByIndex.
    const std::vector<CountedRow>& CountedRows() const { return countedRows_; }
    // The latest read found the table but its second list failed: it is no reading, as a
    // table that could not be read is none.
    bool ListFailed() const { return listFailed_; }
    // Swaps them with `rows`: the sampler keeps the reading, the reader reuses the storage.
    void TakeCountedRows(std::vector<CountedRow>& rows) { countedRows_.swap(rows); }

  private:
    // The sink may run a message loop in which a timer reads again; nothing is touched after
    // it returns, so that nested read becomes the latest one.
    void LoadInterfaceTable(CInterfaces& into);

    TableSource source_;
    MessageSink sink_;
    IfTable2Source ifTable2Source_;
    IfTable2Rows ifTable2Rows_;           // kept between reads for its storage only
    std::vector<CountedRow> countedRows_; // refilled by every read, its storage reused
    std::shared_ptr<CInterfaces> interfaces_;
    std::int32_t bytesReceived_ = 0;
    std::int32_t bytesSent_ = 0;
    bool listFailed_ = false;
};

} // namespace skein
