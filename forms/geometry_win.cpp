#include "forms/geometry_win.h"

#include "forms/dpi_change.h"
#include "forms/dpi_win.h"
#include "forms/screen_win.h"
#include "forms/window_win.h"

#include <vector>

namespace skein::forms {

namespace {
float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
} // NaN too becomes 0

// The geometry of a window this program created, or nullptr.
const WindowGeometry* GeometryOf(HWND hwnd) {
    const Window* window = Window::FromHandle(hwnd);
    return window ? &window->Geometry() : nullptr;
}

// Twips per pixel at a DPI; at the system DPI the screen's own, read for x and y apart.
TwipsPerPixel FactorAt(int dpi) {
    if (dpi == SystemDpi())
        return Screen::Factor();
    const float f = TwipsPerPixelForDpi(dpi);
    return {f, f};
}

// Every window of the form that has an object of ours, parents before their children.
std::vector<Window*> ControlsOf(HWND form) {
    std::vector<Window*> controls;
    EnumChildWindows(
        form,
        [](HWND hwnd, LPARAM param) -> BOOL {
            if (Window* control = Window::FromHandle(hwnd))
                reinterpret_cast<std::vector<Window*>*>(param)->push_back(control);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

// The work area of the monitor nearest `around`, in pixels on the virtual screen.
PixelRect WorkAreaNear(const RECT& around) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &info))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT& r = info.rcWork;
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}
} // namespace

WindowGeometry::WindowGeometry(const HWND& window)
    : window_(window), ownFactor_(Screen::Factor()) {}

bool WindowGeometry::IsChildWindow() const {
    return window_ && (GetWindowLongPtrW(window_, GWL_STYLE) & WS_CHILD) != 0;
}

TwipsPerPixel WindowGeometry::SizeFactor() const {
    if (IsChildWindow())
        if (const WindowGeometry* parent = GeometryOf(GetAncestor(window_, GA_PARENT)))
            return parent->SizeFactor();
    return ownFactor_;
}

WindowFactors WindowGeometry::Factors() const {
    if (IsChildWindow()) {
        const TwipsPerPixel f = SizeFactor();
        return {f, f};
    }
    return {Screen::Factor(), ownFactor_};
}

PixelRect WindowGeometry::PixelsToCreate(const TwipsRect& place, DWORD style, HWND parent) {
    const TwipsRect asked{place.left, place.top, NonNegative(place.width),
                          NonNegative(place.height)};
    WindowFactors factor{Screen::Factor(), ownFactor_};
    if (style & WS_CHILD) {
        // A child is laid out at its form's DPI, all four sides.
        if (const WindowGeometry* owner = GeometryOf(parent))
            ownFactor_ = owner->SizeFactor();
        factor = {ownFactor_, ownFactor_};
    }
    placement_.Remember(asked, factor);
    return WindowPixelsSaturated(asked, factor);
}

