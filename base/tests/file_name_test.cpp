#include "base/file_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace skein {
namespace {

struct SplitCase {
    std::string_view path;
    std::string_view folder;
    std::string_view stem;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << '"' << c.path << '"';
}

class SplitFileNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFileNameTest, FolderUpToTheLastSeparatorAndTheNameWithoutItsExtension) {
    const FileNameParts parts = SplitFileName(GetParam().path);
    EXPECT_EQ(parts.folder, GetParam().folder);
    EXPECT_EQ(parts.stem, GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFileNameTest,
    ::testing::Values(SplitCase{"C:\\Tools\\SkeinLight.exe", "C:\\Tools", "SkeinLight"},
                      // A drive's root: the folder has no backslash left at its end.
                      SplitCase{"C:\\SkeinLight.exe", "C:", "SkeinLight"},
                      // Windows takes a slash for a backslash.
                      SplitCase{"C:/Tools/SkeinLight.exe", "C:/Tools", "SkeinLight"},
                      SplitCase{"C:\\Tools/bin\\SkeinLight.exe", "C:\\Tools/bin", "SkeinLight"},
                      SplitCase{"C:\\Tools\\bin/SkeinLight.exe", "C:\\Tools\\bin", "SkeinLight"},
                      SplitCase{"\\\\server\\share\\SkeinLight.exe", "\\\\server\\share",
                                "SkeinLight"},
                      // Only the last extension goes, and a dot in the folder is no extension.
                      SplitCase{"C:\\Tools\\skein.light.bin", "C:\\Tools", "skein.light"},
                      SplitCase{"C:\\v1.2\\SkeinLight", "C:\\v1.2", "SkeinLight"},
                      SplitCase{"SkeinLight.exe", "", "SkeinLight"},
                      SplitCase{"C:\\Tools\\", "C:\\Tools", ""}, SplitCase{"", "", ""}));

struct JoinCase {
    std::string_view folder;
    std::string_view name;
    std::string_view path;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << '"' << c.folder << "\" + \"" << c.name << '"';
}

class JoinFileNameTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinFileNameTest, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(JoinFileName(GetParam().folder, GetParam().name), GetParam().path);
    // The wide form follows the same rule (the cases are ASCII).
    const std::wstring folder(GetParam().folder.begin(), GetParam().folder.end());
    const std::wstring name(GetParam().name.begin(), GetParam().name.end());
    const std::wstring path(GetParam().path.begin(), GetParam().path.end());
    EXPECT_EQ(JoinFileName(folder, name), path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinFileNameTest,
    ::testing::Values(JoinCase{"C:\\Windows", "explorer.exe", "C:\\Windows\\explorer.exe"},
                      // A drive's root already ends in its separator; so may any folder.
                      JoinCase{"C:\\", "explorer.exe", "C:\\explorer.exe"},
                      JoinCase{"C:/Tools/", "SkeinLight.exe", "C:/Tools/SkeinLight.exe"},
                      // The folder as SplitFileName gives it back joins to the same file.
                      JoinCase{"C:", "SkeinLight.exe", "C:\\SkeinLight.exe"},
                      JoinCase{"\\\\server\\share", "a.dll", "\\\\server\\share\\a.dll"},
                      JoinCase{"", "SkeinLight.exe", "SkeinLight.exe"}));

} // namespace
} // namespace skein
