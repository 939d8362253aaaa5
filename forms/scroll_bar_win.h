// A horizontal scroll bar with a value in a 16-bit range. OnChange is raised whenever the
// value changes, by the user (forms/scroll_rules.h) or by the program.
#pragma once

#include "forms/event.h"
#include "forms/scroll_rules.h"
#include "forms/window_win.h"

#include <cstdint>

namespace skein::forms {

struct HScrollBarDesign {
    TwipsRect place;
    ScrollRange range;
    std::int16_t value = 0;
    bool tabStop = true;
};

class HScrollBar : public Window {
  public:
    HScrollBar(Container& parent, const HScrollBarDesign& design);
    ~HScrollBar() override;

    std::int16_t Value() const noexcept { return value_; }
    // A value outside the range is taken as the nearer end of it. Raises OnChange when
    // the value differs from the one shown.
    void SetValue(std::int16_t value);
    std::int16_t SmallChange() const noexcept { return range_.smallChange; }
    std::int16_t LargeChange() const noexcept { return range_.largeChange; }

    Event<> OnChange;

  protected:
    bool HandleReflected(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  private:
    void HandleScroll(WORD code, WORD position);
    void ShowThumb();

    ScrollRange range_;
    std::int16_t value_;
};

} // namespace skein::forms
