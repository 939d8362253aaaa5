// A plain form for the forms layer's own tests: records its handlers' calls.
#pragma once

#include "base/testing/screen_capture_win.h"
#include "forms/form_win.h"

#include <functional>
#include <string>
#include <vector>

namespace skein::forms::test {

inline FormDesign TestFormDesign() {
    FormDesign d;
    d.className = "SkeinLightTestForm";
    d.style = WS_POPUP;
    d.place = {4500, 4500, 3000, 2250}; // 200 x 150 pixels at 96 DPI, clear of the corner
    d.backColor = RGB(255, 255, 128);
    return d;
}

class TestForm : public Form {
  public:
    explicit TestForm(App& app, const FormDesign& design = TestFormDesign()) : Form(app, design) {
        OnLoad = [this] { Form_Load(); };
        OnResize = [this] { Form_Resize(); };
        OnQueryUnload = [this](int& cancel, UnloadMode mode) { Form_QueryUnload(cancel, mode); };
    }
    ~TestForm() override { DestroyWithoutEvents(); }

    struct Size {
        float width;
        float height;
    };
    std::vector<Size> resizes;
    int loads = 0;
    std::vector<UnloadMode> queryUnloads;

    // What a test adds to the handlers below.
    std::function<void()> alsoOnResize;
    std::function<void(int& cancel)> alsoOnQueryUnload;

  private:
    void Form_Load() { ++loads; }
    void Form_Resize() {
        resizes.push_back({Width(), Height()});
        if (alsoOnResize)
            alsoOnResize();
    }
    void Form_QueryUnload(int& Cancel, UnloadMode mode) {
        queryUnloads.push_back(mode);
        if (alsoOnQueryUnload)
            alsoOnQueryUnload(Cancel);
    }
};

// Runs pending events for about `milliseconds`.
void PumpFor(int milliseconds);

using skein::test::ScreenCapture;

// What the screen shows of a window's client area, once Wine has handed the window's
// drawing to the X server (from its own message loop, a moment later).
ScreenCapture CaptureClient(HWND window);

} // namespace skein::forms::test
