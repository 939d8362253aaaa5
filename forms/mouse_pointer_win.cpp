/*
 * Picks one of the system's predefined cursors, the arrow unless another is matched, and loads it
 * with a null instance, as those require.
 */
#include "forms/mouse_pointer_win.h"

#include <windows.h>

namespace skein::forms {

void ShowMousePointer(MousePointer pointer) {
    LPCTSTR cursor = IDC_ARROW;
    switch (pointer) {
    case MousePointer::SizeNWSE:
        cursor = IDC_SIZENWSE;
        break;
    case MousePointer::Hand:
        cursor = IDC_HAND;
        break;
    case MousePointer::Default:
        break;
    }
    SetCursor(LoadCursor(nullptr, cursor));
}

} // namespace skein::forms
