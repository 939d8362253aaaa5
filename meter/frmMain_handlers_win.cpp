// frmMain's handlers. Empty for now: the window exists as designed and does nothing yet.
#include "meter/frmMain_win.h"

namespace skein {

void frmMain::Form_Load() {}
void frmMain::Form_Resize() {}
void frmMain::Form_QueryUnload(int& Cancel, forms::UnloadMode UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
}
void frmMain::Picture2_MouseDown(std::int16_t, std::int16_t, float, float) {}
void frmMain::Picture2_MouseMove(std::int16_t, std::int16_t, float, float) {}
void frmMain::Picture2_MouseUp(std::int16_t, std::int16_t, float, float) {}
void frmMain::Timer2_Timer() {}
void frmMain::ontop_Click() {}
void frmMain::Kbps128_Click() {}
void frmMain::Kbps256_Click() {}
void frmMain::Kbps512_Click() {}
void frmMain::Kbps1024_Click() {}
void frmMain::Kbps2048_Click() {}
void frmMain::KbpsAuto_Click() {}
void frmMain::abt_Click() {}
void frmMain::opt_Click() {}
void frmMain::exit_Click() {}

} // namespace skein
