#include "meter/layout.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

namespace skein::meter {
namespace {

struct MinimumCase {
    float size;
    std::optional<float> raised;
};
void PrintTo(const MinimumCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.size, c.raised);
}

class RaisedToMinimumTest : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(RaisedToMinimumTest, RaisesAnythingBelow500) {
    EXPECT_EQ(RaisedToMinimum(GetParam().size), GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaisedToMinimumTest,
    ::testing::Values(MinimumCase{499.99f, 500.0f}, MinimumCase{0.0f, 500.0f},
                      MinimumCase{-2000.0f, 500.0f},
                      MinimumCase{std::numeric_limits<float>::quiet_NaN(), 500.0f},
                      MinimumCase{500.0f, std::nullopt}, MinimumCase{2715.0f, std::nullopt}));

struct VisibilityCase {
    float width;
    float height;
    bool visible;
};
void PrintTo(const VisibilityCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.height, c.visible);
}

class CaptionsVisibleTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(CaptionsVisibleTest, ShowOnlyFrom1560By660) {
    EXPECT_EQ(CaptionsVisible(GetParam().width, GetParam().height), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptionsVisibleTest,
                         ::testing::Values(VisibilityCase{1560.0f, 660.0f, true},
                                           VisibilityCase{2715.0f, 1365.0f, true},
                                           VisibilityCase{1559.99f, 660.0f, false},
                                           VisibilityCase{1560.0f, 659.99f, false},
                                           VisibilityCase{500.0f, 500.0f, false},
                                           VisibilityCase{1559.0f, 5000.0f, false},
                                           VisibilityCase{5000.0f, 659.0f, false}));

TEST(LayoutFor, DesignSize) {
    const WindowLayout layout = LayoutFor(2715.0f, 1365.0f, 330.0f);
    EXPECT_TRUE(layout.captionsVisible);
    EXPECT_EQ(layout.pictureWidth, 2715.0f);
    EXPECT_EQ(layout.pictureHeight, 1335.0f);
    EXPECT_EQ(layout.label10Left, 2235.0f);
    EXPECT_EQ(layout.label1Top, 1015.0f);
}

TEST(LayoutFor, Label10FollowsItsCurrentWidthAndCaptionsHideWhenSmall) {
    const WindowLayout layout = LayoutFor(500.0f, 500.0f, 555.0f);
    EXPECT_FALSE(layout.captionsVisible);
    EXPECT_EQ(layout.pictureWidth, 500.0f);
    EXPECT_EQ(layout.pictureHeight, 470.0f);
    EXPECT_EQ(layout.label10Left, -205.0f);
    EXPECT_EQ(layout.label1Top, 150.0f);
}

} // namespace
} // namespace skein::meter
