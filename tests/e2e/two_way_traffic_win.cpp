/*
 * Runs a Linux helper that makes the two-way traffic and talks to it through files in a folder of
 * its own. The constructor creates the folder, starts the helper and waits for its state file; the
 * destructor writes a stop file, waits for the done file and removes the folder. A failed start
 * does not throw: whyNot_ gets the reason.
 */
#include "tests/e2e/two_way_traffic_win.h"

#include "tests/e2e/build_paths_win.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace skein::e2e {

namespace {
// The helper's answer comes within a second or two; its clean-up as quickly.
constexpr Millis kAnswerTimeout = 15s;

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file that cannot be opened gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}
} // namespace

TwoWayTraffic::TwoWayTraffic(std::int64_t downloadBytesPerSecond, std::int64_t uploadBytesPerSecond,
                             Millis limit) {
    // A folder no other run uses: CreateDirectory fails for one that exists.
    const std::string base = SKEINLIGHT_TWO_WAY_DIR;
    // The result is ignored because the folder may exist already; a real failure shows below, when
    // no run folder can be made in it.
    CreateDirectoryA(AsWindowsPath(base).c_str(), nullptr);
    std::string unixFolder;
    for (unsigned n = 0; n < 1000 && folder_.empty(); ++n) {
        const std::string name = base + "/run-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(GetTickCount64()) + "-" + std::to_string(n);
        if (CreateDirectoryA(AsWindowsPath(name).c_str(), nullptr)) {
            // The helper is given this form of the path, while the Windows calls here use folder_.
            unixFolder = name;
            folder_ = AsWindowsPath(name);
        }
    }
    if (folder_.empty()) {
        whyNot_ = "no folder for the helper under " + base;
        return;
    }

    // Rounded up, so the helper's limit is not shorter than asked: 1500 ms gives (1500 + 999) /
    // 1000 = 2 s.
    const long long seconds = (limit.count() + 999) / 1000;
    std::string command = Quoted(AsWindowsPath(SKEINLIGHT_TWO_WAY_HELPER)) + " " +
                          Quoted(unixFolder) + " " + std::to_string(downloadBytesPerSecond) + " " +
                          std::to_string(uploadBytesPerSecond) + " " + std::to_string(seconds);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        whyNot_ = "the Linux helper cannot be started here (error " +
                  std::to_string(GetLastError()) + "): not under Wine?";
        return;
    }
    // Wine gives no handles for a Unix program; close whatever came.
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    // From here on the destructor has to ask the helper to stop, even when it did not answer in
    // time.
    started_ = true;

    if (!WaitUntil([&] { return Exists(File("state")); }, kAnswerTimeout, 50ms)) {
        whyNot_ = "the helper did not answer";
        return;
    }
    const std::string state = Contents(File("state"));
    // Searching at position 0 only makes this a prefix test; any other state becomes the reason,
    // with the log after it.
    running_ = state.rfind("ready ", 0) == 0;
    if (!running_)
        whyNot_ = state + "\n" + Contents(File("log"));
}

TwoWayTraffic::~TwoWayTraffic() {
    if (folder_.empty())
        return;
    if (started_) {
        // The temporary stream closes at the end of this statement, so the stop file is complete
        // before the wait begins.
        std::ofstream(File("stop")).put('\n');
        // Gone by itself at its time limit at the latest, whatever happens here.
        WaitUntil([&] { return Exists(File("done")); }, kAnswerTimeout, 50ms);
    }
    // RemoveDirectoryA removes only an empty folder, so the files go first.
    for (const char* name : {"stop", "state", "log", "done"})
        DeleteFileA(File(name).c_str());
    RemoveDirectoryA(folder_.c_str());
}

std::string TwoWayTraffic::File(const char* name) const {
    return folder_ + "\\" + name;
}

} // namespace skein::e2e
