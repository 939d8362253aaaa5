// Finding and reading another process's windows, as a user's tools see them: by class,
// by owner process, by text, through the messages any window answers.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace skein::e2e {

inline constexpr char kMeterClass[] = "SkeinLightMeter";
inline constexpr char kLabelClass[] = "SkeinLightLabel";
inline constexpr char kPictureClass[] = "SkeinLightPicture";
inline constexpr char kDialogClass[] = "#32770"; // message boxes and dialogs
inline constexpr char kMenuClass[] = "#32768";   // an open pop-up menu
// A message box's text is the static control with this id.
inline constexpr int kMessageBoxTextId = 0xFFFF;

std::string ClassOf(HWND hwnd);
DWORD ProcessOf(HWND hwnd);
// WM_GETTEXT with a time limit: a hung window gives nothing instead of hanging the driver.
std::optional<std::string> TextOf(HWND hwnd);
RECT ScreenRectOf(HWND hwnd);

// Top-level windows of `className`; of one process when `pid` is not 0; visible ones only
// when `visibleOnly`.
std::vector<HWND> TopLevelWindows(const std::string& className, DWORD pid = 0,
                                  bool visibleOnly = false);
// Children (at any depth) of `parent` of `className`, or of every class when it is empty.
std::vector<HWND> ChildWindows(HWND parent, const std::string& className = {});

// The process's single visible top-level window of `className` with `title`, or nullptr
// (none, or more than one).
HWND VisibleWindowOf(DWORD pid, const std::string& className,
                     const std::optional<std::string>& title = std::nullopt);

// A message box of the process: its title, its text, and its buttons.
struct MessageBoxView {
    HWND box = nullptr;
    std::string title;
    std::string text;
    std::vector<HWND> buttons;
};
std::optional<MessageBoxView> ReadMessageBox(DWORD pid);

// BM_CLICK, sent (not posted): returns once the button has handled the click.
void Click(HWND button);

bool IsTopmost(HWND hwnd);
// True when `above` comes before `below` in the z-order of top-level windows.
bool IsAbove(HWND above, HWND below);

} // namespace skein::e2e
