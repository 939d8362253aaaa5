#include "options/link_color.h"

#include <gtest/gtest.h>

namespace skein::options {
namespace {

TEST(LinkColorTest, BlueAsDesignedOutsideHighContrast) {
    EXPECT_EQ(LinkColor(false, 0x0000FFFF), 0x00FF0000u);
    EXPECT_EQ(LinkColor(false, 0x00FF0000), 0x00FF0000u);
}

TEST(LinkColorTest, TheThemesHotLightColourInHighContrast) {
    // Yellow, as the high-contrast black theme gives hyperlinks; and blue when the theme says.
    EXPECT_EQ(LinkColor(true, 0x0000FFFF), 0x0000FFFFu);
    EXPECT_EQ(LinkColor(true, 0x00FF0000), 0x00FF0000u);
    EXPECT_EQ(LinkColor(true, 0), 0u);
}

} // namespace
} // namespace skein::options
