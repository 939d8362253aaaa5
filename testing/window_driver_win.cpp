/*
 * Finds top-level windows from a worker thread and operates them as a user would, while the thread
 * under test may be blocked in a modal loop. A Match picks a visible window, an Act works its
 * controls through messages, and the driver then waits for the window to go, asking it to close if
 * the action did not manage that. One mode handles the first match, the other repeats until Join,
 * which the destructor also calls.
 */
#include "testing/window_driver_win.h"

#include "base/wide_text_win.h"

#include <chrono>

namespace skein::test {

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPoll = 10ms;

struct Search {
    const Match* match;
    HWND found;
};

// FALSE ends the enumeration, so the first visible match wins; without one, found stays null.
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
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// The 5000 ms limit keeps a stuck dialog from holding the driver's thread, and with it Join,
// forever.
void SendTimed(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &ignored);
}

bool Shows(HWND box, int id) {
    const HWND item = GetDlgItem(box, id);
    return item != nullptr && IsWindowVisible(item);
}

bool ShowsIcon(HWND box) {
    // The icon's static is 0x14 on Windows and 0x440 in Wine.
    for (const int id : {0x14, 0x440}) {
        const HWND icon = GetDlgItem(box, id);
        if (icon != nullptr && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}
} // namespace

HWND FindVisibleWindow(const Match& match) {
    Search search{&match, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The thread starts inside the initialiser list and uses the other members at once, so thread_
// must be declared after them.
WindowDriver::WindowDriver(Match match, Act act)
    : match_(std::move(match)), act_(std::move(act)), thread_([this] { RunFirst(); }) {}

WindowDriver::WindowDriver(EveryWindow, Match match, Act act)
    : match_(std::move(match)), act_(std::move(act)), thread_([this] { RunEvery(); }) {}

WindowDriver::~WindowDriver() {
    Join();
}

void WindowDriver::Join() {
    // Only RunEvery looks at stop_. RunFirst searches on for up to 10 s, so Join waits for a
    // window still to come.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void WindowDriver::RunFirst() {
    HWND window = nullptr;
    for (const auto end = Clock::now() + 10s; !window && Clock::now() < end;) {
        std::this_thread::sleep_for(kPoll);
        window = FindVisibleWindow(match_);
    }
    if (window)
        ActAndClose(window);
}

void WindowDriver::RunEvery() {
    while (!stop_) {
        if (const HWND window = FindVisibleWindow(match_))
            ActAndClose(window); // waits until it has gone, so it is not met twice
        else
            std::this_thread::sleep_for(kPoll);
    }
}

void WindowDriver::ActAndClose(HWND window) {
    found = true;
    act_(window);
    closedByAction = WaitClosed(window, 10s);
    if (!closedByAction) {
        // Posted, not sent, so the driver does not block on the window's answer; closedByAction
        // stays false even if this closes it.
        PostMessageW(window, WM_CLOSE, 0, 0);
        WaitClosed(window, 5s);
    }
}

Match WindowOfProcess(DWORD pid, std::string className) {
    return [pid, className = std::move(className)](HWND hwnd) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        wchar_t cls[64] = {};
        GetClassNameW(hwnd, cls, 64);
        return owner == pid && Narrow(cls) == className;
    };
}

Match ColorDialogOf(HWND owner) {
    return [owner](HWND hwnd) {
        return GetWindow(hwnd, GW_OWNER) == owner && WindowText(hwnd) == "Color";
    };
}

Act PickColour(int red, int green, int blue) {
    return [=](HWND dialog) {
        SetItemText(dialog, kColourRedEdit, std::to_string(red));
        SetItemText(dialog, kColourGreenEdit, std::to_string(green));
        SetItemText(dialog, kColourBlueEdit, std::to_string(blue));
        PressButton(dialog, IDOK);
    };
}

Act PressCancel() {
    return [](HWND dialog) { PressButton(dialog, IDCANCEL); };
}

std::string WindowText(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return Narrow(text);
}

std::string ItemText(HWND dialog, int id) {
    std::wstring text(4096, L'\0');
    // The call returns the length without the terminator, so the buffer shrinks to the text: at
    // most 4095 characters, empty on failure.
    text.resize(static_cast<std::size_t>(
        GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void SetItemText(HWND dialog, int id, const std::string& text) {
    const std::wstring wide = Widen(text);
    SendTimed(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

void PressButton(HWND dialog, int id) {
    SendTimed(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

bool IsOwnMessageBox(HWND hwnd) {
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return std::wstring_view(cls) == L"#32770" && pid == GetCurrentProcessId();
}

SeenBox ReadMessageBox(HWND box) {
    SeenBox seen;
    seen.title = WindowText(box);
    seen.text = ItemText(box, 0xFFFF);
    seen.icon = ShowsIcon(box);
    seen.onlyOk = Shows(box, IDOK);
    // One other visible button is enough to clear the flag: a box with OK and Cancel gives false
    // at IDCANCEL.
    for (const int id : {IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
        seen.onlyOk = seen.onlyOk && !Shows(box, id);
    return seen;
}

// The action can run before this constructor ends, so mutex_ and seen_ must be declared before
// driver_; destruction in reverse order then joins the thread first.
MessageBoxCloser::MessageBoxCloser()
    : driver_(WindowDriver::EveryWindow{}, IsOwnMessageBox, [this](HWND box) {
          const SeenBox seen = ReadMessageBox(box);
          {
              // Recorded before OK is pressed, so the box is in Seen() once its MessageBoxW call
              // returns.
              std::lock_guard lock(mutex_);
              seen_.push_back(seen);
          }
          PressButton(box, IDOK);
      }) {}

std::vector<SeenBox> MessageBoxCloser::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

} // namespace skein::test
