#include "options/resume_next.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace skein::options {
namespace {

class ResumeNextTest : public ::testing::Test {
  protected:
    std::vector<std::string> lines;
    FailureTrace skipped{"Options step skipped",
                         [this](const std::string& line) { lines.push_back(line); }};
};

TEST_F(ResumeNextTest, RunsEveryStepInOrderPastTheOnesThatFailAndTracesThem) {
    std::vector<int> ran;
    ResumeNext(
        skipped, [&] { ran.push_back(1); },
        [&] {
            ran.push_back(2);
            throw std::runtime_error("the store cannot be written");
        },
        [&] {
            ran.push_back(3);
            throw 42; // not even an exception class
        },
        [&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "SkeinLight: Options step skipped: the store cannot be written\n",
                         "SkeinLight: Options step skipped: unknown error\n"}));
}

TEST_F(ResumeNextTest, AFailureThatRepeatsIsOneLine) {
    for (int i = 0; i < 3; ++i)
        ResumeNext(skipped, [] { throw std::runtime_error("no window"); });
    EXPECT_EQ(lines, std::vector<std::string>{"SkeinLight: Options step skipped: no window\n"});
}

TEST_F(ResumeNextTest, StepsThatSucceedLeaveNoTrace) {
    int ran = 0;
    ResumeNext(
        skipped, [&] { ++ran; }, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(lines.empty());
}

// The handlers run inside the window procedure, which no exception may cross: ResumeNext
// promises that to the compiler, and a failure that got past it would end this test.
FailureTrace g_untraced{"step skipped", {}};
static_assert(noexcept(ResumeNext(g_untraced, [] { throw std::bad_alloc(); })));

TEST_F(ResumeNextTest, AFailureOutOfMemoryIsSkippedLikeAnyOther) {
    int after = 0;
    ResumeNext(
        skipped, [] { throw std::bad_alloc(); }, [&] { ++after; });
    ResumeNext(
        skipped, [&] { ++after; }, [] { throw std::bad_alloc(); });
    EXPECT_EQ(after, 2);
}

} // namespace
} // namespace skein::options
