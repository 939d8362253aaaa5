// frmMain's captions and its hover tip: where the three captions go at their texts' widths
// (the rule is meter/layout.cpp's; only the window can measure the texts), and the sample
// in units a person reads at a glance (meter/rate_text.cpp).
#include "meter/frmMain_win.h"
#include "meter/layout.h"
#include "meter/rate_text.h"

namespace skein {

namespace {

meter::CaptionSize SizeOf(const forms::Label& label) {
    return {label.Width(), label.Height()};
}

void Apply(forms::Label& label, const meter::CaptionPlace& place) {
    // Hidden before it moves and shown after, so that no frame shows it overlapping.
    if (!place.visible)
        label.SetVisible(false);
    if (label.Left() != place.left || label.Top() != place.top)
        label.Move(place.left, place.top, label.Width(), label.Height());
    if (place.visible)
        label.SetVisible(true);
}

} // namespace

void frmMain::LayOutCaptions() {
    const meter::CaptionPlaces places =
        meter::PlaceCaptions(Width(), Height(), {SizeOf(Label9), SizeOf(Label10), SizeOf(Label1)});
    Apply(Label1, places.label1);
    Apply(Label9, places.label9);
    Apply(Label10, places.label10);
}

void frmMain::ShowSampleInTip(std::int32_t download, std::int32_t upload) {
    SampleTip.SetText(meter::SampleText(download, upload, GraphMax));
}

} // namespace skein
