/*
 * Checks the two folder functions against the real system: kernel32.dll must exist in the system
 * folder, which must be system32 under the Windows folder.
 */
#include "base/system_folders_win.h"

#include "base/file_name.h"
#include "base/wide_text_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace skein {
namespace {

// Windows paths ignore case, so both sides are lowered before comparing: System32 and system32 are
// the same folder.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

TEST(SystemFolders, TheSystemFolderHoldsKernel32) {
    const std::wstring folder = SystemFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(GetFileAttributesW(JoinFileName(folder, L"kernel32.dll").c_str()),
              INVALID_FILE_ATTRIBUTES)
        << Narrow(folder);
}

TEST(SystemFolders, TheSystemFolderIsSystem32OfTheWindowsFolder) {
    const std::wstring windows = WindowsFolder();
    ASSERT_FALSE(windows.empty());
    EXPECT_EQ(Lower(SystemFolder()), Lower(JoinFileName(windows, L"system32")));
}

} // namespace
} // namespace skein
