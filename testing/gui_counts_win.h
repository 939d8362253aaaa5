// Counts of what a leak would leave behind, for tests: the process's GDI objects, the
// thread's windows and the process's memory. GetGuiResources is a stub under Wine, so the
// GDI objects are counted from the GDI handle table that the system maps into every
// process (PEB).
#pragma once

#include <cstddef>

namespace skein::forms::test {

// Used entries of the process's GDI handle table.
std::size_t GdiObjectCount();

// Top-level windows of the calling thread and all their descendants.
std::size_t ThreadWindowCount();

// The process's private bytes: its commit charge (PrivateUsage). Wine reports PrivateUsage
// as 0 and fills PagefileUsage (the same figure on Windows) with its anonymous resident
// memory, so PagefileUsage is taken where PrivateUsage is 0. Whole pages: a heap keeps
// what it once committed, so this sees a leak only once it outgrows the heap's free space.
std::size_t PrivateBytes();

// Bytes of the busy blocks of every heap of the process (HeapWalk), the C and C++ run-time
// heaps among them: exact to the block, so a steady state reads the same figure again.
std::size_t HeapBytesInUse();

} // namespace skein::forms::test
