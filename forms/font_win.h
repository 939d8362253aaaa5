// A font made for a form and shared by its labels: sized in points at the form's DPI (that
// of its monitor), owned by the form so it outlives every control that draws with it, and
// made again when the form's DPI changes.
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
    Font(const FontDesign& design, int dpi);
    HFONT get() const noexcept { return font_.get(); }

  private:
    unique_hfont font_;
};

} // namespace skein::forms
