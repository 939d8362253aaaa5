// A font made once for a form and shared by its labels: sized in points at the screen's
// real DPI, owned by the form so it outlives every control that draws with it.
#pragma once

#include "base/handles_win.h"

#include <string>

namespace skein::forms {

struct FontDesign {
    std::string name = "Arial";
    float points = 8.25f;
    bool bold = false;
};

class Font {
  public:
    explicit Font(const FontDesign& design);
    HFONT get() const noexcept { return font_.get(); }

  private:
    unique_hfont font_;
};

} // namespace skein::forms
