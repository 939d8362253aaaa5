// frmMain's context menu commands and its close request. Every command runs inside the
// pop-up call, with Timer2 stopped until the menu has closed.
#include "forms/message_box_win.h"
#include "meter/frmMain_win.h"
#include "meter/graph_rules.h"
#include "meter/message_box_texts.h"
#include "options/frmOptions_win.h"

#include <optional>

namespace skein {

// The scale commands have one shape: the new maximum, exactly one check mark, the setting,
// and a bare gradient, since the lines drawn so far were scaled to the old maximum.
void frmMain::ChooseScale(const meter::ScaleChoice& chosen) {
    GraphScale = chosen.graphScale;
    for (const meter::ScaleChoice& choice : meter::kScaleChoices)
        mnu.Item(choice.item).SetChecked(&choice == &chosen);
    // A fixed maximum is taken at the next sample; the automatic one starts over now.
    if (chosen.graphScale == meter::kAutomaticScale)
        GraphMax = meter::kInitialGraphMax;
    WriteSetting(Settings(), setting_key::kKbps, meter::ScaleSettingText(chosen));
    RepaintGradient();
}

void frmMain::ontop_Click() {
    Timer2.SetEnabled(false);
    // The results of SetWindowPos are not examined: the mark and the setting change
    // either way. A place that does not fit in pixels leaves the z-order alone likewise.
    const std::optional<PixelRect> px = PixelPlace();
    if (ontop.Checked()) {
        // HWND_BOTTOM ends the topmost state and puts the window behind all others.
        // SWP_NOACTIVATE too: without it Wine leaves a topmost window exactly as it was.
        if (px)
            SetWindowPos(hWnd(), HWND_BOTTOM, px->left, px->top, px->width, px->height,
                         SWP_NOSIZE | SWP_NOACTIVATE);
        ontop.SetChecked(false);
        WriteAlwaysOnTop(Settings(), false);
    } else {
        if (px)
            SetWindowPos(hWnd(), HWND_TOPMOST, px->left, px->top, px->width, px->height,
                         SWP_NOSIZE);
        WriteAlwaysOnTop(Settings(), true);
        ontop.SetChecked(true);
    }
    Timer2.SetEnabled(true);
}

void frmMain::abt_Click() {
    forms::MsgBox(*this, meter::AboutText(), MB_OK | MB_ICONINFORMATION);
}

void frmMain::opt_Click() {
    {
        // Built afresh for every opening; it writes each change at once, and it is gone
        // before the window reads the settings again.
        frmOptions dialog(*this, Picture2, Settings(), {{}, {}, seams_.debugLines});
        dialog.Load();
        dialog.ShowModal();
    }
    Form_Load();
}

void frmMain::exit_Click() {
    Unload();
}

void frmMain::Form_QueryUnload(int& Cancel, forms::UnloadMode UnloadMode) {
    // Whoever asks (the Exit command, the system, another program) the answer is the
    // same, and nothing is written: every setting was written when it changed. Ending the
    // process here, at once, means no handler goes on against a window that is gone.
    (void)Cancel;
    (void)UnloadMode;
    Unload();
    forms::End(0);
}

} // namespace skein
