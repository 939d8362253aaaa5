/*
 * Groundwork for tests that run the meter as a child process and judge it by what its window
 * shows. SetUp waits until no meter window is open and clears the stored settings, so it comes
 * before any launch. The processes started belong to the fixture until TearDown. FindCaptions
 * gives the label handles that the sampling methods poll, and ParseSample turns their texts into
 * numbers. The DPI helpers convert between twips and pixels to predict where the meter opens.
 */
#include "tests/e2e/meter_test_win.h"

#include "base/handles_win.h"
#include "base/wide_text_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace skein::e2e {

namespace {
// The whole text must match and the number is the first group: "D:12kb" gives 12, an empty caption
// no value.
std::optional<long long> Number(const std::string& text, const std::regex& form) {
    std::smatch m;
    if (!std::regex_match(text, m, form))
        return std::nullopt;
    return std::stoll(m[1].str());
}

constexpr Millis kSampleSettle = 200ms;

int DotsPerInch(int axis) {
    window_dc screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.get(), axis) : 0;
    // 96 stands in when there is no screen DC or it reports nothing, so the twips divisions never
    // divide by zero.
    return dpi > 0 ? dpi : 96;
}
} // namespace

void MeterTest::SetUp() {
    ASSERT_NE(GetFileAttributesW(Widen(MeterExePath()).c_str()), INVALID_FILE_ATTRIBUTES)
        << "the program under test is missing: " << MeterExePath();
    // A meter left by an earlier test (or anyone else) would answer for the one under test.
    ASSERT_TRUE(WaitUntil([] { return TopLevelWindows(kMeterClass).empty(); }, 10s))
        << "a meter window is already open before the test starts";
    DeleteSettings();
    DeleteRunValue();
    DeleteStartupMark();
}

void MeterTest::TearDown() {
    // Destroying each MeterProcess kills it if it still runs, so references from Launch end here.
    processes_.clear();
}

void ReturningUserTest::SetUp() {
    MeterTest::SetUp();
    // A failed ASSERT only leaves the base SetUp, not this one. The setting has to be written
    // after that call, which deletes the settings.
    if (!HasFatalFailure())
        SkipWelcome();
}

void MeterTest::SkipWelcome() {
    WriteSetting("info", "1");
}

MeterProcess& MeterTest::Launch(const std::string& exePath) {
    // Held by pointer, so the reference returned stays valid when a later launch grows the vector.
    processes_.push_back(std::make_unique<MeterProcess>(exePath));
    MeterProcess& process = *processes_.back();
    EXPECT_TRUE(process.Started())
        << "cannot start " << exePath << " (error " << GetLastError() << ")";
    return process;
}

MeterProcess& MeterTest::LaunchCommand(const std::string& commandLine) {
    processes_.push_back(std::make_unique<MeterProcess>(MeterProcess::CommandLine{commandLine}));
    return *processes_.back();
}

HWND MeterTest::WaitForMeter(const MeterProcess& process, bool onTop, Millis timeout) {
    HWND meter = nullptr;
    WaitUntil(
        [&] {
            meter = VisibleWindowOf(process.Pid(), kMeterClass);
            return meter && (!onTop || IsTopmost(meter));
        },
        timeout);
    // The wait can time out with a window that is visible but not topmost; with onTop that counts
    // as no meter.
    if (meter && onTop && !IsTopmost(meter))
        return nullptr;
    return meter;
}

