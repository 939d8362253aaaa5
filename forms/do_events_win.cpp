#include "forms/do_events_win.h"

#include "forms/form_win.h"

namespace skein::forms {

void DeliverMessage(MSG& msg) {
    // Windows sends WM_DPICHANGED and never posts it: one that comes through the queue is
    // another program's, and its lParam points nowhere in this process.
    if (msg.message == WM_DPICHANGED)
        return;
    if (Form* dialog = Form::DialogOf(msg.hwnd); dialog && IsDialogMessageW(dialog->hWnd(), &msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

void DoEvents() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        DeliverMessage(msg);
    }
}

std::optional<int> PumpMessagesWhile(const std::function<bool()>& keepRunning) {
    MSG msg{};
    // Asked only between messages: a condition that turns false while GetMessageW waits ends the
    // loop only after the next message.
    while (!keepRunning || keepRunning()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT; -1, an error, would otherwise count as true and deliver a message never
        // read.
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            return 1;
        DeliverMessage(msg);
    }
    return std::nullopt;
}

int RunMessageLoop(const std::function<bool()>& keepRunning) {
    return PumpMessagesWhile(keepRunning).value_or(0);
}

} // namespace skein::forms
