#include "testing/window_driver_win.h"

namespace skein::test {

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Search {
    const WindowDriver::Match* match;
    HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (IsWindowVisible(hwnd) && (*search->match)(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

bool WaitClosed(HWND hwnd, Clock::duration limit) {
    for (const auto end = Clock::now() + limit; Clock::now() < end;) {
        if (!IsWindow(hwnd) || !IsWindowVisible(hwnd))
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void SendTimed(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &ignored);
}
} // namespace

WindowDriver::WindowDriver(Match match, Act act)
    : match_(std::move(match)), act_(std::move(act)), thread_([this] { Run(); }) {}

WindowDriver::~WindowDriver() {
    if (thread_.joinable())
        thread_.join();
}

void WindowDriver::Join() {
    if (thread_.joinable())
        thread_.join();
}

void WindowDriver::Run() {
    Search search{&match_, nullptr};
    for (const auto end = Clock::now() + 10s; !search.found && Clock::now() < end;) {
        std::this_thread::sleep_for(20ms);
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found)
        return;
    found = true;
    act_(search.found);
    closedByAction = WaitClosed(search.found, 10s);
    if (!closedByAction) {
        PostMessageA(search.found, WM_CLOSE, 0, 0);
        WaitClosed(search.found, 5s);
    }
}

WindowDriver::Match ColorDialogOf(HWND owner) {
    return [owner](HWND hwnd) {
        return GetWindow(hwnd, GW_OWNER) == owner && WindowText(hwnd) == "Color";
    };
}

WindowDriver::Act PickColour(int red, int green, int blue) {
    return [=](HWND dialog) {
        const int values[] = {red, green, blue};
        const int edits[] = {kColourRedEdit, kColourGreenEdit, kColourBlueEdit};
        for (int i = 0; i < 3; ++i) {
            const std::string text = std::to_string(values[i]);
            SendTimed(GetDlgItem(dialog, edits[i]), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendTimed(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    };
}

WindowDriver::Act PressCancel() {
    return [](HWND dialog) { SendTimed(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); };
}

std::string WindowText(HWND hwnd) {
    char text[256] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

} // namespace skein::test
