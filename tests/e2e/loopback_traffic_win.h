// A known amount of traffic: a TCP connection over 127.0.0.1 that carries a steady number
// of bytes per second, sent in small chunks on a fixed schedule so that any one-second
// window holds the same amount. Loopback counts every byte twice, once received and once
// sent, so a meter sees the rate as both its download and its upload.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace skein::e2e {

class LoopbackTraffic {
  public:
    explicit LoopbackTraffic(std::int64_t bytesPerSecond);
    ~LoopbackTraffic();
    LoopbackTraffic(const LoopbackTraffic&) = delete;
    LoopbackTraffic& operator=(const LoopbackTraffic&) = delete;

    // The connection is up and the sender runs.
    bool Running() const { return running_; }
    std::int64_t BytesSent() const { return sent_; }

  private:
    void Send(std::int64_t bytesPerSecond);
    void Drain();

    bool winsockUp_ = false;
    bool running_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    SOCKET client_ = INVALID_SOCKET;
    SOCKET server_ = INVALID_SOCKET;
    std::atomic<bool> stop_{false};
    std::atomic<std::int64_t> sent_{0};
    std::thread sender_;
    std::thread receiver_;
};

// The machine's own count of the bytes received and sent over all interfaces (the
// interface table, 32-bit counters), to tell whether anyone else moved traffic meanwhile.
struct InterfaceTotals {
    std::uint32_t received = 0;
    std::uint32_t sent = 0;
    ULONGLONG atMs = 0;
};
InterfaceTotals ReadInterfaceTotals();
// Bytes received and sent per second between two readings.
double ReceivedPerSecond(const InterfaceTotals& from, const InterfaceTotals& to);
double SentPerSecond(const InterfaceTotals& from, const InterfaceTotals& to);

} // namespace skein::e2e
