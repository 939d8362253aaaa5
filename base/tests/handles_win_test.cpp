// The owners' "none": null for most handles, INVALID_HANDLE_VALUE for files, where null
// would be taken for a handle and closed.
#include "base/handles_win.h"

#include "base/module_path_win.h"

#include <gtest/gtest.h>

#include <string>

namespace skein {
namespace {

std::wstring ScratchFile() {
    return ModuleFileName() + L".handles-test";
}

unique_hfile OpenAlone(const std::wstring& path, DWORD creation) {
    // No sharing: a second open fails for as long as the first handle is open.
    return unique_hfile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, creation,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST(UniqueHfile, AFailedCreateFileHoldsNothing) {
    const unique_hfile file = OpenAlone(L"Z:\\no such folder\\at all\\file", OPEN_EXISTING);
    EXPECT_FALSE(file);
    EXPECT_EQ(file.get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(unique_hfile{});
}

TEST(UniqueHfile, ClosesTheFileWhenItGoes) {
    const std::wstring path = ScratchFile();
    {
        const unique_hfile first = OpenAlone(path, CREATE_ALWAYS);
        ASSERT_TRUE(first);
        EXPECT_FALSE(OpenAlone(path, OPEN_EXISTING)) << "the first handle is still open";
    }
    EXPECT_TRUE(OpenAlone(path, OPEN_EXISTING)) << "the first handle was closed";
    DeleteFileW(path.c_str());
}

TEST(UniqueHfile, ReleaseLeavesNothingToClose) {
    const std::wstring path = ScratchFile();
    unique_hfile file = OpenAlone(path, CREATE_ALWAYS);
    ASSERT_TRUE(file);
    const HANDLE raw = file.release();
    EXPECT_FALSE(file);
    EXPECT_TRUE(CloseHandle(raw));
    DeleteFileW(path.c_str());
}

TEST(UniqueKernelHandle, NullIsNone) {
    EXPECT_FALSE(unique_kernel_handle(OpenEventW(SYNCHRONIZE, FALSE, L"SkeinLight.NoSuchEvent")));
    const unique_kernel_handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    EXPECT_TRUE(event);
}

} // namespace
} // namespace skein
