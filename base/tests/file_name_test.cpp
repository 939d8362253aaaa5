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

} // namespace
} // namespace skein
