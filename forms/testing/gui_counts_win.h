// Counts of what a leak would leave behind, for tests: the process's GDI objects and the
// thread's windows. GetGuiResources is a stub under Wine, so the GDI objects are counted
// from the GDI handle table that the system maps into every process (PEB).
#pragma once

#include <cstddef>

namespace skein::forms::testing {

// Used entries of the process's GDI handle table.
std::size_t GdiObjectCount();

// Top-level windows of the calling thread and all their descendants.
std::size_t ThreadWindowCount();

} // namespace skein::forms::testing
