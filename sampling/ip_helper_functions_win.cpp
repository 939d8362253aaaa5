/*
 * Loads the library first and then looks the functions up in it, an order set by the members'
 * declaration, and hands out one shared, read-only record.
 */
#include "sampling/ip_helper_functions_win.h"

namespace skein {

IpHelperFunctions::IpHelperFunctions(const LibraryLoader& loader)
    : library(L"iphlpapi.dll", loader),
      getIfTable(library.Find<decltype(&::GetIfTable)>("GetIfTable")),
      getIfTable2(library.Find<decltype(&::GetIfTable2)>("GetIfTable2")),
      freeMibTable(library.Find<decltype(&::FreeMibTable)>("FreeMibTable")) {}

std::shared_ptr<const IpHelperFunctions> LoadIpHelper(const LibraryLoader& loader) {
    return std::make_shared<const IpHelperFunctions>(loader);
}

} // namespace skein
