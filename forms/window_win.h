// The base of every window of the program: one C++ object per window. A thin static window
// procedure finds the object (stored at WM_NCCREATE) and hands each message to its virtual
// HandleMessage, which derived classes write as a short switch over named methods.
#pragma once

#include "base/handles_win.h"
#include "forms/geometry_win.h"

#include <windows.h>

#include <string>

namespace skein::forms {

class Container;
class Form;

class Window {
  public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hWnd() const noexcept { return hwnd_; }

    // Twips, kept by the window's geometry (forms/geometry_win.h), which says what they
    // mean; here so that code above the forms reads a control's place as the control's.
    float Left() const { return geometry_.Left(); }
    float Top() const { return geometry_.Top(); }
    float Width() const { return geometry_.Width(); }
    float Height() const { return geometry_.Height(); }
    void SetLeft(float left) { geometry_.SetLeft(left); }
    void SetTop(float top) { geometry_.SetTop(top); }
    void SetWidth(float width) { geometry_.SetWidth(width); }
    void SetHeight(float height) { geometry_.SetHeight(height); }
    void Move(float left, float top, float width, float height) {
        geometry_.Move(left, top, width, height);
    }
    TwipsShift PlaceShift() const { return geometry_.PlaceShift(); }
    WindowFactors Factors() const { return geometry_.Factors(); }
    TwipsPerPixel SizeFactor() const { return geometry_.SizeFactor(); }
    const WindowGeometry& Geometry() const noexcept { return geometry_; }

    bool Visible() const;
    void SetVisible(bool visible);

    // The window's text (a form's caption, a label's or a check box's text).
    std::string Text() const;

    // The object of a window this program created, or nullptr.
    static Window* FromHandle(HWND hwnd) noexcept;

  protected:
    Window();
    // Destroys the window if it still exists, while this object can still answer it.
    virtual ~Window();

    // A class of ours gets its messages through WindowProc from WM_NCCREATE on; a system
    // class (scroll bar, button) is subclassed right after creation, and DefaultHandling
    // then calls its own procedure. False when the system refused to create it.
    bool Create(const char* className, DWORD exStyle, DWORD style, const std::string& text,
                HWND parent, const TwipsRect& place, HINSTANCE instance);
    // Destroys the window now; the object stays and can be destroyed later.
    void DestroyNow() noexcept;

    // Registering a class that exists already is expected (one class, many windows); any
    // other failure throws std::runtime_error.
    static void RegisterClassOnce(const char* className, HINSTANCE instance, HICON icon,
                                  HCURSOR cursor);

    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultHandling(UINT msg, WPARAM wParam, LPARAM lParam);

    // Notifications the parent receives about this window (WM_COMMAND, WM_HSCROLL,
    // WM_CTLCOLOR*...), handed back to it: how a control on a system class hears of its
    // own clicks and scrolls. Returns true when handled.
    virtual bool HandleReflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // For a form, whose own geometry changes its DPI.
    WindowGeometry& OwnGeometry() noexcept { return geometry_; }

  private:
    friend class Container;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT Dispatch(Window* self, UINT msg, WPARAM wParam, LPARAM lParam);
    void Detach() noexcept;

    // The window this object answers, from WM_NCCREATE (or the subclassing of a system
    // control) to WM_NCDESTROY. Not an owner: the window ends when the system destroys it,
    // and the destructor only asks for that if it has not happened yet.
    HWND hwnd_ = nullptr;
    WNDPROC systemProc_ = nullptr;
    WindowGeometry geometry_{hwnd_};
};

// A window that other controls sit on: a form, or a picture box with labels over it.
class Container : public Window {
  public:
    virtual Form& OwnerForm() = 0;
    // Draws what this container shows under `area` (client pixels of this container) onto
    // `target` at (0, 0): how a transparent label gets its background.
    virtual void PaintBackgroundUnder(HDC target, const RECT& area) const = 0;

  protected:
    Container() = default;
    ~Container() override = default;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

} // namespace skein::forms
