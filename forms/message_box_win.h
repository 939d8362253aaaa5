// A message box owned by a form, modal to it, titled with the application's title unless
// given a title of its own. Returns the button chosen (IDOK, IDCANCEL...).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace skein::forms {

class Form;

int MsgBox(const Form& owner, const std::string& text, UINT style = MB_OK,
           const std::optional<std::string>& title = std::nullopt);

} // namespace skein::forms
