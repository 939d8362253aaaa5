// The graph strip on the real window: each reported sample writes the captions, scrolls
// Picture2's image one pixel to the left and draws the download line and then the upload
// line at the drawing column, against a fixed or an automatically growing maximum.
#include "meter/tests/frmMain_sampling_fixture_win.h"

#include <gtest/gtest.h>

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

TEST_F(GraphStrip, AMaximumThatWouldOutgrowSixteenBitsKeepsGraphMaxAndDrawsNothing) {
    Sample(25'000, 12'000);   // GraphMax 210, and a column to watch
    Sample(4'100'000, 1'000); // 32800 kilobits down: 32810 does not fit
    EXPECT_EQ(form->Label9.Caption(), "D:32800kb");
    EXPECT_EQ(form->Label10.Caption(), "U:8kb");
    EXPECT_EQ(form->GraphMax, 210);
    EXPECT_EQ(form->Label1.Caption(), "210kb Max");
    EXPECT_EQ(Pixel(kColumn - 1, 20), kDown) << "the picture scrolled all the same";
    EXPECT_FALSE(IsLine(Pixel(kColumn, kBottomRow))) << "and no line was drawn";
}

TEST_F(GraphStrip, AnUploadAboveTheMaximumTakesPrecedenceOverADownloadThatWouldOverflow) {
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

TEST_F(GraphStrip, AGrowthOfOnlyOneTotalReportsNothing) {
    Sample(25'000, 12'000);
    Sample(25'000, 0);
    EXPECT_EQ(form->Label9.Caption(), "D:200kb");
    EXPECT_EQ(Pixel(kColumn, 20), kDown) << "not scrolled";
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

class HandEditedScale : public GraphStrip {
  protected:
    HandEditedScale() { store->Write("kbps", "65536"); } // low 16 bits: 0
};

TEST_F(HandEditedScale, AZeroMaximumShowsButDrawsNothing) {
    Sample(25'000, 12'000);
    EXPECT_EQ(form->GraphMax, 0);
    EXPECT_EQ(form->Label1.Caption(), "0kb Max");
    EXPECT_EQ(form->Label9.Caption(), "D:200kb");
    EXPECT_FALSE(IsLine(Pixel(kColumn, kBottomRow)));
}

} // namespace
} // namespace skein::meter_test
