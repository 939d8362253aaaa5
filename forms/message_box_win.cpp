/*
 * Widens the text and caption for MessageBoxW, which returns only once the user has answered, so
 * the caller waits here.
 */
#include "forms/message_box_win.h"

#include "base/wide_text_win.h"
#include "forms/form_win.h"

namespace skein::forms {

int MsgBox(const Form& owner, const std::string& text, UINT style,
           const std::optional<std::string>& title) {
    const std::string& caption = title ? *title : owner.app().Title();
    return MessageBoxW(owner.hWnd(), Widen(text).c_str(), Widen(caption).c_str(), style);
}

} // namespace skein::forms
