// The per-user installer and its uninstaller as a user runs them: silently, in this
// prefix's own user folders and HKEY_CURRENT_USER, observed from outside (files, the Start
// menu shortcut, the uninstall entry, the autostart value, the settings) and with the
// installed program started and driven like any other.
#include "base/handles_win.h"
#include "base/testing/print_fields.h"
#include "base/wide_text_win.h"
#include "tests/e2e/build_paths_win.h"
#include "tests/e2e/context_menu_win.h"
#include "tests/e2e/meter_test_win.h"
#include "tests/e2e/mouse_input_win.h"
#include "tests/e2e/registry_win.h"
#include "tests/e2e/windows_win.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <thread>
#include <utility>

namespace skein::e2e {
namespace {

constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SkeinLight";
constexpr Millis kInstallTimeout = 60s;
constexpr Millis kUninstallTimeout = 30s;
// The installer's exit code when a running meter did not close.
constexpr DWORD kMeterStayedExitCode = 2;

// Paths are UTF-8 here and cross into Win32 through the wide calls.
std::string KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return Narrow(path);
}

std::string InstallFolder() {
    return KnownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\SkeinLight";
}
// Another install folder a user may choose, named in Cyrillic and Japanese.
constexpr char kOutsideAsciiParent[] = "C:\\Дмитрий 日本";
std::string OutsideAsciiFolder() {
    return std::string(kOutsideAsciiParent) + "\\SkeinLight";
}
std::string InstalledExe(const std::string& folder = InstallFolder()) {
    return folder + "\\SkeinLight.exe";
}
std::string Uninstaller(const std::string& folder = InstallFolder()) {
    return folder + "\\uninstall.exe";
}
std::string StartMenuFolder() {
    return KnownFolder(CSIDL_PROGRAMS);
}
std::string Shortcut() {
    return StartMenuFolder() + "\\SkeinLight.lnk";
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsUnder(const std::string& path, const std::string& folder) {
    const std::string p = Lower(path), f = Lower(folder) + "\\";
    return p.rfind(f, 0) == 0;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(std::filesystem::path(Widen(path)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file on drive C: with its size and time of last write.
using FileTree = std::map<std::string, std::pair<ULONGLONG, ULONGLONG>>;
void AddFiles(const std::string& folder, FileTree& tree) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Widen(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = Narrow(found.cFileName);
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            continue; // Wine links the user's folders to the Unix home: not drive C's own
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            AddFiles(path, tree);
            continue;
        }
        const ULONGLONG size = (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
        const ULONGLONG written = (ULONGLONG{found.ftLastWriteTime.dwHighDateTime} << 32) |
                                  found.ftLastWriteTime.dwLowDateTime;
        tree[path] = {size, written};
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
FileTree FilesOnDriveC() {
    FileTree tree;
    AddFiles("C:", tree);
    return tree;
}

// The files that are new or changed in `after`.
std::vector<std::string> Written(const FileTree& before, const FileTree& after) {
    std::vector<std::string> written;
    for (const auto& [path, stamp] : after) {
        auto old = before.find(path);
        if (old == before.end() || old->second != stamp)
            written.push_back(path);
    }
    return written;
}

// The file a shortcut starts, through the shell's own reader of .lnk files: the item list,
// which names each folder in UTF-16. (Wine keeps the link's plain path in the ANSI code
// page only, so GetPath loses the characters outside it.)
std::string ShortcutTarget(const std::string& link) {
    std::string target;
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return target;
    IShellLinkW* shellLink = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shellLink)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(
                shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            PIDLIST_ABSOLUTE items = nullptr;
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(Widen(link).c_str(), STGM_READ)) &&
                SUCCEEDED(shellLink->GetIDList(&items)) && SHGetPathFromIDListW(items, path))
                target = Narrow(path);
            CoTaskMemFree(items);
            file->Release();
        }
        shellLink->Release();
    }
    CoUninitialize();
    return target;
}

// The version resource's fixed file version as "major.minor.patch", and its ProductVersion
// text.
struct ExeVersion {
    std::string fixed;
    std::string product;
};
std::optional<ExeVersion> VersionOf(const std::string& exe) {
    DWORD ignored = 0;
    const std::wstring path = Widen(exe);
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        return std::nullopt;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    char* product = nullptr;
    UINT productLength = 0;
    if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) ||
        !VerQueryValueA(data.data(), "\\StringFileInfo\\040904B0\\ProductVersion",
                        reinterpret_cast<void**>(&product), &productLength))
        return std::nullopt;
    return ExeVersion{std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                          std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                          std::to_string(HIWORD(fixed->dwFileVersionLS)),
                      product};
}

