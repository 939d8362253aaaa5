// The Options dialog, captioned "Settings". No OK or Cancel: every change is written the
// moment it is made and the opacity reaches the main window at once. Each opening builds
// the dialog afresh; it keeps nothing between openings.
#pragma once

#include "base/failure_trace.h"
#include "base/product_identity.h"
#include "forms/check_box_win.h"
#include "forms/form_win.h"
#include "forms/label_win.h"
#include "forms/picture_box_win.h"
#include "forms/scroll_bar_win.h"
#include "options/link_launch_win.h"
#include "support/autostart_win.h"
#include "support/settings.h"

#include <functional>
#include <string>
#include <string_view>

namespace skein {

// What the dialog takes from outside, so tests can use a scratch Run key and see the
// links' commands without a browser opening, and turn high contrast on. Empty members get
// the real ones.
struct frmOptionsSeams {
    std::string runKeyPath; // under HKEY_CURRENT_USER
    std::function<void(const options::LinkLaunch&)> startLink;
    // The debug lines of the steps a handler skips.
    DebugLineSink debugLines;
    std::function<bool()> highContrast{};
    std::string startupApprovedKeyPath{}; // under HKEY_CURRENT_USER: Task Manager's marks
};

// `seams` with every empty member filled in with the real one: the one place the real ones
// are named.
frmOptionsSeams WithRealDefaults(frmOptionsSeams seams);

class frmOptions : public forms::Form {
  public:
    // mainWindow and its graph surface give the icon, the opacity's window and the colours
    // shown for absent settings; settings is the store the main window reads.
    frmOptions(forms::Form& mainWindow, const forms::PictureBox& graphSurface,
               SettingsStore& settings, frmOptionsSeams seams = {});
    ~frmOptions() override;

    // Controls, as designed. The first seven are created in the order the focus moves
    // through them with Tab.
    forms::CheckBox Check1;
    forms::PictureBox Picture1; // gradient bottom, "bgcolor1"
    forms::PictureBox Picture2; // gradient top, "bgcolor2"
    forms::PictureBox Picture3; // download line, "bgcolor3"
    forms::PictureBox Picture4; // upload line, "bgcolor4"
    forms::PictureBox Picture5; // text, "bgcolor5"
    forms::HScrollBar HScroll1; // opacity (alpha)
    forms::Label Label3;
    forms::Label Label2;
    forms::Label Label4;
    forms::Label Label1;
    forms::Label Label5;
    forms::Label Label6;  // opacity read-out
    forms::Label Label10; // the four links
    forms::Label Label9;
    forms::Label Label8;
    forms::Label Label11;

    // Handlers.
    void Form_Load();
    // The system's colours changed (a high-contrast theme came or went) while the dialog is
    // open: its face, its texts and its links follow.
    void Form_SysColorChange();
    void HScroll1_Change();
    void Check1_Click();
    void Picture1_Click();
    void Picture2_Click();
    void Picture3_Click();
    void Picture4_Click();
    void Picture5_Click();
    void Label8_Click();
    void Label9_Click();
    void Label10_Click();
    void Label11_Click();

  private:
    void ChooseColour(forms::PictureBox& swatch, std::string_view key);
    void OpenLink(const std::string& address);
    void ApplySystemColors();
    skein::AutostartKeys AutostartKeys() const;

    forms::Form& mainWindow_;
    const forms::PictureBox& graphSurface_;
    SettingsStore& settings_;
    frmOptionsSeams seams_;
    // The steps the scroll bar's and the swatches' handlers skip, one line a reason.
    FailureTrace skippedSteps_;
};

} // namespace skein
