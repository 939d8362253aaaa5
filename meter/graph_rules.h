// What one reported sample does to the graph strip: the caption texts, and the plan that
// PlotSample carries out after it has scrolled the picture (new maximum, drawing column,
// line tops). All places are twips of Picture2, y growing downwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace skein::meter {

// GraphMax: wide enough for the largest rate a caption can show (2^31 - 8 kilobits, see the
// sampler's cap) plus its head room, which 32 bits are not.
using GraphMaxValue = std::int64_t;

// GraphMax at start-up and after the Auto command.
inline constexpr GraphMaxValue kInitialGraphMax = 128;
// Head room added to a sample that outgrows the automatic maximum.
inline constexpr double kGraphMaxHeadroom = 10.0;
// The newest sample is drawn this far left of the picture's right edge.
inline constexpr float kDrawingColumnInset = 50.0f;

// Kilobytes to kilobits: a 32-bit product that wraps instead of failing.
std::int32_t ToKilobits(std::int32_t kilobytes);

std::string DownloadCaption(std::int32_t kilobits); // "D:96kb"
std::string UploadCaption(std::int32_t kilobits);   // "U:96kb"
std::string MaxCaption(GraphMaxValue graphMax);     // "138kb Max"

// GraphScale -1 and 0 both mean an automatic maximum; anything else is fixed.
bool IsAutomaticScale(std::int32_t graphScale);

// A negative rate is drawn as 1 kilobit, not as 0.
double ClampNegativeToOne(double kilobits);

// The fixed maximum a GraphScale that is not automatic stands for: the value itself from 1
// up (a hand-edited "kbps" of 100000 means 100000), and for a negative one other than -1 its
// low 16 bits, as before (which draws nothing).
GraphMaxValue FixedGraphMax(std::int32_t graphScale);

// The maximum in force after a sample, or no value when the automatic maximum would
// outgrow GraphMaxValue, which no rate from the sampler can make it do (the sample then
// ends with GraphMax unchanged and nothing drawn). Fixed: FixedGraphMax. Automatic: grows
// to upload + 10 whenever upload is strictly above it, else to download + 10 when download
// is, rounded half to even. upload and download are taken as already clamped.
std::optional<GraphMaxValue> NextGraphMax(std::int32_t graphScale, GraphMaxValue graphMax,
                                          double upload, double download);

struct PlotPlan {
    // False: draw no line for this sample (the scroll has happened all the same).
    bool draw = false;
    // GraphMax to keep after the sample, whether or not anything is drawn.
    GraphMaxValue graphMax = kInitialGraphMax;
    // Drawing column and the two lines, each from (x, bottom) up to its top. A top above
    // the picture is clipped there; it is held no higher than -bottom, which looks the
    // same and keeps a later conversion to pixels far from any integer limit.
    std::int32_t x = 0;
    float bottom = 0.0f;
    float downTop = 0.0f;
    float upTop = 0.0f;
};

// PlotSample's decisions after the scroll. upload and download are kilobits per second
// (not yet clamped); pictureWidth and pictureHeight are Picture2's Width and Height read
// after pending events ran.
//
// A maximum that is zero or negative, which only a hand-edited negative "kbps" can give
// through its low 16 bits, draws nothing: the graph scrolls on empty and the maximum caption shows
// the value, rather than dividing by it.
PlotPlan PlanSample(std::int32_t graphScale, GraphMaxValue graphMax, double upload, double download,
                    float pictureWidth, float pictureHeight);

} // namespace skein::meter
