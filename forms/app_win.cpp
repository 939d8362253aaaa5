#include "forms/app_win.h"

#include <vector>

namespace skein::forms {

namespace {
std::string ModuleFileName(HINSTANCE instance) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD n =
            GetModuleFileNameA(instance, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::string(buffer.data(), n);
        if (buffer.size() >= 32768)
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}
} // namespace

App::App(std::string title, HINSTANCE instance) : title_(std::move(title)), instance_(instance) {
    const std::string file = ModuleFileName(instance);
    const std::size_t slash = file.find_last_of("\\/");
    path_ = slash == std::string::npos ? std::string() : file.substr(0, slash);
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    exeName_ = name;

    const std::string mutexName = "Local\\" + title_ + ".Instance";
    HANDLE mark = CreateMutexA(nullptr, FALSE, mutexName.c_str());
    const DWORD error = GetLastError();
    instanceMark_.reset(mark);
    // Access denied: the mark exists but belongs to an instance started with other rights.
    // Any other failure (the name taken by another kind of object) leaves the question
    // open, and the program runs rather than refusing to start.
    prevInstance_ = mark ? error == ERROR_ALREADY_EXISTS : error == ERROR_ACCESS_DENIED;
}

void End(UINT exitCode) {
    ExitProcess(exitCode);
}

} // namespace skein::forms
