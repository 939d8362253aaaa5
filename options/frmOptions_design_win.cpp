// frmOptions as designed: the dialog, its controls with their places in twips and their
// values before any code runs, and the wiring of each control's events to its handler.
#include "options/frmOptions_win.h"
#include "options/link_color.h"

#include <utility>

namespace skein {

namespace {
constexpr float kSwatchSide = 255;

forms::FormDesign OptionsDesign() {
    forms::FormDesign d;
    d.className = kOptionsWindowClass;
    d.caption = "Settings";
    // A fixed single border with a close box, and no minimise or maximise box.
    d.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    d.place = {0, 0, 4530, 2235};
    d.sizeIsClientArea = true;
    d.centred = true;
    // The focus opens on Check1, the first control made that takes it.
    d.dialogKeys = true;
    d.backColor = GetSysColor(COLOR_BTNFACE);
    d.foreColor = GetSysColor(COLOR_BTNTEXT);
    d.font = {"MS Sans Serif", 8.25f, false};
    return d;
}

// The colour a swatch is designed with never shows: Form_Load always replaces it. Its name
// is the caption of the label beside it, for a screen reader: the swatch shows no text.
forms::PictureBoxDesign SwatchDesign(float left, float top, const char* name) {
    forms::PictureBoxDesign d;
    d.place = {left, top, kSwatchSide, kSwatchSide};
    d.border = true;
    d.tabStop = true;
    d.name = name;
    return d;
}

forms::LabelDesign TextDesign(const char* caption, TwipsRect place) {
    forms::LabelDesign d;
    d.caption = caption;
    d.place = place;
    d.foreColor = GetSysColor(COLOR_BTNTEXT);
    d.autoSize = false;
    return d;
}

forms::LabelDesign LinkDesign(const char* caption, TwipsRect place) {
    forms::LabelDesign d;
    d.caption = caption;
    d.place = place;
    d.foreColor = options::kLinkBlue;
    d.autoSize = true;
    d.pointer = forms::MousePointer::Hand;
    return d;
}

forms::CheckBoxDesign Check1Design() {
    forms::CheckBoxDesign d;
    d.caption = "Start with windows";
    d.place = {120, 1320, 1695, 255};
    d.value = forms::CheckValue::Unchecked;
    d.foreColor = GetSysColor(COLOR_BTNTEXT);
    return d;
}

forms::HScrollBarDesign HScroll1Design() {
    forms::HScrollBarDesign d;
    d.place = {2400, 1320, 1695, 255};
    // The arrows take big steps and the track small ones, the other way round from usual.
    d.range = {kMinOpacity, kMaxOpacity, 10, 1};
    d.value = kMinOpacity;
    return d;
}
} // namespace

frmOptions::frmOptions(forms::Form& mainWindow, const forms::PictureBox& graphSurface,
                       SettingsStore& settings, frmOptionsSeams seams)
    : forms::Form(mainWindow.app(), OptionsDesign()), Check1(*this, Check1Design()),
      Picture1(*this, SwatchDesign(3840, 600, "Gradient Bottom")),
      Picture2(*this, SwatchDesign(3840, 240, "Gradient Top")),
      Picture3(*this, SwatchDesign(1560, 240, "Download color")),
      Picture4(*this, SwatchDesign(1560, 600, "Upload color")),
      Picture5(*this, SwatchDesign(1560, 960, "Text color")), HScroll1(*this, HScroll1Design()),
      Label3(*this, TextDesign("Download color", {120, 240, 1695, 255})),
      Label2(*this, TextDesign("Gradient Top", {2400, 240, 1695, 255})),
      Label4(*this, TextDesign("Upload color", {120, 600, 1695, 255})),
      Label1(*this, TextDesign("Gradient Bottom", {2400, 600, 1695, 255})),
      Label5(*this, TextDesign("Text color", {120, 960, 1695, 255})),
      Label6(*this, TextDesign("Transparency", {2400, 960, 1815, 255})),
      Label10(*this, LinkDesign("Feature Request", {120, 1800, 1185, 195})),
      Label9(*this, LinkDesign("Report Error", {1560, 1800, 855, 195})),
      Label8(*this, LinkDesign("Homepage", {2760, 1800, 780, 195})),
      Label11(*this, LinkDesign("Donate", {3720, 1800, 525, 195})), mainWindow_(mainWindow),
      graphSurface_(graphSurface), settings_(settings), seams_(WithRealDefaults(std::move(seams))),
      skippedSteps_("Options step skipped", seams_.debugLines) {
    ApplySystemColors();
    OnLoad = [this] { Form_Load(); };
    OnSysColorChange = [this] { Form_SysColorChange(); };
    Check1.OnClick = [this] { Check1_Click(); };
    HScroll1.OnChange = [this] { HScroll1_Change(); };
    Picture1.OnClick = [this] { Picture1_Click(); };
    Picture2.OnClick = [this] { Picture2_Click(); };
    Picture3.OnClick = [this] { Picture3_Click(); };
    Picture4.OnClick = [this] { Picture4_Click(); };
    Picture5.OnClick = [this] { Picture5_Click(); };
    Label8.OnClick = [this] { Label8_Click(); };
    Label9.OnClick = [this] { Label9_Click(); };
    Label10.OnClick = [this] { Label10_Click(); };
    Label11.OnClick = [this] { Label11_Click(); };
}

void frmOptions::ApplySystemColors() {
    SetBackColor(GetSysColor(COLOR_BTNFACE));
    SetForeColor(GetSysColor(COLOR_BTNTEXT));
    for (forms::Label* text : {&Label3, &Label2, &Label4, &Label1, &Label5, &Label6})
        text->SetForeColor(GetSysColor(COLOR_BTNTEXT));
    Check1.SetForeColor(GetSysColor(COLOR_BTNTEXT));
    const COLORREF link = options::LinkColor(seams_.highContrast(), GetSysColor(COLOR_HOTLIGHT));
    for (forms::Label* each : {&Label10, &Label9, &Label8, &Label11})
        each->SetForeColor(link);
}

// The window goes first, with no handler running: the controls' members are still whole.
frmOptions::~frmOptions() {
    DestroyWithoutEvents();
}

} // namespace skein
