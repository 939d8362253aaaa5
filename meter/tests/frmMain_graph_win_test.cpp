// The graph strip on the real window: each reported sample writes the captions, scrolls
// Picture2's image one pixel to the left and draws the download line and then the upload
// line at the drawing column, against a fixed or an automatically growing maximum.
#include "meter/tests/frmMain_sampling_fixture_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace skein::meter_test {
namespace {

// The window opens at 2715 x 1365 twips, so Picture2 is 2715 x 1335: 181 x 89 pixels at 15
// twips per pixel. The drawing column, 2665 twips, is pixel 178.
constexpr int kColumn = 178;
constexpr int kBottomRow = 88;

bool IsLine(COLORREF c) {
    return c == kDown || c == kUp;
}

class GraphStrip : public SamplingMeterTest {
  protected:
    void SetUp() override {
        SamplingMeterTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(form->Picture2.ImageWidth(), 181);
        ASSERT_EQ(form->Picture2.ImageHeight(), 89);
    }
};

TEST_F(GraphStrip, ASampleWritesTheCaptionsInKilobitsAndGrowsTheAutomaticMaximum) {
    Sample(25'000, 12'000); // 25 kB received, 12 kB sent in the second
    EXPECT_EQ(form->Label9.Caption(), "D:200kb");
    EXPECT_EQ(form->Label10.Caption(), "U:96kb");
    EXPECT_EQ(form->GraphMax, 210);
    EXPECT_EQ(form->Label1.Caption(), "210kb Max");
}

TEST_F(GraphStrip, TheUploadCaptionKeepsItsRightEdgeWhenItsTextGrows) {
    const float before = form->Label10.Width();
    Sample(25'000, 1'250'000); // U:10000kb
    ASSERT_GT(form->Label10.Width(), before);
    EXPECT_FLOAT_EQ(form->Label10.Left() + form->Label10.Width(), form->Width() - 150);
    EXPECT_EQ(form->Label10.Top(), 120.0f);
}

TEST_F(GraphStrip, DrawsTheDownloadLineThenTheUploadLineOverItAtTheDrawingColumn) {
    Sample(25'000, 12'000); // 200 and 96 kilobits against 210
    // Upload from the bottom up to 96/210 of the 89 rows, download above it up to 200/210.
    EXPECT_EQ(Pixel(kColumn, kBottomRow), kUp);
    EXPECT_EQ(Pixel(kColumn, 49), kUp);
    EXPECT_EQ(Pixel(kColumn, 48), kDown);
    EXPECT_EQ(Pixel(kColumn, 5), kDown);
    EXPECT_FALSE(IsLine(Pixel(kColumn, 4)));
    // One pixel wide.
    for (const int y : {5, 48, kBottomRow}) {
        EXPECT_FALSE(IsLine(Pixel(kColumn - 1, y)));
        EXPECT_FALSE(IsLine(Pixel(kColumn + 1, y)));
    }
}

TEST_F(GraphStrip, EverySampleScrollsTheImageOnePixelToTheLeft) {
    Sample(25'000, 12'000);
    Sample(1'000, 1'000); // 8 kilobits each way: a short column
    EXPECT_EQ(Pixel(kColumn - 1, 20), kDown);
    EXPECT_EQ(Pixel(kColumn - 1, 70), kUp);
    EXPECT_FALSE(IsLine(Pixel(kColumn, 20)));
    EXPECT_EQ(Pixel(kColumn, kBottomRow), kUp);

    Sample(1'000, 1'000);
    EXPECT_EQ(Pixel(kColumn - 2, 20), kDown);
    EXPECT_FALSE(IsLine(Pixel(kColumn - 1, 20)));
}

TEST_F(GraphStrip, AnUploadAboveTheMaximumSetsItEvenWhenTheDownloadIsLarger) {
    Sample(63'000, 38'000); // 504 down, 304 up
    EXPECT_EQ(form->GraphMax, 314);
    EXPECT_EQ(form->Label1.Caption(), "314kb Max");
    EXPECT_EQ(Pixel(kColumn, 0), kDown) << "the download line runs past the top";
}

TEST_F(GraphStrip, TheMaximumFollowsADownloadPastSixteenBitsAndDrawsIt) {
    Sample(25'000, 12'000);   // GraphMax 210, and a column to watch
    Sample(4'100'000, 1'000); // 32800 kilobits down
    EXPECT_EQ(form->Label9.Caption(), "D:32800kb");
    EXPECT_EQ(form->Label10.Caption(), "U:8kb");
    EXPECT_EQ(form->GraphMax, 32810);
    EXPECT_EQ(form->Label1.Caption(), "32810kb Max");
    EXPECT_EQ(Pixel(kColumn - 1, 20), kDown) << "the picture scrolled";
    EXPECT_EQ(Pixel(kColumn, 1), kDown) << "and the download reaches almost to the top";
    EXPECT_EQ(Pixel(kColumn, kBottomRow), kDown);
}

TEST_F(GraphStrip, AnUploadAboveTheMaximumTakesPrecedenceOverAFarLargerDownload) {
    Sample(4'100'000, 50'000); // 32800 down, 400 up
    EXPECT_EQ(form->GraphMax, 410);
    EXPECT_EQ(Pixel(kColumn, kBottomRow), kUp);
    EXPECT_EQ(Pixel(kColumn, 0), kDown);
}

TEST_F(GraphStrip, ASampleUnderOneKilobyteStillScrollsAndWritesZeroes) {
    Sample(25'000, 12'000);
    Sample(500, 500);
    EXPECT_EQ(form->Label9.Caption(), "D:0kb");
    EXPECT_EQ(form->Label10.Caption(), "U:0kb");
    EXPECT_EQ(Pixel(kColumn - 1, 20), kDown);
}

TEST_F(GraphStrip, AOneWaySecondShowsZeroForTheQuietWayAndScrolls) {
    Sample(25'000, 12'000);
    Sample(25'000, 0);
    EXPECT_EQ(form->Label9.Caption(), "D:200kb");
    EXPECT_EQ(form->Label10.Caption(), "U:0kb");
    EXPECT_EQ(Pixel(kColumn - 1, 20), kDown) << "scrolled";
    EXPECT_EQ(Pixel(kColumn, kBottomRow), kDown) << "the download alone from the bottom";
}

TEST_F(GraphStrip, AQuietSecondShowsZeroesAndScrolls) {
    Sample(25'000, 12'000);
    Sample(0, 0);
    EXPECT_EQ(form->Label9.Caption(), "D:0kb");
    EXPECT_EQ(form->Label10.Caption(), "U:0kb");
    EXPECT_EQ(form->Label1.Caption(), "210kb Max");
    EXPECT_EQ(Pixel(kColumn - 1, 20), kDown) << "scrolled";
    EXPECT_FALSE(IsLine(Pixel(kColumn, kBottomRow))) << "an empty column";
}

// The pixels of the persistent image in a line colour, in the columns from `first` on.
struct LinePixels {
    int down = 0;
    int up = 0;
};
LinePixels CountLinePixels(const forms::PictureBox& picture, int first = 0) {
    LinePixels count;
    for (int x = first; x < picture.ImageWidth(); ++x) {
        for (int y = 0; y < picture.ImageHeight(); ++y) {
            const COLORREF c = picture.ImagePixel(x, y);
            count.down += c == kDown;
            count.up += c == kUp;
        }
    }
    return count;
}

// The leading number of a caption such as "D:1000000kb" or "1000010kb Max".
long long CaptionNumber(const std::string& caption) {
    const std::size_t digits = caption.find_first_of("0123456789");
    return digits == std::string::npos ? -1 : std::stoll(caption.substr(digits));
}

struct LinkCase {
    const char* name;
    std::uint64_t downPerSecond, upPerSecond; // bytes
    const char* download;
    const char* upload;
    const char* maximum; // after the second second: the upload grows it first
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class TodaysLinks : public GraphStrip, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(TodaysLinks, TheMaximumFollowsTheDownloadAndBothLinesAreDrawn) {
    const LinkCase& c = GetParam();
    for (int second = 0; second < 3; ++second)
        Sample(c.downPerSecond, c.upPerSecond);
    EXPECT_EQ(form->Label9.Caption(), c.download);
    EXPECT_EQ(form->Label10.Caption(), c.upload);
    EXPECT_EQ(form->Label1.Caption(), c.maximum);
    EXPECT_GE(CaptionNumber(form->Label1.Caption()), CaptionNumber(form->Label9.Caption()));
    // Three columns: the upload from the bottom, the download above it to near the top.
    const LinePixels count = CountLinePixels(form->Picture2);
    EXPECT_GE(count.down, 2 * 80) << "the last two columns reach almost to the top";
    EXPECT_GE(count.up, 3 * 8) << "a tenth of the height";
    EXPECT_EQ(Pixel(kColumn, 2), kDown);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, TodaysLinks,
    ::testing::Values(
        LinkCase{"Mbps100", 12'500'000, 1'250'000, "D:100000kb", "U:10000kb", "100010kb Max"},
        LinkCase{"Gbps1", 125'000'000, 12'500'000, "D:1000000kb", "U:100000kb", "1000010kb Max"},
        LinkCase{"Gbps40", 5'000'000'000, 500'000'000, "D:40000000kb", "U:4000000kb",
                 "40000010kb Max"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(GraphStrip, ALinkThatStopsShowsZeroAtTheNextSecond) {
    Sample(125'000'000, 12'500'000);
    Sample(125'000'000, 12'500'000);
    ASSERT_EQ(form->Label9.Caption(), "D:1000000kb");
    Sample(0, 0);
    EXPECT_EQ(form->Label9.Caption(), "D:0kb");
    EXPECT_EQ(form->Label10.Caption(), "U:0kb");
    EXPECT_EQ(form->Label1.Caption(), "1000010kb Max") << "the maximum never shrinks";
    EXPECT_FALSE(IsLine(Pixel(kColumn, kBottomRow))) << "an empty column";
    EXPECT_EQ(Pixel(kColumn - 1, kBottomRow), kUp) << "the busy second scrolled on";
}

TEST_F(GraphStrip, AMeterWiderThanSixteenBitsOfTwipsDrawsItsLines) {
    form->SetWidth(40000.0f); // 2667 pixels
    ASSERT_EQ(form->Picture2.Width(), 40000.0f);
    const int image = form->Picture2.ImageWidth();
    ASSERT_GE(image, 2666);
    Sample(25'000, 12'000);
    const LinePixels count = CountLinePixels(form->Picture2, image - 8);
    EXPECT_GE(count.down, 30) << "the download line at the right edge";
    EXPECT_GE(count.up, 30);
    EXPECT_EQ(form->Picture2.ImagePixel(2663, kBottomRow), kUp) << "(40000 - 50) / 15";
}

class FixedScale : public GraphStrip {
  protected:
    FixedScale() { store->Write("kbps", "512"); }
};

TEST_F(FixedScale, TakesTheFixedMaximumAtTheFirstSampleAndClipsALargerValue) {
    EXPECT_EQ(form->GraphMax, 128) << "until the first sample";
    Sample(125'000, 1'000); // 1000 kilobits down
    EXPECT_EQ(form->GraphMax, 512);
    EXPECT_EQ(form->Label1.Caption(), "512kb Max");
    EXPECT_EQ(Pixel(kColumn, 0), kDown) << "covers the full height";
    Sample(125'000, 100'000); // 800 up: still fixed
    EXPECT_EQ(form->GraphMax, 512);
}

class TinyScale : public GraphStrip {
  protected:
    TinyScale() { store->Write("kbps", "2"); } // hand-edited: one kilobit is half the height
};

TEST_F(TinyScale, NegativeAmountsWrapInTheCaptionsAndAreDrawnAsOneKilobit) {
    form->IP_Data(-1, -2);
    EXPECT_EQ(form->Label9.Caption(), "D:-8kb");
    EXPECT_EQ(form->Label10.Caption(), "U:-16kb");
    EXPECT_EQ(form->Label1.Caption(), "2kb Max");
    EXPECT_EQ(Pixel(kColumn, kBottomRow), kUp);
    EXPECT_EQ(Pixel(kColumn, 45), kUp);
    EXPECT_FALSE(IsLine(Pixel(kColumn, 40)));
}

class LargeFixedScale : public GraphStrip {
  protected:
    LargeFixedScale() { store->Write("kbps", "65536"); } // hand-edited, past 16 bits
};

TEST_F(LargeFixedScale, IsTakenWhole) {
    Sample(8'192'000, 4'096'000); // 65536 down, 32768 up
    EXPECT_EQ(form->GraphMax, 65536);
    EXPECT_EQ(form->Label1.Caption(), "65536kb Max");
    EXPECT_EQ(Pixel(kColumn, 1), kDown) << "the download up to the top";
    EXPECT_EQ(Pixel(kColumn, 40), kDown);
    EXPECT_EQ(Pixel(kColumn, 50), kUp) << "the upload up to half of it";
}

class HandEditedScale : public GraphStrip {
  protected:
    HandEditedScale() { store->Write("kbps", "-65536"); } // low 16 bits: 0
};
TEST_F(HandEditedScale, AZeroMaximumShowsButDrawsNothing) {
    Sample(25'000, 12'000);
    EXPECT_EQ(form->GraphMax, 0);
    EXPECT_EQ(form->Label1.Caption(), "0kb Max");
    EXPECT_EQ(form->Label9.Caption(), "D:200kb");
    EXPECT_FALSE(IsLine(Pixel(kColumn, kBottomRow)));
}

TEST_F(HandEditedScale, TheAbandonedSamplesLeaveOneDebugLine) {
    Sample(25'000, 12'000);
    Sample(25'000, 12'000);
    Sample(50'000, 12'000);
    EXPECT_EQ(
        debugLines,
        std::vector<std::string>{
            "SkeinLight: graph sample skipped: no line can be drawn against a maximum of 0\n"});
}

// Readings that look wrong, held until a later one settles them, through the window's tick on
// a made-up table: real traffic is drawn late rather than never, and a glitch never jams the
// automatic maximum.
class HeldReadings : public GraphStrip {
  protected:
    // The table shows `interfaces` from now on; the first tick only makes them the baseline.
    void StartOn(const test::FakeInterfaces& interfaces) {
        table = interfaces;
        sampling.Show(table);
        sampling.AdvanceOneSecond();
        form->Timer2_Timer();
    }
    // A second of traffic, `change`, and the window's tick; the download caption's kilobits.
    long long Tick(const std::function<void(test::FakeInterfaces&)>& change = {}) {
        table.Second();
        if (change)
            change(table);
        sampling.Show(table);
        sampling.AdvanceOneSecond();
        form->Timer2_Timer();
        return CaptionNumber(form->Label9.Caption());
    }
    test::FakeInterfaces table;
};

// Idle loopback, so that every tick is a sample.
test::FakeInterface IdleLoopback() {
    return {1, 24, 1'073'741'824, 0, 0x0018'0000'0000'0001, false, 4'000, 4'000, 0, 0};
}

// A modem that reports its serial line's 460.8 kb/s, carrying 4 Mb/s in bursts of 0.8 s every
// three seconds: the first burst is held and shown over the two seconds after, the next ones
// at once.
TEST_F(HeldReadings, BurstsOnALinkThatReportsTooLowASpeedAreDrawn) {
    test::FakeInterfaces modem;
    modem.Add(IdleLoopback());
    modem.Add({51, 243, 460'800, 0, 0x00F3'0000'0100'0000, false, 1'000'000, 1'000'000, 0, 0});
    StartOn(modem);
    std::vector<long long> shown;
    for (int second = 0; second < 20; ++second)
        shown.push_back(Tick([second](test::FakeInterfaces& t) {
            if (second % 3 == 0)
                t.Row(51).inOctets += 400'000;
        }));
    EXPECT_EQ(std::vector<long long>(shown.begin(), shown.begin() + 5),
              (std::vector<long long>{0, 1600, 1600, 3200, 0}));
    EXPECT_GE(std::count_if(shown.begin(), shown.end(), [](long long kb) { return kb >= 1000; }),
              3);
    EXPECT_EQ(form->Label1.Caption(), "3210kb Max");
    // The last burst, a second ago, is drawn a column left of the drawing column, nearly to
    // the top.
    EXPECT_EQ(Pixel(kColumn - 1, 44), kDown);
    EXPECT_EQ(Pixel(kColumn - 1, 4), kDown);
    EXPECT_FALSE(IsLine(Pixel(kColumn, kBottomRow))) << "a quiet second";
}

// 2 000 kb/s on a row whose speed is not known, its counters reading 0 twice: no second shows
// more than the traffic, and the automatic maximum stays where the real samples put it.
TEST_F(HeldReadings, ADoubleDipOnARowOfUnknownSpeedLeavesTheMaximum) {
    test::FakeInterfaces link;
    link.Add({7, 6, 0, 0xE1, 0x0006'0000'0400'0000, false, 600'000'000'000, 40'000'000'000, 250'000,
              25'000});
    link.Row(7).linkSpeed = ~std::uint64_t{0}; // unknown, as GetIfTable2 says it
    StartOn(link);
    ASSERT_EQ(Tick(), 2000);
    ASSERT_EQ(Tick(), 2000);
    ASSERT_EQ(form->Label1.Caption(), "2010kb Max");
    std::pair<std::uint64_t, std::uint64_t> saved;
    std::vector<long long> shown;
    shown.push_back(Tick([&saved](test::FakeInterfaces& t) {
        saved = {t.Row(7).inOctets, t.Row(7).outOctets};
        t.Row(7).inOctets = t.Row(7).outOctets = 0;
    }));
    shown.push_back(
        Tick([](test::FakeInterfaces& t) { t.Row(7).inOctets = t.Row(7).outOctets = 0; }));
    shown.push_back(Tick([&saved](test::FakeInterfaces& t) {
        t.Row(7).inOctets = saved.first + 2 * 250'000;
        t.Row(7).outOctets = saved.second + 2 * 25'000;
    }));
    for (int second = 0; second < 3; ++second)
        shown.push_back(Tick());
    for (const long long kb : shown)
        EXPECT_LE(kb, 2000);
    EXPECT_EQ(form->Label9.Caption(), "D:2000kb");
    EXPECT_EQ(form->Label1.Caption(), "2010kb Max");
    EXPECT_LT(CaptionNumber(form->Label1.Caption()), 2100);
}

// GetIfTable2 present but answering "not supported" every time: the table alone is read.
TEST_F(HeldReadings, ASecondListThatIsNotSupportedStillShowsTheTraffic) {
    test::FakeInterfaces link;
    link.Add({11, 6, 1'000'000'000, 0xA1, 0x0006'0000'0100'0000, false, 138'000'000, 68'000'000,
              250'000, 25'000});
    link.ifTable2Fails = true;
    link.ifTable2Failure = 50; // ERROR_NOT_SUPPORTED
    StartOn(link);
    for (int second = 0; second < 2; ++second) {
        EXPECT_EQ(Tick(), 2000) << "second " << second;
        EXPECT_EQ(form->Label10.Caption(), "U:200kb") << "second " << second;
    }
}

} // namespace
} // namespace skein::meter_test
