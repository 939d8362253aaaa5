// frmMain's start-up, its timer, its graph strip, its layout, its mouse handling and its
// arrow keys. The decisions are the portable rules of meter/; this file carries them out on
// the window.
//
// Several handlers let pending events run part-way (DoEvents), so a mouse handler, a menu
// command, even the Options dialog and its re-run of Form_Load can run inside another
// handler. Nothing here keeps a reference across those points that such a handler could
// take away.
//
// Settings writes are not checked: a store that cannot be written leaves the setting
// unsaved, and the meter goes on rather than ending over it.
#include "forms/do_events_win.h"
#include "forms/drawing_color_win.h"
#include "forms/message_box_win.h"
#include "forms/screen_win.h"
#include "meter/frmMain_win.h"
#include "meter/graph_rules.h"
#include "meter/key_steps.h"
#include "meter/layout.h"
#include "meter/message_box_texts.h"
#include "meter/scale_choice.h"
#include "support/misc_code_win.h"

#include <exception>
#include <string>
#include <type_traits>
#include <variant>

namespace skein {

namespace {

// A hand-edited colour may hold any 32 bits; the window keeps only 0x00BBGGRR.
COLORREF ToColorRef(std::int32_t value) {
    return forms::DrawingColor(static_cast<COLORREF>(value));
}

} // namespace

// ---- start-up -------------------------------------------------------------------------

void frmMain::Form_Load() {
    StartSampler();
    GraphMax = meter::kInitialGraphMax;
    // The answer describes this process's start, so a re-run never counts itself. Nothing
    // is shown or written here; the running meter comes forward instead, so that starting
    // the program again is the way back to a meter that is hidden or off the screen.
    if (app().PrevInstance()) {
        app().AskPreviousInstanceForward(kMainWindowClass);
        forms::End(0);
    }

    PlaceFromSettings();

    GraphScale = ReadGraphScale(Settings());
    // Only ever adds a mark: the scale commands keep exactly one item marked.
    if (const meter::ScaleChoice* choice = meter::ScaleChoiceFor(GraphScale))
        mnu.Item(choice->item).SetChecked(true);

    CorrectPlace();
    ApplyColours();
    Form_Resize();
    forms::DoEvents();
    RepaintGradient();
    SetTransparency(hWnd(), ReadWindowOpacity(Settings()));
    Show();

    if (ReadFirstRunPending(Settings())) {
        forms::MsgBox(*this, meter::FirstRunMessage(), MB_OK);
        WriteFirstRunShown(Settings());
    }
    Show();
    forms::DoEvents();

    if (ReadAlwaysOnTop(Settings())) {
        MakeTopmost();
        ontop.SetChecked(true);
    }
    forms::DoEvents();
    Timer2.SetEnabled(true);
}

void frmMain::StartSampler() {
    // The sampler this replaces may be in the middle of its own Update (this run came from
    // inside a sample): the caller of that Update holds it until it returns.
    std::shared_ptr<CIpUpdate> sampler =
        seams_.newSampler([this](const std::string& text) { TableNotSupported(text); });
    sampler->SetDataListener(
        [this](std::int32_t OutData, std::int32_t InData) { IP_Data(OutData, InData); });
    IP = std::move(sampler);
}

void frmMain::PlaceFromSettings() {
    // Each value is applied as it is read: the default of "x" uses the width in force
    // before "x1", and the defaults of "x1" and "y1" are the size in force now.
    const SettingsStore& store = Settings();
    // The screen's width is at the system DPI, the window's at its monitor's.
    const float width = SizeInPlaceUnits({0, 0, Width(), 0}, Factors()).width;
    SetLeft(
        ReadTwips(store, setting_key::kLeft, meter::DefaultLeft(forms::Screen::Width(), width)));
    SetTop(ReadTwips(store, setting_key::kTop, meter::DefaultTop(forms::Screen::Height())));
    SetWidth(ReadTwips(store, setting_key::kWidth, Width()));
    SetHeight(ReadTwips(store, setting_key::kHeight, Height()));
}

void frmMain::CorrectPlace() {
    // Against the monitor the stored place is on, so that a meter kept on a second monitor
    // stays there; one since unplugged gives way to the nearest monitor left.
    const WindowFactors factors = Factors();
    const TwipsRect stored{Left(), Top(), Width(), Height()};
    const TwipsRect corrected = meter::CorrectPlace(
        stored, seams_.monitorHolding(SizeInPlaceUnits(stored, factors)), factors);
    if (corrected != stored)
        Move(corrected.left, corrected.top, corrected.width, corrected.height);
    RememberChosenPlace();
}

void frmMain::RememberChosenPlace() {
    chosenLeft_ = Left();
    chosenTop_ = Top();
}

void frmMain::Form_DisplayChanged() {
    // Judged as the start-up judges it, against the whole monitor that holds the place the
    // user chose: back there while it is on the screen, else the shortest way onto the
    // work area of the monitor nearest it; the size stays. So a display change that
    // changes nothing moves nothing, even a meter over a taskbar. Nothing is written: a
    // resolution that a game or a remote session sets for a while, or a monitor that
    // sleeps, must not move the stored place for good.
    const WindowFactors factors = Factors();
    const TwipsRect chosen{chosenLeft_, chosenTop_, Width(), Height()};
    const TwipsRect lookedUp = SizeInPlaceUnits(chosen, factors);
    const TwipsRect placed = meter::PlaceAfterDisplayChange(
        chosen, seams_.monitorHolding(lookedUp), seams_.workAreaHolding(lookedUp), factors);
    if (placed != TwipsRect{Left(), Top(), Width(), Height()})
        Move(placed.left, placed.top, placed.width, placed.height);
}

void frmMain::Form_ComeForward() {
    // Onto a work area if the meter is wholly on none, the shortest way, nothing written;
    // then to the top of its band, the foreground and the keyboard focus, so that
    // Shift+F10 or the menu key opens mnu at once.
    const WindowFactors factors = Factors();
    const TwipsRect now{Left(), Top(), Width(), Height()};
    const TwipsRect area = seams_.workAreaHolding(SizeInPlaceUnits(now, factors));
    if (!meter::WhollyOn(now, area, factors)) {
        const TwipsRect onto = meter::OntoWorkArea(now, area, factors);
        Move(onto.left, onto.top, onto.width, onto.height);
    }
    TakeForeground();
}

void frmMain::ApplyColours() {
    const SettingsStore& store = Settings();
    DownloadColor = ToColorRef(ReadDownloadColor(store));
    UploadColor = ToColorRef(ReadUploadColor(store));
    SetBackColor(ToColorRef(
        ReadColor(store, setting_key::kGradientTop, static_cast<std::int32_t>(BackColor()))));
    Picture2.SetBackColor(ToColorRef(ReadColor(store, setting_key::kGradientBottom,
                                               static_cast<std::int32_t>(Picture2.BackColor()))));
    SetForeColor(ToColorRef(
        ReadColor(store, setting_key::kTextColor, static_cast<std::int32_t>(ForeColor()))));
    Label1.SetForeColor(ForeColor());
    Label9.SetForeColor(ForeColor());
    Label10.SetForeColor(ForeColor());
}

std::optional<PixelRect> frmMain::PixelPlace() const {
    return WindowPixelsOrNone({Left(), Top(), Width(), Height()}, Factors());
}

void frmMain::MakeTopmost() {
    // The result is not examined: the check mark follows the setting either way.
    if (const std::optional<PixelRect> px = PixelPlace())
        SetWindowPos(hWnd(), HWND_TOPMOST, px->left, px->top, px->width, px->height,
                     SWP_NOACTIVATE);
}

void frmMain::TableNotSupported(const std::string& text) {
    // A system without the table answers the same at every tick: say so once, then stop
    // asking. A later Form_Load starts the timer again; its first tick stops it silently.
    Timer2.SetEnabled(false);
    if (tableNotSupportedShown_)
        return;
    tableNotSupportedShown_ = true;
    forms::MsgBox(*this, text, MB_OK);
}

void frmMain::Timer2_Timer() {
    // Our own reference: a Form_Load run inside this sample replaces IP, and the sampler
    // must live until its Update has returned.
    if (const std::shared_ptr<CIpUpdate> sampler = IP)
        sampler->Update();
}

// ---- graph strip ----------------------------------------------------------------------

void frmMain::IP_Data(std::int32_t OutData, std::int32_t InData) {
    const std::int32_t upload = meter::ToKilobits(InData);
    Label10.SetCaption(meter::UploadCaption(upload));
    const std::int32_t download = meter::ToKilobits(OutData);
    Label9.SetCaption(meter::DownloadCaption(download));
    // Each caption sizes to its text from its left edge: laid out at once, before they
    // paint, so that none runs past the window's edge or into another.
    LayOutCaptions();
    PlotSample(static_cast<double>(upload), static_cast<double>(download));
    forms::DoEvents();
    const float label1Width = Label1.Width();
    Label1.SetCaption(meter::MaxCaption(GraphMax));
    // The maximum seldom changes the width of its caption: only then can a place change.
    if (Label1.Width() != label1Width)
        LayOutCaptions();
    ShowSampleInTip(download, upload);
}

void frmMain::PlotSample(double upload, double download) {
    // A failing step ends the sample quietly: the graph simply misses one column.
    try {
        forms::DoEvents();
        // Sizes are read only now: a resize may have run in the events above.
        const HDC image = Picture2.hDC();
        const int width = Picture2.ImageWidth();
        // The rightmost column has no source; it keeps what it held, which is never drawn on
        // (the drawing column lies left of it) and only ever came from its right.
        if (width > 1)
            BitBlt(image, 0, 0, width - 1, Picture2.ImageHeight(), image, 1, 0, SRCCOPY);
        Picture2.Invalidate();

        const meter::PlotPlan plan = meter::PlanSample(GraphScale, GraphMax, upload, download,
                                                       Picture2.Width(), Picture2.Height());
        GraphMax = plan.graphMax;
        if (!plan.draw) {
            // A maximum of zero or less (a hand-edited "kbps") would divide by it, or a
            // figure leaves its range: the sample's lines are abandoned.
            plotFailures_.Failed("no line can be drawn against a maximum of " +
                                 std::to_string(plan.graphMax));
            return;
        }
        const auto x = static_cast<float>(plan.x);
        Picture2.SetForeColor(DownloadColor);
        Picture2.Line(x, plan.bottom, x, plan.downTop);
        Picture2.SetForeColor(UploadColor);
        Picture2.Line(x, plan.bottom, x, plan.upTop);
    } catch (const std::exception&) {
        plotFailures_.FailedWithCurrentException();
    }
}

void frmMain::RepaintGradient() {
    PaintGradient(Picture2, static_cast<std::int32_t>(Picture2.BackColor()),
                  static_cast<std::int32_t>(BackColor()), true, msimg32_);
}

// ---- layout ---------------------------------------------------------------------------

void frmMain::Form_Resize() {
    // Each raise changes the size, which runs this routine again at the new size before
    // this run goes on.
    if (const std::optional<float> width = meter::RaisedToMinimum(Width())) {
        SetWidth(*width);
        RepaintGradient();
    }
    if (const std::optional<float> height = meter::RaisedToMinimum(Height())) {
        SetHeight(*height);
        RepaintGradient();
    }
    const meter::WindowLayout layout = meter::LayoutFor(Width(), Height());
    Picture2.Move(0, 0, layout.pictureWidth, layout.pictureHeight);
    // Which captions show, and where, below the size that shows captions as well.
    LayOutCaptions();
}

void frmMain::Form_DpiChanged() {
    // As at the end of a corner resize, but the size in twips has not changed, so nothing
    // is stored.
    Form_Resize();
    Picture2.Cls();
    RepaintGradient();
}

// ---- mouse ----------------------------------------------------------------------------

void frmMain::Picture2_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y) {
    (void)Shift;
    // No tip while a button is held: a drag's pauses would bring it up over the moving
    // window. The release (or the drag's cancel) lets it show again.
    SampleTip.SetActive(false);
    Drag.MouseDown(Button, X, Y, Picture2.Width(), Picture2.Height());
}

