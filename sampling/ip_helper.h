// The interface table reader: every Interfaces() and Refresh() reads the system's table anew.
#pragma once

#include "sampling/counted_rows.h"
#include "sampling/if_table2_rows.h"
#include "sampling/if_table_reader.h"
#include "sampling/interface_collection.h"
#include "sampling/seams.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace skein {

inline constexpr const char* kIpHelperNotSupportedMessage =
    "IP Helper is not supported by this system.";

class CIpHelper {
  public:
    // `source` is required (std::invalid_argument otherwise); an empty `sink` shows nothing.
    // `ifTable2` is asked once per read that found a table; where it answers, its rows are
    // the reading; without it every row counts with its 32-bit counters, and when it fails
    // no row counts (ListFailed). One that fails on kListFailuresBeforeTableAlone reads in a
    // row, or answers "not supported", is dropped: the table alone is the reading from then
    // on, as without it (ListDropped).
    CIpHelper(TableSource source, MessageSink sink, IfTable2Source ifTable2 = {});

    CIpHelper(const CIpHelper&) = delete;
    CIpHelper& operator=(const CIpHelper&) = delete;

    // A complete new read, and the records of its table, built from its bytes. A later read
    // never changes a collection handed out.
    std::shared_ptr<CInterfaces> Interfaces();
    // The same read without the records (the sampler's): the counted rows are filled and the
    // bytes kept, the totals summed from them when first asked for. Drops the held
    // collection. Returns the rows the table holds: 0 when the read found no table (not
    // supported, a failed fill, a size of 0) or an empty one.
    std::size_t Refresh();
    // Held until the next read, which drops it. Nothing in the program assigns one.
    void SetInterfaces(std::shared_ptr<CInterfaces> value) { interfaces_ = std::move(value); }

    // Over the rows that count in the latest read (their counters cut to 32 bits), modulo
    // 2^32; 0 before the first read and after one that found no table.
    std::int32_t BytesReceived() const { return Totals().BytesReceived; }
    std::int32_t BytesSent() const { return Totals().BytesSent; }
    // The rows those totals sum, sorted by SortByIndex.
    const std::vector<CountedRow>& CountedRows() const { return countedRows_; }
    // The latest read found the table but its second list failed: it is no reading, as a
    // table that could not be read is none.
    bool ListFailed() const { return listFailed_; }
    // Why the latest read dropped the second list and read the table alone, for the first
    // time; None on every other read.
    enum class ListDrop : std::uint8_t { None, KeptFailing, NotSupported };
    ListDrop ListDropped() const { return listDropped_; }
    // Swaps them with `rows`: the sampler keeps the reading, the reader reuses the storage.
    void TakeCountedRows(std::vector<CountedRow>& rows) { countedRows_.swap(rows); }

  private:
    // The read both entries share; returns the rows the table holds. The sink may run a
    // message loop in which a timer reads again; nothing is touched after it returns, so that
    // nested read becomes the latest one. The sources must not read again (GetIfTable and
    // GetIfTable2 run no message loop): the fill call writes into the kept bytes.
    std::size_t LoadInterfaceTable();
    const TableTotals& Totals() const;
    const IfTable2Rows* Listed() const { return listed_ ? &ifTable2Rows_ : nullptr; }

    TableSource source_;
    MessageSink sink_;
    IfTable2Source ifTable2Source_;
    // The latest read, kept until the next one: the table's bytes (empty when it found none)
    // and the second list, in use where its Load answered (`listed_`). Storage reused.
    std::vector<std::uint8_t> table_;
    IfTable2Rows ifTable2Rows_;
    bool listed_ = false;
    mutable std::optional<TableTotals> totals_; // summed from the kept read when first asked
    std::vector<CountedRow> countedRows_;       // refilled by every read, its storage reused
    std::shared_ptr<CInterfaces> interfaces_;
    bool listFailed_ = false;
    ListDrop listDropped_ = ListDrop::None;
    int listFailures_ = 0; // reads in a row
};

// Reads in a row on which the second list fails before the table alone is the reading: a
// failure once or a few times is no reading, one that does not end is no list.
inline constexpr int kListFailuresBeforeTableAlone = 5;

} // namespace skein
