// frmOptions's handlers: loading the dialog's state from the store and the Run key, and
// writing each change back the moment it is made.
#include "base/maker.h"
#include "options/frmOptions_win.h"
#include "options/opacity_readout.h"
#include "options/resume_next.h"
#include "support/autostart_win.h"
#include "support/common_dialogs_win.h"
#include "support/misc_code_win.h"
#include "support/settings_text.h"

#include <cstdint>
#include <optional>

namespace skein {

namespace {
std::int32_t AsSetting(COLORREF color) {
    return static_cast<std::int32_t>(color);
}
} // namespace

void frmOptions::Form_Load() {
    SetIcon(mainWindow_.Icon());

    // Checking the box runs Check1_Click, which writes the entry back: an entry that still
    // holds the bare path of earlier versions is quoted from then on. An entry that Task
    // Manager's Startup tab disabled shows unchecked: Windows would start nothing.
    const bool autostart = IsAutostartOn(RunningProgramPath(), AutostartKeys());
    Check1.SetValue(autostart ? forms::CheckValue::Checked : forms::CheckValue::Unchecked);

    // A stored colour that does not convert is read as absent, so the swatch shows the
    // default; nothing is written until the user picks a colour.
    Picture1.SetBackColor(static_cast<COLORREF>(
        ReadColor(settings_, setting_key::kGradientBottom, AsSetting(graphSurface_.BackColor()))));
    Picture2.SetBackColor(static_cast<COLORREF>(
        ReadColor(settings_, setting_key::kGradientTop, AsSetting(mainWindow_.BackColor()))));
    Picture3.SetBackColor(static_cast<COLORREF>(ReadDownloadColor(settings_)));
    Picture4.SetBackColor(static_cast<COLORREF>(ReadUploadColor(settings_)));
    Picture5.SetBackColor(static_cast<COLORREF>(
        ReadColor(settings_, setting_key::kTextColor, AsSetting(mainWindow_.ForeColor()))));

    // Any value but the design's 20 runs HScroll1_Change, which writes it back: an absent
    // "transpa" becomes "180" the first time the dialog opens.
    HScroll1.SetValue(ReadDialogOpacity(settings_));
    Label6.SetCaption(options::OpacityReadout(HScroll1.Value()));
}

AutostartKeys frmOptions::AutostartKeys() const {
    return {seams_.runKeyPath, seams_.startupApprovedKeyPath};
}

void frmOptions::Form_SysColorChange() {
    ApplySystemColors();
}

void frmOptions::HScroll1_Change() {
    const std::int16_t alpha = HScroll1.Value();
    options::ResumeNext(
        skippedSteps_, [&] { SetTransparency(mainWindow_.hWnd(), alpha); },
        [&] { Label6.SetCaption(options::OpacityReadout(alpha)); },
        [&] { WriteSetting(settings_, setting_key::kOpacity, alpha); });
}

void frmOptions::Check1_Click() {
    // Not examined: on failure the box shows the user's choice and the entry keeps its old
    // value until the next write.
    SetAutostart(Check1.Checked(), RunningProgramPath(), AutostartKeys());
}

void frmOptions::ChooseColour(forms::PictureBox& swatch, std::string_view key) {
    options::ResumeNext(
        skippedSteps_,
        [&] {
            // A cancel gives the empty text, which does not convert: the colour stays.
            if (const std::optional<std::int32_t> chosen =
                    StrictTextToInt32(ShowColorDialog(hWnd())))
                swatch.SetBackColor(static_cast<COLORREF>(*chosen));
        },
        // Also after a cancel: an absent setting becomes present with the colour shown.
        [&] { WriteSetting(settings_, key, AsSetting(swatch.BackColor())); });
}

void frmOptions::Picture1_Click() {
    ChooseColour(Picture1, setting_key::kGradientBottom);
}
void frmOptions::Picture2_Click() {
    ChooseColour(Picture2, setting_key::kGradientTop);
}
void frmOptions::Picture3_Click() {
    ChooseColour(Picture3, setting_key::kDownloadColor);
}
void frmOptions::Picture4_Click() {
    ChooseColour(Picture4, setting_key::kUploadColor);
}
void frmOptions::Picture5_Click() {
    ChooseColour(Picture5, setting_key::kTextColor);
}

void frmOptions::OpenLink(const std::string& address) {
    // The dialog stays open, and whether the shell started is not looked at.
    const std::optional<options::LinkLaunch> launch = options::LinkLaunchFor(address);
    if (!launch)
        return;
    seams_.startLink(*launch);
}

void frmOptions::Label8_Click() {
    OpenLink(HomepageAddress());
}
void frmOptions::Label9_Click() {
    OpenLink(ReportErrorAddress());
}
void frmOptions::Label10_Click() {
    OpenLink(FeatureRequestAddress());
}
void frmOptions::Label11_Click() {
    OpenLink(DonateAddress());
}

} // namespace skein
