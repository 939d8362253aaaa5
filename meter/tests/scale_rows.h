// The rows of kScaleChoices as the cases of a parameterised test, one case a row, named
// after its item, and the order the submenu shows them in: a further choice is tested as
// soon as its row is in the table.
#pragma once

#include "base/testing/print_fields.h"
#include "meter/scale_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace skein::meter_test {

struct ScaleRow {
    const meter::ScaleChoice* choice;
};
inline void PrintTo(const ScaleRow& row, std::ostream* os) {
    test::PrintFields(os, row.choice->item, row.choice->caption, row.choice->graphScale);
}

inline std::vector<ScaleRow> ScaleRows() {
    std::vector<ScaleRow> rows;
    for (const meter::ScaleChoice& choice : meter::kScaleChoices)
        rows.push_back({&choice});
    return rows;
}

inline std::string ScaleRowName(const ::testing::TestParamInfo<ScaleRow>& info) {
    return std::string(info.param.choice->item);
}

// Whether `shown` is the submenu's order: every row of the table once, the fixed maxima
// from the smallest up, then Auto.
inline ::testing::AssertionResult InMenuOrder(const std::vector<const meter::ScaleChoice*>& shown) {
    if (shown.size() != meter::kScaleChoices.size())
        return ::testing::AssertionFailure()
               << shown.size() << " items for " << meter::kScaleChoices.size() << " rows";
    for (const meter::ScaleChoice& row : meter::kScaleChoices)
        if (std::count(shown.begin(), shown.end(), &row) != 1)
            return ::testing::AssertionFailure() << row.item << " is not shown once";
    if (shown.back()->graphScale != meter::kAutomaticScale)
        return ::testing::AssertionFailure() << shown.back()->item << " is last, not Auto";
    for (std::size_t i = 1; i + 1 < shown.size(); ++i)
        if (shown[i - 1]->graphScale >= shown[i]->graphScale)
            return ::testing::AssertionFailure()
                   << shown[i - 1]->item << " comes before " << shown[i]->item;
    return ::testing::AssertionSuccess();
}

} // namespace skein::meter_test
