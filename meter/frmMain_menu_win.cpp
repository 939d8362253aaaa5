// frmMain's context menu commands and its close request. Not written yet: each does
// nothing.
#include "meter/frmMain_win.h"

namespace skein {

void frmMain::Form_QueryUnload(int& Cancel, forms::UnloadMode UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
}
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
