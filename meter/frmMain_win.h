// The main window: a borderless pop-up with the graph Picture2, its three captions, the
// one-second timer Timer2 and the context menu mnu. Design in frmMain_design_win.cpp,
// handlers in frmMain_handlers_win.cpp and frmMain_menu_win.cpp.
#pragma once

#include "base/failure_trace.h"
#include "base/product_identity.h"
#include "forms/form_win.h"
#include "forms/label_win.h"
#include "forms/menu_win.h"
#include "forms/picture_box_win.h"
#include "forms/timer_win.h"
#include "forms/tooltip_win.h"
#include "meter/drag_state.h"
#include "meter/graph_rules.h"
#include "meter/placement.h"
#include "meter/scale_choice.h"
#include "sampling/ip_update.h"
#include "sampling/seams.h"
#include "support/misc_code_win.h"
#include "support/settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace skein {

inline constexpr UINT_PTR kTimer2Id = 2;

// Makes the sampler of one run of Form_Load; `sink` is the window's handler of the
// reader's "not supported" message.
using SamplerFactory = std::function<std::shared_ptr<CIpUpdate>(MessageSink sink)>;

// The rectangle, or the work area, of the monitor that holds a place (or is nearest to it),
// twips.
using MonitorLookup = std::function<TwipsRect(const TwipsRect& place)>;

// Waits the given milliseconds: the pause after each step of a corner resize.
using StepPause = std::function<void(int milliseconds)>;

// So tests can run frmMain on made-up tables, stores and monitors, drag its corner without
// waiting, take system libraries away and read the debug lines of the failures the window
// goes on past (its own and the Options dialog's). Empty members get the real ones.
struct frmMainSeams {
    std::shared_ptr<SettingsStore> settings;
    SamplerFactory newSampler;
    MonitorLookup monitorHolding;
    StepPause resizeStepPause;
    LibraryLoader libraries;
    DebugLineSink debugLines;
    MonitorLookup workAreaHolding;
};

// `seams` with every empty member filled in with the real one (but `libraries`, whose
// empty loader is the system folder's already): the one place the real ones are named.
frmMainSeams WithRealDefaults(frmMainSeams seams);

class frmMain : public forms::Form {
  public:
    explicit frmMain(forms::App& app, frmMainSeams seams = {});
    ~frmMain() override;

    // Controls, as designed. Picture2 comes first: the labels are its children.
    forms::PictureBox Picture2;
    forms::Label Label9;  // download rate, top left
    forms::Label Label10; // upload rate, top right, right-aligned
    forms::Label Label1;  // graph maximum, bottom left
    // Over Picture2: the latest sample in kb/s, Mb/s or Gb/s, all three lines even where
    // the meter is too small for its captions. Made when the pointer first comes over
    // Picture2; empty until then, and for good without comctl32.
    forms::ToolTip SampleTip;
    forms::Timer Timer2;
    forms::Menu mnu;

    // The items of mnu, by their names. The items of gm (Kbps128 ... KbpsAuto) are rows of
    // meter/scale_choice.h, reached by name: mnu.Item("Kbps128").
    forms::MenuItem& ontop;
    forms::MenuItem& l1;
    forms::MenuItem& gm;
    forms::MenuItem& l2;
    forms::MenuItem& abt;
    forms::MenuItem& opt;
    forms::MenuItem& exit;

    // The sampler of the latest Form_Load run. Whoever calls into it holds a reference of
    // its own: a Form_Load run inside a sample replaces this one.
    std::shared_ptr<CIpUpdate> IP;

    // Graph state: the chosen maximum (-1 or 0 automatic), the maximum in force, and the
    // line colours.
    std::int32_t GraphScale = 0;
    meter::GraphMaxValue GraphMax = 0;
    COLORREF DownloadColor = 0;
    COLORREF UploadColor = 0;

    // Drag state: a move or a corner resize in progress, and the last press point (twips,
    // relative to Picture2).
    meter::DragState Drag;

    SettingsStore& Settings() const noexcept { return *seams_.settings; }

    // The gradient repaint: Picture2 cleared to a vertical gradient from the window's
    // BackColor (top) to Picture2's BackColor (bottom); the graph drawn so far is lost.
    void RepaintGradient();
    // The window's place and size in whole pixels (half to even), as SetWindowPos takes
    // them; no value when they do not fit.
    std::optional<PixelRect> PixelPlace() const;

    // Handlers.
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload(int& Cancel, forms::UnloadMode UnloadMode);
    void Form_DpiChanged();
    void Form_DisplayChanged();
    // Shift+F10 or the menu key: mnu at the window's top-left corner.
    void Form_ContextMenu();
    // A second start of the program asks for the meter.
    void Form_ComeForward();
    // With the focus: the arrow keys move the meter, with Ctrl its bottom-right corner.
    void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void Picture2_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Picture2_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Picture2_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Picture2_CaptureLost();
    void Timer2_Timer();
    void IP_Data(std::int32_t OutData, std::int32_t InData);
    void ontop_Click();
    // The handler of every item of gm, given the item's row of the table: one shape for
    // every choice, in place of a handler named after each.
    void ChooseScale(const meter::ScaleChoice& chosen);
    void abt_Click();
    void opt_Click();
    void exit_Click();

  private:
    // Places the captions at their texts' widths at the size in force, and shows or leaves
    // out each: after a change of the rates' captions, of the maximum caption's width and
    // of the window's size or DPI (a move changes none of what it places by).
    void LayOutCaptions();
    // The sample the captions show, as SampleTip's three lines.
    void ShowSampleInTip(std::int32_t download, std::int32_t upload);
    // What the end of a drag stores (and, after a resize, the repaint).
    void EndDrag(meter::DragEnd end);
    // mnu with Timer2 stopped until it has closed, at the pointer or at (x, y), twips from
    // the window's top-left corner: every command runs with sampling paused, and the first
    // sample after the menu covers the whole pause.
    void ShowMenu();
    void ShowMenu(float x, float y);
    void ShowMenuWithTimer2Stopped(const std::function<void()>& popup);
    // Both values in kilobits per second, upload first.
    void PlotSample(double upload, double download);
    // The reader's "not supported" message: shown once, and sampling stops.
    void TableNotSupported(const std::string& text);
    void StartSampler();
    void PlaceFromSettings();
    void CorrectPlace();
    // The place the user chose: where the start-up sequence put the meter, or where the
    // user's last drag left it. A display change returns to it when it can.
    void RememberChosenPlace();
    void ApplyColours();
    void MakeTopmost();

    // Every member filled in (WithRealDefaults).
    const frmMainSeams seams_;
    // Held for the window's life: the gradient is painted at every resize.
    Msimg32Functions msimg32_;
    // The samples PlotSample abandons, one debug line each time the reason changes.
    FailureTrace plotFailures_;
    bool tableNotSupportedShown_ = false;
    // Left and top, twips at the system DPI.
    float chosenLeft_ = 0.0f;
    float chosenTop_ = 0.0f;
};

} // namespace skein
