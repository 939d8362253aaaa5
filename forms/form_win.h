// A top-level window with the events a form has: OnLoad, OnResize and OnQueryUnload, two
// for the monitors, OnDpiChanged and OnDisplayChanged, and OnContextMenu for the keyboard's
// menu request. A derived class (one per window of the program) passes its design, builds
// its controls as members and wires the events it needs to its handlers (forms/event.h).
//
// A form is laid out at its monitor's DPI. When that changes, its geometry
// (forms/geometry_win.h) keeps every size in twips, and the form makes its font again.
#pragma once

#include "base/product_identity.h"
#include "forms/app_win.h"
#include "forms/event.h"
#include "forms/font_win.h"
#include "forms/window_win.h"

#include <cstdint>
#include <vector>

namespace skein::forms {

class Menu;
class MenuItem;
class Timer;

// Why a form is being unloaded, as OnQueryUnload tells its handler.
enum class UnloadMode {
    ControlMenu = 0, // closed from outside: WM_CLOSE (close box, Alt+F4, another program)
    Code = 1,        // the program called Unload
    AppWindows = 2,  // Windows is ending the session
};

struct FormDesign {
    const char* className = kFormClass;
    std::string caption;
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    // Outer place and size; with sizeIsClientArea the width and height are of the client
    // area instead and the borders are added to them.
    TwipsRect place{0, 0, 4800, 3600};
    bool sizeIsClientArea = false;
    // Placed in the middle of the screen when first shown.
    bool centred = false;
    // Keyboard as in a dialog: Tab and the arrow keys move the focus between the controls,
    // the focus comes back to the control that had it whenever the form is activated
    // again (to the first control that takes it, the first time), and Escape closes the
    // form as its close box does.
    bool dialogKeys = false;
    COLORREF backColor = 0x00FFFFFF;
    COLORREF foreColor = 0;
    FontDesign font;
    // Icon resource of the module (its first icon by default); the system's application
    // icon when there is none.
    int iconResource = 1;
};

class Form : public Container {
  public:
    Form(App& app, const FormDesign& design);
    ~Form() override;

    App& app() const noexcept { return app_; }
    Form& OwnerForm() override { return *this; }

    // Raises OnLoad. Until then no event is raised: the derived class is fully built first,
    // so its handlers never see a half-made form.
    void Load();
    bool Loaded() const noexcept { return loaded_; }

    void Show();
    // Shows the form and returns when it has been unloaded; meanwhile the program's other
    // windows are disabled and pending events run in a loop of its own. A WM_QUIT seen
    // there is posted again for the outer loop.
    void ShowModal();
    // Raises OnQueryUnload (unless it is running already: the handler may unload the form
    // itself) and, when not cancelled, destroys the window and its controls.
    void Unload(UnloadMode mode = UnloadMode::Code);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    COLORREF BackColor() const noexcept { return backColor_; }
    void SetBackColor(COLORREF color);
    COLORREF ForeColor() const noexcept { return foreColor_; }
    void SetForeColor(COLORREF color) noexcept { foreColor_ = color; }
    HICON Icon() const noexcept { return icon_; }
    // Icons from LoadIcon are shared and never destroyed; so the form does not own it.
    void SetIcon(HICON icon);
    const Font& LabelFont() const noexcept { return font_; }
    // The DPI the form is laid out at: that of its monitor.
    int Dpi() const noexcept { return formGeometry_.Dpi(); }

    // Shows `menu` with its top-left corner at the pointer, or at (x, y), twips from the
    // top-left corner of the form's client area, and, when an item is chosen, raises its
    // OnClick (after the menu has closed) before returning it. nullptr when the menu was
    // dismissed or could not be shown (see CanShowMenu).
    MenuItem* PopupMenu(Menu& menu);
    MenuItem* PopupMenu(Menu& menu, float x, float y);
    // Whether a pop-up menu may open now: not while the form is disabled (a modal dialog or
    // a message box of its own is open) nor while one of its menus is open already.
    bool CanShowMenu() const;

    // Whether a second start's request is answered now: only by a loaded form that has
    // been shown. A second start's own form, made but never shown, answers nothing.
    bool AnswersComeForward() const;

