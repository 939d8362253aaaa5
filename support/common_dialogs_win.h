// basCommonDialogs: the system's colour dialog, with the chosen colour handed back as text.
#pragma once

#include <windows.h>

#include <string>

namespace skein {

// Shows the colour dialog modally over owner, opening with black selected and sixteen
// black custom colours each time. The chosen 0x00BBGGRR colour in decimal ("255" for
// red), or the empty text when the user cancels or the dialog cannot be shown.
std::string ShowColorDialog(HWND owner);

} // namespace skein
