// The fixture of every end-to-end test: a clean settings store and autostart value before
// the test, every started program ended after it, and the ways a test finds the meter's
// window, its captions and its samples.
#pragma once

#include "tests/e2e/dpi_table.h"
#include "tests/e2e/meter_process_win.h"
#include "tests/e2e/wait_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skein::e2e {

// The three captions over the graph, found by where they sit: download at the top left,
// upload at the top right, the graph maximum at the bottom left.
struct Captions {
    HWND download = nullptr;
    HWND upload = nullptr;
    HWND maximum = nullptr;
};

// One sample as the captions show it: "D:<n>kb", "U:<n>kb", "<n>kb Max".
struct CaptionTexts {
    std::string download;
    std::string upload;
    std::string maximum;
    friend bool operator==(const CaptionTexts&, const CaptionTexts&) = default;
};
struct Sample {
    CaptionTexts texts;
    std::optional<long long> download; // kilobits, when the text has the sample's form
    std::optional<long long> upload;
    std::optional<long long> maximum;
    ULONGLONG seenAtMs = 0; // GetTickCount64 when the driver saw it
};

class MeterTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A run that is not the first: the welcome message has been seen.
    static void SkipWelcome();
    // Starts the program; it is ended at the latest when the test ends.
    MeterProcess& Launch(const std::string& exePath = MeterExePath());
    // Runs a whole command line, as the system runs an autostart entry; ended likewise.
    MeterProcess& LaunchCommand(const std::string& commandLine);
    // The process's meter window once it is visible (and, with `onTop`, topmost: the last
    // visible step of the start-up), or nullptr after the time limit.
    static HWND WaitForMeter(const MeterProcess& process, bool onTop = true, Millis timeout = 15s);
    static std::optional<Captions> FindCaptions(HWND meter);
    static CaptionTexts ReadCaptions(const Captions& captions);
    static Sample ParseSample(const CaptionTexts& texts);
    // The next `count` samples that change the captions, fewer when the time runs out.
    // Two samples with the same figures show as one.
    static std::vector<Sample> CollectSamples(const Captions& captions, int count, Millis timeout);
    // The captions as they stand, `count` times, once every `period`: with steady traffic
    // many samples look alike, so a rate is read at the sampling pace instead.
    static std::vector<Sample> ReadSamplesEvery(const Captions& captions, Millis period, int count);
    // True once the captions show a sample (the design's "0 Kb" is gone).
    static bool WaitForFirstSample(const Captions& captions, Millis timeout = 10s);
    // The screen's dots per inch, horizontally.
    static int ScreenDpi();
    // The hand-worked pixels of this run's DPI, when the table has it and the screen is the
    // test display's 1280 x 1024.
    static std::optional<DpiRow> DpiRowOfTestScreen();
    // Screen twips per pixel (1440 / DPI), as the program computes its pixels from.
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();
    // The number of pixels a length in twips takes on this screen, to the nearest pixel,
    // halves to the even one.
    static long PixelsX(double twips);
    static long PixelsY(double twips);
    // Where a first start opens the meter, in screen pixels: its right edge 1000 twips left
    // of the screen's right edge, its top 3000 twips above the screen's bottom, 2715 x
    // 1365 twips.
    static RECT DefaultMeterRect();

  private:
    std::vector<std::unique_ptr<MeterProcess>> processes_;
};

// The fixture of a run that is not the first (SkipWelcome before the test).
class ReturningUserTest : public MeterTest {
  protected:
    void SetUp() override;
};

} // namespace skein::e2e
