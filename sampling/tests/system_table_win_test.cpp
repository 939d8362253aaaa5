// The reader and the sampler against the real GetIfTable and GetIfTable2, with loopback
// traffic of our own.
#include "base/numbers.h"
#include "base/testing/print_fields.h"
#include "sampling/if_table2_source_win.h"
#include "sampling/ip_helper.h"
#include "sampling/ip_update.h"
#include "sampling/system_sources_win.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace skein {
namespace {

// Far below 2^32, so the 32-bit totals, which may wrap on the way, still show the whole transfer
// as one difference.
constexpr std::int64_t kTransferBytes = 2'000'000;

// Turns a message that the reader or sampler would show into a test failure, so a test using this
// sink also checks that nothing was reported.
MessageSink FailingSink() {
    return [](const std::string& text) { ADD_FAILURE() << "message shown: " << text; };
}

// Keeps Winsock started for the life of the object. Declare it before the first socket call; the
// sockets of SendOverLoopback are closed by the time that function returns, so the cleanup here
// comes after them.
struct Winsock {
    Winsock() {
        WSADATA data;
        ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    // WSACleanup has to pair with a successful WSAStartup, so a failed start is left alone.
    ~Winsock() {
        if (ok)
            WSACleanup();
    }
    bool ok = false;
};

// Owns one socket handle and closes it on the way out, which lets SendOverLoopback return early at
// any step without leaking. It cannot be copied, since two owners would close the same handle
// twice.
class Socket {
  public:
    explicit Socket(SOCKET s = INVALID_SOCKET) : s_(s) {}
    ~Socket() {
        if (s_ != INVALID_SOCKET)
            closesocket(s_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    SOCKET get() const { return s_; }

  private:
    SOCKET s_;
};

// Sends kTransferBytes from one end of a loopback TCP connection to the other and returns
// the bytes that arrived.
std::int64_t SendOverLoopback() {
    // Needs a live Winsock in the caller. Without it this call yields INVALID_SOCKET and the
    // result is -1, as for the other setup failures below.
    Socket listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (listener.get() == INVALID_SOCKET)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port. getsockname then writes the chosen one back into
    // address, which is where connect finds it.
    address.sin_port = 0;
    int length = sizeof address;
    // A backlog of one is enough: the single client connects on this same thread before accept is
    // called, and its connection waits in the queue until then.
    if (bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.get(), 1) != 0 ||
        getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;

    Socket client(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    // Also covers a client socket that could not be created, because connect fails on an invalid
    // handle.
    if (connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    Socket server(accept(listener.get(), nullptr, nullptr));
    if (server.get() == INVALID_SOCKET)
        return -1;

    // Sending needs its own thread. The transfer can be larger than the socket buffers, so a
    // blocking send on this thread would wait for a reader that never gets its turn.
    std::thread sender([&client] {
        const std::vector<char> chunk(64 * 1024, 'x');
        std::int64_t left = kTransferBytes;
        while (left > 0) {
            // The last piece is cut to what is left: with full sends, 30 chunks of 65536 make
            // 1,966,080 bytes and the 31st carries 33,920. A send may take fewer bytes than
            // offered, so the count goes down by n and not by the chunk size.
            const int n = send(client.get(), chunk.data(),
                               static_cast<int>(std::min<std::int64_t>(left, chunk.size())), 0);
            if (n <= 0)
                break;
            left -= n;
        }
        // Ends the stream, also after a failed send. Without it the receive loop would wait
        // forever, because the client socket is closed only when the function returns.
        shutdown(client.get(), SD_SEND);
    });
    std::vector<char> buffer(64 * 1024);
    std::int64_t received = 0;
    for (;;) {
        const int n = recv(server.get(), buffer.data(), static_cast<int>(buffer.size()), 0);
        // 0 is the end of the stream and a negative value an error. Either way the bytes so far
        // are returned, and the callers see a short transfer by comparing with kTransferBytes.
        if (n <= 0)
            break;
        received += n;
    }
    // The thread uses client by reference and must be joined before either of them is destroyed.
    sender.join();
    return received;
}

// One reading of the reader's totals in their own signed 32-bit form. They can wrap and turn
// negative, so compare two of them through Growth and not directly.
struct Totals {
    std::int32_t received;
    std::int32_t sent;
};

Totals ReadTotals(CIpHelper& reader) {
    // Takes the new reading that the two totals then belong to. The getters alone do not read the
    // table again, so leaving this out would return the old numbers.
    reader.Interfaces();
    return {reader.BytesReceived(), reader.BytesSent()};
}

// Difference of two wrapping counters, read as unsigned. From 2147483000 to -2147483000 the
// counter passed the sign change, and the result is 1296, not a large negative number.
std::int64_t Growth(std::int32_t before, std::int32_t after) {
    return static_cast<std::uint32_t>(WrapSub(after, before));
}

// Wine reads /proc/net/dev; give the counters a moment in case they lag.
bool WaitForGrowth(CIpHelper& reader, const Totals& before) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        // The reading comes before the deadline check, so at least one is taken however slow the
        // system is.
        const Totals now = ReadTotals(reader);
        // Both directions must have grown, as loopback bytes are sent and received on the same
        // machine. Other traffic may add to them, hence "at least" and not "equal".
        if (Growth(before.received, now.received) >= kTransferBytes &&
            Growth(before.sent, now.sent) >= kTransferBytes)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(SystemTableTest, ListsTheLoopbackInterface) {
    CIpHelper reader(SystemTableSource(), FailingSink());
    const auto interfaces = reader.Interfaces();
    ASSERT_GT(interfaces->Count(), 0);
    bool loopback = false;
    // 24 is IF_TYPE_SOFTWARE_LOOPBACK, the type Windows gives its loopback interface.
    for (const auto& record : *interfaces)
        loopback = loopback || record->InterfaceType() == 24;
    EXPECT_TRUE(loopback);
}

TEST(SystemTableTest, LoopbackTrafficShowsInBothTotals) {
    Winsock winsock;
    ASSERT_TRUE(winsock.ok);
    CIpHelper reader(SystemTableSource(), FailingSink());
    // The starting point must be read before the transfer, or part of the traffic would already be
    // in it.
    const Totals before = ReadTotals(reader);

    // A failed or short transfer stops the test here, since the growth expected below would then
    // mean nothing.
    ASSERT_EQ(SendOverLoopback(), kTransferBytes);

    // On failure the text shows the totals of the last reading made while waiting, because the
    // getters do not read again.
    EXPECT_TRUE(WaitForGrowth(reader, before))
        << "received grew by " << Growth(before.received, reader.BytesReceived()) << ", sent by "
        << Growth(before.sent, reader.BytesSent());
}

TEST(SystemTableTest, SamplerReportsTheLoopbackTrafficScaledToTheTimePassed) {
    Winsock winsock;
    ASSERT_TRUE(winsock.ok);
    std::vector<std::int64_t> readings; // the clock as the sampler read it
    const Clock system = SystemClock();
    CIpUpdate sampler(
        SystemTableSource(), FailingSink(),
        [&] {
            readings.push_back(system());
            return readings.back();
        },
        SystemIfTable2Source());
    std::optional<std::pair<std::int32_t, std::int32_t>> sample;
    sampler.SetDataListener([&](std::int32_t out, std::int32_t in) { sample.emplace(out, in); });

    sampler.Update(); // the baseline
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_FALSE(sample);
    CIpHelper probe(SystemTableSource(), FailingSink());
    const Totals before = ReadTotals(probe);
    ASSERT_EQ(SendOverLoopback(), kTransferBytes);
    ASSERT_TRUE(WaitForGrowth(probe, before));
    // A tick less than half the timer's interval after the baseline is no reading.
    while (system() - readings[0] <= kShortestInterval)
        Sleep(10);

    sampler.Update();

    ASSERT_EQ(readings.size(), 2u);
    ASSERT_TRUE(sample);
    const std::int64_t elapsed = readings[1] - readings[0];
    ASSERT_GT(elapsed, 0);
    // At least the transfer, in kilobytes of 1000 bytes per second of the time that passed.
    const std::int64_t least = kTransferBytes * 1000 / elapsed;
    EXPECT_GE(sample->first, least) << "elapsed " << elapsed << " us";
    EXPECT_GE(sample->second, least) << "elapsed " << elapsed << " us";
}

// The real second list, counting its calls and remembering its answers.
struct CountedIfTable2 {
    int calls = 0;
    std::vector<std::uint32_t> answers;
    std::vector<IfRow2> lastRows;
    // The returned source keeps a pointer to this object, which must therefore stay in place and
    // outlive each reader that holds the source.
    IfTable2Source Source() {
        return [this, real = SystemIfTable2Source()](std::vector<IfRow2>& rows) {
            ++calls;
            answers.push_back(real(rows));
            lastRows = rows;
            return answers.back();
        };
    }
};

// Wine lists no filter module (no row flagged FilterInterface), so every row counts; and
// every row of the table is found in GetIfTable2, whose row is the reading: its type and
// physical address are the table's, and the record shows its 64-bit counters cut to 32 bits,
// so the totals are the sums of the records' counters.
TEST(SystemTableTest, GetIfTable2IsAskedOnEveryReadAndItsRowsAreTheReading) {
    CountedIfTable2 ifTable2;
    CIpHelper reader(SystemTableSource(), FailingSink(), ifTable2.Source());

    for (int read = 1; read <= 3; ++read) {
        const auto interfaces = reader.Interfaces();
        ASSERT_GT(interfaces->Count(), 0);
        std::uint32_t received = 0;
        std::uint32_t sent = 0;
        for (const auto& record : *interfaces) {
            received += static_cast<std::uint32_t>(record->OctetsReceived());
            sent += static_cast<std::uint32_t>(record->OctetsSent());
        }
        EXPECT_EQ(static_cast<std::uint32_t>(reader.BytesReceived()), received) << "read " << read;
        EXPECT_EQ(static_cast<std::uint32_t>(reader.BytesSent()), sent) << "read " << read;
        EXPECT_EQ(ifTable2.calls, read);
        ASSERT_EQ(reader.CountedRows().size(), static_cast<std::size_t>(interfaces->Count()));
        for (const auto& record : *interfaces) {
            const auto index = static_cast<std::uint32_t>(record->InterfaceIndex());
            const auto counted =
                std::find_if(reader.CountedRows().begin(), reader.CountedRows().end(),
                             [index](const CountedRow& row) { return row.index == index; });
            ASSERT_NE(counted, reader.CountedRows().end()) << "index " << index;
            EXPECT_TRUE(counted->has64BitCounters) << "index " << index;
            EXPECT_EQ(static_cast<std::int32_t>(counted->received), record->OctetsReceived());
            EXPECT_EQ(static_cast<std::int32_t>(counted->sent), record->OctetsSent());
            EXPECT_EQ(counted->type, static_cast<std::uint32_t>(record->InterfaceType()))
                << "index " << index;
            std::string address;
            for (std::uint32_t byte = 0; byte < counted->addressLength && byte < 8; ++byte) {
                const auto value = static_cast<unsigned>(counted->address >> (8 * byte)) & 0xFF;
                char piece[4] = "00";
                if (value != 0)
                    std::snprintf(piece, sizeof piece, "%X", value);
                address += (byte == 0 ? "" : "-") + std::string(piece);
            }
            EXPECT_EQ(address, record->AdapterAddress()) << "index " << index;
        }
    }
    EXPECT_EQ(ifTable2.answers, std::vector<std::uint32_t>(3, 0u));
    for (const IfRow2& row : ifTable2.lastRows)
        EXPECT_FALSE(row.filter) << "index " << row.index;
}

// Filter rows are matched to the GetIfTable rows by interface index: every index that the
// reader's records carry is one that GetIfTable2 lists.
TEST(SystemTableTest, EveryRowsIndexIsInGetIfTable2) {
    CIpHelper reader(SystemTableSource(), FailingSink());
    const auto interfaces = reader.Interfaces();
    PMIB_IF_TABLE2 raw = nullptr;
    // The call allocates the table only on success, so leaving the test here has nothing to free.
    ASSERT_EQ(GetIfTable2(&raw), static_cast<DWORD>(NO_ERROR));
    std::vector<std::int32_t> listed;
    for (ULONG i = 0; i < raw->NumEntries; ++i)
        listed.push_back(static_cast<std::int32_t>(raw->Table[i].InterfaceIndex));
    // The indexes were copied out above, so nothing refers to the table once it is released.
    FreeMibTable(raw);

    ASSERT_GT(interfaces->Count(), 0);
    for (const auto& record : *interfaces)
        EXPECT_NE(std::find(listed.begin(), listed.end(), record->InterfaceIndex()), listed.end())
            << record->InterfaceName();
}

// A made-up GetIfTable2 answer, since Wine flags no row: every row is listed with its
// index, LUID and 64-bit counters, and only the rows flagged FilterInterface as filters,
// whatever their other flags.
TEST(IfTable2RowsTest, EveryRowIsListedAndOnlyFilterInterfaceRowsAsFilters) {
    struct Row {
        NET_IFINDEX index;
        bool filter;
        bool hardware;
        bool endPoint;
    };
    // The last index is above the signed 32-bit range and shows that indexes are carried through
    // unsigned.
    const Row rows[] = {
        {1, false, false, false}, // loopback
        {11, false, true, false}, // the adapter
        {12, true, false, false}, // its packet scheduler
        {13, true, false, false}, // a filtering platform layer
        {14, true, true, true},   // a filter with every other flag set as well
        {20, false, false, true}, // a tunnel end point
        {0xFFFFFFF0u, true, false, false},
    };
    constexpr std::size_t kRows = std::size(rows);
    // MIB_IF_TABLE2 declares a single row but is used with NumEntries of them, so the size is
    // counted from where the rows start, including the padding before them.
    const std::size_t bytes = offsetof(MIB_IF_TABLE2, Table) + kRows * sizeof(MIB_IF_ROW2);
    // The bytes start as zero, so fields and flags that the loop does not set read as 0.
    std::vector<std::byte> storage(bytes);
    auto* table = reinterpret_cast<MIB_IF_TABLE2*>(storage.data());
    table->NumEntries = static_cast<ULONG>(kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        MIB_IF_ROW2& row = table->Table[i];
        row.InterfaceIndex = rows[i].index;
        row.Type = static_cast<IFTYPE>(6 + i);
        row.PhysicalAddressLength = static_cast<ULONG>(i + 3); // 9 for the last: 8 are kept
        // Fills the whole address field, past the length as well, so a byte wrongly taken from
        // behind the length would show in the packed address.
        for (std::size_t byte = 0; byte < std::size(row.PhysicalAddress); ++byte)
            row.PhysicalAddress[byte] = static_cast<UCHAR>(0x10 * i + byte);
        row.InterfaceLuid.Value = 0x0006'0000'0100'0000ull + i;
        row.InterfaceAndOperStatusFlags.FilterInterface = rows[i].filter;
        row.InterfaceAndOperStatusFlags.HardwareInterface = rows[i].hardware;
        row.InterfaceAndOperStatusFlags.EndPointInterface = rows[i].endPoint;
        row.InOctets = 0x1'2345'6789ull * (i + 1); // above 2^32
        row.OutOctets = 700 + i;
    }
    IfRow2 earlier;
    earlier.index = 77;
    std::vector<IfRow2> listed{earlier}; // what was there before stays

    AppendIfTable2Rows(*table, listed);

    ASSERT_EQ(listed.size(), kRows + 1);
    EXPECT_EQ(listed[0].index, 77u);
    for (std::size_t i = 0; i < kRows; ++i) {
        const IfRow2& row = listed[i + 1];
        EXPECT_EQ(row.index, rows[i].index);
        EXPECT_EQ(row.luid, 0x0006'0000'0100'0000ull + i);
        EXPECT_EQ(row.type, 6 + i);
        // The last row still reports its length of 9, although its packed address holds only 8
        // bytes.
        EXPECT_EQ(row.addressLength, i + 3);
        // Packs the bytes lowest first: row 1 has length 4 and bytes 10 11 12 13, which gives
        // 0x13121110.
        std::uint64_t address = 0;
        for (std::size_t byte = 0; byte < std::min<std::size_t>(i + 3, 8); ++byte)
            address |= std::uint64_t{0x10 * i + byte} << (8 * byte);
        EXPECT_EQ(row.address, address) << "index " << rows[i].index;
        EXPECT_EQ(row.filter, rows[i].filter) << "index " << rows[i].index;
        EXPECT_EQ(row.inOctets, 0x1'2345'6789ull * (i + 1));
        EXPECT_EQ(row.outOctets, 700 + i);
    }
}

// IP Helper through the loader of base/system_library_win.h: from the system folder, and
// taken away through its seam.
TEST(IpHelperFunctionsTest, ComeFromTheSystemFoldersIpHelper) {
    const auto ipHelper = LoadIpHelper();
    ASSERT_TRUE(ipHelper->library);
    // GetModuleHandleW finds a module that is already loaded, so equal handles mean the loader
    // returned the process's own IP Helper.
    EXPECT_EQ(ipHelper->library.get(), GetModuleHandleW(L"iphlpapi.dll"));
    EXPECT_NE(ipHelper->getIfTable, nullptr);
    EXPECT_NE(ipHelper->getIfTable2, nullptr);
    EXPECT_NE(ipHelper->freeMibTable, nullptr);
}

// A loader that leaves IP Helper without its functions, and a label for it in test output.
struct MissingCase {
    const char* what;
    LibraryLoader loader;
};
void PrintTo(const MissingCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

class WithoutIpHelperTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(WithoutIpHelperTest, TheTableIsNotSupportedAndTheFilterRowsCannotBeRead) {
    const auto ipHelper = LoadIpHelper(GetParam().loader);
    EXPECT_EQ(ipHelper->getIfTable, nullptr);

    std::uint32_t size = 0;
    EXPECT_EQ(SystemTableSource(ipHelper)(nullptr, &size, false), kErrorNotSupported);
    EXPECT_FALSE(SystemIfTable2Source(ipHelper)) << "no list at all, rather than a failing one";

    std::vector<std::string> shown;
    CIpHelper reader(
        SystemTableSource(ipHelper), [&shown](const std::string& text) { shown.push_back(text); },
        SystemIfTable2Source(ipHelper));
    EXPECT_EQ(reader.Interfaces()->Count(), 0);
    EXPECT_EQ(reader.BytesReceived(), 0);
    EXPECT_EQ(shown, std::vector<std::string>{kIpHelperNotSupportedMessage});
}

// The name function goes by position because GoogleTest names allow no spaces, which the labels
// have. Names must also be unique, so a third case needs a name of its own there.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutIpHelperTest,
    ::testing::Values(MissingCase{"no library", [](const wchar_t*) { return unique_hmodule{}; }},
                      // A system library that exports none of IP Helper's functions.
                      MissingCase{
                          "no functions",
                          [](const wchar_t*) { return LoadFromSystemFolder(L"version.dll"); }}),
    [](const ::testing::TestParamInfo<MissingCase>& info) {
        return info.index == 0 ? std::string("NoLibrary") : std::string("NoFunctions");
    });

// An IP Helper with GetIfTable but without GetIfTable2 (as on Windows XP): the table
// is read, and the second list (filter rows, 64-bit counters) is not.
TEST(IpHelperFunctionsTest, WithoutGetIfTable2OnlyTheSecondListIsMissing) {
    auto partial = std::make_shared<IpHelperFunctions>();
    partial->getIfTable2 = nullptr;
    const std::shared_ptr<const IpHelperFunctions> ipHelper = partial;
    EXPECT_FALSE(SystemIfTable2Source(ipHelper)) << "no list at all, rather than a failing one";
    CIpHelper reader(SystemTableSource(ipHelper), FailingSink(), SystemIfTable2Source(ipHelper));
    const auto interfaces = reader.Interfaces();
    EXPECT_GT(interfaces->Count(), 0);
    ASSERT_EQ(reader.CountedRows().size(), static_cast<std::size_t>(interfaces->Count()));
    for (const CountedRow& row : reader.CountedRows())
        EXPECT_FALSE(row.has64BitCounters) << "index " << row.index;
}

} // namespace
} // namespace skein