    // To the top of the z-order within its band (a topmost form stays topmost, any other
    // stays below the topmost ones), then the foreground and the keyboard focus. While a
    // modal window of the program is open, that window takes the foreground instead.
    void TakeForeground();

    // The form of `window` (any of its controls, or itself) when it is one whose keyboard
    // works as a dialog's, or nullptr.
    static Form* DialogOf(HWND window) noexcept;

    Event<> OnLoad;
    Event<> OnResize;
    Event<int& /*Cancel*/, UnloadMode> OnQueryUnload;
    // After the form and its controls were laid out at a new DPI (OnResize was raised if the
    // size in pixels changed).
    Event<> OnDpiChanged;
    // A monitor was added or removed, or one changed its resolution (WM_DISPLAYCHANGE).
    Event<> OnDisplayChanged;
    // The keyboard asked for the context menu (Shift+F10 or the menu key): the form says
    // where it opens. The mouse never raises it: a control that wants the right button
    // reports its release as a mouse event, and were the system's WM_CONTEXTMENU after the
    // same release raised as well, a form would open its menu twice. Not raised while no
    // menu may open (CanShowMenu).
    Event<> OnContextMenu;
    // A second start of the program asks this form to come forward (App::ComeForwardMessage,
    // posted by App::AskPreviousInstanceForward). Any program can send it; it carries
    // nothing. Raised only once the form has been shown (AnswersComeForward).
    Event<> OnComeForward;
    // A key was pressed while the form has the keyboard focus (KeyCode: the virtual-key
    // code; Shift: 1 Shift, 2 Ctrl, 4 Alt, as the mouse events have them). Keys the system
    // takes with Alt or F10 come as system keys and are not raised; nor is any key while
    // the form is disabled (a modal window is open) or one of its menus is open.
    Event<std::int16_t /*KeyCode*/, std::int16_t /*Shift*/> OnKeyDown;
    // The system's colours or its high-contrast setting changed (WM_SYSCOLORCHANGE).
    Event<> OnSysColorChange;

    void PaintBackgroundUnder(HDC target, const RECT& area) const override;

    // Stops the timers of every form of the thread, disabled ones included.
    static void StopEveryTimer() noexcept;

  protected:
    // Destroys the window without any handler: for the destructor of a derived form, so
    // no message reaches members that are already gone.
    void DestroyWithoutEvents() noexcept;

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

  private:
    friend class Timer;
    void AddTimer(Timer& timer);
    void RemoveTimer(Timer& timer) noexcept;

    // The handlers of HandleMessage's switch; each returns the message's answer, or, where
    // it returns bool, whether it answered (false leaves the message to the system).
    LRESULT HandleComeForward();
    LRESULT HandleEraseBackground(HDC dc);
    LRESULT HandleSize();
    LRESULT HandleClose();
    LRESULT HandleEndSession(WPARAM ending);
    LRESULT HandleTimer(UINT_PTR id);
    LRESULT HandleDpiMessage(WPARAM wParam, LPARAM lParam);
    bool HandleContextMenu(LPARAM lParam);
    // The keyboard of a dialog (dialogKeys): Escape closes the form, and activation gives
    // the focus back to the control that had it.
    bool HandleDialogMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    bool HandleEscape(WPARAM wParam, LPARAM lParam);
    void HandleActivate(WPARAM wParam);
    void RaiseIfLoaded(const Event<>& event);
    void HandleDpiChanged(int dpi, const RECT& suggested);
    void ApplyDpi(int dpi);
    void HandleKeyDown(WPARAM key);
    MenuItem* PopupMenuAtScreen(Menu& menu, POINT at);
    void Centre();
    void DisableOtherWindows();
    void EnableDisabledWindows() noexcept;

    App& app_;
    FontDesign fontDesign_;
    Font font_;
    FormGeometry formGeometry_;
    COLORREF backColor_;
    COLORREF foreColor_;
    HICON icon_ = nullptr;
    bool centred_;
    bool dialogKeys_;
    // The control that had the focus when the form was last deactivated.
    HWND lastFocus_ = nullptr;
    bool loaded_ = false;
    bool shown_ = false;
    bool queryingUnload_ = false;
    bool menuShowing_ = false;
    std::vector<Timer*> timers_;
    std::vector<HWND> disabledByModal_;
};

} // namespace skein::forms
