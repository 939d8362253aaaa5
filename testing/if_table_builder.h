// Test fixture: GetIfTable-shaped buffers built from readable rows, a fake table source
// that answers like GetIfTable does, and a fake of the second list (GetIfTable2). The
// layout is written out here on its own (not taken from the reader's constants), so a wrong
// offset in the reader shows up as a failure.
#pragma once

#include "sampling/seams.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace skein::test {

struct TestRow {
    std::u16string name;                    // written from code unit 0; the rest of the 256 stay 0
    std::uint32_t index = 0;                // 512
    std::uint32_t type = 0;                 // 516
    std::uint32_t mtu = 0;                  // 520
    std::uint32_t speed = 0;                // 524
    std::uint32_t physAddrLen = 0;          // 528
    std::array<std::uint8_t, 8> physAddr{}; // 532
    std::uint32_t adminStatus = 0;          // 540
    std::uint32_t operStatus = 0;           // 544
    std::uint32_t lastChange = 0;           // 548
    std::uint32_t inOctets = 0;             // 552
    std::uint32_t inUcastPkts = 0;          // 556
    std::uint32_t inNUcastPkts = 0;         // 560
    std::uint32_t inDiscards = 0;           // 564
    std::uint32_t inErrors = 0;             // 568
    std::uint32_t inUnknownProtos = 0;      // 572
    std::uint32_t outOctets = 0;            // 576
    std::uint32_t outUcastPkts = 0;         // 580
    std::uint32_t outNUcastPkts = 0;        // 584
    std::uint32_t outDiscards = 0;          // 588
    std::uint32_t outErrors = 0;            // 592
    std::uint32_t outQLen = 0;              // 596
    std::uint32_t descrLen = 0;             // 600
    std::string descr;                      // 604, up to 256 bytes, the rest 0
};

inline constexpr std::size_t kTestRowBytes = 860;

inline void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
    out[at + 2] = static_cast<std::uint8_t>(v >> 16);
    out[at + 3] = static_cast<std::uint8_t>(v >> 24);
}

// The table of `rows`; `claimedCount` replaces the true row count at byte 0.
inline std::vector<std::uint8_t> BuildIfTable(const std::vector<TestRow>& rows,
                                              std::optional<std::uint32_t> claimedCount = {}) {
    std::vector<std::uint8_t> out(4 + rows.size() * kTestRowBytes, 0);
    PutU32(out, 0, claimedCount.value_or(static_cast<std::uint32_t>(rows.size())));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TestRow& row = rows[r];
        const std::size_t base = 4 + r * kTestRowBytes;
        for (std::size_t i = 0; i < row.name.size() && i < 256; ++i) {
            out[base + 2 * i] = static_cast<std::uint8_t>(row.name[i]);
            out[base + 2 * i + 1] = static_cast<std::uint8_t>(row.name[i] >> 8);
        }
        PutU32(out, base + 512, row.index);
        PutU32(out, base + 516, row.type);
        PutU32(out, base + 520, row.mtu);
        PutU32(out, base + 524, row.speed);
        PutU32(out, base + 528, row.physAddrLen);
        std::memcpy(&out[base + 532], row.physAddr.data(), 8);
        PutU32(out, base + 540, row.adminStatus);
        PutU32(out, base + 544, row.operStatus);
        PutU32(out, base + 548, row.lastChange);
        PutU32(out, base + 552, row.inOctets);
        PutU32(out, base + 556, row.inUcastPkts);
        PutU32(out, base + 560, row.inNUcastPkts);
        PutU32(out, base + 564, row.inDiscards);
        PutU32(out, base + 568, row.inErrors);
        PutU32(out, base + 572, row.inUnknownProtos);
        PutU32(out, base + 576, row.outOctets);
        PutU32(out, base + 580, row.outUcastPkts);
        PutU32(out, base + 584, row.outNUcastPkts);
        PutU32(out, base + 588, row.outDiscards);
        PutU32(out, base + 592, row.outErrors);
        PutU32(out, base + 596, row.outQLen);
        PutU32(out, base + 600, row.descrLen);
        std::memcpy(&out[base + 604], row.descr.data(),
                    std::min<std::size_t>(row.descr.size(), 256));
    }
    return out;
}

// Answers like GetIfTable: without a buffer, or with one that is too small, it sets the
// size needed and returns ERROR_INSUFFICIENT_BUFFER; otherwise it copies the table.
class FakeTable {
  public:
    enum class Mode {
        Table,        // answers with the table
        NotSupported, // every call returns ERROR_NOT_SUPPORTED
        FillFails,    // the size query works, the fill call says the table grew
        SizeZero,     // the size query reports 0 bytes
    };
    static constexpr std::uint32_t kInsufficientBuffer = 122;

    friend const char* ModeName(Mode mode) {
        switch (mode) {
        case Mode::Table:
            return "Table";
        case Mode::NotSupported:
            return "NotSupported";
        case Mode::FillFails:
            return "FillFails";
        case Mode::SizeZero:
            return "SizeZero";
        }
        return "?";
    }
    friend void PrintTo(Mode mode, std::ostream* os) { *os << ModeName(mode); }

    void SetTable(std::vector<std::uint8_t> bytes) {
        state_->bytes = std::move(bytes);
        state_->rows.clear();
        state_->mode = Mode::Table;
    }
    void SetRows(const std::vector<TestRow>& rows) {
        SetTable(BuildIfTable(rows));
        state_->rows = rows;
    }
    // The rows of the latest SetRows, as they stand at each call.
    std::function<const std::vector<TestRow>&()> RowsShown() const {
        return [state = state_]() -> const std::vector<TestRow>& { return state->rows; };
    }
    void SetMode(Mode mode) { state_->mode = mode; }