// Runs a program to its end; its exit code, or nothing (and a failure that says why) when
// it could not start or did not end in time.
std::optional<DWORD> RunToEnd(const std::string& exe, const std::string& arguments,
                              Millis timeout) {
    MeterProcess process(MeterProcess::CommandLine{"\"" + exe + "\" " + arguments});
    if (!process.Started()) {
        ADD_FAILURE() << "cannot start " << exe << " (error " << GetLastError() << ")";
        return std::nullopt;
    }
    auto code = process.WaitForExit(timeout);
    if (!code)
        ADD_FAILURE() << exe << " " << arguments << " still runs after " << timeout.count()
                      << " ms";
    return code;
}

// A window of the meter's class that ignores the close request, on a thread of its own
// that answers every other message: a meter that will not go.
class StubbornMeter {
  public:
    StubbornMeter() {
        thread_ = std::thread([this] { Run(); });
        WaitUntil([this] { return ready_.load(); }, 5s);
    }
    ~StubbornMeter() {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    bool Showing() const { return !TopLevelWindows(kMeterClass).empty(); }

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_CLOSE)
            return 0;
        return DefWindowProcA(hwnd, message, w, l);
    }
    void Run() {
        threadId_ = GetCurrentThreadId();
        WNDCLASSA wc{};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kMeterClass;
        RegisterClassA(&wc);
        HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kMeterClass, "", WS_POPUP | WS_VISIBLE, 0,
                                      0, 50, 20, nullptr, nullptr, wc.hInstance, nullptr);
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue, for WM_QUIT
        ready_ = true;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        DestroyWindow(window);
        UnregisterClassA(kMeterClass, wc.hInstance);
    }

    std::thread thread_;
    std::atomic<DWORD> threadId_ = 0;
    std::atomic<bool> ready_ = false;
};

// Every visible top-level window, of any process, that was not showing when the watch
// began, looked for every few milliseconds until the watch ends: what a silent run must
// not show.
class NewWindowWatch {
  public:
    NewWindowWatch() : before_(VisibleWindows()) {
        thread_ = std::thread([this] {
            while (!stop_) {
                for (HWND window : VisibleWindows())
                    if (std::find(before_.begin(), before_.end(), window) == before_.end())
                        Note(window);
                Sleep(5);
            }
        });
    }
    ~NewWindowWatch() { Stop(); }
    // "class [title]" of each window seen.
    std::vector<std::string> Stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return seen_;
    }

  private:
    static std::vector<HWND> VisibleWindows() {
        std::vector<HWND> windows;
        EnumWindows(
            [](HWND window, LPARAM found) {
                if (IsWindowVisible(window))
                    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windows));
        return windows;
    }
    void Note(HWND window) {
        const std::string name = ClassOf(window) + " [" + TextOf(window).value_or("") + "]";
        if (std::find(seen_.begin(), seen_.end(), name) == seen_.end())
            seen_.push_back(name);
        before_.push_back(window);
    }

    std::vector<HWND> before_;
    std::vector<std::string> seen_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// A message box of the process over its `wizard`: another dialog, holding the message
// text's static control.
std::optional<MessageBoxView> WaitForMessageBox(DWORD pid, HWND wizard, Millis timeout) {
    return WaitForValue(
        [&]() -> std::optional<MessageBoxView> {
            for (HWND box : TopLevelWindows(kDialogClass, pid, true)) {
                HWND text = GetDlgItem(box, kMessageBoxTextId);
                if (box == wizard || !text)
                    continue;
                // The box is listed as soon as it exists; its text comes with its
                // WM_INITDIALOG, a moment later on a busy machine.
                std::string message = TextOf(text).value_or("");
                if (message.empty())
                    continue;
                return MessageBoxView{box, TextOf(box).value_or(""), std::move(message),
                                      ChildWindows(box, "Button")};
            }
            return std::nullopt;
        },
        timeout);
}

