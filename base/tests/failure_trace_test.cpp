#include "base/failure_trace.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace skein {
namespace {

// The reasons of the failures of one run, in order.
struct TraceCase {
    const char* what;
    std::vector<const char*> reasons;
    std::vector<std::string> lines;
};
void PrintTo(const TraceCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.what);
}

class FailureTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(FailureTraceTest, WritesOneLineEachTimeTheReasonChanges) {
    std::vector<std::string> lines;
    FailureTrace trace("graph sample skipped",
                       [&](const std::string& line) { lines.push_back(line); });
    for (const char* reason : GetParam().reasons)
        trace.Failed(reason);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailureTraceTest,
    ::testing::Values(
        TraceCase{"OneFailure", {"no image"}, {"SkeinLight: graph sample skipped: no image\n"}},
        TraceCase{"TheSameReasonAgain",
                  {"no image", "no image", "no image"},
                  {"SkeinLight: graph sample skipped: no image\n"}},
        TraceCase{"AnotherReason",
                  {"no image", "overflow", "no image"},
                  {"SkeinLight: graph sample skipped: no image\n",
                   "SkeinLight: graph sample skipped: overflow\n",
                   "SkeinLight: graph sample skipped: no image\n"}},
        TraceCase{"NoFailure", {}, {}},
        TraceCase{
            "AnEmptyReason", {"", ""}, {"SkeinLight: graph sample skipped: no reason given\n"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FailureTrace, NamesTheExceptionBeingHandled) {
    std::vector<std::string> lines;
    FailureTrace trace("step skipped", [&](const std::string& line) { lines.push_back(line); });
    try {
        throw std::runtime_error("the store cannot be written");
    } catch (...) {
        trace.FailedWithCurrentException();
    }
    try {
        throw 42;
    } catch (...) {
        trace.FailedWithCurrentException();
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"SkeinLight: step skipped: the store cannot be written\n",
                                        "SkeinLight: step skipped: unknown error\n"}));
}

TEST(FailureTrace, WithoutASinkWritesNothingAndGoesOn) {
    // An empty sink, if it were called, would throw std::bad_function_call; and the lines
    // find no other way out.
    FailureTrace trace("step skipped", {});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(trace.Failed("anything"));
    EXPECT_NO_THROW(trace.Failed("something else"));
    EXPECT_NO_THROW(trace.Failed(""));
    try {
        throw std::bad_alloc();
    } catch (...) {
        EXPECT_NO_THROW(trace.FailedWithCurrentException());
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

TEST(FailureTrace, ASinkThatThrowsIsNotWhatFails) {
    FailureTrace trace("step skipped", [](const std::string&) { throw std::bad_alloc(); });
    try {
        throw std::runtime_error("first");
    } catch (...) {
        EXPECT_NO_THROW(trace.FailedWithCurrentException());
    }
}

} // namespace
} // namespace skein
