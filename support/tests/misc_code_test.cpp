/*
 * Checks three conversions: a colour to its low 16 bits, a colour to three 16-bit channels, and a
 * size in twips to a rectangle in pixels. The last two run over tables of cases, each compared as
 * a whole with the expected struct. Sizes that cannot be pixels have a test of their own, since
 * they give no rectangle at all.
 */
#include "support/misc_code.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace skein {
namespace {

TEST(ColorToVertex, KeepsTheLowSixteenBits) {
    EXPECT_EQ(ColorToVertex(0xFF00), 0xFF00);
    EXPECT_EQ(ColorToVertex(0x12345678), 0x5678);
    // -1 has all bits set, so 0xFFFF remains. The lowest value has only bit 31 set, so nothing
    // does.
    EXPECT_EQ(ColorToVertex(-1), 0xFFFF);
    EXPECT_EQ(ColorToVertex(std::numeric_limits<std::int32_t>::min()), 0);
}

struct ChannelCase {
    // Unsigned, as a constant like 0x8000000F would not fit an int32_t in a braced case; the test
    // casts it for the call.
    std::uint32_t color;
    VertexChannels channels;
};
void PrintTo(const ChannelCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.color, c.channels.red, c.channels.green, c.channels.blue);
}

class ColorChannelsTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ColorChannelsTest, EachChannelIsTheComponentTimes256) {
    EXPECT_EQ(ColorChannels(static_cast<std::int32_t>(GetParam().color)), GetParam().channels);
}

// Red comes from the low byte: 0x00123456 gives red 0x56 * 256 = 0x5600, green 0x3400 and blue
// 0x1200. The largest channel is 0xFF00, not 0xFFFF.
INSTANTIATE_TEST_SUITE_P(Cases, ColorChannelsTest,
                         ::testing::Values(ChannelCase{0x00FFFFFF, {0xFF00, 0xFF00, 0xFF00}},
                                           ChannelCase{0x0080FFFF, {0xFF00, 0xFF00, 0x8000}},
                                           ChannelCase{0x00000000, {0, 0, 0}},
                                           ChannelCase{0x000000FF, {0xFF00, 0, 0}},
                                           ChannelCase{0x0000FF00, {0, 0xFF00, 0}},
                                           ChannelCase{0x00FF0000, {0, 0, 0xFF00}},
                                           ChannelCase{0x00123456, {0x5600, 0x3400, 0x1200}},
                                           // The high byte is ignored, set or not.
                                           ChannelCase{0x8000000F, {0x0F00, 0, 0}},
                                           ChannelCase{0xFFFFFFFF, {0xFF00, 0xFF00, 0xFF00}},
                                           ChannelCase{0x01000000, {0, 0, 0}}));

struct RectCase {
    float width;
    float height;
    float tppX;
    float tppY;
    PixelRect rect;
};
void PrintTo(const RectCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.width, c.height, c.tppX, c.tppY, c.rect.left, c.rect.top,
                             c.rect.width, c.rect.height);
}

class GradientPixelRectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(GradientPixelRectTest, DividesByTwipsPerPixelRoundingHalvesToEven) {
    const RectCase& c = GetParam();
    EXPECT_EQ(GradientPixelRect(c.width, c.height, c.tppX, c.tppY), c.rect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientPixelRectTest,
    ::testing::Values(RectCase{2685, 1185, 15, 15, {0, 0, 179, 79}},
                      RectCase{2685, 1192.5f, 15, 15, {0, 0, 179, 80}}, // 79.5 px
                      RectCase{2685, 1177.5f, 15, 15, {0, 0, 179, 78}}, // 78.5 px
                      RectCase{1192.5f, 1177.5f, 15, 15, {0, 0, 80, 78}},
                      RectCase{2685, 1185, 12, 15, {0, 0, 224, 79}}, // 223.75 px
                      RectCase{2685, 1185, 15, 12, {0, 0, 179, 99}}, // 98.75 px
                      RectCase{0, 1185, 15, 15, {0, 0, 0, 79}},
                      RectCase{2685, 0, 15, 15, {0, 0, 179, 0}},
                      RectCase{7, 7, 15, 15, {0, 0, 0, 0}},          // 0.47 px
                      RectCase{7.5f, 22.5f, 15, 15, {0, 0, 0, 2}})); // 0.5 and 1.5 px

TEST(GradientPixelRect, SizeThatCannotBePixelsGivesNoRectangle) {
    EXPECT_EQ(GradientPixelRect(2685, 1185, 0, 15), std::nullopt);
    EXPECT_EQ(GradientPixelRect(2685, 1185, 15, 0), std::nullopt);
    // 0 / 0 is a NaN where the cases above divide to an infinity; neither is a pixel count.
    EXPECT_EQ(GradientPixelRect(0, 1185, 0, 15), std::nullopt);
    // 3e38 / 15 is 2e37, finite but far beyond a 64-bit integer.
    EXPECT_EQ(GradientPixelRect(3e38f, 1185, 15, 15), std::nullopt);
    EXPECT_EQ(GradientPixelRect(2685, std::numeric_limits<float>::quiet_NaN(), 15, 15),
              std::nullopt);
}

} // namespace
} // namespace skein
