#include "meter/scale_choice.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace skein::meter {
namespace {

struct MarkCase {
    std::int32_t graphScale;
    const char* item; // nullptr: no item marked
};
void PrintTo(const MarkCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.graphScale, c.item ? c.item : "none");
}

class ScaleChoiceForTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ScaleChoiceForTest, MarksOnlyTheSixMenuValues) {
    const ScaleChoice* choice = ScaleChoiceFor(GetParam().graphScale);
    if (GetParam().item == nullptr) {
        EXPECT_EQ(choice, nullptr);
    } else {
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->item, GetParam().item);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleChoiceForTest,
    ::testing::Values(MarkCase{-1, "KbpsAuto"}, MarkCase{128, "Kbps128"}, MarkCase{256, "Kbps256"},
                      MarkCase{512, "Kbps512"}, MarkCase{1024, "Kbps1024"},
                      MarkCase{2048, "Kbps2048"},
                      // 0 is automatic to the graph but matches no item.
                      MarkCase{0, nullptr}, MarkCase{300, nullptr}, MarkCase{127, nullptr},
                      MarkCase{-2, nullptr}, MarkCase{65536 + 128, nullptr},
                      MarkCase{std::numeric_limits<std::int32_t>::min(), nullptr}));

struct CommandCase {
    const char* item;
    const char* caption;
    std::int32_t graphScale;
    const char* stored;
};
void PrintTo(const CommandCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.item, c.caption, c.graphScale, c.stored);
}

class ScaleCommandTest : public ::testing::TestWithParam<CommandCase> {};

// The table's row of an item, found as the menu finds it: by walking the table.
const ScaleChoice* RowOf(std::string_view item) {
    for (const ScaleChoice& choice : kScaleChoices)
        if (choice.item == item)
            return &choice;
    return nullptr;
}

TEST_P(ScaleCommandTest, SetsAndStoresTheItemsValue) {
    const ScaleChoice* row = RowOf(GetParam().item);
    ASSERT_NE(row, nullptr);
    const ScaleChoice& choice = *row;
    EXPECT_EQ(choice.caption, GetParam().caption);
    EXPECT_EQ(choice.graphScale, GetParam().graphScale);
    EXPECT_EQ(ScaleSettingText(choice), GetParam().stored);
    // What is stored marks the same item at the next start.
    EXPECT_EQ(ScaleChoiceFor(choice.graphScale), &choice);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleCommandTest,
                         ::testing::Values(CommandCase{"Kbps128", "128 Kbps", 128, "128"},
                                           CommandCase{"Kbps256", "256 Kbps", 256, "256"},
                                           CommandCase{"Kbps512", "512 Kbps", 512, "512"},
                                           CommandCase{"Kbps1024", "1024 Kbps", 1024, "1024"},
                                           CommandCase{"Kbps2048", "2048 Kbps", 2048, "2048"},
                                           CommandCase{"KbpsAuto", "Auto", -1, "-1"}));

std::vector<std::string> Items(const std::vector<const ScaleChoice*>& choices) {
    std::vector<std::string> items;
    for (const ScaleChoice* c : choices)
        items.emplace_back(c->item);
    return items;
}

TEST(ScaleChoices, TheSubmenuGoesUpFrom128AndEndsWithAuto) {
    EXPECT_EQ(Items(ScaleChoicesInMenuOrder()),
              (std::vector<std::string>{"Kbps128", "Kbps256", "Kbps512", "Kbps1024", "Kbps2048",
                                        "KbpsAuto"}));
}

TEST(ScaleChoices, MarksAreSetFrom1024OnAndEndWithAuto) {
    std::vector<const ScaleChoice*> table;
    for (const ScaleChoice& c : kScaleChoices)
        table.push_back(&c);
    EXPECT_EQ(Items(table), (std::vector<std::string>{"Kbps1024", "Kbps128", "Kbps256", "Kbps512",
                                                      "Kbps2048", "KbpsAuto"}));
}

} // namespace
} // namespace skein::meter
