// bench_measure <seconds> <program.exe>: the CPU time (user + kernel), peak working set and
// loaded modules of the program after that long. A message box it opens on its own (a
// first-run greeting) is closed the moment it shows, so it neither blocks nor idles it.
#include "base/child_process_win.h"
#include "base/handles_win.h"
#include "base/wide_text_win.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The program's path comes from argv, which holds the ANSI code page's text: the bench
// script passes build paths, which are ASCII and read the same as UTF-8.
bool Start(const std::string& exe, skein::ChildProcess& child) {
    auto started = skein::StartChildProcess(skein::QuotedProgram(skein::Widen(exe)));
    if (!started)
        return false;
    child = std::move(*started);
    return true;
}

struct BoxSearch {
    DWORD pid;
    int closed = 0;
};

BOOL CALLBACK CloseBoxOfProcess(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<BoxSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (pid == search->pid && std::string(cls) == "#32770" && IsWindowVisible(hwnd)) {
        if (HWND ok = GetDlgItem(hwnd, IDOK)) {
            SendMessageTimeoutA(ok, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
            ++search->closed;
        }
    }
    return TRUE;
}

// The DLLs a program loads are most of its working set under Wine: listing them shows
// where a difference in memory comes from.
void PrintModules(HANDLE process) {
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules.data(),
                            static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed))
        return;
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
        char name[MAX_PATH] = {};
        MODULEINFO info{};
        GetModuleBaseNameA(process, module, name, sizeof name);
        GetModuleInformation(process, module, &info, sizeof info);
        std::printf("module %s %lu\n", name, info.SizeOfImage);
    }
}

double Seconds(const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return static_cast<double>(v.QuadPart) / 1e7;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_measure <seconds> <program.exe>\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    if (!(seconds > 0)) {
        std::fprintf(stderr, "bench_measure: the run time must be a positive number\n");
        return 2;
    }
    skein::ChildProcess child;
    if (!Start(argv[2], child)) {
        std::fprintf(stderr, "bench_measure: cannot start %s (error %lu)\n", argv[2],
                     GetLastError());
        return 1;
    }

    // Poll in small steps so a greeting box is closed within a fraction of a second.
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    int boxesClosed = 0;
    while (GetTickCount64() < end) {
        if (WaitForSingleObject(child.process.get(), 100) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(child.process.get(), &code);
            std::fprintf(stderr, "bench_measure: the program ended early (exit code %lu)\n", code);
            return 1;
        }
        BoxSearch search{child.id};
        EnumWindows(CloseBoxOfProcess, reinterpret_cast<LPARAM>(&search));
        boxesClosed += search.closed;
    }

    FILETIME created, exited, kernel, user;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    const bool timesRead = GetProcessTimes(child.process.get(), &created, &exited, &kernel, &user);
    const bool memoryRead = GetProcessMemoryInfo(child.process.get(), &memory, sizeof memory);
    PrintModules(child.process.get());
    TerminateProcess(child.process.get(), 0);
    WaitForSingleObject(child.process.get(), 10000);
    if (!timesRead || !memoryRead) {
        std::fprintf(stderr, "bench_measure: cannot read the program's figures (error %lu)\n",
                     GetLastError());
        return 1;
    }

    std::printf("run_seconds %.1f\n", seconds);
    std::printf("cpu_seconds %.4f\n", Seconds(user) + Seconds(kernel));
    std::printf("user_seconds %.4f\n", Seconds(user));
    std::printf("kernel_seconds %.4f\n", Seconds(kernel));
    std::printf("peak_working_set_bytes %llu\n",
                static_cast<unsigned long long>(memory.PeakWorkingSetSize));
    std::printf("working_set_bytes %llu\n", static_cast<unsigned long long>(memory.WorkingSetSize));
    std::printf("message_boxes_closed %d\n", boxesClosed);
    return 0;
}
