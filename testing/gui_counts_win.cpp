#include "testing/gui_counts_win.h"

#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace skein::forms::test {

namespace {
// x64 layout: the PEB is at gs:[0x60]; GdiSharedHandleTable at PEB+0xF8; 0x10000 entries
// of 24 bytes, an entry in use when its type (16 bits at offset 14) is non-zero. The owner
// process id (16 bits at offset 8) tells our entries from other processes' on Windows,
// where the table is shared by the session.
constexpr std::size_t kPebGdiTable = 0xF8;
constexpr std::size_t kEntries = 0x10000;
constexpr std::size_t kEntrySize = 24;
constexpr std::size_t kOwnerOffset = 8;
constexpr std::size_t kTypeOffset = 14;

const unsigned char* GdiTable() {
    // Read with asm: GCC's __readgsqword trips its own array-bounds warning.
    const unsigned char* peb = nullptr;
    asm("movq %%gs:0x60, %0" : "=r"(peb));
    const unsigned char* table = nullptr;
    std::memcpy(&table, peb + kPebGdiTable, sizeof table);
    return table;
}

BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<std::size_t*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM count) {
    ++*reinterpret_cast<std::size_t*>(count);
    EnumChildWindows(hwnd, CountChild, count); // all descendants, not only children
    return TRUE;
}
} // namespace

std::size_t GdiObjectCount() {
    const unsigned char* table = GdiTable();
    if (!table)
        return 0;
    const auto pid = static_cast<std::uint16_t>(GetCurrentProcessId());
    std::size_t used = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const unsigned char* entry = table + i * kEntrySize;
        std::uint16_t owner = 0;
        std::uint16_t type = 0;
        std::memcpy(&owner, entry + kOwnerOffset, sizeof owner);
        std::memcpy(&type, entry + kTypeOffset, sizeof type);
        if (type != 0 && (owner == 0 || owner == pid))
            ++used;
    }
    return used;
}

std::size_t ThreadWindowCount() {
    std::size_t count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

std::size_t HeapBytesInUse() {
    // Room for the handles first: the vector's own block must exist before the walk.
    std::vector<HANDLE> heaps(256);
    const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    heaps.resize(count <= heaps.size() ? count : 0);
    std::size_t busy = 0;
    for (const HANDLE heap : heaps) {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                busy += entry.cbData;
        HeapUnlock(heap);
    }
    return busy;
}

} // namespace skein::forms::test