// A visible control of `window`, at any depth, of `className` with `text`, or nullptr.
HWND ControlWithText(HWND window, const std::string& className, const std::string& text) {
    for (HWND control : ChildWindows(window, className))
        if (IsWindowVisible(control) && TextOf(control) == text)
            return control;
    return nullptr;
}

// The installer's or the uninstaller's wizard window, by its title, in any process: the
// uninstaller shows its window from its copy in the temp folder. The wizard puts the
// page's caption after the title, a blank on most pages.
HWND WaitForWizard(const std::string& title) {
    HWND wizard = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(kDialogClass, 0, true)) {
                std::string text = TextOf(window).value_or("");
                text.erase(text.find_last_not_of(' ') + 1);
                if (text == title)
                    return (wizard = window) != nullptr;
            }
            return false;
        },
        20s);
    return wizard;
}

std::string ImageOf(DWORD pid) {
    unique_kernel_handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size))
        return {};
    return Narrow(std::wstring_view(path, size));
}

// The program file of each running process, by process id.
std::vector<std::pair<DWORD, std::string>> RunningPrograms() {
    std::vector<std::pair<DWORD, std::string>> programs;
    const unique_hfile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return programs;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
        std::string image = ImageOf(entry.th32ProcessID);
        programs.emplace_back(entry.th32ProcessID,
                              image.empty() ? Narrow(entry.szExeFile) : std::move(image));
    }
    return programs;
}

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the uninstaller's copy in the temp folder (Un_A.exe, Un_B.exe, ...) still runs:
// a second uninstall started while the first one's copy is there may find no name free.
bool IsUninstallerTempCopy(const std::string& program) {
    const std::string name = Lower(FileName(program));
    return name.size() == 8 && name.rfind("un_", 0) == 0 && name.substr(4) == ".exe";
}
bool UninstallerCopyRunning() {
    for (const auto& [pid, program] : RunningPrograms())
        if (IsUninstallerTempCopy(program))
            return true;
    return false;
}

// A copy of the uninstaller, kept outside the folder: run with _?= it works on the
// folder named there, as the uninstaller's own copy in the temp folder does.
class UninstallerCopy {
  public:
    UninstallerCopy() : path_(Path()) {
        copied_ = CopyFileW(Widen(Uninstaller()).c_str(), Widen(path_).c_str(), FALSE) != 0;
    }
    ~UninstallerCopy() { DeleteFileW(Widen(path_).c_str()); }
    static std::string Path() { return KnownFolder(CSIDL_LOCAL_APPDATA) + "\\uninstall-copy.exe"; }
    bool Copied() const { return copied_; }
    std::optional<DWORD> RunSilently() const {
        return RunToEnd(path_, "/S _?=" + InstallFolder(), kUninstallTimeout);
    }

  private:
    std::string path_;
    bool copied_ = false;
};

