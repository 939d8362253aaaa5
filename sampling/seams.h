// Where the traffic sampler meets the platform. The Windows defaults are in
// system_sources_win.h; tests hand in their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skein {

// Shaped like GetIfTable: `buffer` may be null; `size` is in: the buffer's size in bytes,
// out: the bytes needed. Returns 0 on success or a Windows error code.
using TableSource =
    std::function<std::uint32_t(std::uint8_t* buffer, std::uint32_t* size, bool sort)>;

// One row of the system's second interface list (GetIfTable2), as the sampler uses it. Where
// the list answers, its rows are the refresh's reading: counters, identity and filter flag
// all from one call, so no reading mixes two moments.
struct IfRow2 {
    std::uint32_t index = 0;   // InterfaceIndex, the dwIndex of the GetIfTable row
    std::uint32_t type = 0;    // Type, the dwType of the GetIfTable row
    std::uint64_t luid = 0;    // InterfaceLuid: the interface itself, whichever index it has
    std::uint64_t address = 0; // the first 8 bytes of PhysicalAddress, the first in the low byte
    std::uint32_t addressLength = 0; // PhysicalAddressLength
    // A filter module bound to an adapter (the packet scheduler, the filtering platform's
    // layers, firewall and VPN filters): such a row repeats its adapter's counters.
    bool filter = false;
    // ReceiveLinkSpeed and TransmitLinkSpeed, bits per second; all ones when unknown.
    std::uint64_t receiveSpeed = 0;
    std::uint64_t sendSpeed = 0;
    // 64-bit octet counters, which never wrap in practice: lower than before is a restart
    // or a glitch.
    std::uint64_t inOctets = 0;
    std::uint64_t outOctets = 0;
};

// 0 when the list was read, else the failing call's Windows error code (ERROR_NOT_SUPPORTED,
// kErrorNotSupported, where the system will never list it). `rows` comes in empty with the
// capacity of the last refresh, so a steady table costs no allocation.
using IfTable2Source = std::function<std::uint32_t(std::vector<IfRow2>& rows)>;

// Takes one line saying why a tick left a row out, or reported nothing (OutputDebugStringW
// on Windows); empty: the lines go nowhere.
using DebugOutput = std::function<void(const std::string& line)>;

// Shows a message to the user and returns when it has been dismissed.
using MessageSink = std::function<void(const std::string& text)>;

// A monotonic clock in microseconds.
using Clock = std::function<std::int64_t()>;

// ERROR_NOT_SUPPORTED: the table source says IP Helper is not available; the second list's
// source, that it never lists the interfaces.
inline constexpr std::uint32_t kErrorNotSupported = 50;

// std::chrono::steady_clock in microseconds (QueryPerformanceCounter on mingw-w64).
Clock SteadyClock();

} // namespace skein
