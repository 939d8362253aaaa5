#include "forms/font_win.h"

#include "base/numbers.h"
#include "base/wide_text_win.h"

namespace skein::forms {

Font::Font(const FontDesign& design, int dpi) {
    LOGFONTW lf{};
    // Negative: the character height, not the cell height, as a point size means.
    lf.lfHeight = -static_cast<LONG>(RoundHalfEven(design.points * dpi / 72.0));
    lf.lfWeight = design.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = Widen(design.name);
    face.copy(lf.lfFaceName, LF_FACESIZE - 1); // the rest stays NUL
    // Should this fail, the labels still draw, in the DC's default font.
    font_.reset(CreateFontIndirectW(&lf));
}

} // namespace skein::forms