class InstallerTest : public MeterTest {
  protected:
    void SetUp() override {
        MeterTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Exists(SetupPath()))
            << "no installer: build the package target first (" << SetupPath() << ")";
        // An earlier test's installer, uninstaller or meter still holds its files (the
        // uninstaller's temp copy runs on after the uninstaller has returned).
        ASSERT_TRUE(WaitUntil([] { return PackagePrograms().empty(); }, kUninstallTimeout))
            << "still running from an earlier test: " << Listed(PackagePrograms());
        RemoveInstallation();
        SkipWelcome();
    }
    void TearDown() override {
        meters_.clear();
        // A meter the installer started is no child of ours; its close request ends it. Its
        // window goes before its process has let go of the program file.
        for (HWND meter : TopLevelWindows(kMeterClass))
            PostMessageA(meter, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitUntil([] { return PackagePrograms().empty(); }, kUninstallTimeout))
            << "still running after the test: " << Listed(PackagePrograms());
        RemoveInstallation();
        MeterTest::TearDown();
    }

    static std::string SetupPath() { return AsWindowsPath(SKEINLIGHT_SETUP); }
    static std::string NextSetupPath() { return AsWindowsPath(SKEINLIGHT_NEXT_SETUP); }

    // The release's programs that run: an installer of either build, the uninstaller or a
    // copy of it, a program of an install folder.
    static std::vector<std::string> PackagePrograms() {
        const std::string setups[] = {Lower(SetupPath()), Lower(NextSetupPath()),
                                      Lower(UninstallerCopy::Path())};
        std::vector<std::string> running;
        for (const auto& [pid, program] : RunningPrograms()) {
            const std::string lower = Lower(program);
            if (std::find(std::begin(setups), std::end(setups), lower) != std::end(setups) ||
                IsUninstallerTempCopy(program) || IsUnder(program, InstallFolder()) ||
                IsUnder(program, OutsideAsciiFolder()))
                running.push_back(program + " (process " + std::to_string(pid) + ")");
        }
        return running;
    }

    // What an earlier test (or run) may have left: nothing of it may answer for this one.
    static void RemoveInstallation() {
        for (const std::string& folder : {InstallFolder(), OutsideAsciiFolder()}) {
            for (const char* name : {"SkeinLight.exe", "README.txt", "uninstall.exe"})
                DeleteFileW(Widen(folder + "\\" + name).c_str());
            RemoveDirectoryW(Widen(folder).c_str());
        }
        RemoveDirectoryW(Widen(kOutsideAsciiParent).c_str());
        DeleteFileW(Widen(Shortcut()).c_str());
        DeleteKey(kUninstallKey);
    }

    // Into `folder` when one is given, as /D names it: last, unquoted, spaces and all.
    static void InstallSilently(const std::string& setup, const std::string& folder = {}) {
        const std::string arguments = folder.empty() ? "/S" : "/S /D=" + folder;
        ASSERT_EQ(RunToEnd(setup, arguments, kInstallTimeout), 0u) << setup << " " << arguments;
    }

    // The uninstaller copies itself to the temp folder, starts the copy and returns at once:
    // its work is done when the entry has gone and the copy has ended.
    static void UninstallSilently(const std::string& folder = InstallFolder()) {
        ASSERT_EQ(RunToEnd(Uninstaller(folder), "/S", kUninstallTimeout), 0u);
        ASSERT_TRUE(WaitUntil(
            [&] {
                return !KeyExists(kUninstallKey) && !Exists(Uninstaller(folder)) &&
                       !UninstallerCopyRunning();
            },
            kUninstallTimeout))
            << "the uninstaller did not finish";
    }

    // The installed meter, started as the shortcut starts it, once its window shows.
    HWND StartInstalledMeter(const std::string& folder = InstallFolder()) {
        meters_.push_back(std::make_unique<MeterProcess>(InstalledExe(folder)));
        EXPECT_TRUE(meters_.back()->Started());
        return WaitForMeter(*meters_.back());
    }
    MeterProcess& LastMeter() { return *meters_.back(); }

    std::vector<std::unique_ptr<MeterProcess>> meters_;
};

