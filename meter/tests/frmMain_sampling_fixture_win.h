// frmMain loaded and sampling at 96 DPI, its download and upload lines in colours of their
// own: the start of the tests that read what the samples draw and write.
#pragma once

#include "forms/screen_win.h"
#include "meter/tests/frmMain_fixture_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein::meter_test {

inline constexpr COLORREF kDown = RGB(192, 0, 0);
inline constexpr COLORREF kUp = RGB(0, 160, 0);

class SamplingMeterTest : public MeterTest {
  protected:
    SamplingMeterTest() {
        store->Write("bgcolor3", std::to_string(kDown));
        store->Write("bgcolor4", std::to_string(kUp));
    }
    void SetUp() override {
        ASSERT_EQ(forms::Screen::TwipsPerPixelX(), 15.0f) << "the pixel values assume 96 DPI";
        Load();
        StartSampling();
    }
};

} // namespace skein::meter_test