    int Calls() const { return state_->calls; }
    bool EverSorted() const { return state_->everSorted; }

    TableSource Source() const {
        return [state = state_](std::uint8_t* buffer, std::uint32_t* size,
                                bool sort) -> std::uint32_t {
            ++state->calls;
            state->everSorted = state->everSorted || sort;
            const auto needed = static_cast<std::uint32_t>(state->bytes.size());
            switch (state->mode) {
            case Mode::NotSupported:
                return kErrorNotSupported;
            case Mode::SizeZero:
                *size = 0;
                return kInsufficientBuffer;
            case Mode::FillFails:
                *size = needed + static_cast<std::uint32_t>(kTestRowBytes);
                return kInsufficientBuffer;
            case Mode::Table:
                break;
            }
            if (buffer == nullptr || *size < needed) {
                *size = needed;
                return kInsufficientBuffer;
            }
            std::memcpy(buffer, state->bytes.data(), needed);
            *size = needed;
            return 0;
        };
    }

  private:
    struct State {
        Mode mode = Mode::Table;
        std::vector<std::uint8_t> bytes = BuildIfTable({});
        std::vector<TestRow> rows;
        int calls = 0;
        bool everSorted = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The system's second list (GetIfTable2), as the test sets it: the filter rows it lists,
// the other rows with their 64-bit counters, and whether the answer fails (after appending
// them, so a reader that keeps a failed answer shows up).
class FakeIfTable2 {
  public:
    // The filter rows, and whether the list fails; the other rows stay as they are.
    void Set(std::vector<std::uint32_t> filterIndexes, bool fails = false) {
        state_->filterIndexes = std::move(filterIndexes);
        state_->fails = fails;
    }
    // The rows that are no filter rows, listed after the filter rows; no more mirroring.
    void SetRows(std::vector<IfRow2> rows) {
        state_->rows = std::move(rows);
        state_->mirrored = nullptr;
    }
    // Lists, after those, every row the table shows at the time of the call (but the filter
    // rows' indexes), with its type, address and counters, as GetIfTable2 lists the same
    // interfaces as GetIfTable. The counters are the table's 32 bits: a test whose counters
    // pass 2^32 sets the 64-bit rows itself.
    void MirrorTable(const FakeTable& table) { state_->mirrored = table.RowsShown(); }
    void SetFails(bool fails) { state_->fails = fails; }
    // The error code a failing list answers with (ERROR_GEN_FAILURE unless set).
    void SetFailure(std::uint32_t failure) { state_->failure = failure; }
    // Runs at every call, before the list answers: what happens between the two lists.
    void BeforeAnswer(std::function<void()> hook) { state_->hook = std::move(hook); }
    int Calls() const { return state_->calls; }

    IfTable2Source Source() const {
        return [state = state_](std::vector<IfRow2>& rows) {
            ++state->calls;
            if (state->hook)
                state->hook();
            static const std::vector<TestRow> kNone;
            const std::vector<TestRow>& shown = state->mirrored ? state->mirrored() : kNone;
            const auto isFilter = [&state](std::uint32_t index) {
                return std::find(state->filterIndexes.begin(), state->filterIndexes.end(), index) !=
                       state->filterIndexes.end();
            };
            for (const std::uint32_t index : state->filterIndexes) {
                IfRow2 row;
                row.index = index;
                for (const TestRow& same : shown)
                    if (same.index == index)
                        row = Listed(same);
                row.filter = true;
                rows.push_back(row);
            }
            rows.insert(rows.end(), state->rows.begin(), state->rows.end());
            for (const TestRow& row : shown)
                if (!isFilter(row.index))
                    rows.push_back(Listed(row));
            return state->fails ? state->failure : std::uint32_t{0};
        };
    }

  private:
    // A table row as GetIfTable2 lists it: its counters zero-extended, no LUID.
    static IfRow2 Listed(const TestRow& shown) {
        IfRow2 row;
        row.index = shown.index;
        row.type = shown.type;
        row.addressLength = shown.physAddrLen;
        for (std::size_t i = 0; i < shown.physAddrLen && i < 8; ++i)
            row.address |= std::uint64_t{shown.physAddr[i]} << (8 * i);
        row.receiveSpeed = shown.speed;
        row.sendSpeed = shown.speed;
        row.inOctets = shown.inOctets;
        row.outOctets = shown.outOctets;
        return row;
    }

    struct State {
        std::vector<std::uint32_t> filterIndexes;
        std::vector<IfRow2> rows;
        std::function<const std::vector<TestRow>&()> mirrored;
        std::function<void()> hook;
        bool fails = false;
        std::uint32_t failure = 31; // ERROR_GEN_FAILURE
        int calls = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Collects what the reader wants to show.
struct MessageRecorder {
    std::shared_ptr<std::vector<std::string>> shown = std::make_shared<std::vector<std::string>>();
    MessageSink Sink() const {
        return [shown = shown](const std::string& text) { shown->push_back(text); };
    }
};

// Collects the sampler's debug lines.
struct DebugRecorder {
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
    DebugOutput Output() const {
        return [lines = lines](const std::string& line) { lines->push_back(line); };
    }
};

} // namespace skein::test
