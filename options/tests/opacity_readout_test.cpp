#include "options/opacity_readout.h"

#include <gtest/gtest.h>

namespace skein::options {
namespace {

TEST(OpacityReadoutTest, CountsTransparencyFrom255Down) {
    EXPECT_EQ(OpacityReadout(180), "Transparency 75");
    EXPECT_EQ(OpacityReadout(20), "Transparency 235");
    EXPECT_EQ(OpacityReadout(255), "Transparency 0");
}

} // namespace
} // namespace skein::options