void frmMain::Picture2_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y) {
    (void)Shift;
    if (Button == 0)
        SampleTip.PointerOver();
    const meter::MoveAction action =
        Drag.MouseMove(Button, X, Y, Picture2.Width(), Picture2.Height(), Left(), Top(), Factors());
    std::visit(
        [this](const auto& step) {
            using Step = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<Step, meter::SetCursor>) {
                Picture2.SetMousePointer(step.cursor == meter::Cursor::Corner
                                             ? forms::MousePointer::SizeNWSE
                                             : forms::MousePointer::Default);
            } else if constexpr (std::is_same_v<Step, meter::MoveTo>) {
                Move(step.left, step.top, Width(), Height());
            } else if constexpr (std::is_same_v<Step, meter::ResizeTo>) {
                Move(Left(), Top(), step.width, step.height);
                Picture2.Refresh();
                // Limits the window to about ten size changes a second while the corner is
                // dragged.
                seams_.resizeStepPause(meter::kResizeStepPauseMs);
            }
        },
        action);
}

void frmMain::Picture2_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    const meter::ReleaseAction action = Drag.MouseUp(Button);
    EndDrag(action.end);
    if (action.showMenu)
        ShowMenu();
}

void frmMain::Picture2_CaptureLost() {
    // The release will not come here: the drag ends where the window stands.
    EndDrag(Drag.Cancel());
}

