#include "meter/tests/frmMain_fixture_win.h"

#include "forms/do_events_win.h"

#include <chrono>

namespace skein::meter_test {

void FakeSampling::AddTraffic(std::uint32_t receivedBytes, std::uint32_t sentBytes) {
    received_ += receivedBytes;
    sent_ += sentBytes;
    testing::TestRow row;
    row.inOctets = received_;
    row.outOctets = sent_;
    table_.SetRows({row});
}

SamplerFactory FakeSampling::Factory() {
    return [this](MessageSink sink) {
        TableSource source = [inner = table_.Source(),
                              hook = hook_](std::uint8_t* buffer, std::uint32_t* size, bool sort) {
            if (*hook)
                (*hook)();
            return inner(buffer, size, sort);
        };
        const std::size_t position = made_->size();
        std::shared_ptr<CIpUpdate> sampler(
            new CIpUpdate(std::move(source), std::move(sink), [now = now_] { return *now; }),
            [position, endHook = endHook_](CIpUpdate* ended) {
                if (*endHook)
                    (*endHook)(position);
                delete ended;
            });
        made_->push_back(sampler);
        return sampler;
    };
}

MessageBoxCloser::MessageBoxCloser() : thread_([this] { Watch(); }) {}

MessageBoxCloser::~MessageBoxCloser() {
    stop_ = true;
    thread_.join();
}

std::vector<SeenBox> MessageBoxCloser::Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

namespace {

struct Found {
    HWND box = nullptr;
};

BOOL CALLBACK FindOurBox(HWND hwnd, LPARAM param) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (std::string(cls) == "#32770" && pid == GetCurrentProcessId() && IsWindowVisible(hwnd)) {
        reinterpret_cast<Found*>(param)->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

bool Shows(HWND box, int id) {
    const HWND item = GetDlgItem(box, id);
    return item != nullptr && IsWindowVisible(item);
}

bool ShowsIcon(HWND box) {
    // The icon's static is 0x14 on Windows and 0x440 in Wine.
    for (const int id : {0x14, 0x440}) {
        const HWND icon = GetDlgItem(box, id);
        if (icon != nullptr && IsWindowVisible(icon) && SendMessageA(icon, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}

} // namespace

void MessageBoxCloser::Watch() {
    while (!stop_) {
        Found found;
        EnumWindows(FindOurBox, reinterpret_cast<LPARAM>(&found));
        if (found.box == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        SeenBox seen;
        char title[256] = {};
        GetWindowTextA(found.box, title, sizeof title);
        seen.title = title;
        std::string text(4096, '\0');
        text.resize(static_cast<std::size_t>(
            GetDlgItemTextA(found.box, 0xFFFF, text.data(), static_cast<int>(text.size()))));
        seen.text = text;
        seen.icon = ShowsIcon(found.box);
        seen.onlyOk = Shows(found.box, IDOK);
        for (const int id : {IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
            seen.onlyOk = seen.onlyOk && !Shows(found.box, id);
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
        }
        DWORD_PTR ignored = 0;
        SendMessageTimeoutA(GetDlgItem(found.box, IDOK), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000,
                            &ignored);
        // The same box is not counted twice while it goes away.
        for (int i = 0; i < 500 && IsWindow(found.box) && IsWindowVisible(found.box); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

MeterTest::~MeterTest() {
    form.reset();
    forms::DoEvents();
}

frmMain& MeterTest::Load() {
    form = std::make_unique<frmMain>(
        app, frmMainSeams{store, sampling.Factory(), monitors, resizeStepPause, libraries});
    form->Load();
    return *form;
}

void MeterTest::StartSampling() {
    sampling.AdvanceOneSecond();
    form->Timer2_Timer();
}

void MeterTest::Sample(std::uint32_t receivedBytes, std::uint32_t sentBytes) {
    sampling.AddTraffic(receivedBytes, sentBytes);
    sampling.AdvanceOneSecond();
    form->Timer2_Timer();
}

} // namespace skein::meter_test

namespace skein::meter_test {

namespace {
constexpr char kPostedActionClass[] = "SkeinLightMeterTestAction";
constexpr UINT kRunAction = WM_APP + 1;
} // namespace

PostedAction::PostedAction(std::function<void()> action) : action_(std::move(action)) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PostedAction::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kPostedActionClass;
    RegisterClassA(&wc); // fails harmlessly when a previous test registered it
    hwnd_ = CreateWindowExA(0, kPostedActionClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleA(nullptr), this);
}

PostedAction::~PostedAction() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void PostedAction::Post() const {
    PostMessageA(hwnd_, kRunAction, 0, 0);
}

LRESULT CALLBACK PostedAction::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (msg == kRunAction) {
        if (auto* self = reinterpret_cast<PostedAction*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
            ++self->runs_;
            self->action_();
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace skein::meter_test
