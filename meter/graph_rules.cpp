#include "meter/graph_rules.h"

#include "base/numbers.h"

namespace skein::meter {

std::int32_t ToKilobits(std::int32_t kilobytes) {
    return WrapMul(kilobytes, 8);
}

std::string DownloadCaption(std::int32_t kilobits) {
    return "D:" + std::to_string(kilobits) + "kb";
}

std::string UploadCaption(std::int32_t kilobits) {
    return "U:" + std::to_string(kilobits) + "kb";
}

std::string MaxCaption(std::int16_t graphMax) {
    return std::to_string(graphMax) + "kb Max";
}

bool IsAutomaticScale(std::int32_t graphScale) {
    return graphScale == -1 || graphScale == 0;
}

double ClampNegativeToOne(double kilobits) {
    return kilobits < 0.0 ? 1.0 : kilobits;
}

std::optional<std::int16_t> NextGraphMax(std::int32_t graphScale, std::int16_t graphMax,
                                         double upload, double download) {
    if (!IsAutomaticScale(graphScale))
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(graphScale & 0xFFFF));
    // Upload wins whenever it is above the maximum, even when download is larger still:
    // that sample's download line may then reach past the top until the next growth.
    if (upload > graphMax)
        return ToInt16(upload + kGraphMaxHeadroom);
    if (download > graphMax)
        return ToInt16(download + kGraphMaxHeadroom);
    return graphMax;
}

namespace {

float LineTop(float bottom, float twipsPerKilobit, double kilobits) {
    // The length is kept as a 32-bit float, unrounded.
    const float length = static_cast<float>(static_cast<double>(twipsPerKilobit) * kilobits);
    const float top = bottom - length;
    return bottom > 0.0f && top < -bottom ? -bottom : top;
}

} // namespace

PlotPlan PlanSample(std::int32_t graphScale, std::int16_t graphMax, double upload, double download,
                    float pictureWidth, float pictureHeight) {
    PlotPlan plan;
    plan.graphMax = graphMax;
    upload = ClampNegativeToOne(upload);
    download = ClampNegativeToOne(download);

    const std::optional<std::int16_t> newMax = NextGraphMax(graphScale, graphMax, upload, download);
    if (!newMax)
        return plan;
    plan.graphMax = *newMax;
    if (plan.graphMax <= 0)
        return plan;

    const float twipsPerKilobit = pictureHeight / static_cast<float>(plan.graphMax);

    // The column is a 16-bit twip position: a picture wider than 32817 twips draws nothing.
    const std::optional<std::int16_t> column = ToInt16(pictureWidth - kDrawingColumnInset);
    if (!column)
        return plan;

    plan.draw = true;
    plan.x = *column;
    plan.bottom = pictureHeight;
    plan.downTop = LineTop(pictureHeight, twipsPerKilobit, download);
    plan.upTop = LineTop(pictureHeight, twipsPerKilobit, upload);
    return plan;
}

} // namespace skein::meter