void frmMain::Form_ContextMenu() {
    // As a right release would: a drag in progress ends first, then the menu opens, here at
    // the corner since the keyboard gives no place.
    EndDrag(Drag.Cancel());
    ShowMenu(0, 0);
}

// ---- keyboard -------------------------------------------------------------------------

void frmMain::Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
    // A drag in progress has the meter: the mouse would undo the step at its next move.
    if (Drag.Moving() || Drag.Resizing())
        return;
    const TwipsRect now{Left(), Top(), Width(), Height()};
    const meter::KeyAction action = meter::KeyStep(KeyCode, Shift, now, Factors());
    // Stored as the release of a drag or a corner drag stores it; a step that changes
    // nothing (the minimum size reached) does nothing, and keeps the graph.
    if (const auto* move = std::get_if<meter::MoveTo>(&action)) {
        if (move->left == now.left && move->top == now.top)
            return;
        Move(move->left, move->top, now.width, now.height);
        EndDrag(meter::DragEnd::SavePlace);
    } else if (const auto* resize = std::get_if<meter::ResizeTo>(&action)) {
        if (resize->width == now.width && resize->height == now.height)
            return;
        // The size change lays the captions out (Form_Resize), as each step of a drag does.
        Move(now.left, now.top, resize->width, resize->height);
        EndDrag(meter::DragEnd::SaveSize);
    }
}

