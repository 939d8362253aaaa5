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

std::string MaxCaption(GraphMaxValue graphMax) {
    return std::to_string(graphMax) + "kb Max";
}

bool IsAutomaticScale(std::int32_t graphScale) {
    return graphScale == -1 || graphScale == 0;
}

double ClampNegativeToOne(double kilobits) {
    return kilobits < 0.0 ? 1.0 : kilobits;
}

GraphMaxValue FixedGraphMax(std::int32_t graphScale) {
    if (graphScale > 0)
        return graphScale;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(graphScale & 0xFFFF));
}

std::optional<GraphMaxValue> NextGraphMax(std::int32_t graphScale, GraphMaxValue graphMax,
                                          double upload, double download) {
    if (!IsAutomaticScale(graphScale))
        return FixedGraphMax(graphScale);
    const auto max = static_cast<double>(graphMax);
    // Upload wins whenever it is above the maximum, even when download is larger still:
    // that sample's download line may then reach past the top until the next growth.
    if (upload > max)
        return RoundToInt<GraphMaxValue>(upload + kGraphMaxHeadroom);
    if (download > max)
        return RoundToInt<GraphMaxValue>(download + kGraphMaxHeadroom);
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

PlotPlan PlanSample(std::int32_t graphScale, GraphMaxValue graphMax, double upload, double download,
                    float pictureWidth, float pictureHeight) {
    PlotPlan plan;
    plan.graphMax = graphMax;
    upload = ClampNegativeToOne(upload);
    download = ClampNegativeToOne(download);

    const std::optional<GraphMaxValue> newMax =
        NextGraphMax(graphScale, graphMax, upload, download);
    if (!newMax)
        return plan;
    plan.graphMax = *newMax;
    if (plan.graphMax <= 0)
        return plan;

    const float twipsPerKilobit = pictureHeight / static_cast<float>(plan.graphMax);

    // A 32-bit twip position: wider than any screen a window can span.
    const std::optional<std::int32_t> column = ToInt32(pictureWidth - kDrawingColumnInset);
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
