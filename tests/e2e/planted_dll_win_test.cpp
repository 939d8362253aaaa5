// The meter started from a folder that also holds DLLs named like the system libraries it
// uses (iphlpapi.dll, msimg32.dll, comctl32.dll), as a Downloads folder might, with Wine
// told to prefer a DLL beside the program as Windows does for one that is not a KnownDLL: it
// loads none of them (each leaves a marker file when loaded), still shows the real table's
// traffic, and its hover tip still comes up, from the system's comctl32.
#include "base/child_process_win.h"
#include "base/wide_text_win.h"
#include "tests/e2e/loopback_traffic_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/mouse_input_win.h"
#include "tests/e2e/windows_win.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skein::e2e {
namespace {

// The folder the build put the planted DLLs and the probe in, as a Windows path.
std::wstring PlantFolder() {
    return Widen(AsWindowsPath(SKEINLIGHT_PLANT_DIR));
}

const std::vector<std::wstring> kPlanted = {L"iphlpapi.dll", L"msimg32.dll", L"comctl32.dll"};

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class PlantedDllTest : public ReturningUserTest {
  protected:
    void SetUp() override {
        ReturningUserTest::SetUp();
        if (HasFatalFailure())
            return;
        folder_ = PlantFolder();
        for (const std::wstring& name : kPlanted) {
            ASSERT_TRUE(Exists(folder_ + L"\\" + name)) << Narrow(name) << " was not built";
            DeleteFileW(Marker(name).c_str());
        }
        // The meter as a user downloaded it: the same file, in the folder of the plants.
        meterCopy_ = folder_ + L"\\SkeinLight.exe";
        ASSERT_TRUE(CopyFileW(Widen(MeterExePath()).c_str(), meterCopy_.c_str(), FALSE));
    }
    void TearDown() override {
        ReturningUserTest::TearDown();
        DeleteFileW(meterCopy_.c_str());
        for (const std::wstring& name : kPlanted)
            DeleteFileW(Marker(name).c_str());
    }

    std::wstring Marker(const std::wstring& name) const {
        return folder_ + L"\\" + name + L".loaded";
    }

    std::wstring folder_;
    std::wstring meterCopy_;
};

TEST_F(PlantedDllTest, TheMeterLoadsNoDllFromItsFolderAndShowsTheRealTraffic) {
    LoopbackTraffic traffic(250'000);
    ASSERT_TRUE(traffic.Running()) << "no loopback connection";
    // The plants work in this run: a program in the same folder that loads the libraries
    // by their bare names, as an import table does, gets the planted ones. (Under Wine the
    // run's WINEDLLOVERRIDES has "iphlpapi,msimg32,comctl32=n,b", tests/CMakeLists.txt: Wine reads
    // it from the Unix environment a process starts with, so the driver cannot set it itself.)
    {
        std::wstring line = QuotedProgram(folder_ + L"\\plant_probe.exe");
        for (const std::wstring& name : kPlanted)
            line += L" " + name;
        std::optional<ChildProcess> probe = StartChildProcess(line);
        ASSERT_TRUE(probe) << "the probe did not start";
        ASSERT_EQ(WaitForSingleObject(probe->process.get(), 30'000), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(probe->process.get(), &code);
        EXPECT_EQ(code, 0u) << "the probe could not load every planted DLL";
        for (const std::wstring& name : kPlanted) {
            EXPECT_TRUE(Exists(Marker(name)))
                << "the probe did not load the planted " << Narrow(name);
            DeleteFileW(Marker(name).c_str());
        }
    }

    MeterProcess& meter = Launch(Narrow(meterCopy_));
    HWND window = WaitForMeter(meter);
    ASSERT_NE(window, nullptr);
    auto captions = FindCaptions(window);
    ASSERT_TRUE(captions) << "the meter has not got its three captions";
    ASSERT_TRUE(WaitForFirstSample(*captions));
    // Past the first sample, which covers everything since the machine started: the rates
    // are our loopback traffic (250 000 bytes a second, 2000 kb, each way) and whatever
    // else moves meanwhile.
    Pause(1500ms);
    for (const Sample& sample : ReadSamplesEvery(*captions, 1s, 2)) {
        ASSERT_TRUE(sample.download && sample.upload)
            << sample.texts.download << " " << sample.texts.upload;
        EXPECT_GE(*sample.download, 1000) << sample.texts.download;
        EXPECT_GE(*sample.upload, 1000) << sample.texts.upload;
    }
    EXPECT_TRUE(meter.Running());

    // The pointer comes to rest on the graph: the system's tip shows the sample in units.
    const std::vector<HWND> pictures = ChildWindows(window, kPictureClass);
    ASSERT_EQ(pictures.size(), 1u);
    const RECT graph = ScreenRectOf(pictures.front());
    const POINT middle{(graph.left + graph.right) / 2, (graph.top + graph.bottom) / 2};
    ASSERT_TRUE(MoveMouseTo({middle.x - 5, middle.y}));
    ASSERT_TRUE(MoveMouseTo(middle));
    HWND tip = nullptr;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<HWND> tips = TopLevelWindows("tooltips_class32", meter.Pid(), true);
            tip = tips.empty() ? nullptr : tips.front();
            return tip != nullptr;
        },
        5s))
        << "no tip over the graph";
    if (tip) {
        const std::string text = TextOf(tip).value_or("");
        EXPECT_EQ(text.rfind("Download ", 0), 0u) << text;
        EXPECT_NE(text.find("\nUpload "), std::string::npos) << text;
        EXPECT_NE(text.find("\nGraph maximum "), std::string::npos) << text;
        EXPECT_NE(text.find("Mb/s"), std::string::npos) << "2000 kb/s each way: " << text;
    }
    // Off the meter the tip goes, and the next test finds none.
    ASSERT_TRUE(MoveMouseTo({0, 0}));
    EXPECT_TRUE(WaitUntil(
        [&] { return TopLevelWindows("tooltips_class32", meter.Pid(), true).empty(); }, 5s))
        << "the tip stays after the pointer left";

    for (const std::wstring& name : kPlanted)
        EXPECT_FALSE(Exists(Marker(name))) << "the meter loaded the planted " << Narrow(name);
}

} // namespace
} // namespace skein::e2e
