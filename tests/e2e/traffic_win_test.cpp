// The meter at work: with known traffic the captions show it in kilobits, each direction
// on its own caption, and the graph gains a column per sample, one pixel apart, drawn in
// the line colours. Where the run may make a network namespace (root, iproute2) the
// traffic is two-way, about eight times as much down as up; elsewhere it goes over
// loopback, where every byte counts both ways and download equals upload.
#include "tests/e2e/loopback_traffic_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/screenshot_win.h"
#include "tests/e2e/two_way_traffic_win.h"
#include "tests/e2e/windows_win.h"

#include <cmath>
#include <cstdio>

namespace skein::e2e {
namespace {

constexpr std::int64_t kLoopbackBytesPerSecond = 250'000;
constexpr std::int64_t kDownloadBytesPerSecond = 250'000;
constexpr std::int64_t kUploadBytesPerSecond = 31'250;
// Longer than any test of this file; the helper ends the traffic itself after it.
constexpr Millis kTwoWayLimit = 90s;
constexpr COLORREF kDownloadRed = 255;
constexpr COLORREF kUploadYellow = 65535;

// The first sample of a new sampler covers everything counted since the machine started:
// the figures that follow it are the ones to read.
void PassTheFirstSample() {
    Pause(1500ms);
}

class TrafficTest : public ReturningUserTest {
  protected:
    void SetUp() override {
        ReturningUserTest::SetUp();
        if (HasFatalFailure())
            return;
        twoWay_ = std::make_unique<TwoWayTraffic>(kDownloadBytesPerSecond, kUploadBytesPerSecond,
                                                  kTwoWayLimit);
        if (!twoWay_->Running()) {
            std::printf("no two-way traffic (%s): loopback traffic instead, where download "
                        "equals upload\n",
                        twoWay_->WhyNot().c_str());
            twoWay_.reset();
            loopback_ = std::make_unique<LoopbackTraffic>(kLoopbackBytesPerSecond);
            ASSERT_TRUE(loopback_->Running()) << "no loopback connection";
        }
        RecordProperty("traffic", TwoWay() ? "two-way" : "loopback");
        MeterProcess& process = Launch();
        meter_ = WaitForMeter(process);
        ASSERT_NE(meter_, nullptr);
        auto captions = FindCaptions(meter_);
        ASSERT_TRUE(captions) << "the meter has not got its three captions";
        captions_ = *captions;
    }
    void TearDown() override {
        MeterTest::TearDown();
        twoWay_.reset();
        loopback_.reset();
    }

    bool TwoWay() const { return twoWay_ != nullptr; }
    std::int64_t OurDownload() const {
        return TwoWay() ? kDownloadBytesPerSecond : kLoopbackBytesPerSecond;
    }
    std::int64_t OurUpload() const {
        return TwoWay() ? kUploadBytesPerSecond : kLoopbackBytesPerSecond;
    }

    // The graph's pixels on the screen: Picture2, the box the graph is drawn in.
    ScreenCapture CaptureGraph() const {
        auto pictures = ChildWindows(meter_, kPictureClass);
        EXPECT_EQ(pictures.size(), 1u);
        return ScreenCapture(ScreenRectOf(pictures.empty() ? meter_ : pictures.front()));
    }

    std::unique_ptr<TwoWayTraffic> twoWay_;
    std::unique_ptr<LoopbackTraffic> loopback_;
    HWND meter_ = nullptr;
    Captions captions_;
};

double Average(const std::vector<Sample>& samples, std::optional<long long> Sample::*field) {
    double sum = 0;
    for (const Sample& sample : samples)
        sum += static_cast<double>((sample.*field).value_or(0));
    return sum / static_cast<double>(samples.size());
}

// Every one-second rate within 15 % of the rate over the whole reading.
bool Steady(const std::vector<InterfaceTotals>& totals,
            double (*perSecond)(const InterfaceTotals&, const InterfaceTotals&)) {
    const double overall = perSecond(totals.front(), totals.back());
    for (size_t i = 1; i < totals.size(); ++i)
        if (std::abs(perSecond(totals[i - 1], totals[i]) - overall) > overall * 0.15)
            return false;
    return overall > 0;
}

TEST_F(TrafficTest, CaptionsShowEachDirectionsRateInKilobits) {
    ASSERT_TRUE(WaitForFirstSample(captions_));
    PassTheFirstSample();
    // The meter sums every interface of the machine, other test runs' traffic included: the
    // captions are held against the machine's own count of the same seconds, which must be
    // steady, as the meter's seconds start at other moments than ours; an unsteady reading
    // is taken again.
    constexpr int kAttempts = 3;
    constexpr int kSeconds = 5;
    std::vector<Sample> samples;
    std::vector<InterfaceTotals> totals;
    bool steady = false;
    for (int attempt = 0; attempt < kAttempts && !steady; ++attempt) {
        samples.clear();
        totals.assign(1, ReadInterfaceTotals());
        for (int i = 0; i < kSeconds; ++i) {
            Pause(1s);
            samples.push_back(ParseSample(ReadCaptions(captions_)));
            totals.push_back(ReadInterfaceTotals());
        }
        steady = Steady(totals, ReceivedPerSecond) && Steady(totals, SentPerSecond);
    }
    const double received = ReceivedPerSecond(totals.front(), totals.back());
    const double sent = SentPerSecond(totals.front(), totals.back());
    std::printf("%s traffic; the machine received %.0f and sent %.0f bytes/s%s\n",
                TwoWay() ? "two-way" : "loopback", received, sent, steady ? "" : " (never steady)");
    ASSERT_GE(received, OurDownload() * 0.95) << "our download traffic did not flow";
    ASSERT_GE(sent, OurUpload() * 0.95) << "our upload traffic did not flow";
    const double expectedDownload = received * 8 / 1000;
    const double expectedUpload = sent * 8 / 1000;

    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.texts.download + " " + sample.texts.upload + " " +
                     sample.texts.maximum);
        ASSERT_TRUE(sample.download && sample.upload && sample.maximum)
            << "captions not of the form D:<n>kb, U:<n>kb, <n>kb Max";
        // An automatic maximum is at least what it last grew to, a rate + 10.
        EXPECT_GE(*sample.maximum, *sample.upload * 9 / 10);
    }
    const double download = Average(samples, &Sample::download);
    const double upload = Average(samples, &Sample::upload);
    std::printf("captions averaged D:%.0fkb U:%.0fkb against %.0f and %.0f measured\n", download,
                upload, expectedDownload, expectedUpload);
    EXPECT_NEAR(download, expectedDownload, expectedDownload / 10);
    EXPECT_NEAR(upload, expectedUpload, expectedUpload / 10);
    if (TwoWay()) {
        // Loopback traffic of others adds alike to both directions; the difference between
        // them is what only a download and an upload of their own show, the wrong way
        // round when the two are swapped.
        const double expectedDifference = expectedDownload - expectedUpload;
        EXPECT_GT(expectedDifference, (OurDownload() - OurUpload()) * 8 / 1000 * 0.9);
        EXPECT_NEAR(download - upload, expectedDifference, expectedDifference / 10);
    }

