// Plays the user from a second thread while the test's thread sits in a modal loop: waits
// for a visible top-level window that matches, acts on it, and makes sure it closes.
// Every wait has a time limit and a window still open at the end is closed, so a test
// never hangs on a dialog.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace skein::test {

class WindowDriver {
  public:
    using Match = std::function<bool(HWND)>;
    using Act = std::function<void(HWND)>;

    WindowDriver(Match match, Act act);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Waits for the thread; afterwards the results below are final.
    void Join();

    bool found = false;
    bool closedByAction = false;

  private:
    void Run();

    Match match_;
    Act act_;
    std::thread thread_;
};

// The red, green and blue edits of the system colour dialog.
inline constexpr int kColourRedEdit = 706;
inline constexpr int kColourGreenEdit = 707;
inline constexpr int kColourBlueEdit = 708;

// The system colour dialog ("Color") owned by `owner`.
WindowDriver::Match ColorDialogOf(HWND owner);
// Types the colour into the dialog's red, green and blue edits and presses OK.
WindowDriver::Act PickColour(int red, int green, int blue);
WindowDriver::Act PressCancel();

std::string WindowText(HWND hwnd);

} // namespace skein::test
