// The mouse pointer a control shows over itself, as the forms runtime numbers them.
#pragma once

namespace skein::forms {

// Hand has no number of the runtime's own: its custom pointer (99), here the system's hand.
enum class MousePointer { Default = 0, SizeNWSE = 8, Hand = 99 };

// Sets the system's cursor for it now. The cursors are shared ones: never destroyed.
void ShowMousePointer(MousePointer pointer);

} // namespace skein::forms
