#include "meter/scale_choice.h"
#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace skein::meter {
namespace {

struct MarkCase {
    std::int32_t graphScale;
    ScaleItem item;
};
void PrintTo(const MarkCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.graphScale, c.item);
}

class CheckedScaleItemTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(CheckedScaleItemTest, MarksOnlyTheSixMenuValues) {
    EXPECT_EQ(CheckedScaleItem(GetParam().graphScale), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckedScaleItemTest,
    ::testing::Values(MarkCase{-1, ScaleItem::KbpsAuto}, MarkCase{128, ScaleItem::Kbps128},
                      MarkCase{256, ScaleItem::Kbps256}, MarkCase{512, ScaleItem::Kbps512},
                      MarkCase{1024, ScaleItem::Kbps1024}, MarkCase{2048, ScaleItem::Kbps2048},
                      // 0 is automatic to the graph but matches no item.
                      MarkCase{0, ScaleItem::None}, MarkCase{300, ScaleItem::None},
                      MarkCase{127, ScaleItem::None}, MarkCase{-2, ScaleItem::None},
                      MarkCase{65536 + 128, ScaleItem::None},
                      MarkCase{std::numeric_limits<std::int32_t>::min(), ScaleItem::None}));

struct CommandCase {
    ScaleItem item;
    std::int32_t graphScale;
    const char* stored;
};
void PrintTo(const CommandCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.item, c.graphScale, c.stored);
}

class ScaleCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ScaleCommandTest, SetsAndStoresTheItemsValue) {
    EXPECT_EQ(ScaleValue(GetParam().item), GetParam().graphScale);
    EXPECT_EQ(ScaleSettingText(GetParam().item), GetParam().stored);
    // What is stored reads back as the same item at the next start.
    EXPECT_EQ(CheckedScaleItem(ScaleValue(GetParam().item)), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleCommandTest,
                         ::testing::Values(CommandCase{ScaleItem::Kbps128, 128, "128"},
                                           CommandCase{ScaleItem::Kbps256, 256, "256"},
                                           CommandCase{ScaleItem::Kbps512, 512, "512"},
                                           CommandCase{ScaleItem::Kbps1024, 1024, "1024"},
                                           CommandCase{ScaleItem::Kbps2048, 2048, "2048"},
                                           CommandCase{ScaleItem::KbpsAuto, -1, "-1"}));

TEST(ScaleItems, CheckOrderStartsWith1024AndEndsWithAuto) {
    constexpr std::array<ScaleItem, 6> expected = {ScaleItem::Kbps1024, ScaleItem::Kbps128,
                                                   ScaleItem::Kbps256,  ScaleItem::Kbps512,
                                                   ScaleItem::Kbps2048, ScaleItem::KbpsAuto};
    EXPECT_EQ(kScaleItemsInCheckOrder, expected);
}

} // namespace
} // namespace skein::meter
