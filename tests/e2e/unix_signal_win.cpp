#include "tests/e2e/unix_signal_win.h"

#include "tests/e2e/wait_win.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <string>

namespace skein::e2e {

namespace {
std::atomic<int> g_marks{0};
} // namespace

std::string NewUnixMark() {
    return "skeinlight-e2e-mark-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount64()) + "-" + std::to_string(++g_marks);
}

int SignalMarkedProcesses(const std::string& mark, const std::string& signal) {
    // The shell's own command line holds the mark too, and so does grep's: the pattern puts
    // the mark's last character in brackets, which matches the mark and not the pattern.
    const std::string pattern = mark.substr(0, mark.size() - 1) + "[" + mark.back() + "]";
    // The shell writes how many it signalled into a file of its own: Wine gives no handle
    // to wait on for a Unix program.
    const std::string answer = "/tmp/" + mark + "." + signal;
    const std::string windowsAnswer = "Z:" + answer;
    std::string command = "Z:\\bin\\sh -c \"n=0; for c in /proc/[0-9]*/cmdline; do "
                          "if { tr '\\0' ' ' <$c | grep -qE -- '" +
                          pattern + "( |$)'; } 2>/dev/null; then p=${c#/proc/}; kill -" + signal +
                          " ${p%/cmdline} && n=$((n+1)); fi; done; echo $n >" + answer +
                          ".part && mv " + answer + ".part " + answer + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    int count = -1;
    WaitUntil(
        [&] {
            std::ifstream file(windowsAnswer);
            return static_cast<bool>(file >> count);
        },
        5s);
    DeleteFileA(windowsAnswer.c_str());
    return count;
}

} // namespace skein::e2e
