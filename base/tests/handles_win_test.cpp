// The owners' "none": null for most handles, INVALID_HANDLE_VALUE for files, where null
// would be taken for a handle and closed.
#include "base/handles_win.h"

#include "base/module_path_win.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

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

// A memory DC and two bitmaps to select into it; the DC's own bitmap is the one it was made
// with.
class SelectScopeTest : public ::testing::Test {
  protected:
    HBITMAP Selected() const {
        return static_cast<HBITMAP>(GetCurrentObject(dc.get(), OBJ_BITMAP));
    }

    unique_hdc dc{CreateCompatibleDC(nullptr)};
    const HBITMAP own = Selected();
    unique_hbitmap first{CreateBitmap(1, 1, 1, 1, nullptr)};
    unique_hbitmap second{CreateBitmap(1, 1, 1, 1, nullptr)};
};

TEST_F(SelectScopeTest, PutsTheDcsOwnObjectBackWhenItEnds) {
    ASSERT_TRUE(dc && own && first && second);
    {
        const select_scope scope(dc.get(), first.get());
        EXPECT_EQ(Selected(), first.get());
    }
    EXPECT_EQ(Selected(), own);
}

TEST_F(SelectScopeTest, AMovedFromScopeRestoresNothing) {
    ASSERT_TRUE(dc && own && first && second);
    {
        std::optional<select_scope> from(std::in_place, dc.get(), first.get());
        const select_scope to(std::move(*from));
        from.reset();
        EXPECT_EQ(Selected(), first.get()) << "the moved-from scope put the DC's own back";
    }
    EXPECT_EQ(Selected(), own);
}

TEST_F(SelectScopeTest, AssignmentEndsItsOwnSelectionThenTakesTheOther) {
    ASSERT_TRUE(dc && own && first && second);
    unique_hdc other(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(other);
    const HGDIOBJ othersOwn = GetCurrentObject(other.get(), OBJ_BITMAP);
    {
        select_scope scope(dc.get(), first.get());
        std::optional<select_scope> from(std::in_place, other.get(), second.get());
        scope = std::move(*from);
        EXPECT_EQ(Selected(), own) << "its own selection did not end";
        from.reset();
        EXPECT_EQ(GetCurrentObject(other.get(), OBJ_BITMAP), second.get());
    }
    EXPECT_EQ(GetCurrentObject(other.get(), OBJ_BITMAP), othersOwn);
    EXPECT_EQ(Selected(), own);
}

TEST_F(SelectScopeTest, ResetPutsTheObjectBackNowAndOnlyOnce) {
    ASSERT_TRUE(dc && own && first && second);
    {
        select_scope scope(dc.get(), first.get());
        scope.reset();
        EXPECT_EQ(Selected(), own);
        // Selected by hand after the reset: the scope's end must not undo it.
        SelectObject(dc.get(), second.get());
    }
    EXPECT_EQ(Selected(), second.get());
    SelectObject(dc.get(), own);
}

} // namespace
} // namespace skein