TEST_F(InstallerTest, SilentInstallPutsTheProgramShortcutAndUninstallEntryInPlaceAndNothingElse) {
    const FileTree before = FilesOnDriveC();
    NewWindowWatch watch;
    const ULONGLONG start = GetTickCount64();
    InstallSilently(SetupPath());
    const ULONGLONG took = GetTickCount64() - start;
    // Nothing shown, and SkeinLight is not started: the offer to start it is the wizard's.
    Sleep(500);
    EXPECT_EQ(watch.Stop(), std::vector<std::string>{});
    EXPECT_TRUE(TopLevelWindows(kMeterClass).empty()) << "a silent install started SkeinLight";
    ASSERT_FALSE(HasFatalFailure());
    std::printf("silent install: %llu ms; installer %zu bytes\n", took,
                FileBytes(SetupPath()).size());
    RecordProperty("silent_install_ms", std::to_string(took));

    const std::string folder = InstallFolder();
    EXPECT_EQ(FileBytes(InstalledExe()), FileBytes(MeterExePath())) << "not the build's program";
    const std::string readme = FileBytes(folder + "\\README.txt");
    EXPECT_EQ(readme.rfind("SkeinLight\r\n==========\r\n", 0), 0u) << readme.substr(0, 40);
    EXPECT_TRUE(Exists(Uninstaller()));
    EXPECT_EQ(Lower(ShortcutTarget(Shortcut())), Lower(InstalledExe()));

    const RegSnapshot entry = ValuesOf(kUninstallKey);
    auto text = [](const std::string& s) { return RegValue{REG_SZ, s}; };
    auto number = [](DWORD n) {
        return RegValue{REG_DWORD, std::string(reinterpret_cast<const char*>(&n), sizeof n)};
    };
    ULONGLONG bytes = 0;
    for (const char* name : {"SkeinLight.exe", "README.txt", "uninstall.exe"})
        bytes += FileBytes(folder + "\\" + name).size();
    const RegSnapshot expected = {
        {"DisplayName", text("SkeinLight")},
        {"DisplayVersion", text(SKEINLIGHT_VERSION)},
        {"Publisher", text("Quellbyte")},
        {"DisplayIcon", text(folder + "\\SkeinLight.exe,0")},
        {"InstallLocation", text(folder)},
        {"UninstallString", text("\"" + folder + "\\uninstall.exe\"")},
        {"QuietUninstallString", text("\"" + folder + "\\uninstall.exe\" /S")},
        {"EstimatedSize", number(static_cast<DWORD>((bytes + 1023) / 1024))},
        {"NoModify", number(1)},
        {"NoRepair", number(1)},
    };
    EXPECT_EQ(entry, expected);

    // Nothing was written outside the program's folder and the Start menu.
    for (const std::string& path : Written(before, FilesOnDriveC()))
        EXPECT_TRUE(IsUnder(path, folder) || IsUnder(path, StartMenuFolder()))
            << "written outside: " << path;

    EXPECT_NE(StartInstalledMeter(), nullptr) << "the installed program shows no window";
}

// Where the program is installed: the default folder, or one the user chose.
struct FolderCase {
    const char* name;
    std::string (*folder)();
    bool chosen; // named to the installer with /D
};
void PrintTo(const FolderCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class InstallFolderTest : public InstallerTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(InstallFolderTest,
       UninstallClosesTheMeterRemovesItsFilesShortcutEntryAndAutostartKeepsSettings) {
    const std::string folder = GetParam().folder();
    InstallSilently(SetupPath(), GetParam().chosen ? folder : std::string());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ReadValue(kUninstallKey, "InstallLocation"), (RegValue{REG_SZ, folder}));
    EXPECT_EQ(ReadValue(kUninstallKey, "UninstallString"),
              (RegValue{REG_SZ, "\"" + folder + "\\uninstall.exe\""}));
    EXPECT_EQ(Lower(ShortcutTarget(Shortcut())), Lower(InstalledExe(folder)));
    HWND meter = StartInstalledMeter(folder);
    ASSERT_NE(meter, nullptr);
    auto pictures = ChildWindows(meter, kPictureClass);
    ASSERT_EQ(pictures.size(), 1u);

    // "Start with windows" ticked in the installed program's Options.
    ASSERT_TRUE(ChooseMenuItem(LastMeter().Pid(), meter, pictures.front(), Item::Options));
    auto options = WaitForValue([&] { return FindOptions(LastMeter().Pid()); }, 5s);
    ASSERT_TRUE(options) << "no Options dialog";
    Click(options->checkBox);
    ASSERT_EQ(ReadRunValue(), (RegValue{REG_SZ, "\"" + InstalledExe(folder) + "\""}));
    PostMessageA(options->dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !FindOptions(LastMeter().Pid()); }, 5s));
    const RegSnapshot settings = SettingsSnapshot();
    ASSERT_FALSE(settings.empty());

    // The pointer leaves the meter, where the menu left it, as it does when a user goes to
    // run the uninstaller: resting there it would bring up the meter's hover tip.
    ASSERT_TRUE(MoveMouseTo({0, 0}));
    ASSERT_TRUE(WaitUntil(
        [&] { return TopLevelWindows("tooltips_class32", LastMeter().Pid(), true).empty(); }, 5s));

    // Uninstalled while the meter runs: it is asked to close first, and nothing shows.
    NewWindowWatch watch;
    UninstallSilently(folder);
    EXPECT_EQ(watch.Stop(), std::vector<std::string>{});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(LastMeter().WaitForExit(5s)) << "the meter still runs";
    EXPECT_FALSE(Exists(folder));
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_FALSE(KeyExists(kUninstallKey));
    EXPECT_EQ(ReadRunValue(), std::nullopt);
    EXPECT_EQ(SettingsSnapshot(), settings);
}

