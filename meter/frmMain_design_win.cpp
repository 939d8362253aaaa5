// frmMain as designed: the window, its controls and its menu with the values they have
// before any code runs, and the wiring of each control's events to its handler.
#include "meter/frmMain_win.h"
#include "meter/rate_text.h"

#include <string>
#include <utility>
#include <vector>

namespace skein {

namespace {
// COLORREF holds 0x00BBGGRR, red in the low byte: 8454143 is 0x80FFFF, so red and green are 255
// and blue is 128.
constexpr COLORREF kLightYellow = 8454143;
constexpr COLORREF kWhite = 16777215;
constexpr COLORREF kYellow = 65535;
constexpr COLORREF kSilver = 12632256;

// The size and colours set here are more than a first look: Form_Load passes the values in force
// as defaults when it reads the settings, so on the first run they are what an absent setting
// falls back to. backColor is also the top colour of the gradient.
forms::FormDesign MainWindowDesign() {
    forms::FormDesign d;
    d.className = kMainWindowClass;
    d.caption = forms::kAppTitle;
    // No border, no title bar, no window menu (BorderStyle 0, ControlBox False); a tool
    // window gets no taskbar button (ShowInTaskbar False).
    d.style = WS_POPUP;
    d.exStyle = WS_EX_TOOLWINDOW;
    // Twips, 1440 to the inch: at 96 DPI one pixel is 15 twips, so this is 181 by 91 pixels.
    d.place = {0, 0, 2715, 1365};
    d.backColor = kLightYellow;
    d.foreColor = 0;
    d.font = {"Arial", 8.25f, false};
    return d;
}

// The place holds only until Form_Resize lays the picture out from the window's size. backColor is
// the bottom colour of the gradient, and PlotSample sets foreColor anew before each line it draws.
forms::PictureBoxDesign Picture2Design() {
    forms::PictureBoxDesign d;
    d.place = {0, 0, 2685, 1185};
    d.backColor = kWhite;
    d.foreColor = kYellow;
    d.border = false;
    return d;
}

forms::LabelDesign CaptionDesign(const char* caption, TwipsRect place,
                                 forms::Alignment alignment = forms::Alignment::LeftJustify) {
    forms::LabelDesign d;
    d.caption = caption;
    d.place = place;
    // Holds until ApplyColours gives the three captions the window's ForeColor.
    d.foreColor = kSilver;
    d.alignment = alignment;
    // The width follows the text, which is why IP_Data places Label10 again after each new
    // caption.
    d.autoSize = true;
    return d;
}

// The item names are lookup keys: the constructor binds its menu references through mnu.Item with
// the same strings, so a rename must be made in both places.
forms::MenuDesign MenuDesign() {
    std::vector<forms::MenuDesign> scaleItems;
    for (const meter::ScaleChoice* choice : meter::ScaleChoicesInMenuOrder())
        scaleItems.push_back({std::string(choice->item), std::string(choice->caption), {}});
    // Shown only as a pop-up (Visible False): its own caption is never seen.
    return {"mnu",
            "mnu",
            {
                {"ontop", "Always on top", {}},
                {"l1", "-", {}},
                {"gm", "Set Graph Maximum", std::move(scaleItems)},
                {"l2", "-", {}},
                {"abt", "About", {}},
                {"opt", "Options", {}},
                {"exit", "Exit", {}},
            }};
}
} // namespace

frmMain::frmMain(forms::App& app, frmMainSeams seams)
    : forms::Form(app, MainWindowDesign()), Picture2(*this, Picture2Design()),
      Label9(Picture2, CaptionDesign("0 Kb", {120, 120, 330, 210})),
      Label10(Picture2,
              CaptionDesign("0 Kb", {2280, 120, 330, 210}, forms::Alignment::RightJustify)),
      Label1(Picture2, CaptionDesign("128 Kb", {120, 840, 510, 210})),
      SampleTip(Picture2, seams.libraries),
      Timer2(*this, kTimer2Id, {false, static_cast<UINT>(kTickInterval / 1000)}), mnu(MenuDesign()),
      ontop(mnu.Item("ontop")), l1(mnu.Item("l1")), gm(mnu.Item("gm")), l2(mnu.Item("l2")),
      abt(mnu.Item("abt")), opt(mnu.Item("opt")), exit(mnu.Item("exit")),
      seams_(WithRealDefaults(std::move(seams))), msimg32_(seams_.libraries),
      plotFailures_("graph sample skipped", seams_.debugLines) {
    OnLoad = [this] { Form_Load(); };
    OnResize = [this] { Form_Resize(); };
    OnQueryUnload = [this](int& cancel, forms::UnloadMode mode) { Form_QueryUnload(cancel, mode); };
    OnDpiChanged = [this] { Form_DpiChanged(); };
    OnDisplayChanged = [this] { Form_DisplayChanged(); };
    OnContextMenu = [this] { Form_ContextMenu(); };
    OnComeForward = [this] { Form_ComeForward(); };
    OnKeyDown = [this](std::int16_t key, std::int16_t shift) { Form_KeyDown(key, shift); };
    Picture2.OnMouseDown = [this](std::int16_t b, std::int16_t s, float x, float y) {
        Picture2_MouseDown(b, s, x, y);
    };
    Picture2.OnMouseMove = [this](std::int16_t b, std::int16_t s, float x, float y) {
        Picture2_MouseMove(b, s, x, y);
    };
    Picture2.OnMouseUp = [this](std::int16_t b, std::int16_t s, float x, float y) {
        Picture2_MouseUp(b, s, x, y);
    };
    Picture2.OnCaptureLost = [this] { Picture2_CaptureLost(); };
    Timer2.OnTick = [this] { Timer2_Timer(); };
    ontop.OnClick = [this] { ontop_Click(); };
    // Every scale item runs the one scale handler, ChooseScale, with its row of the table.
    for (const meter::ScaleChoice& choice : meter::kScaleChoices)
        mnu.Item(choice.item).OnClick = [this, &choice] { ChooseScale(choice); };
    abt.OnClick = [this] { abt_Click(); };
    opt.OnClick = [this] { opt_Click(); };
    exit.OnClick = [this] { exit_Click(); };
    // What the captions say as designed, until the first sample.
    SampleTip.SetText(meter::SampleText(0, 0, meter::kInitialGraphMax));
}

// The window goes first, with no handler running: the controls' members are still whole.
frmMain::~frmMain() {
    // Left to the base class destructor, this would happen only after Picture2, the labels and the
    // timer had been destroyed.
    DestroyWithoutEvents();
}

} // namespace skein
