/*
 * Builds the sampler and window that the meter's tests drive, with traffic, clock and menu choices
 * under the test's control. Byte totals go to two fake interface lists, the samplers made by the
 * factory read them, and a hand-called timer tick makes the window take a reading. A separate
 * message-only window runs a test's action from inside message handling.
 */
#include "meter/tests/frmMain_fixture_win.h"

#include "forms/do_events_win.h"

namespace skein::meter_test {

void FakeSampling::AddTraffic(std::uint64_t receivedBytes, std::uint64_t sentBytes) {
    received_ += receivedBytes;
    sent_ += sentBytes;
    test::TestRow row;
    // Keeps the low 32 bits: from 1,000,000, adding 4,294,967,296 bytes leaves this counter at
    // 1,000,000 while the second list shows 4,295,967,296.
    row.inOctets = static_cast<std::uint32_t>(received_);
    row.outOctets = static_cast<std::uint32_t>(sent_);
    table_.SetRows({row});
    IfRow2 listed;
    listed.inOctets = received_;
    listed.outOctets = sent_;
    list2_.SetRows({listed});
}

SamplerFactory FakeSampling::Factory() {
    return [this](MessageSink sink) {
        TableSource source = [inner = table_.Source(),
                              hook = hook_](std::uint8_t* buffer, std::uint32_t* size, bool sort) {
            if (*hook)
                (*hook)();
            return inner(buffer, size, sort);
        };
        // Taken before the push below, so it is the sampler's index in the list.
        const std::size_t position = made_->size();
        std::shared_ptr<CIpUpdate> sampler(
            new CIpUpdate(
                std::move(source), std::move(sink), [now = now_] { return *now; }, list2_.Source()),
            [position, endHook = endHook_](CIpUpdate* ended) {
                // Runs before the delete, when the weak pointer in the list has already expired.
                if (*endHook)
                    (*endHook)(position);
                delete ended;
            });
        made_->push_back(sampler);
        return sampler;
    };
}

MeterTest::~MeterTest() {
    // The window goes first, so messages still queued are handled while the store and the fake
    // sampling exist.
    form.reset();
    forms::DoEvents();
}

frmMain& MeterTest::Load() {
    form = std::make_unique<frmMain>(
        app,
        frmMainSeams{store, sampling.Factory(), monitors, resizeStepPause, libraries,
                     [this](const std::string& line) { debugLines.push_back(line); }, workAreas});
    form->Load();
    return *form;
}

std::vector<std::string> MeterTest::CheckedScaleItems() const {
    std::vector<std::string> names;
    for (const meter::ScaleChoice& choice : meter::kScaleChoices)
        if (form->mnu.Item(choice.item).Checked())
            names.emplace_back(choice.item);
    return names;
}

void MeterTest::ChooseFromMenu(const std::string& item) {
    forms::Raise(form->mnu.Item(item).OnClick);
}

void MeterTest::StartSampling() {
    sampling.AdvanceOneSecond();
    form->Timer2_Timer();
}

void MeterTest::Sample(std::uint64_t receivedBytes, std::uint64_t sentBytes) {
    // Traffic and clock must move before the tick: 25,000 bytes over one second show as 200kb.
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
        // Later messages carry no creation data, so the object's address is kept with the window.
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    if (msg == kRunAction) {
        if (auto* self = reinterpret_cast<PostedAction*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
            // Counted before the action, which therefore sees its own run included.
            ++self->runs_;
            self->action_();
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace skein::meter_test
