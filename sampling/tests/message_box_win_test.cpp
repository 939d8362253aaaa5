// The "not supported" message as the user sees it: a box titled "SkeinLight" with the text,
// an OK button only, and no icon.
#include "sampling/ip_helper.h"
#include "sampling/system_sources_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace skein {
namespace {

struct SeenBox {
    std::wstring text;
    bool okVisible = false;
    bool otherButtonVisible = false;
    bool iconShown = false;
};

bool Visible(HWND box, int id) {
    const HWND child = GetDlgItem(box, id);
    return child != nullptr && IsWindowVisible(child);
}

bool IconShown(HWND box) {
    // The icon's static is 0x14 on Windows and 0x440 in Wine.
    for (const int id : {0x14, 0x440}) {
        const HWND icon = GetDlgItem(box, id);
        if (icon != nullptr && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}

TEST(MessageBoxTest, NotSupportedMessageHasTheProgramsTitleAnOkButtonAndNoIcon) {
    SeenBox seen;
    std::atomic<bool> found{false};
    std::thread watcher([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const HWND box = FindWindowW(L"#32770", L"SkeinLight");
            if (box != nullptr && IsWindowVisible(box)) {
                wchar_t text[256] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 256);
                seen.text = text;
                seen.okVisible = Visible(box, IDOK);
                for (const int id : {IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
                    seen.otherButtonVisible = seen.otherButtonVisible || Visible(box, id);
                seen.iconShown = IconShown(box);
                found = true;
                SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    CIpHelper reader([](std::uint8_t*, std::uint32_t*, bool) { return kErrorNotSupported; },
                     SystemMessageSink());
    const auto interfaces = reader.Interfaces(); // returns once OK was pressed
    watcher.join();

    ASSERT_TRUE(found);
    EXPECT_EQ(seen.text, L"IP Helper is not supported by this system.");
    EXPECT_TRUE(seen.okVisible);
    EXPECT_FALSE(seen.otherButtonVisible);
    EXPECT_FALSE(seen.iconShown);
    EXPECT_EQ(interfaces->Count(), 0);
}

} // namespace
} // namespace skein
