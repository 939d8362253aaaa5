// The module file name in full, whatever room the first call is given: a name that does not
// fit is read again into a larger buffer, never returned cut.
#include "base/module_path_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein {
namespace {

// Read here without the loop under test: this test's folder is well within MAX_PATH.
std::wstring ExpectedName() {
    wchar_t name[MAX_PATH] = {};
    EXPECT_GT(GetModuleFileNameW(nullptr, name, MAX_PATH), 0u);
    return name;
}

TEST(ModuleFileName, IsTheRunningProgramsFullPath) {
    EXPECT_EQ(ModuleFileName(), ExpectedName());
    EXPECT_EQ(ModuleFileName(GetModuleHandleW(nullptr)), ExpectedName());
    EXPECT_TRUE(ModuleFileName().ends_with(L"\\base_module_path_test.exe"));
}

TEST(ModuleFileName, ANameLongerThanTheFirstBufferIsReadWhole) {
    // Wine starts no program from a folder past MAX_PATH, so the loop is made to grow from
    // buffers smaller than this program's name instead, the exact fit included.
    const std::wstring expected = ExpectedName();
    for (std::size_t first : {std::size_t{1}, std::size_t{7}, expected.size(), expected.size() + 1})
        EXPECT_EQ(ModuleFileName(nullptr, first), expected) << "first buffer " << first;
}

} // namespace
} // namespace skein
