// Any bytes as the interface table, read directly and through the reader's two calls to
// its source, by both its entries. Only whole rows inside the buffer are read (the address
// sanitizer sees any byte beyond it), one record and one counted row each, and the totals
// are the sums of their octet counters, modulo 2^32, however they are reached. The layout is
// written out here: a 32-bit row count, then rows of 860 bytes, dwIndex at 512, dwInOctets
// at 552 and dwOutOctets at 576 in each.
#include "sampling/if_table_reader.h"
#include "sampling/ip_helper.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kRowBytes = 860;
constexpr std::size_t kIndex = 512;
constexpr std::size_t kInOctets = 552;
constexpr std::size_t kOutOctets = 576;
constexpr std::uint32_t kInsufficientBuffer = 122;

void Expect(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t rows = 0;
    std::uint32_t received = 0;
    std::uint32_t sent = 0;
    if (size >= kCountBytes) {
        const std::size_t claimed = LittleEndian32(data);
        const std::size_t carried = (size - kCountBytes) / kRowBytes;
        rows = claimed < carried ? claimed : carried;
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const std::uint8_t* row = data + kCountBytes + i * kRowBytes;
        received += LittleEndian32(row + kInOctets);
        sent += LittleEndian32(row + kOutOctets);
    }

    // Directly on the fuzzer's own buffer, which ends exactly at `size`.
    Expect(skein::RowsHeld(data, size) == rows, "rows held");
    skein::CInterfaces direct;
    const skein::TableTotals totals = skein::ReadInterfaceRows(data, size, direct);
    Expect(static_cast<std::size_t>(direct.Count()) == rows, "one record per whole row");
    Expect(static_cast<std::uint32_t>(totals.BytesReceived) == received, "received total");
    Expect(static_cast<std::uint32_t>(totals.BytesSent) == sent, "sent total");
    for (std::size_t i = 0; i < rows; ++i) {
        const std::uint8_t* row = data + kCountBytes + i * kRowBytes;
        const auto& record = direct.Item(static_cast<std::int32_t>(i + 1));
        Expect(static_cast<std::uint32_t>(record->OctetsReceived()) ==
                   LittleEndian32(row + kInOctets),
               "record's received octets");
        Expect(static_cast<std::uint32_t>(record->OctetsSent()) == LittleEndian32(row + kOutOctets),
               "record's sent octets");
    }

    std::vector<skein::CountedRow> counted;
    skein::ReadCountedRows(data, size, nullptr, counted);
    Expect(counted.size() == rows, "one counted row per whole row");
    for (const skein::CountedRow& row : counted) {
        const std::uint8_t* bytes = data + kCountBytes + row.position * kRowBytes;
        Expect(row.index == LittleEndian32(bytes + kIndex), "counted row's index");
        Expect(row.received == LittleEndian32(bytes + kInOctets), "counted row's received");
        Expect(row.sent == LittleEndian32(bytes + kOutOctets), "counted row's sent");
    }
    const skein::TableTotals summed = skein::SumCountedRows(data, size, nullptr);
    Expect(static_cast<std::uint32_t>(summed.BytesReceived) == received, "summed received");
    Expect(static_cast<std::uint32_t>(summed.BytesSent) == sent, "summed sent");

    // Through the reader, from a source that answers like GetIfTable with these bytes.
    auto source = [data, size](std::uint8_t* buffer, std::uint32_t* bufferSize,
                               bool) -> std::uint32_t {
        const auto needed = static_cast<std::uint32_t>(size);
        if (buffer == nullptr || *bufferSize < needed) {
            *bufferSize = needed;
            return kInsufficientBuffer;
        }
        if (size != 0)
            std::memcpy(buffer, data, size);
        *bufferSize = needed;
        return 0;
    };
    skein::CIpHelper reader(source, nullptr);
    Expect(reader.Refresh() == rows, "refreshed rows");
    Expect(reader.CountedRows().size() == rows, "refreshed counted rows");
    Expect(static_cast<std::uint32_t>(reader.BytesReceived()) == received, "refreshed received");
    Expect(static_cast<std::uint32_t>(reader.BytesSent()) == sent, "refreshed sent");
    const auto interfaces = reader.Interfaces();
    Expect(static_cast<std::size_t>(interfaces->Count()) == rows, "reader's record count");
    Expect(static_cast<std::uint32_t>(reader.BytesReceived()) == received, "reader's received");
    Expect(static_cast<std::uint32_t>(reader.BytesSent()) == sent, "reader's sent");
    for (std::int32_t i = 1; i <= interfaces->Count(); ++i) {
        const auto& record = interfaces->Item(i);
        const auto& eager = direct.Item(i);
        Expect(record->InterfaceName() == eager->InterfaceName() &&
                   record->AdapterAddress() == eager->AdapterAddress() &&
                   record->InterfaceDescription() == eager->InterfaceDescription() &&
                   record->InterfaceIndex() == eager->InterfaceIndex() &&
                   record->OctetsReceived() == eager->OctetsReceived() &&
                   record->OctetsSent() == eager->OctetsSent(),
               "reader's record is the direct one");
    }
    return 0;
}
