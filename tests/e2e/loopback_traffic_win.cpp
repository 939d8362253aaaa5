/*
 * Runs both ends of a TCP connection in one process and measures traffic on the interfaces. The
 * constructor connects the sockets on the calling thread, then starts one thread that sends on
 * client_ at a fixed pace and one that reads from server_ and discards the bytes, so that full
 * buffers do not stall the sender. The destructor ends them in that order. Separately,
 * ReadInterfaceTotals takes readings that the rate functions compare in pairs.
 */
#include "tests/e2e/loopback_traffic_win.h"

#include <windows.h>
#include <iphlpapi.h>

#include <vector>

namespace skein::e2e {

namespace {
// 50 chunks a second: a one-second window that starts anywhere holds 49 to 51 of them.
constexpr int kChunksPerSecond = 50;

void CloseSocket(SOCKET& s) {
    if (s != INVALID_SOCKET) {
        closesocket(s);
        s = INVALID_SOCKET;
    }
}
} // namespace

LoopbackTraffic::LoopbackTraffic(std::int64_t bytesPerSecond) {
    WSADATA data;
    winsockUp_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (!winsockUp_)
        return;

    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname writes it back into address, which
    // connect then uses.
    address.sin_port = 0;
    int length = sizeof address;
    if (listener_ == INVALID_SOCKET ||
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;

    client_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (client_ == INVALID_SOCKET ||
        connect(client_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return;
    // The listener's backlog completes the connection before accept is called, so one thread can
    // do both ends.
    server_ = accept(listener_, nullptr, nullptr);
    if (server_ == INVALID_SOCKET)
        return;

    // Every earlier return leaves running_ false and no thread started; the destructor still
    // closes whatever was opened.
    running_ = true;
    receiver_ = std::thread([this] { Drain(); });
    sender_ = std::thread([this, bytesPerSecond] { Send(bytesPerSecond); });
}

LoopbackTraffic::~LoopbackTraffic() {
    // The sender goes first, while the receiver still drains: a send waiting for buffer space can
    // then finish and see stop_.
    stop_ = true;
    if (sender_.joinable())
        sender_.join();
    // Closing the sending side ends the receiver's recv with 0.
    if (client_ != INVALID_SOCKET)
        shutdown(client_, SD_BOTH);
    if (receiver_.joinable())
        receiver_.join();
    CloseSocket(server_);
    CloseSocket(client_);
    CloseSocket(listener_);
    if (winsockUp_)
        WSACleanup();
}

void LoopbackTraffic::Send(std::int64_t bytesPerSecond) {
    // 250,000 bytes per second make chunks of 5,000. The division drops a remainder, and a rate
    // below 50 gives empty chunks, so nothing is sent.
    const std::vector<char> chunk(static_cast<size_t>(bytesPerSecond / kChunksPerSecond), 'x');
    const ULONGLONG start = GetTickCount64();
    for (std::int64_t n = 0; !stop_; ++n) {
        // Each chunk has its own moment, counted from the start, so a late chunk does not
        // delay the ones after it and the rate does not drift.
        const ULONGLONG due = start + static_cast<ULONGLONG>(n * 1000 / kChunksPerSecond);
        // Chunk 3 is due 60 ms after the start; if it is ready only at 75 ms it goes at once, and
        // chunk 4 still waits for 80.
        const ULONGLONG now = GetTickCount64();
        if (due > now)
            Sleep(static_cast<DWORD>(due - now));
        size_t offset = 0;
        // send may take only part of a chunk, so the rest is offered again from offset.
        while (offset < chunk.size() && !stop_) {
            const int sent =
                send(client_, chunk.data() + offset, static_cast<int>(chunk.size() - offset), 0);
            if (sent <= 0)
                return;
            offset += static_cast<size_t>(sent);
            sent_ += sent;
        }
    }
}

void LoopbackTraffic::Drain() {
    std::vector<char> buffer(64 * 1024);
    while (recv(server_, buffer.data(), static_cast<int>(buffer.size()), 0) > 0) {
    }
}

InterfaceTotals ReadInterfaceTotals() {
    InterfaceTotals totals;
    totals.atMs = GetTickCount64();
    ULONG size = 0;
    // The call without a buffer only asks for the size. If either call fails, the totals stay 0
    // with the time set.
    if (GetIfTable(nullptr, &size, FALSE) != ERROR_INSUFFICIENT_BUFFER)
        return totals;
    std::vector<unsigned char> buffer(size);
    auto* table = reinterpret_cast<MIB_IFTABLE*>(buffer.data());
    if (GetIfTable(table, &size, FALSE) != NO_ERROR)
        return totals;
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        // The sums wrap at 2^32 like the counters, so the difference of two sums stays right.
        totals.received += table->table[i].dwInOctets;
        totals.sent += table->table[i].dwOutOctets;
    }
    return totals;
}

namespace {
double PerSecond(std::uint32_t from, std::uint32_t to, ULONGLONG fromMs, ULONGLONG toMs) {
    const double seconds = static_cast<double>(toMs - fromMs) / 1000.0;
    // Unsigned arithmetic: right across a counter's wrap at 2^32.
    const std::uint32_t bytes = to - from;
    // From 4294967196 to 400 is 500 bytes, which over 2000 ms gives 250. Two readings in the same
    // tick give 0 instead of a division by zero.
    return seconds > 0 ? bytes / seconds : 0;
}
} // namespace

double ReceivedPerSecond(const InterfaceTotals& from, const InterfaceTotals& to) {
    return PerSecond(from.received, to.received, from.atMs, to.atMs);
}

double SentPerSecond(const InterfaceTotals& from, const InterfaceTotals& to) {
    return PerSecond(from.sent, to.sent, from.atMs, to.atMs);
}

} // namespace skein::e2e
