// The main window: a borderless pop-up with the graph picture Picture2, its three
// captions, the one-second timer Timer2 and the context menu mnu. The design (controls
// and their values before any code runs) is in frmMain_design_win.cpp; the handlers are in
// frmMain_handlers_win.cpp.
#pragma once

#include "forms/form_win.h"
#include "forms/label_win.h"
#include "forms/menu_win.h"
#include "forms/picture_box_win.h"
#include "forms/timer_win.h"

#include <cstdint>

namespace skein {

// The class an outside driver finds the window by.
inline constexpr char kMainWindowClass[] = "SkeinLightMeter";
inline constexpr UINT_PTR kTimer2Id = 2;

class frmMain : public forms::Form {
  public:
    explicit frmMain(forms::App& app);
    ~frmMain() override;

    // Controls, as designed. Picture2 comes first: the labels are its children.
    forms::PictureBox Picture2;
    forms::Label Label9;  // download rate, top left
    forms::Label Label10; // upload rate, top right, right-aligned
    forms::Label Label1;  // graph maximum, bottom left
    forms::Timer Timer2;
    forms::Menu mnu;

    // The items of mnu, by their names.
    forms::MenuItem& ontop;
    forms::MenuItem& l1;
    forms::MenuItem& gm;
    forms::MenuItem& Kbps128;
    forms::MenuItem& Kbps256;
    forms::MenuItem& Kbps512;
    forms::MenuItem& Kbps1024;
    forms::MenuItem& Kbps2048;
    forms::MenuItem& KbpsAuto;
    forms::MenuItem& l2;
    forms::MenuItem& abt;
    forms::MenuItem& opt;
    forms::MenuItem& exit;

    // Graph state: the chosen maximum (-1 or 0 automatic), the maximum in force, and the
    // line colours.
    std::int32_t GraphScale = 0;
    std::int16_t GraphMax = 0;
    COLORREF DownloadColor = 0;
    COLORREF UploadColor = 0;

    // Drag state: a move or a corner resize in progress, and the last press point (twips,
    // relative to Picture2).
    bool Moving = false;
    bool Resizing = false;
    float PressX = 0;
    float PressY = 0;

    // Handlers.
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, forms::UnloadMode UnloadMode) override;
    void Picture2_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Picture2_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Picture2_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void Timer2_Timer();
    void ontop_Click();
    void Kbps128_Click();
    void Kbps256_Click();
    void Kbps512_Click();
    void Kbps1024_Click();
    void Kbps2048_Click();
    void KbpsAuto_Click();
    void abt_Click();
    void opt_Click();
    void exit_Click();
};

} // namespace skein
