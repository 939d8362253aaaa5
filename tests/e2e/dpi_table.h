// The meter in pixels at each screen DPI the end-to-end runs use, worked out by hand from
// the window's design (2715 x 1365 twips; the first start's place 1000 twips left of the
// screen's right edge and 3000 twips above its bottom edge; the newest sample 50 twips
// left of the picture's right edge) and the rule that twips become the nearest pixel,
// halves to the even one. Places are for the 1280 x 1024 screen of the test display.
#pragma once

#include <optional>

namespace skein::e2e {

struct DpiRow {
    int dpi;
    double twipsPerPixel;
    int width, height; // the window at its design size
    int left, top;     // where a first start opens it
    // The picture's pixel column that holds the newest sample.
    int newestColumn;
    // The stored "x" and "y" after a left drag of 30 pixels right and 20 down from the
    // first start's place: the twips of that place plus the drag's twips.
    const char* xAfterDrag;
    const char* yAfterDrag;
};

inline constexpr DpiRow kDpiTable[] = {
    // 15485 / 15 = 1032.33; 2665 / 15 = 177.67; 15485 + 450, 12360 + 300
    {96, 15.0, 181, 91, 1032, 824, 178, "15935", "12660"},
    // 1365 / 12 = 113.75; 11645 / 12 = 970.42; 2665 / 12 = 222.08; 11645 + 360, 9288 + 240
    {120, 12.0, 226, 114, 970, 774, 222, "12005", "9528"},
    // 2715 / 10 = 271.5 and 1365 / 10 = 136.5, halves to even; 9085 / 10 = 908.5;
    // 2665 / 10 = 266.5; 9085 + 300, 7240 + 200
    {144, 10.0, 272, 136, 908, 724, 266, "9385", "7440"},
    // 5885 / 7.5 = 784.67; 2665 / 7.5 = 355.33; 5885 + 225, 4680 + 150
    {192, 7.5, 362, 182, 785, 624, 355, "6110", "4830"},
};

// The row of a DPI, or nothing for a DPI the table does not cover.
inline std::optional<DpiRow> DpiRowFor(int dpi) {
    for (const DpiRow& row : kDpiTable)
        if (row.dpi == dpi)
            return row;
    return std::nullopt;
}

} // namespace skein::e2e
