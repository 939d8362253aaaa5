// The "not supported" message as the user sees it: a box titled "SkeinLight" with the text,
// an OK button only, and no icon.
#include "sampling/ip_helper.h"
#include "sampling/system_sources_win.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <vector>

namespace skein {
namespace {

TEST(MessageBoxTest, NotSupportedMessageHasTheProgramsTitleAnOkButtonAndNoIcon) {
    test::MessageBoxCloser closer;
    CIpHelper reader([](std::uint8_t*, std::uint32_t*, bool) { return kErrorNotSupported; },
                     SystemMessageSink());
    const auto interfaces = reader.Interfaces(); // returns once OK was pressed
    const std::vector<test::SeenBox> seen = closer.Seen();

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "SkeinLight");
    EXPECT_EQ(seen[0].text, "IP Helper is not supported by this system.");
    EXPECT_TRUE(seen[0].onlyOk);
    EXPECT_FALSE(seen[0].icon);
    EXPECT_EQ(interfaces->Count(), 0);
}

} // namespace
} // namespace skein
