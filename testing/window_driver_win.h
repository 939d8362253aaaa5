// Plays the user from a second thread while the test's thread sits in a modal loop. Every
// wait has a time limit and a window still open at the end is closed, so a test never
// hangs on a dialog.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace skein::test {

using Match = std::function<bool(HWND)>;
using Act = std::function<void(HWND)>;

// The first visible top-level window that matches, or nullptr.
HWND FindVisibleWindow(const Match& match);

class WindowDriver {
  public:
    using Match = test::Match;
    using Act = test::Act;

    // The first window that matches within 10 s, acted on once.
    WindowDriver(Match match, Act act);
    // Every window that matches, one after the other, until the driver is destroyed.
    struct EveryWindow {};
    WindowDriver(EveryWindow, Match match, Act act);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Waits for the thread; afterwards the results below are final. With EveryWindow it
    // stops the watch first.
    void Join();

    bool found = false;
    bool closedByAction = false; // of the last window acted on

  private:
    void RunFirst();
    void RunEvery();
    void ActAndClose(HWND window);

    Match match_;
    Act act_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

Match WindowOfProcess(DWORD pid, std::string className);

// The red, green and blue edits of the system colour dialog.
inline constexpr int kColourRedEdit = 706;
inline constexpr int kColourGreenEdit = 707;
inline constexpr int kColourBlueEdit = 708;

// The system colour dialog ("Color") owned by `owner`.
Match ColorDialogOf(HWND owner);
// Types the colour into the dialog's red, green and blue edits and presses OK.
Act PickColour(int red, int green, int blue);
Act PressCancel();

std::string WindowText(HWND hwnd);
std::string ItemText(HWND dialog, int id);
// WM_SETTEXT to a control of the dialog, BM_CLICK on a button, each with a time limit.
void SetItemText(HWND dialog, int id, const std::string& text);
void PressButton(HWND dialog, int id);

// A message box as the user sees it.
struct SeenBox {
    std::string title;
    std::string text;
    bool icon = false;
    bool onlyOk = false; // an OK button and no other
};

bool IsOwnMessageBox(HWND hwnd);
SeenBox ReadMessageBox(HWND box);

// Reads every message box this process shows while it lives and presses its OK button.
class MessageBoxCloser {
  public:
    MessageBoxCloser();
    std::vector<SeenBox> Seen() const;

  private:
    mutable std::mutex mutex_;
    std::vector<SeenBox> seen_;
    WindowDriver driver_; // last: it stops before the record goes
};

} // namespace skein::test
