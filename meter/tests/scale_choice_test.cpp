#include "meter/scale_choice.h"

#include "base/testing/print_fields.h"
#include "meter/tests/scale_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace skein::meter {
namespace {

using meter_test::ScaleRow;

// The choices, spelled out as the table holds them, in the order a scale command sets the
// check marks: the one list here that a further choice adds a line to.
struct Offered {
    const char* item;
    const char* caption;
    std::int32_t graphScale;
    const char* stored; // under "kbps"
};
const std::vector<Offered> kOffered = {
    {"Kbps1024", "1024 Kbps", 1024, "1024"}, {"Kbps128", "128 Kbps", 128, "128"},
    {"Kbps256", "256 Kbps", 256, "256"},     {"Kbps512", "512 Kbps", 512, "512"},
    {"Kbps2048", "2048 Kbps", 2048, "2048"}, {"KbpsAuto", "Auto", -1, "-1"},
};

TEST(ScaleChoices, TheTableHoldsTheOfferedChoicesInTheOrderMarksAreSet) {
    ASSERT_EQ(kScaleChoices.size(), kOffered.size());
    for (std::size_t i = 0; i < kOffered.size(); ++i) {
        EXPECT_EQ(kScaleChoices[i].item, kOffered[i].item) << i;
        EXPECT_EQ(kScaleChoices[i].caption, kOffered[i].caption) << i;
        EXPECT_EQ(kScaleChoices[i].graphScale, kOffered[i].graphScale) << i;
        EXPECT_EQ(ScaleSettingText(kScaleChoices[i]), kOffered[i].stored) << i;
    }
}

TEST(ScaleChoices, TheSubmenuGoesUpFromTheSmallestAndEndsWithAuto) {
    EXPECT_TRUE(meter_test::InMenuOrder(ScaleChoicesInMenuOrder()));
}

// The table's row of an item, found as the menu finds it: by walking the table.
const ScaleChoice* RowOf(std::string_view item) {
    for (const ScaleChoice& choice : kScaleChoices)
        if (choice.item == item)
            return &choice;
    return nullptr;
}

class ScaleRowTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(ScaleRowTest, ItsItemValueAndTextAreItsOwnAndWhatIsStoredMarksItAtTheNextStart) {
    const ScaleChoice& row = *GetParam().choice;
    EXPECT_EQ(RowOf(row.item), &row) << "no other row has its item's name";
    for (const ScaleChoice& other : kScaleChoices)
        if (&other != &row) {
            EXPECT_NE(other.caption, row.caption) << other.item;
            EXPECT_NE(other.graphScale, row.graphScale) << other.item;
        }
    EXPECT_EQ(ScaleSettingText(row), std::to_string(row.graphScale)) << "its value in decimal";
    EXPECT_EQ(ScaleChoiceFor(row.graphScale), &row);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScaleRowTest, ::testing::ValuesIn(meter_test::ScaleRows()),
                         meter_test::ScaleRowName);

// GraphScale values no row holds: start-up marks no item for them.
struct UnmarkedCase {
    std::int32_t graphScale;
};
void PrintTo(const UnmarkedCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.graphScale);
}

class ScaleChoiceForTest : public ::testing::TestWithParam<UnmarkedCase> {};

TEST_P(ScaleChoiceForTest, MarksOnlyTheMenuValues) {
    EXPECT_EQ(ScaleChoiceFor(GetParam().graphScale), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleChoiceForTest,
                         // 0 is automatic to the graph but matches no item.
                         ::testing::Values(UnmarkedCase{0}, UnmarkedCase{300}, UnmarkedCase{127},
                                           UnmarkedCase{-2}, UnmarkedCase{65536 + 128},
                                           UnmarkedCase{std::numeric_limits<std::int32_t>::min()}));

} // namespace
} // namespace skein::meter