    RECT around = ScreenRectOf(meter_);
    InflateRect(&around, 24, 24);
    const std::string name = TwoWay() ? "meter-two-way-traffic" : "meter-loopback-traffic";
    SaveScreenshot(name, &around);
    SaveScreenshot(name + "-screen");
}

struct Columns {
    int withUpload = 0;           // columns holding the upload colour
    int firstUpload = -1;         // the leftmost of them
    int newestUpload = -1;        // the rightmost of them
    int redPixels = 0;            // download colour, where the download line was taller
    int redOverYellow = 0;        // columns with the download colour above the upload colour
    bool redAboveYellow = true;   // no download pixel below an upload pixel of its column
    bool uploadFromBottom = true; // each drawn column shows the upload colour at the bottom
};

Columns Survey(const ScreenCapture& graph) {
    Columns c;
    for (int x = 0; x < graph.Width(); ++x) {
        int lowestRed = -1, highestRed = -1, highestYellow = graph.Height();
        for (int y = 0; y < graph.Height(); ++y) {
            const COLORREF p = graph.Pixel(x, y);
            if (p == kDownloadRed) {
                ++c.redPixels;
                lowestRed = y;
                if (highestRed < 0)
                    highestRed = y;
            } else if (p == kUploadYellow && highestYellow == graph.Height()) {
                highestYellow = y;
            }
        }
        if (highestYellow < graph.Height()) {
            ++c.withUpload;
            if (c.firstUpload < 0)
                c.firstUpload = x;
            c.newestUpload = x;
            if (graph.Pixel(x, graph.Height() - 1) != kUploadYellow)
                c.uploadFromBottom = false;
            if (highestRed >= 0 && highestRed < highestYellow)
                ++c.redOverYellow;
        }
        if (lowestRed >= 0 && lowestRed > highestYellow)
            c.redAboveYellow = false;
    }
    return c;
}

TEST_F(TrafficTest, GraphGainsAColumnPerSampleOnePixelApartInTheLineColours) {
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
    // Each sample scrolls the graph one pixel and draws in the same column: the samples
    // stand side by side, without a gap and without one drawn over another.
    EXPECT_EQ(second.newestUpload - second.firstUpload + 1, second.withUpload)
        << "columns from " << second.firstUpload << " to " << second.newestUpload << ", of which "
        << second.withUpload << " drawn";
    // The newest sample is drawn 50 twips left of the right edge.
    if (const std::optional<DpiRow> row = DpiRowOfTestScreen()) {
        SCOPED_TRACE(std::to_string(row->dpi) + " DPI");
        EXPECT_EQ(after.Width(), row->width);
        EXPECT_EQ(second.newestUpload, row->newestColumn);
    } else {
        EXPECT_GE(second.newestUpload, after.Width() - 1 - PixelsX(50) - 1);
        EXPECT_LT(second.newestUpload, after.Width());
    }
    EXPECT_TRUE(second.uploadFromBottom) << "a drawn column without the upload colour at its foot";
    // The download line, drawn first, lies under the upload line: it shows only above it.
    EXPECT_TRUE(second.redAboveYellow);
    if (TwoWay()) {
        // Eight times the upload: every new column shows the download colour above.
        EXPECT_GE(second.redOverYellow, first.redOverYellow + kSeconds - 1)
            << "the download line does not show above the upload line";
    }
    RecordProperty("download_colour_pixels", second.redPixels);
}

} // namespace
} // namespace skein::e2e
