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

} // namespace

KeyAction KeyStep(int keyCode, std::int16_t shift, const TwipsRect& place,
                  const WindowFactors& factors) {
    const Direction direction = DirectionOf(keyCode);
    if ((direction.dx == 0 && direction.dy == 0) || (shift & forms::kAltMask) != 0)
        return NoAction{};
    const int pixels = (shift & forms::kShiftMask) != 0 ? kKeyShiftStepPixels : kKeyStepPixels;
    const float dx = static_cast<float>(direction.dx * pixels);
    const float dy = static_cast<float>(direction.dy * pixels);
    if ((shift & forms::kCtrlMask) != 0)
        return CornerResize(place.width + dx * factors.size.x, place.height + dy * factors.size.y);
    return MoveTo{place.left + dx * factors.place.x, place.top + dy * factors.place.y};
}

} // namespace skein::meter
