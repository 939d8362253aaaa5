#include "forms/font_win.h"

#include "forms/screen_win.h"
#include "base/numbers.h"

#include <cstring>

namespace skein::forms {

Font::Font(const FontDesign& design) {
    LOGFONTA lf{};
    // Negative: the character height, not the cell height, as a point size means.
    lf.lfHeight = -static_cast<LONG>(RoundHalfEven(design.points * Screen::DpiY() / 72.0));
    lf.lfWeight = design.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    std::strncpy(lf.lfFaceName, design.name.c_str(), LF_FACESIZE - 1);
    // Should this fail, the labels still draw, in the DC's default font.
    font_.reset(CreateFontIndirectA(&lf));
}

} // namespace skein::forms
