// The functions of IP Helper the sampler calls, from iphlpapi.dll in the system folder
// (never through the import table, which would look beside the exe first).
#pragma once

#include "base/system_library_win.h"

// MIB_IF_ROW2 is declared only when the IPv6 definitions came first.
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>

#include <memory>

namespace skein {

// A function the library lacks is null, and so is every one when it cannot be loaded at
// all: the table source then answers "not supported" and the filter rows cannot be read.
struct IpHelperFunctions {
    explicit IpHelperFunctions(const LibraryLoader& loader = {});

    SystemLibrary library;
    decltype(&::GetIfTable) getIfTable = nullptr;
    decltype(&::GetIfTable2) getIfTable2 = nullptr;
    decltype(&::FreeMibTable) freeMibTable = nullptr;
};

// Loaded once for a sampler's table source and its filter rows, which share it.
std::shared_ptr<const IpHelperFunctions> LoadIpHelper(const LibraryLoader& loader = {});

} // namespace skein