INSTANTIATE_TEST_SUITE_P(Folders, InstallFolderTest,
                         ::testing::Values(FolderCase{"UsersProgramsFolder", InstallFolder, false},
                                           FolderCase{"ChosenFolderNamedOutsideAscii",
                                                      OutsideAsciiFolder, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AutostartCase {
    const char* name;
    std::string (*value)(); // the autostart value before the uninstall
    bool removed;
};
void PrintTo(const AutostartCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.name);
}

class UninstallAutostartTest : public InstallerTest,
                               public ::testing::WithParamInterface<AutostartCase> {};

TEST_P(UninstallAutostartTest, RemovesTheValueOnlyWhenItStartsTheProgramRemoved) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    const std::string value = GetParam().value();
    WriteRunValue(value);
    WriteStartupMark(0x03); // disabled from Task Manager's Startup tab
    UninstallSilently();
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().removed) {
        EXPECT_EQ(ReadRunValue(), std::nullopt);
        EXPECT_EQ(ReadStartupMark(), std::nullopt) << "the mark goes with the value";
    } else {
        EXPECT_EQ(ReadRunValue(), (RegValue{REG_SZ, value}));
        EXPECT_TRUE(ReadStartupMark()) << "another copy's mark stays";
    }
    DeleteStartupMark();
}

INSTANTIATE_TEST_SUITE_P(
    Values, UninstallAutostartTest,
    ::testing::Values(
        AutostartCase{"QuotedInstalledProgram", [] { return "\"" + InstalledExe() + "\""; }, true},
        AutostartCase{"BareInstalledProgram", [] { return InstalledExe(); }, true},
        // Windows paths are case-insensitive: this still starts the removed program.
        AutostartCase{"InstalledProgramInOtherCase", [] { return Lower(InstalledExe()); }, true},
        // What the program leaves when autostart was switched off.
        AutostartCase{"Empty", [] { return std::string(); }, true},
        AutostartCase{"AnotherCopy",
                      [] { return std::string("\"C:\\Tools\\SkeinLight\\SkeinLight.exe\""); },
                      false},
        AutostartCase{"AnotherCopyBesideTheFolder",
                      [] { return "\"" + InstallFolder() + "2\\SkeinLight.exe\""; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallerTest, UninstallKeepsFilesTheUserPutInTheFolder) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    const std::string notes = InstallFolder() + "\\notes.txt";
    std::ofstream(std::filesystem::path(Widen(notes))) << "mine";
    UninstallSilently();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FileBytes(notes), "mine");
    for (const char* name : {"SkeinLight.exe", "README.txt", "uninstall.exe"})
        EXPECT_FALSE(Exists(InstallFolder() + "\\" + name)) << name;
    DeleteFileW(Widen(notes).c_str());
}

TEST_F(InstallerTest, UninstallRunTwiceEndsCleanlyWithNothingLeftInTheList) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    UninstallerCopy second;
    ASSERT_TRUE(second.Copied());
    UninstallSilently();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(second.RunSilently(), 0u);
    EXPECT_FALSE(KeyExists(kUninstallKey));
    EXPECT_FALSE(Exists(InstallFolder()));
}

