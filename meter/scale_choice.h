// The six items of the "Set Graph Maximum" submenu: which one a GraphScale marks at
// start-up, and what each one sets and stores when chosen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace skein::meter {

enum class ScaleItem { None, Kbps128, Kbps256, Kbps512, Kbps1024, Kbps2048, KbpsAuto };

// The order in which a scale command sets the six check marks.
inline constexpr std::array<ScaleItem, 6> kScaleItemsInCheckOrder = {
    ScaleItem::Kbps1024, ScaleItem::Kbps128,  ScaleItem::Kbps256,
    ScaleItem::Kbps512,  ScaleItem::Kbps2048, ScaleItem::KbpsAuto};

// The item that start-up marks for a GraphScale read from "kbps": -1 is Auto, the five
// fixed values their items, and anything else, 0 included, no item at all (0 still
// means an automatic maximum to the graph).
ScaleItem CheckedScaleItem(std::int32_t graphScale);

// GraphScale set by choosing an item: 128 ... 2048, or -1 for Auto. None gives -1 too.
std::int32_t ScaleValue(ScaleItem item);

// The text the command writes under "kbps".
std::string ScaleSettingText(ScaleItem item);

} // namespace skein::meter
