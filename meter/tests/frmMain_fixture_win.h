// Test support for frmMain's handlers: a window on a store of its own and on a made-up
// interface table whose totals and clock the test moves.
#pragma once

#include "meter/frmMain_win.h"
#include "testing/fake_interfaces.h"
#include "testing/if_table_builder.h"
#include "testing/memory_settings_store.h"
#include "testing/window_driver_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace skein::meter_test {

// The table and second list every sampler of the window reads, a clock that moves only when
// told, and a record of the samplers made and ended.
class FakeSampling {
  public:
    FakeSampling() { AddTraffic(0, 0); }
    // One row whose 64-bit counters grow by these bytes, shown to the table cut to 32 bits
    // and to the second list whole, as the system shows them.
    void AddTraffic(std::uint64_t receivedBytes, std::uint64_t sentBytes);
    // The table and the second list (GetIfTable2) show these interfaces from now on, in
    // place of the one row that AddTraffic moves.
    void Show(const test::FakeInterfaces& interfaces) { interfaces.Publish(table_, list2_); }
    // The second list alone, as from inside BetweenTheLists.
    void ShowIfTable2(const test::FakeInterfaces& interfaces) {
        interfaces.PublishIfTable2(list2_);
    }
    // Runs when a refresh asks the second list, after the table has answered: what happens
    // between the two lists of one refresh. Empty: nothing.
    void BetweenTheLists(std::function<void()> hook) { list2_.BeforeAnswer(std::move(hook)); }
    void SetMode(test::FakeTable::Mode mode) { table_.SetMode(mode); }
    void AdvanceOneSecond() { *now_ += 1'000'000; }
    // Runs at every read of the table, before it answers.
    void OnRead(std::function<void()> hook) { *hook_ = std::move(hook); }
    // Runs when a sampler ends, with its position in Made().
    void OnEnd(std::function<void(std::size_t)> hook) { *endHook_ = std::move(hook); }

    SamplerFactory Factory();
    const std::vector<std::weak_ptr<CIpUpdate>>& Made() const { return *made_; }

  private:
    test::FakeTable table_;
    test::FakeIfTable2 list2_;
    std::uint64_t received_ = 1'000'000;
    std::uint64_t sent_ = 1'000'000;
    std::shared_ptr<std::int64_t> now_ = std::make_shared<std::int64_t>(1'000'000'000);
    std::shared_ptr<std::function<void()>> hook_ = std::make_shared<std::function<void()>>();
    std::shared_ptr<std::function<void(std::size_t)>> endHook_ =
        std::make_shared<std::function<void(std::size_t)>>();
    std::shared_ptr<std::vector<std::weak_ptr<CIpUpdate>>> made_ =
        std::make_shared<std::vector<std::weak_ptr<CIpUpdate>>>();
};

using test::MessageBoxCloser;
using test::SeenBox;

class MeterTest : public ::testing::Test {
  protected:
    // Not a first run, unless a test says so: the welcome message would wait for a click.
    MeterTest() { store->Write("info", "1"); }
    ~MeterTest() override;

    // Makes the window on the store, monitors and pause as they stand and runs Form_Load.
    frmMain& Load();
    // One second of traffic, then a tick of Timer2 (the first tick after Load only sets
    // the sampler's baseline: StartSampling does it).
    void StartSampling();
    void Sample(std::uint64_t receivedBytes, std::uint64_t sentBytes);

    COLORREF Pixel(int x, int y) const { return form->Picture2.ImagePixel(x, y); }
    // The items of the graph maximum's submenu that carry a check mark, in the table's order.
    std::vector<std::string> CheckedScaleItems() const;
    // Runs what choosing the item from the menu runs.
    void ChooseFromMenu(const std::string& item);

    forms::App app{"SkeinLightMeterTest"};
    std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();
    FakeSampling sampling;
    // Empty: the system's monitors.
    MonitorLookup monitors;
    // Empty: the system's work areas.
    MonitorLookup workAreas;
    // Empty: a corner resize sleeps after each step.
    StepPause resizeStepPause;
    // Empty: msimg32 from the system folder.
    LibraryLoader libraries;
    // The debug lines of the failures the window (and its Options dialog) went on past.
    std::vector<std::string> debugLines;
    std::unique_ptr<frmMain> form;
};

} // namespace skein::meter_test

namespace skein::meter_test {

// Runs its action when its message is handled: the way a test gets a handler to run inside
// the window's own DoEvents, as a click or a menu command would.
class PostedAction {
  public:
    explicit PostedAction(std::function<void()> action);
    ~PostedAction();
    PostedAction(const PostedAction&) = delete;
    PostedAction& operator=(const PostedAction&) = delete;

    void Post() const;
    int Runs() const { return runs_; }

  private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    std::function<void()> action_;
    HWND hwnd_ = nullptr;
    int runs_ = 0;
};

} // namespace skein::meter_test