void frmMain::EndDrag(meter::DragEnd end) {
    SampleTip.SetActive(true);
    switch (end) {
    case meter::DragEnd::SavePlace:
        RememberChosenPlace();
        WriteSetting(Settings(), setting_key::kLeft, Left());
        WriteSetting(Settings(), setting_key::kTop, Top());
        break;
    case meter::DragEnd::SaveSize:
        Picture2.SetMousePointer(forms::MousePointer::Default);
        WriteSetting(Settings(), setting_key::kWidth, Width());
        WriteSetting(Settings(), setting_key::kHeight, Height());
        Picture2.Cls();
        RepaintGradient();
        break;
    case meter::DragEnd::None:
        break;
    }
}

void frmMain::ShowMenu() {
    ShowMenuWithTimer2Stopped([this] { PopupMenu(mnu); });
}

void frmMain::ShowMenu(float x, float y) {
    ShowMenuWithTimer2Stopped([this, x, y] { PopupMenu(mnu, x, y); });
}

void frmMain::ShowMenuWithTimer2Stopped(const std::function<void()>& popup) {
    // Refused under a dialog or under the open menu itself, before Timer2 is touched.
    if (!CanShowMenu())
        return;
    // Timer2 goes back as the menu found it: a timer stopped before (the table "not
    // supported") stays stopped, and one a command started (Options' Form_Load) runs on.
    const bool wasTicking = Timer2.Enabled();
    Timer2.SetEnabled(false);
    popup();
    if (wasTicking)
        Timer2.SetEnabled(true);
}

} // namespace skein
