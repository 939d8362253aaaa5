// The interface table reader: every read of Interfaces() fetches the operating system's
// table again, builds a fresh collection of records and recomputes the traffic totals.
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
    // `source` is required (std::invalid_argument otherwise). `sink` shows the "not
    // supported" message; an empty sink shows nothing. `list2` is the system's second list
    // (filter rows, 64-bit counters), asked once per read that found a table; without it
    // every row counts and no row has 64-bit counters.
    CIpHelper(TableSource source, MessageSink sink, IfTable2Source list2 = {});

    CIpHelper(const CIpHelper&) = delete;
    CIpHelper& operator=(const CIpHelper&) = delete;

    // A complete new read of the table. The returned collection is this read's own: a later
    // read replaces the reader's reference but never changes a collection handed out.
    // Before the first read the reader holds no collection (SetInterfaces aside).
    std::shared_ptr<CInterfaces> Interfaces();
    void SetInterfaces(std::shared_ptr<CInterfaces> value) { interfaces_ = std::move(value); }
    // The collection held now, without reading again.
    const std::shared_ptr<CInterfaces>& HeldInterfaces() const { return interfaces_; }

    // Totals of the latest read over every row but the filter rows, modulo 2^32; 0 before
    // the first read and after a read that found no table. The collection still holds
    // every row.
    std::int32_t BytesReceived() const { return bytesReceived_; }
    std::int32_t BytesSent() const { return bytesSent_; }
    // The rows that the totals of the latest read sum, sorted by SortByIndex; none before
    // the first read and after a read that found no table.
    const std::vector<CountedRow>& CountedRows() const { return countedRows_; }

  private:
    // Fills `into`, the collection the current read has just put in place. The message sink
    // may run a message loop in which a timer calls back into this reader; after the sink
    // returns nothing else is touched, so such a nested read simply becomes the latest one.
    void LoadInterfaceTable(CInterfaces& into);

    TableSource source_;
    MessageSink sink_;
    IfTable2Source list2Source_;
    IfTable2Rows list2_;                  // kept between reads for its storage only
    std::vector<CountedRow> countedRows_; // refilled by every read, its storage reused
    std::shared_ptr<CInterfaces> interfaces_;
    std::int32_t bytesReceived_ = 0;
    std::int32_t bytesSent_ = 0;
};

} // namespace skein
