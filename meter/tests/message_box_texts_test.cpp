#include "meter/message_box_texts.h"

#include "base/maker.h"

#include <gtest/gtest.h>

namespace skein::meter {
namespace {

// Adjacent literals are joined by the compiler, so only a written \r\n breaks a line. Literals
// without one run on and need the space at their end. The lone \r\n makes the empty line.
TEST(FirstRunMessage, FiveTextsWithAnEmptyLineBeforeTheLast) {
    EXPECT_EQ(FirstRunMessage(),
              "Thanks for downloading this program.\r\n"
              "This is a simple bandwidth monitor, build to monitor download and upload data "
              "volume and connection speed.\r\n"
              "It is a light program that will only take max 4 mb ram. Unless like other "
              "ratewatcher's that takes 20-30 mb ram.\r\n"
              "The main window shows a line graph, download and upload speed and graph's maximum "
              "value. You can easily drag move or resize the widnow from bottom right corner. "
              "Right clicking will show a menu with basic commands like always on top and "
              "options, Exit etc. You can all colors and transparency there. Also you can set to "
              "start with widnows.\r\n"
              "\r\n"
              "Thanks for reading, this message was built to show for the first time only.");
}

TEST(AboutText, SixLinesTheFifthEmptyNoBreakAfterTheLast) {
    EXPECT_EQ(AboutText(), "Created by Quellbyte\r\n"
                           "Author: Orin Vasko\r\n"
                           "Email: support@quellbyte.example\r\n"
                           "https://quellbyte.example\r\n"
                           "\r\n"
                           "Thanks for using.");
}

// The three program links share one page and program name and differ in the request value: fr, er
// and dn. The homepage is the bare site, without a closing slash.
TEST(MakerLinks, FourAddressesShareTheSite) {
    EXPECT_EQ(FeatureRequestAddress(),
              "https://quellbyte.example/progerr.php?request=fr&program=Skeinlight");
    EXPECT_EQ(ReportErrorAddress(),
              "https://quellbyte.example/progerr.php?request=er&program=Skeinlight");
    EXPECT_EQ(HomepageAddress(), "https://quellbyte.example");
    EXPECT_EQ(DonateAddress(),
              "https://quellbyte.example/progerr.php?request=dn&program=Skeinlight");
}

} // namespace
} // namespace skein::meter
