// Libraries from the system folder only, both ways (the search flags, and the full path
// where those are unknown), and the restriction of the bare-name search: a DLL beside the
// program (skein_plant.dll, built beside this test; it leaves a marker file when loaded) is
// never what either way or a bare name gets.
#include "base/system_library_win.h"

#include "base/module_path_win.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <ostream>
#include <string>

namespace skein {

const char* WayName(SystemFolderWay way) {
    return way == SystemFolderWay::SearchFlags ? "SearchFlags" : "FullPath";
}

// Beside the enum's own namespace, where GoogleTest looks for it.
void PrintTo(SystemFolderWay way, std::ostream* os) {
    *os << WayName(way);
}

namespace {

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    EXPECT_GT(length, 0u);
    return std::wstring(folder, length);
}

std::wstring ProgramFolder() {
    const std::wstring program = ModuleFileName();
    return program.substr(0, program.find_last_of(L'\\'));
}

constexpr const wchar_t* kPlant = L"skein_plant.dll";

class SystemFolderWays : public ::testing::TestWithParam<SystemFolderWay> {};

TEST_P(SystemFolderWays, LoadTheSystemFoldersLibrary) {
    const unique_hmodule module = LoadFromSystemFolder(L"msimg32.dll", GetParam());
    ASSERT_TRUE(module);
    EXPECT_EQ(Lower(ModuleFileName(module.get())), Lower(SystemFolder() + L"\\msimg32.dll"));
    EXPECT_NE(GetProcAddress(module.get(), "GradientFill"), nullptr);
}

TEST_P(SystemFolderWays, NeverTheOneBesideTheProgram) {
    const std::wstring marker = ProgramFolder() + L"\\" + kPlant + L".loaded";
    DeleteFileW(marker.c_str());
    ASSERT_NE(GetFileAttributesW((ProgramFolder() + L"\\" + kPlant).c_str()),
              INVALID_FILE_ATTRIBUTES)
        << "the plant was not built beside the test";
    EXPECT_FALSE(LoadFromSystemFolder(kPlant, GetParam()));
    EXPECT_FALSE(LoadFromSystemFolder(L"no-such-library.dll", GetParam()));
    EXPECT_EQ(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(Both, SystemFolderWays,
                         ::testing::Values(SystemFolderWay::SearchFlags, SystemFolderWay::FullPath),
                         [](const ::testing::TestParamInfo<SystemFolderWay>& info) {
                             return std::string(WayName(info.param));
                         });

// Wine, like Windows 8 and later, has AddDllDirectory and the search flags.
TEST(SystemFolderWay, IsTheSearchFlagsWhereKernel32HasAddDllDirectory) {
    const bool hasFlags =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "AddDllDirectory") != nullptr;
    EXPECT_EQ(SystemFolderWayOfThisSystem(),
              hasFlags ? SystemFolderWay::SearchFlags : SystemFolderWay::FullPath);
}

TEST(SystemLibrary, FindsTheFunctionsItHasAndNoOthers) {
    const SystemLibrary library(L"msimg32.dll");
    ASSERT_TRUE(library);
    using GradientFillFunction = decltype(&::GradientFill);
    EXPECT_EQ(reinterpret_cast<void*>(library.Find<GradientFillFunction>("GradientFill")),
              reinterpret_cast<void*>(GetProcAddress(library.get(), "GradientFill")));
    EXPECT_EQ(library.Find<GradientFillFunction>("NoSuchFunction"), nullptr);
}

TEST(SystemLibrary, AsksItsLoaderForTheNameAndHoldsWhatItGives) {
    std::wstring asked;
    const SystemLibrary library(L"msimg32.dll", [&asked](const wchar_t* name) {
        asked = name;
        return unique_hmodule{};
    });
    EXPECT_EQ(asked, L"msimg32.dll");
    EXPECT_FALSE(library);
    EXPECT_EQ(library.get(), nullptr);
    EXPECT_EQ(library.Find<FARPROC>("GradientFill"), nullptr) << "nothing to look in, no crash";
}

// The restriction holds for the rest of the process; the other tests here name the system
// folder themselves and do not mind it.
TEST(RestrictLibrarySearchToSystemFolder, ABareNameIsNoLongerLookedForBesideTheProgram) {
    const std::wstring marker = ProgramFolder() + L"\\" + kPlant + L".loaded";
    DeleteFileW(marker.c_str());
    // Before: the bare name finds the plant beside the program, as Windows' default search
    // order has it.
    {
        const unique_hmodule plant(LoadLibraryW(kPlant));
        ASSERT_TRUE(plant) << "the plant was not built beside the test";
        EXPECT_NE(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    ASSERT_EQ(GetModuleHandleW(kPlant), nullptr) << "the plant stayed loaded";
    DeleteFileW(marker.c_str());

    RestrictLibrarySearchToSystemFolder();
    EXPECT_EQ(LoadLibraryW(kPlant), nullptr);
    EXPECT_EQ(GetFileAttributesW(marker.c_str()), INVALID_FILE_ATTRIBUTES);
    const unique_hmodule system(LoadLibraryW(L"msimg32.dll"));
    EXPECT_TRUE(system) << "a system library still loads by its bare name";
}

} // namespace
} // namespace skein