TEST_F(InstallerTest, UninstallAfterTheFolderWasDeletedByHandRemovesTheEntryAndShortcut) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    WriteRunValue("\"" + InstalledExe() + "\"");
    UninstallerCopy copy;
    ASSERT_TRUE(copy.Copied());
    for (const char* name : {"SkeinLight.exe", "README.txt", "uninstall.exe"})
        ASSERT_TRUE(DeleteFileW(Widen(InstallFolder() + "\\" + name).c_str())) << name;
    ASSERT_TRUE(RemoveDirectoryW(Widen(InstallFolder()).c_str()));
    EXPECT_EQ(copy.RunSilently(), 0u);
    EXPECT_FALSE(KeyExists(kUninstallKey));
    EXPECT_FALSE(Exists(Shortcut()));
    EXPECT_EQ(ReadRunValue(), std::nullopt);
}

TEST_F(InstallerTest, UpgradeClosesTheRunningMeterReplacesTheProgramAndKeepsTheSettings) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(VersionOf(InstalledExe())->product, SKEINLIGHT_VERSION);
    WriteSetting("transpa", "200");
    WriteRunValue("\"" + InstalledExe() + "\"");
    ASSERT_NE(StartInstalledMeter(), nullptr);
    const RegSnapshot settings = SettingsSnapshot();

    InstallSilently(NextSetupPath());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(LastMeter().WaitForExit(5s)) << "the running meter was not closed";
    const auto version = VersionOf(InstalledExe());
    ASSERT_TRUE(version);
    EXPECT_EQ(version->fixed, SKEINLIGHT_NEXT_VERSION);
    EXPECT_EQ(version->product, SKEINLIGHT_NEXT_VERSION);
    EXPECT_EQ(ReadValue(kUninstallKey, "DisplayVersion"),
              (RegValue{REG_SZ, SKEINLIGHT_NEXT_VERSION}));
    EXPECT_EQ(ValuesOf(kUninstallKey).size(), 10u) << "the entry lost or gained values";
    EXPECT_EQ(SettingsSnapshot(), settings);
    EXPECT_EQ(ReadSetting("transpa"), "200");
    EXPECT_EQ(ReadRunValue(), (RegValue{REG_SZ, "\"" + InstalledExe() + "\""}));
    EXPECT_NE(StartInstalledMeter(), nullptr) << "the new program shows no window";
}

TEST_F(InstallerTest, UpgradeStopsWithTheOldProgramInPlaceWhenTheMeterDoesNotClose) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    const std::string oldProgram = FileBytes(InstalledExe());
    StubbornMeter meter;
    ASSERT_TRUE(meter.Showing());

    EXPECT_EQ(RunToEnd(NextSetupPath(), "/S", kInstallTimeout), kMeterStayedExitCode);
    EXPECT_EQ(FileBytes(InstalledExe()), oldProgram);
    EXPECT_EQ(ReadValue(kUninstallKey, "DisplayVersion"), (RegValue{REG_SZ, SKEINLIGHT_VERSION}));
}

TEST_F(InstallerTest, WizardSaysSoAndStopsWhenTheMeterDoesNotClose) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    const std::string oldProgram = FileBytes(InstalledExe());
    StubbornMeter meter;
    ASSERT_TRUE(meter.Showing());

    MeterProcess setup(NextSetupPath());
    ASSERT_TRUE(setup.Started());
    HWND wizard = WaitForWizard("SkeinLight Setup");
    ASSERT_NE(wizard, nullptr) << "no installer window";
    HWND install = GetDlgItem(wizard, IDOK);
    ASSERT_EQ(TextOf(install), "&Install");
    const ULONGLONG start = GetTickCount64();
    Click(install);

    auto box = WaitForMessageBox(setup.Pid(), wizard, 20s);
    ASSERT_TRUE(box) << "the installer did not say why it stops";
    const ULONGLONG waited = GetTickCount64() - start;
    EXPECT_GE(waited, 4000u) << "the meter was given no time to close";
    EXPECT_EQ(box->text, "SkeinLight is still running and did not close when asked. Exit it "
                         "(right-click the meter, then Exit) and run this again. Nothing was "
                         "changed.");
    ASSERT_EQ(box->buttons.size(), 1u);
    Click(box->buttons.front());
    EXPECT_EQ(setup.WaitForExit(10s), kMeterStayedExitCode);
    EXPECT_EQ(FileBytes(InstalledExe()), oldProgram);
    EXPECT_EQ(ReadValue(kUninstallKey, "DisplayVersion"), (RegValue{REG_SZ, SKEINLIGHT_VERSION}));
}

