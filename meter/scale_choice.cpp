#include "meter/scale_choice.h"

namespace skein::meter {

ScaleItem CheckedScaleItem(std::int32_t graphScale) {
    switch (graphScale) {
    case -1:
        return ScaleItem::KbpsAuto;
    case 128:
        return ScaleItem::Kbps128;
    case 256:
        return ScaleItem::Kbps256;
    case 512:
        return ScaleItem::Kbps512;
    case 1024:
        return ScaleItem::Kbps1024;
    case 2048:
        return ScaleItem::Kbps2048;
    default:
        return ScaleItem::None;
    }
}

std::int32_t ScaleValue(ScaleItem item) {
    switch (item) {
    case ScaleItem::Kbps128:
        return 128;
    case ScaleItem::Kbps256:
        return 256;
    case ScaleItem::Kbps512:
        return 512;
    case ScaleItem::Kbps1024:
        return 1024;
    case ScaleItem::Kbps2048:
        return 2048;
    case ScaleItem::KbpsAuto:
    case ScaleItem::None:
        break;
    }
    return -1;
}

std::string ScaleSettingText(ScaleItem item) {
    return std::to_string(ScaleValue(item));
}

} // namespace skein::meter
