// The choices of the "Set Graph Maximum" submenu, in one table: the submenu is built from
// it, each item is wired to the one scale handler frmMain::ChooseScale with its row,
// start-up marks the row of the stored GraphScale, and the handler sets and stores the
// row's value. A further choice is one more row.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skein::meter {

inline constexpr std::int32_t kAutomaticScale = -1;

struct ScaleChoice {
    std::string_view item;    // the menu item's name
    std::string_view caption; // as the submenu shows it
    std::int32_t graphScale;  // GraphScale once chosen, stored under "kbps" as its decimal text
};

// In the order a scale command sets the check marks, one row a line. The submenu shows the
// fixed maxima from the smallest up, then Auto (ScaleChoicesInMenuOrder).
// clang-format off
inline constexpr std::array kScaleChoices = {
    ScaleChoice{"Kbps1024", "1024 Kbps", 1024},
    ScaleChoice{"Kbps128",  "128 Kbps",  128},
    ScaleChoice{"Kbps256",  "256 Kbps",  256},
    ScaleChoice{"Kbps512",  "512 Kbps",  512},
    ScaleChoice{"Kbps2048", "2048 Kbps", 2048},
    ScaleChoice{"KbpsAuto", "Auto",      kAutomaticScale},
};
// clang-format on

std::vector<const ScaleChoice*> ScaleChoicesInMenuOrder();

// The row start-up marks for a GraphScale read from "kbps"; nullptr for a value no row
// holds, 0 included (0 still means an automatic maximum to the graph).
const ScaleChoice* ScaleChoiceFor(std::int32_t graphScale);

// The text a scale command writes under "kbps".
std::string ScaleSettingText(const ScaleChoice& choice);

} // namespace skein::meter
