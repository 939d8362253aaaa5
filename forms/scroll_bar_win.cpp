/*
 * Wraps the system's SCROLLBAR control, with value_ as the value that counts and the thumb only
 * showing it. A WM_HSCROLL reflected to HandleReflected is split into code and position;
 * HandleScroll turns these into a ScrollRequest and asks the scroll rules for the next value.
 * Changes by the user and by the program both end in SetValue, while the constructor sets the
 * first value without raising OnChange.
 */
#include "forms/scroll_bar_win.h"

#include "base/system_error_win.h"
#include "forms/form_win.h"

#include <algorithm>
#include <optional>

namespace skein::forms {

namespace {
// A code outside this list gives no value, and HandleScroll then leaves value and thumb alone.
std::optional<ScrollRequest> RequestOf(WORD code) {
    switch (code) {
    case SB_LINELEFT:
        return ScrollRequest::LineLeft;
    case SB_LINERIGHT:
        return ScrollRequest::LineRight;
    case SB_PAGELEFT:
        return ScrollRequest::PageLeft;
    case SB_PAGERIGHT:
        return ScrollRequest::PageRight;
    case SB_THUMBTRACK:
        return ScrollRequest::ThumbTrack;
    case SB_THUMBPOSITION:
        return ScrollRequest::ThumbPosition;
    case SB_LEFT:
        return ScrollRequest::ToLeft;
    case SB_RIGHT:
        return ScrollRequest::ToRight;
    case SB_ENDSCROLL:
        return ScrollRequest::EndScroll;
    default:
        return std::nullopt;
    }
}
} // namespace

HScrollBar::HScrollBar(Container& parent, const HScrollBarDesign& design)
    : range_(design.range), value_(ClampToRange(design.range, design.value)) {
    const DWORD style = WS_CHILD | WS_VISIBLE | SBS_HORZ | (design.tabStop ? WS_TABSTOP : 0);
    CheckWin32(Create("SCROLLBAR", 0, style, "", parent.hWnd(), design.place,
                      parent.OwnerForm().app().hInstance()),
               "the scroll bar could not be created");
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    // The control takes its ends in ascending order, but the design's min may lie above its max;
    // ThumbPositionOf turns the value round to match.
    info.nMin = std::min(range_.min, range_.max);
    info.nMax = std::max(range_.min, range_.max);
    info.nPage = 0; // a thumb of the system's fixed size, whatever the range
    info.nPos = ThumbPositionOf(range_, value_);
    SetScrollInfo(hWnd(), SB_CTL, &info, TRUE);
}

HScrollBar::~HScrollBar() {
    DestroyNow();
}

void HScrollBar::SetValue(std::int16_t value) {
    const std::int16_t next = ClampToRange(range_, value);
    if (next == value_)
        return;
    // Value and thumb are brought up to date before the event, so a handler reads the new value
    // and may call SetValue itself.
    value_ = next;
    ShowThumb();
    Raise(OnChange);
}

void HScrollBar::ShowThumb() {
    if (hWnd())
        SetScrollPos(hWnd(), SB_CTL, ThumbPositionOf(range_, value_), TRUE);
}

bool HScrollBar::HandleReflected(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    if (msg != WM_HSCROLL)
        return false;
    HandleScroll(LOWORD(wParam), HIWORD(wParam));
    result = 0;
    return true;
}

// A position of 0xFFF6 is 65526 as a WORD and -10 after the signed cast, which is how negative
// values come through.
void HScrollBar::HandleScroll(WORD code, WORD position) {
    const std::optional<ScrollRequest> request = RequestOf(code);
    if (!request)
        return;
    // The position comes as 16 bits; the range is a 16-bit signed one.
    const std::int16_t thumb = ValueAtThumb(range_, static_cast<std::int16_t>(position));
    if (const std::optional<std::int16_t> next = ValueAfterScroll(range_, value_, *request, thumb))
        SetValue(*next);
    else if (*request == ScrollRequest::ThumbPosition || *request == ScrollRequest::EndScroll)
        ShowThumb(); // a thumb dropped where it started goes back to its place
}

} // namespace skein::forms
