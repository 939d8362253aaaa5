#include "meter/key_steps.h"

namespace skein::meter {

namespace {

struct Direction {
    int dx = 0;
    int dy = 0;
};

Direction DirectionOf(int keyCode) {
    switch (keyCode) {
    case kKeyLeft:
        return {-1, 0};
    case kKeyUp:
        return {0, -1};
    case kKeyRight:
        return {1, 0};
    case kKeyDown:
        return {0, 1};
    default:
        return {};
    }
}

// `pixels` whole pixels on from the pixel a length in twips shows at, in twips: a place
// between two pixels steps to the next whole one, never two at once. The side that does
// not move keeps its twips as they are.
float PixelsOn(float twips, int pixels, float twipsPerPixel) {
    if (pixels == 0)
        return twips;
    const double shown = TwipsToPixels(twips, twipsPerPixel);
    return static_cast<float>((shown + pixels) * twipsPerPixel);
}

} // namespace

KeyAction KeyStep(int keyCode, std::int16_t shift, const TwipsRect& place,
                  const WindowFactors& factors) {
    const Direction direction = DirectionOf(keyCode);
    if ((direction.dx == 0 && direction.dy == 0) || (shift & forms::kAltMask) != 0)
        return NoAction{};
    const int pixels = (shift & forms::kShiftMask) != 0 ? kKeyShiftStepPixels : kKeyStepPixels;
    const int dx = direction.dx * pixels;
    const int dy = direction.dy * pixels;
    if ((shift & forms::kCtrlMask) != 0)
        return CornerResize(PixelsOn(place.width, dx, factors.size.x),
                            PixelsOn(place.height, dy, factors.size.y));
    return MoveTo{PixelsOn(place.left, dx, factors.place.x),
                  PixelsOn(place.top, dy, factors.place.y)};
}

} // namespace skein::meter
