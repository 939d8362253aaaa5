/*
 * Looks up rows of the constant table kScaleChoices and hands out pointers into it. The table
 * lives as long as the program, so callers own and free nothing, and a row can be told by its
 * address.
 */
#include "meter/scale_choice.h"

#include <algorithm>

namespace skein::meter {

std::vector<const ScaleChoice*> ScaleChoicesInMenuOrder() {
    std::vector<const ScaleChoice*> menu;
    for (const ScaleChoice& choice : kScaleChoices)
        menu.push_back(&choice);
    // Auto, the one value below zero, goes last.
    const auto menuKey = [](const ScaleChoice* c) {
        // False sorts before true, so the flag outranks the number; by number alone -1 would come
        // ahead of 128.
        return std::pair(c->graphScale == kAutomaticScale, c->graphScale);
    };
    std::stable_sort(menu.begin(), menu.end(), [&](const ScaleChoice* a, const ScaleChoice* b) {
        return menuKey(a) < menuKey(b);
    });
    return menu;
}

const ScaleChoice* ScaleChoiceFor(std::int32_t graphScale) {
    for (const ScaleChoice& choice : kScaleChoices)
        if (choice.graphScale == graphScale)
            return &choice;
    return nullptr;
}

std::string ScaleSettingText(const ScaleChoice& choice) {
    return std::to_string(choice.graphScale);
}

} // namespace skein::meter