TEST_F(InstallerTest, UninstallStopsWhenTheMeterDoesNotClose) {
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    StubbornMeter meter;
    ASSERT_TRUE(meter.Showing());
    UninstallerCopy copy;
    ASSERT_TRUE(copy.Copied());

    EXPECT_EQ(copy.RunSilently(), kMeterStayedExitCode);
    EXPECT_TRUE(Exists(InstalledExe()));
    EXPECT_TRUE(Exists(Shortcut()));
    EXPECT_TRUE(KeyExists(kUninstallKey));
}

TEST_F(InstallerTest, WizardInstallsIntoTheUsersProgramsFolderAndOffersToStartTheMeter) {
    MeterProcess setup(SetupPath());
    ASSERT_TRUE(setup.Started());
    HWND wizard = WaitForWizard("SkeinLight Setup");
    ASSERT_NE(wizard, nullptr) << "no installer window";
    EXPECT_NE(ControlWithText(wizard, "Edit", InstallFolder()), nullptr)
        << "the folder offered is not " << InstallFolder();
    HWND next = GetDlgItem(wizard, IDOK);
    ASSERT_EQ(TextOf(next), "&Install");
    Click(next);

    // The last page, once the files are in: a ticked box to start SkeinLight, and Finish.
    HWND run = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (run = ControlWithText(wizard, "Button", "Start SkeinLight now")); }, 20s))
        << "no offer to start SkeinLight";
    EXPECT_EQ(SendMessageA(run, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Exists(InstalledExe()));
    EXPECT_TRUE(KeyExists(kUninstallKey));
    EXPECT_EQ(TextOf(next), "&Finish");
    Click(next);
    EXPECT_EQ(setup.WaitForExit(10s), 0u);

    HWND meter = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (meter = VisibleWindowOf(0, kMeterClass)) != nullptr; }, 15s))
        << "SkeinLight was not started";
    EXPECT_EQ(Lower(ImageOf(ProcessOf(meter))), Lower(InstalledExe()));
}

class UninstallWizardTest : public InstallerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UninstallWizardTest, RemovesTheSettingsOnlyWhenTheUserTicksTheBox) {
    const bool tick = GetParam();
    InstallSilently(SetupPath());
    ASSERT_FALSE(HasFatalFailure());
    WriteSetting("transpa", "200");
    const RegSnapshot settings = SettingsSnapshot();

    // The uninstaller hands over to its copy in the temp folder and returns at once.
    EXPECT_EQ(RunToEnd(Uninstaller(), "", kUninstallTimeout), 0u);
    HWND wizard = WaitForWizard("SkeinLight Uninstall");
    ASSERT_NE(wizard, nullptr) << "no uninstaller window";
    HWND box = ControlWithText(wizard, "Button",
                               "Also remove my settings (colours, opacity, place and size)");
    ASSERT_NE(box, nullptr) << "no check box for the settings";
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    if (tick)
        Click(box);
    HWND next = GetDlgItem(wizard, IDOK);
    ASSERT_EQ(TextOf(next), "&Uninstall");
    Click(next);

    ASSERT_TRUE(WaitUntil([] { return !KeyExists(kUninstallKey); }, kUninstallTimeout))
        << "the uninstaller did not finish";
    EXPECT_FALSE(Exists(InstallFolder()));
    if (tick)
        EXPECT_FALSE(KeyExists(kSettingsRoot));
    else
        EXPECT_EQ(SettingsSnapshot(), settings);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(next) != FALSE; }, 10s));
    Click(next); // Close
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(wizard); }, 10s));
}

INSTANTIATE_TEST_SUITE_P(Box, UninstallWizardTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ticked" : "Unticked"; });

} // namespace
} // namespace skein::e2e
