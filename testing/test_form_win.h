// A plain form for the forms layer's own tests: records its handlers' calls.
#pragma once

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
    explicit TestForm(App& app, const FormDesign& design = TestFormDesign()) : Form(app, design) {}
    ~TestForm() override { Close(); }

    struct Size {
        float width;
        float height;
    };
    std::vector<Size> resizes;
    int loads = 0;
    std::vector<UnloadMode> queryUnloads;

    std::function<void()> onResize;
    std::function<void(int& cancel)> onQueryUnload;

  protected:
    void Form_Load() override { ++loads; }
    void Form_Resize() override {
        resizes.push_back({Width(), Height()});
        if (onResize)
            onResize();
    }
    void Form_QueryUnload(int& Cancel, UnloadMode mode) override {
        queryUnloads.push_back(mode);
        if (onQueryUnload)
            onQueryUnload(Cancel);
    }
};

// Runs pending events for about `milliseconds`.
void PumpFor(int milliseconds);

// What the screen shows of a window's client area, copied once (reading pixel by pixel
// from the screen goes to the X server each time). PrintWindow gives black under Wine, so
// the screen itself is read; the tests keep their window where nothing overlaps it.
class ScreenCapture {
  public:
    explicit ScreenCapture(HWND window);
    COLORREF At(int x, int y) const; // client coordinates of the window
    int width() const { return width_; }
    int height() const { return height_; }
    // As a 24-bit BMP (test.sh turns those of the build's screenshots folder into PNG);
    // true when written.
    bool SaveBmp(const std::string& path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

} // namespace skein::forms::test
