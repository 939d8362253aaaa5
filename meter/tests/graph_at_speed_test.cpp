// The sampler and the graph rules together, at the rates of today's links (100 Mb/s to
// 40 Gb/s), on a quiet link and one way: the kilobytes a second the sampler reports become
// the captions and the plan of the column, as the meter's tick turns them, against the
// automatic maximum from start-up.
#include "base/testing/print_fields.h"
#include "meter/graph_rules.h"
#include "sampling/ip_update.h"
#include "testing/fake_interfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace skein::meter {
namespace {

constexpr std::int32_t kAuto = -1;
constexpr float kWidth = 40000.0f; // wider than 16 bits of twips
constexpr float kHeight = 1335.0f;

// What one reported second shows.
struct Shown {
    std::string download;
    std::string upload;
    std::string maximum;
    PlotPlan plan;
};

// An Ethernet adapter with 64-bit counters moving the given bytes a second, read by the
// real reader and sampler once a second; each report goes through the graph rules.
class Link {
  public:
    Link(std::uint64_t downPerSecond, std::uint64_t upPerSecond) {
        interfaces_.Add({11, 6, 0, 0xA1, 0x0006'0000'0100'0000, false, 600'000'000'000,
                         40'000'000'000, downPerSecond, upPerSecond});
        // GetIfTable2's speed: the link runs at what it carries.
        Adapter().linkSpeed = std::max(downPerSecond, upPerSecond) * 8;
        sampler_.SetDataListener([this](std::int32_t OutData, std::int32_t InData) {
            const std::int32_t upload = ToKilobits(InData);
            const std::int32_t download = ToKilobits(OutData);
            const PlotPlan plan = PlanSample(kAuto, graphMax_, upload, download, kWidth, kHeight);
            graphMax_ = plan.graphMax;
            shown_ = Shown{DownloadCaption(download), UploadCaption(upload), MaxCaption(graphMax_),
                           plan};
        });
        Publish();
        sampler_.Update(); // the baseline
    }

    test::FakeInterface& Adapter() { return interfaces_.Row(11); }

    // One second of traffic and a tick: what it showed, if it reported anything.
    std::optional<Shown> Second() {
        interfaces_.Second();
        Publish();
        now_ += 1'000'000;
        shown_.reset();
        sampler_.Update();
        return shown_;
    }

  private:
    void Publish() { interfaces_.Publish(table_, ifTable2_); }

    test::FakeInterfaces interfaces_;
    test::FakeTable table_;
    test::FakeIfTable2 ifTable2_;
    std::int64_t now_ = 1'000'000'000;
    CIpUpdate sampler_{table_.Source(), nullptr, [this] { return now_; }, ifTable2_.Source()};
    GraphMaxValue graphMax_ = kInitialGraphMax;
    std::optional<Shown> shown_;
};

struct SpeedCase {
    const char* name;
    std::uint64_t downPerSecond, upPerSecond; // bytes
    std::string download, upload;             // the captions of every second
    std::string firstMaximum, secondMaximum;  // the upload grows the maximum first
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class GraphAtSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(GraphAtSpeed, TheMaximumFollowsTheRateAndBothLinesAreDrawn) {
    const SpeedCase& c = GetParam();
    Link link(c.downPerSecond, c.upPerSecond);
    for (const std::string& maximum : {c.firstMaximum, c.secondMaximum, c.secondMaximum}) {
        const std::optional<Shown> shown = link.Second();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->download, c.download);
        EXPECT_EQ(shown->upload, c.upload);
        EXPECT_EQ(shown->maximum, maximum);
        ASSERT_TRUE(shown->plan.draw);
        EXPECT_EQ(shown->plan.x, 39950);
        EXPECT_LT(shown->plan.downTop, kHeight) << "a download line";
        EXPECT_LT(shown->plan.upTop, kHeight) << "an upload line";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rates, GraphAtSpeed,
    ::testing::Values(SpeedCase{"Kilobits200Down96Up", 25'000, 12'000, "D:200kb", "U:96kb",
                                "210kb Max", "210kb Max"},
                      SpeedCase{"Kilobits512Down304UpUploadFirst", 64'000, 38'000, "D:512kb",
                                "U:304kb", "314kb Max", "522kb Max"},
                      SpeedCase{"JustPastSixteenBits", 4'095'000, 1'000, "D:32760kb", "U:8kb",
                                "32770kb Max", "32770kb Max"},
                      SpeedCase{"Mbps100Down10Up", 12'500'000, 1'250'000, "D:100000kb", "U:10000kb",
                                "10010kb Max", "100010kb Max"},
                      SpeedCase{"Gbps1Down100MbpsUp", 125'000'000, 12'500'000, "D:1000000kb",
                                "U:100000kb", "100010kb Max", "1000010kb Max"},
                      SpeedCase{"Gbps40Down1Up", 5'000'000'000, 125'000'000, "D:40000000kb",
                                "U:1000000kb", "1000010kb Max", "40000010kb Max"},
                      // 2.4 Tb/s is no real link, but a counter glitch can read as one for a
                      // second: the caption stops at what 32 bits of kilobits hold, never negative.
                      SpeedCase{"CappedAtWhatACaptionShows", 300'000'000'000, 125'000'000'000,
                                "D:2147483640kb", "U:1000000000kb", "1000000010kb Max",
                                "2147483650kb Max"}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST(GraphOnAQuietLink, ALinkThatStopsShowsZeroAndTheGraphScrollsOn) {
    Link link(250'000, 25'000);
    ASSERT_TRUE(link.Second());
    link.Adapter().inPerSecond = 0;
    link.Adapter().outPerSecond = 0;
    for (int second = 0; second < 2; ++second) {
        const std::optional<Shown> shown = link.Second();
        ASSERT_TRUE(shown) << "a quiet second is a sample";
        EXPECT_EQ(shown->download, "D:0kb");
        EXPECT_EQ(shown->upload, "U:0kb");
        EXPECT_EQ(shown->maximum, "210kb Max") << "the maximum never shrinks";
        EXPECT_TRUE(shown->plan.draw) << "a column of nothing: the graph moves";
        EXPECT_EQ(shown->plan.downTop, kHeight);
        EXPECT_EQ(shown->plan.upTop, kHeight);
    }
}

TEST(GraphOnAQuietLink, AMachineThatOnlyReceivesShowsNoUpload) {
    Link link(250'000, 25'000);
    ASSERT_TRUE(link.Second());
    link.Adapter().outPerSecond = 0;
    const std::optional<Shown> shown = link.Second();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->download, "D:2000kb");
    EXPECT_EQ(shown->upload, "U:0kb");
}

TEST(GraphOnAQuietLink, LessThanAKilobyteIsZeroButStillASample) {
    Link link(999, 1);
    const std::optional<Shown> shown = link.Second();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->download, "D:0kb");
    EXPECT_EQ(shown->upload, "U:0kb");
}

// The only row starts over: held while it might be a glitch, its seconds show nothing; then
// it is measured from the new counters, at the rate it moved since.
TEST(GraphOnAQuietLink, SecondsWithEveryRowHeldShowNothing) {
    Link link(250'000, 25'000);
    ASSERT_TRUE(link.Second());
    link.Adapter().inOctets = 1'000;
    for (int second = 0; second < 10; ++second)
        EXPECT_FALSE(link.Second()) << "second " << second;
    const std::optional<Shown> shown = link.Second();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->download, "D:2000kb");
    EXPECT_EQ(shown->upload, "U:200kb");
}

} // namespace
} // namespace skein::meter