std::optional<Captions> MeterTest::FindCaptions(HWND meter) {
    std::vector<HWND> labels = ChildWindows(meter, kLabelClass);
    if (labels.size() != 3)
        return std::nullopt;
    // Ordered by place on the screen, top then left: corners (60,100), (10,130), (10,100) become
    // (10,100), (60,100), (10,130).
    std::sort(labels.begin(), labels.end(), [](HWND a, HWND b) {
        const RECT ra = ScreenRectOf(a), rb = ScreenRectOf(b);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    // The two top captions share a row; the maximum is alone below them.
    return Captions{labels[0], labels[1], labels[2]};
}

CaptionTexts MeterTest::ReadCaptions(const Captions& captions) {
    return {TextOf(captions.download).value_or(""), TextOf(captions.upload).value_or(""),
            TextOf(captions.maximum).value_or("")};
}

Sample MeterTest::ParseSample(const CaptionTexts& texts) {
    const std::regex downloadForm(R"(D:(-?\d+)kb)");
    const std::regex uploadForm(R"(U:(-?\d+)kb)");
    const std::regex maximumForm(R"((-?\d+)kb Max)");
    return {texts, Number(texts.download, downloadForm), Number(texts.upload, uploadForm),
            Number(texts.maximum, maximumForm), GetTickCount64()};
}

std::vector<Sample> MeterTest::CollectSamples(const Captions& captions, int count, Millis timeout) {
    std::vector<Sample> samples;
    // The texts already showing are the baseline, not a sample. A sample that repeats all three
    // texts goes unnoticed, and a timeout returns fewer than `count`.
    CaptionTexts last = ReadCaptions(captions);
    WaitUntil(
        [&] {
            if (ReadCaptions(captions) == last)
                return false;
            // A sample writes its three captions one after another: read them once the
            // sample is through, well before the next one comes.
            Pause(kSampleSettle);
            // The settled texts become the new baseline; otherwise captions written during the
            // pause would count as another sample.
            last = ReadCaptions(captions);
            samples.push_back(ParseSample(last));
            return static_cast<int>(samples.size()) >= count;
        },
        timeout, 20ms);
    return samples;
}

std::vector<Sample> MeterTest::ReadSamplesEvery(const Captions& captions, Millis period,
                                                int count) {
    std::vector<Sample> samples;
    // Reads on the clock whether or not the captions changed, so steady traffic gives repeated
    // entries.
    for (int i = 0; i < count; ++i) {
        Pause(period);
        samples.push_back(ParseSample(ReadCaptions(captions)));
    }
    return samples;
}

bool MeterTest::WaitForFirstSample(const Captions& captions, Millis timeout) {
    return WaitUntil([&] { return ParseSample(ReadCaptions(captions)).download.has_value(); },
                     timeout);
}

int MeterTest::ScreenDpi() {
    return DotsPerInch(LOGPIXELSX);
}

std::optional<DpiRow> MeterTest::DpiRowOfTestScreen() {
    if (GetSystemMetrics(SM_CXSCREEN) != 1280 || GetSystemMetrics(SM_CYSCREEN) != 1024 ||
        DotsPerInch(LOGPIXELSX) != DotsPerInch(LOGPIXELSY))
        return std::nullopt;
    return DpiRowFor(ScreenDpi());
}

double MeterTest::TwipsPerPixelX() {
    // An inch has 1440 twips: 15 per pixel at 96 DPI, 10 at 144.
    return 1440.0 / DotsPerInch(LOGPIXELSX);
}

double MeterTest::TwipsPerPixelY() {
    return 1440.0 / DotsPerInch(LOGPIXELSY);
}

// std::nearbyint in the default rounding mode takes halves to the even neighbour.
long MeterTest::PixelsX(double twips) {
    // lround alone would take halves away from zero: at 96 DPI 37.5 twips are 2.5 pixels, which
    // must give 2, not 3.
    return std::lround(std::nearbyint(twips / TwipsPerPixelX()));
}

long MeterTest::PixelsY(double twips) {
    return std::lround(std::nearbyint(twips / TwipsPerPixelY()));
}

RECT MeterTest::DefaultMeterRect() {
    const double screenWidth = GetSystemMetrics(SM_CXSCREEN) * TwipsPerPixelX();
    const double screenHeight = GetSystemMetrics(SM_CYSCREEN) * TwipsPerPixelY();
    const long left = PixelsX(screenWidth - 1000 - 2715);
    const long top = PixelsY(screenHeight - 3000);
    // On 1280x1024 at 96 DPI: left 15485 / 15 = 1032, top 12360 / 15 = 824, size 181 by 91. The
    // size is rounded apart from the corner, so it doesn't vary with the place.
    return {left, top, left + PixelsX(2715), top + PixelsY(1365)};
}

} // namespace skein::e2e
