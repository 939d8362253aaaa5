#include "options/resume_next.h"

#include <gtest/gtest.h>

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

TEST(ResumeNextTest, LeavesNoErrorStanding) {
    EXPECT_NO_THROW(ResumeNext([] { throw std::bad_alloc(); }));
}

} // namespace
} // namespace skein::options
