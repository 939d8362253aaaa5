#include "base/system_error_win.h"

#include "base/testing/print_fields.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace skein {
namespace {

struct ErrorCase {
    DWORD error;
    const char* start; // up to the system's text
    bool systemText;   // the system has a text for the code
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    skein::test::PrintFields(os, c.error, c.start, c.systemText);
}

class DescribeSystemErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DescribeSystemErrorTest, GivesTheCodeAndTheSystemsTextOnOneLine) {
    const ErrorCase& c = GetParam();
    const std::string text = DescribeSystemError("the window could not be created", c.error);
    const std::string start = c.start;
    ASSERT_EQ(text.substr(0, start.size()), start) << text;
    if (c.systemText) {
        ASSERT_GT(text.size(), start.size() + 3) << text;
        EXPECT_EQ(text.substr(start.size(), 2), " (") << text;
        EXPECT_EQ(text.back(), ')') << text;
        EXPECT_NE(text[text.size() - 2], ' ') << text;
    } else {
        EXPECT_EQ(text, start);
    }
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DescribeSystemErrorTest,
    ::testing::Values(
        ErrorCase{ERROR_INVALID_WINDOW_HANDLE, "the window could not be created: error 1400", true},
        ErrorCase{ERROR_NOT_ENOUGH_MEMORY, "the window could not be created: error 8", true},
        // The customer bit: no text of the system's.
        ErrorCase{0x20001234, "the window could not be created: error 536875572", false}));

TEST(ThrowLastError, ThrowsTheDescriptionOfTheLastError) {
    try {
        SetLastError(ERROR_ACCESS_DENIED);
        ThrowLastError("the menu could not be created");
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  DescribeSystemError("the menu could not be created", ERROR_ACCESS_DENIED));
        EXPECT_EQ(std::string(e.what()).rfind("the menu could not be created: error 5 (", 0), 0u)
            << e.what();
        return;
    }
    ADD_FAILURE() << "nothing thrown";
}

} // namespace
} // namespace skein
