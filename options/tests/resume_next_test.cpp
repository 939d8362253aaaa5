#include "options/resume_next.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

namespace skein::options {
namespace {

TEST(ResumeNextTest, RunsEveryStepInOrderPastTheOnesThatFail) {
    std::vector<int> ran;
    ResumeNext([&] { ran.push_back(1); },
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
}

// The handlers run inside the window procedure, which no exception may cross: ResumeNext
// promises that to the compiler, and a failure that got past it would end this test.
static_assert(noexcept(ResumeNext([] { throw std::bad_alloc(); })));

TEST(ResumeNextTest, AFailureOutOfMemoryIsSkippedLikeAnyOther) {
    int after = 0;
    ResumeNext([] { throw std::bad_alloc(); }, [&] { ++after; });
    ResumeNext([&] { ++after; }, [] { throw std::bad_alloc(); });
    EXPECT_EQ(after, 2);
}

} // namespace
} // namespace skein::options
