// The meter at work: with a known rate of loopback traffic the captions show it in
// kilobits, and the graph gains a column per sample, drawn in the line colours.
#include "tests/e2e/loopback_traffic_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/screen_capture_win.h"
#include "tests/e2e/windows_win.h"

#include <cmath>
#include <cstdio>

namespace skein::e2e {
namespace {

constexpr std::int64_t kBytesPerSecond = 250'000;
// Loopback counts each byte as received and as sent: 250 000 bytes a second are 250
// kilobytes, 2000 kilobits, each way.
constexpr double kExpectedKilobits = kBytesPerSecond * 8 / 1000.0;
constexpr COLORREF kDownloadRed = 255;
constexpr COLORREF kUploadYellow = 65535;

// The first sample of a new sampler covers everything counted since the machine started:
// the figures that follow it are the ones to read.
void PassTheFirstSample() {
    Pause(1500ms);
}

class TrafficTest : public MeterTest {
  protected:
    void SetUp() override {
        MeterTest::SetUp();
        if (HasFatalFailure())
            return;
        SkipWelcome();
        traffic_ = std::make_unique<LoopbackTraffic>(kBytesPerSecond);
        ASSERT_TRUE(traffic_->Running()) << "no loopback connection";
        MeterProcess& process = Launch();
        meter_ = WaitForMeter(process);
        ASSERT_NE(meter_, nullptr);
        auto captions = FindCaptions(meter_);
        ASSERT_TRUE(captions) << "the meter has not got its three captions";
        captions_ = *captions;
    }
    void TearDown() override {
        MeterTest::TearDown();
        traffic_.reset();
    }

    // The graph's pixels on the screen: Picture2, the box the graph is drawn in.
    ScreenCapture CaptureGraph() const {
        auto pictures = ChildWindows(meter_, kPictureClass);
        EXPECT_EQ(pictures.size(), 1u);
        return ScreenCapture(ScreenRectOf(pictures.empty() ? meter_ : pictures.front()));
    }

    std::unique_ptr<LoopbackTraffic> traffic_;
    HWND meter_ = nullptr;
    Captions captions_;
};

double Average(const std::vector<Sample>& samples, std::optional<long> Sample::*field) {
    double sum = 0;
    for (const Sample& sample : samples)
        sum += static_cast<double>((sample.*field).value_or(0));
    return sum / static_cast<double>(samples.size());
}

TEST_F(TrafficTest, CaptionsShowTheLoopbackRateInKilobits) {
    ASSERT_TRUE(WaitForFirstSample(captions_));
    PassTheFirstSample();
    // The loopback interface is the whole machine's: other programs' traffic adds to ours.
    // A reading taken while the machine moved markedly more than we sent is taken again;
    // when the machine never goes quiet, the captions are held against the machine's own
    // count of the same seconds instead of our rate alone.
    constexpr int kAttempts = 3;
    std::vector<Sample> samples;
    double received = 0, sent = 0;
    bool quiet = false;
    for (int attempt = 0; attempt < kAttempts && !quiet; ++attempt) {
        const InterfaceTotals before = ReadInterfaceTotals();
        samples = ReadSamplesEvery(captions_, 1s, 5);
        const InterfaceTotals after = ReadInterfaceTotals();
        received = ReceivedPerSecond(before, after);
        sent = SentPerSecond(before, after);
        quiet = std::abs(received - kBytesPerSecond) <= kBytesPerSecond * 0.05 &&
                std::abs(sent - kBytesPerSecond) <= kBytesPerSecond * 0.05;
    }
    ASSERT_GE(received, kBytesPerSecond * 0.95) << "our traffic did not flow";
    const double expectedDownload = quiet ? kExpectedKilobits : received * 8 / 1000;
    const double expectedUpload = quiet ? kExpectedKilobits : sent * 8 / 1000;
    if (!quiet)
        std::printf("other traffic on the machine: %.0f bytes/s received, %.0f sent\n", received,
                    sent);

    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.texts.download + " " + sample.texts.upload + " " +
                     sample.texts.maximum);
        ASSERT_TRUE(sample.download && sample.upload && sample.maximum)
            << "captions not of the form D:<n>kb, U:<n>kb, <n>kb Max";
        // An automatic maximum is at least what it last grew to, upload + 10.
        EXPECT_GE(*sample.maximum, *sample.upload * 9 / 10);
    }
    EXPECT_NEAR(Average(samples, &Sample::download), expectedDownload, expectedDownload / 10);
    EXPECT_NEAR(Average(samples, &Sample::upload), expectedUpload, expectedUpload / 10);

    RECT around = ScreenRectOf(meter_);
    InflateRect(&around, 24, 24);
    SaveScreenshot("meter-loopback-traffic", &around);
    SaveScreenshot("meter-loopback-traffic-screen");
}

struct Columns {
    int withUpload = 0;           // columns holding the upload colour
    int newestUpload = -1;        // the rightmost of them
    int redPixels = 0;            // download colour, where the download line was taller
    bool redAboveYellow = true;   // no download pixel below an upload pixel of its column
    bool uploadFromBottom = true; // each drawn column shows the upload colour at the bottom
};

Columns Survey(const ScreenCapture& graph) {
    Columns c;
    for (int x = 0; x < graph.Width(); ++x) {
        int lowestRed = -1, highestYellow = graph.Height();
        for (int y = 0; y < graph.Height(); ++y) {
            const COLORREF p = graph.Pixel(x, y);
            if (p == kDownloadRed) {
                ++c.redPixels;
                lowestRed = y;
            } else if (p == kUploadYellow && highestYellow == graph.Height()) {
                highestYellow = y;
            }
        }
        if (highestYellow < graph.Height()) {
            ++c.withUpload;
            c.newestUpload = x;
            if (graph.Pixel(x, graph.Height() - 1) != kUploadYellow)
                c.uploadFromBottom = false;
        }
        if (lowestRed >= 0 && lowestRed > highestYellow)
            c.redAboveYellow = false;
    }
    return c;
}

TEST_F(TrafficTest, GraphGainsAColumnPerSampleInTheLineColours) {
    ASSERT_TRUE(WaitForFirstSample(captions_));
    PassTheFirstSample();
    const ScreenCapture before = CaptureGraph();
    ASSERT_TRUE(before.Valid());
    // One sample a second, as long as traffic flows both ways.
    constexpr int kSeconds = 4;
    Pause(Millis(kSeconds * 1000));
    const ScreenCapture after = CaptureGraph();
    SaveScreenshot("meter-graph-columns");

    const Columns first = Survey(before);
    const Columns second = Survey(after);
    EXPECT_GE(second.withUpload, first.withUpload + kSeconds - 1)
        << "the graph did not gain a column per sample";
    EXPECT_LE(second.withUpload, first.withUpload + kSeconds + 1);
    // The newest sample is drawn three to four pixels left of the right edge (50 twips).
    EXPECT_GE(second.newestUpload, after.Width() - 1 - PixelsX(50) - 1);
    EXPECT_LT(second.newestUpload, after.Width());
    EXPECT_TRUE(second.uploadFromBottom) << "a drawn column without the upload colour at its foot";
    // Loopback traffic moves the received and the sent counters alike, so the download
    // line, drawn first, lies under the upload line; it shows only where it is taller.
    EXPECT_TRUE(second.redAboveYellow);
    RecordProperty("download_colour_pixels", second.redPixels);
}

} // namespace
} // namespace skein::e2e
