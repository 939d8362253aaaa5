#include "forms/message_box_win.h"

#include "forms/form_win.h"

namespace skein::forms {

int MsgBox(const Form& owner, const std::string& text, UINT style,
           const std::optional<std::string>& title) {
    const std::string& caption = title ? *title : owner.app().Title();
    return MessageBoxA(owner.hWnd(), text.c_str(), caption.c_str(), style);
}

} // namespace skein::forms
