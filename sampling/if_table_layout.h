// Byte layout of the table GetIfTable fills (MIB_IFTABLE of MIB_IFROW rows), as offsets
// into the buffer. Every number is a little-endian unsigned 32-bit value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace skein::iftable {

inline constexpr std::size_t kCountOffset = 0; // dwNumEntries
inline constexpr std::size_t kFirstRowOffset = 4;
inline constexpr std::size_t kRowSize = 860;

// Offsets inside one row.
inline constexpr std::size_t kName = 0; // wszName, 256 UTF-16 code units
inline constexpr std::size_t kNameUnits = 256;
inline constexpr std::size_t kIndex = 512;
inline constexpr std::size_t kType = 516;
inline constexpr std::size_t kMtu = 520;
inline constexpr std::size_t kSpeed = 524;
inline constexpr std::size_t kPhysAddrLen = 528;
inline constexpr std::size_t kPhysAddr = 532;
inline constexpr std::size_t kPhysAddrSize = 8;
inline constexpr std::size_t kAdminStatus = 540;
inline constexpr std::size_t kOperStatus = 544;
inline constexpr std::size_t kLastChange = 548;
inline constexpr std::size_t kInOctets = 552;
inline constexpr std::size_t kInUcastPkts = 556;
inline constexpr std::size_t kInNUcastPkts = 560;
inline constexpr std::size_t kInDiscards = 564;
inline constexpr std::size_t kInErrors = 568;
inline constexpr std::size_t kInUnknownProtos = 572;
inline constexpr std::size_t kOutOctets = 576;
inline constexpr std::size_t kOutUcastPkts = 580;
inline constexpr std::size_t kOutNUcastPkts = 584;
inline constexpr std::size_t kOutDiscards = 588;
inline constexpr std::size_t kOutErrors = 592;
inline constexpr std::size_t kOutQLen = 596;
inline constexpr std::size_t kDescrLen = 600;
inline constexpr std::size_t kDescr = 604;
inline constexpr std::size_t kDescrSize = 256;

static_assert(kDescr + kDescrSize == kRowSize);

// Endian-independent read; compilers turn it into one load on little-endian machines.
inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The counters are unsigned; the program keeps them as signed values of the same 32 bits.
inline std::int32_t ReadI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ReadU32(p));
}

} // namespace skein::iftable