PixelRect WindowGeometry::ActualPixels() const {
    RECT r{};
    GetWindowRect(window_, &r);
    if (GetWindowLongPtrW(window_, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(nullptr, GetAncestor(window_, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TwipsRect WindowGeometry::Place() const {
    if (!window_)
        return {};
    return placement_.Resolve(ActualPixels(), Factors());
}

TwipsShift WindowGeometry::PlaceShift() const {
    TwipsShift shift;
    if (!window_)
        return shift;
    const WindowFactors factors = Factors();
    const PixelRect pixels = ActualPixels();
    const TwipsRect twips = placement_.Resolve(pixels, factors);
    // Measured in the place's scale, given in the scale of what lies inside the window.
    shift.x = Rescaled(ShiftOf(twips.left, pixels.left, factors.place.x), factors.place.x,
                       factors.size.x);
    shift.y =
        Rescaled(ShiftOf(twips.top, pixels.top, factors.place.y), factors.place.y, factors.size.y);
    if (IsChildWindow()) {
        if (const WindowGeometry* parent = GeometryOf(GetAncestor(window_, GA_PARENT))) {
            const TwipsShift outer = parent->PlaceShift();
            shift.x += outer.x;
            shift.y += outer.y;
        }
    }
    return shift;
}

void WindowGeometry::Move(float left, float top, float width, float height) {
    if (!window_)
        return;
    const TwipsRect asked{left, top, NonNegative(width), NonNegative(height)};
    const WindowFactors factor = Factors();
    // Remembered before the call: the WM_SIZE it sends may run a layout that reads it.
    placement_.Remember(asked, factor);
    const PixelRect p = WindowPixelsSaturated(asked, factor);
    SetWindowPos(window_, nullptr, p.left, p.top, p.width, p.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowGeometry::SetLeft(float left) {
    TwipsRect r = Place();
    Move(left, r.top, r.width, r.height);
}

void WindowGeometry::SetTop(float top) {
    TwipsRect r = Place();
    Move(r.left, top, r.width, r.height);
}

void WindowGeometry::SetWidth(float width) {
    TwipsRect r = Place();
    Move(r.left, r.top, width, r.height);
}

void WindowGeometry::SetHeight(float height) {
    TwipsRect r = Place();
    Move(r.left, r.top, r.width, height);
}

FormGeometry::FormGeometry(WindowGeometry& window, std::optional<TwipsRect> clientArea, DWORD style,
                           DWORD exStyle)
    : window_(window), dpi_(SystemDpi()), style_(style), exStyle_(exStyle),
      clientArea_(clientArea) {}

TwipsRect FormGeometry::OuterPlace(const TwipsRect& place, int dpi) const {
    if (!clientArea_)
        return place;
    // The borders and the caption at the DPI the form is laid out at.
    const TwipsPerPixel f = FactorAt(dpi);
    const PixelRect client = ToPixelsSaturated(*clientArea_, f);
    RECT outer{0, 0, client.width, client.height};
    AdjustWindowRectForDpi(outer, style_, exStyle_, dpi);
    TwipsRect outerPlace = place;
    outerPlace.width =
        clientArea_->width + PixelsToTwips((outer.right - outer.left) - client.width, f.x);
    outerPlace.height =
        clientArea_->height + PixelsToTwips((outer.bottom - outer.top) - client.height, f.y);
    return outerPlace;
}

void FormGeometry::SetDpi(int dpi) {
    dpi_ = dpi;
    window_.SetOwnFactor(FactorAt(dpi));
}

void FormGeometry::ChangeDpi(int dpi, const RECT& suggested, HFONT font) {
    // Every size in twips as it stands, before the scale changes under it.
    struct ControlPlace {
        Window* control;
        TwipsRect twips;
    };
    std::vector<ControlPlace> places;
    for (Window* control : ControlsOf(window_.hWnd()))
        places.push_back(
            {control, {control->Left(), control->Top(), control->Width(), control->Height()}});
    const TwipsRect before{window_.Left(), window_.Top(), window_.Width(), window_.Height()};
    const PixelRect shown = window_.ActualPixels();
    // The rectangle may come from any program: one with no area suggests no place, and one
    // off every monitor is brought onto the nearest.
    const SuggestedEdges edges{suggested.left, suggested.top, suggested.right, suggested.bottom};
    const std::optional<PixelRect> suggestedPlace =
        HasArea(edges) ? SuggestionOnWorkArea(edges, WorkAreaNear(suggested)) : std::nullopt;

    SetDpi(dpi);
    for (const ControlPlace& place : places) {
        place.control->Move(place.twips.left, place.twips.top, place.twips.width,
                            place.twips.height);
        // A label sizes itself to its text in the new font; a system control takes it up.
        SendMessageW(place.control->hWnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    TwipsRect after =
        PlaceAfterDpiChange(before, shown, suggestedPlace.value_or(shown), Screen::Factor());
    if (clientArea_) {
        const TwipsRect outer = OuterPlace(after, dpi);
        after.width = outer.width;
        after.height = outer.height;
    }
    window_.Move(after.left, after.top, after.width, after.height);
}

} // namespace skein::forms
