// A label that opens a web page: blue text sized to it, and the hand cursor over it.
#pragma once

#include "forms/label_win.h"

namespace skein::options {

class LinkLabel : public forms::Label {
  public:
    using forms::Label::Label;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_HAND)); // a shared cursor: never destroyed
            return TRUE;
        }
        return forms::Label::HandleMessage(msg, wParam, lParam);
    }
};

} // namespace skein::options
