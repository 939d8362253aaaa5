#include "meter/layout.h"

#include <algorithm>

namespace skein::meter {

namespace {

float Right(const TwipsRect& r) {
    return r.left + r.width;
}

float Bottom(const TwipsRect& r) {
    return r.top + r.height;
}

// No caption is ever placed above 120 twips, so the top edge needs no test.
bool Inside(const TwipsRect& r, const TwipsRect& area) {
    return r.left >= area.left && Right(r) <= Right(area) && Bottom(r) <= Bottom(area);
}

// Side by side with the gap between them, or one wholly above the other.
bool Clear(const TwipsRect& a, const TwipsRect& b) {
    return Right(a) + kCaptionGap <= b.left || Right(b) + kCaptionGap <= a.left ||
           Bottom(a) <= b.top || Bottom(b) <= a.top;
}

// Moved sideways the least that brings it between the area's left and right edges (a
// caption wider than the area stays where it was and does not fit).
TwipsRect ShiftedInside(TwipsRect r, const TwipsRect& area) {
    if (r.width > area.width)
        return r;
    if (Right(r) > Right(area))
        r.left = Right(area) - r.width;
    if (r.left < area.left)
        r.left = area.left;
    return r;
}

class Placer {
  public:
    explicit Placer(const TwipsRect& area) : area_(area) {}

    // The place if it lies inside and clear of every caption placed so far.
    bool Fits(const TwipsRect& r) const {
        if (!Inside(r, area_))
            return false;
        for (int i = 0; i < count_; ++i) {
            if (!Clear(r, placed_[i]))
                return false;
        }
        return true;
    }

    CaptionPlace Take(const TwipsRect& r) {
        placed_[count_++] = r;
        return {true, r.left, r.top};
    }

    // Moved down below each caption placed so far that it is not clear of, in the order
    // they were placed (each lower than or level with the one before).
    TwipsRect Below(TwipsRect r) const {
        for (int i = 0; i < count_; ++i) {
            if (!Clear(r, placed_[i]))
                r.top = std::max(r.top, Bottom(placed_[i]));
        }
        return r;
    }

    const TwipsRect& Area() const { return area_; }

  private:
    TwipsRect area_;
    TwipsRect placed_[3];
    int count_ = 0;
};

CaptionPlace LeftOut(const TwipsRect& designed) {
    return {false, designed.left, designed.top};
}

} // namespace

std::optional<float> RaisedToMinimum(float size) {
    if (size >= kMinimumWindowSize)
        return std::nullopt;
    return kMinimumWindowSize;
}

bool CaptionsVisible(float windowWidth, float windowHeight) {
    return windowWidth >= kCaptionMinWidth && windowHeight >= kCaptionMinHeight;
}

WindowLayout LayoutFor(float windowWidth, float windowHeight) {
    WindowLayout layout;
    layout.pictureWidth = windowWidth;
    layout.pictureHeight = windowHeight - kBottomStrip;
    return layout;
}

CaptionPlaces PlaceCaptions(float windowWidth, float windowHeight, const CaptionSizes& sizes) {
    const TwipsRect designed9{kCaptionInset, kCaptionInset, sizes.label9.width,
                              sizes.label9.height};
    const TwipsRect designed10{windowWidth - kLabel10RightMargin - sizes.label10.width,
                               kCaptionInset, sizes.label10.width, sizes.label10.height};
    const TwipsRect designed1{kCaptionInset, windowHeight - kLabel1BottomOffset, sizes.label1.width,
                              sizes.label1.height};
    CaptionPlaces places{LeftOut(designed9), LeftOut(designed10), LeftOut(designed1)};
    if (!CaptionsVisible(windowWidth, windowHeight))
        return places;

    Placer placer({0.0f, 0.0f, windowWidth, windowHeight - kBottomStrip});
    const auto place = [&placer](CaptionPlace& caption, const TwipsRect& r) {
        if (placer.Fits(r)) {
            caption = placer.Take(r);
            return true;
        }
        return false;
    };

    const TwipsRect at9 = ShiftedInside(designed9, placer.Area());
    place(places.label9, at9);

    const TwipsRect at10 = ShiftedInside(designed10, placer.Area());
    if (!place(places.label10, at10) && places.label9.visible) {
        TwipsRect underLabel9 = at10;
        underLabel9.top = Bottom(at9);
        place(places.label10, underLabel9);
    }

    place(places.label1, placer.Below(ShiftedInside(designed1, placer.Area())));
    return places;
}

} // namespace skein::meter
