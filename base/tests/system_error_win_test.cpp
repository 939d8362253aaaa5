/*
 * Checks how Win32 error codes become text and exceptions. A parameterised test pins the form of
 * DescribeSystemError's text; the throwing functions are then compared with that text plus the
 * place of the call. Their calls go through ThrownBy, whose callable notes the line before
 * throwing, and At turns the line into the expected ending. The last error is state of the thread,
 * so it is set just before the call that reads it.
 */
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
        // Beyond the start, " (" and ")" take three characters, so a longer text has something
        // between them. It also keeps the index size() - 2 below in range.
        ASSERT_GT(text.size(), start.size() + 3) << text;
        EXPECT_EQ(text.substr(start.size(), 2), " (") << text;
        EXPECT_EQ(text.back(), ')') << text;
        // The system's messages usually end in a line break, often after a space; neither may be
        // left before the parenthesis.
        EXPECT_NE(text[text.size() - 2], ' ') << text;
    } else {
        EXPECT_EQ(text, start);
    }
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
}

// Codes are expected in decimal: 0x20001234 is 536870912 + 4660 = 536875572.
INSTANTIATE_TEST_SUITE_P(
    Codes, DescribeSystemErrorTest,
    ::testing::Values(
        ErrorCase{ERROR_INVALID_WINDOW_HANDLE, "the window could not be created: error 1400", true},
        ErrorCase{ERROR_NOT_ENOUGH_MEMORY, "the window could not be created: error 8", true},
        // The customer bit: no text of the system's.
        ErrorCase{0x20001234, "the window could not be created: error 536875572", false}));

// What a throw says, and the line it was thrown from; an empty text when nothing was thrown.
struct Thrown {
    std::string text;
    unsigned line = 0;
};

template <typename Call> Thrown ThrownBy(Call call) {
    Thrown thrown;
    try {
        // The line is written straight into the result, so it survives the throw that ends the
        // call.
        call(thrown.line);
    } catch (const std::runtime_error& e) {
        thrown.text = e.what();
    }
    return thrown;
}

// The place in the text: this file from the tree's root, as the build names it.
std::string At(unsigned line) {
    return " at base/tests/system_error_win_test.cpp:" + std::to_string(line);
}

TEST(ThrowLastError, ThrowsTheDescriptionOfTheLastErrorAndWhereItWasThrown) {
    const Thrown thrown = ThrownBy([](unsigned& line) {
        SetLastError(ERROR_ACCESS_DENIED);
        // The throwing call must stay on the very next line: anything put between the two makes
        // the recorded line differ from the one in the text.
        line = __LINE__ + 1;
        ThrowLastError("the menu could not be created");
    });
    EXPECT_EQ(thrown.text,
              DescribeSystemError("the menu could not be created", ERROR_ACCESS_DENIED) +
                  At(thrown.line));
    // A search from position 0 backwards can match only at the front, so this tests the prefix.
    EXPECT_EQ(thrown.text.rfind("the menu could not be created: error 5 (", 0), 0u) << thrown.text;
}

TEST(ThrowSystemError, ThrowsTheDescriptionOfTheGivenErrorWhateverTheLastOne) {
    const Thrown thrown = ThrownBy([](unsigned& line) {
        // A decoy: were the last error used instead of the argument, the text would say error 5,
        // not 8.
        SetLastError(ERROR_ACCESS_DENIED);
        line = __LINE__ + 1;
        ThrowSystemError("the window class could not be registered", ERROR_NOT_ENOUGH_MEMORY);
    });
    EXPECT_EQ(thrown.text, DescribeSystemError("the window class could not be registered",
                                               ERROR_NOT_ENOUGH_MEMORY) +
                               At(thrown.line));
}

TEST(CheckWin32, ReturnsWhatTheCallGaveWhenItSucceeded) {
    int made = 0;
    const Thrown thrown = ThrownBy([&made](unsigned&) {
        // 7 rather than 1 shows that the value itself comes back, not just its truth.
        made = CheckWin32(7, "the menu could not be created");
        EXPECT_TRUE(CheckWin32(TRUE, "the menu could not be created"));
    });
    EXPECT_EQ(thrown.text, "");
    EXPECT_EQ(made, 7);
}

TEST(CheckWin32, ThrowsTheLastErrorAndTheCallersPlaceWhenTheCallFailed) {
    const Thrown failedBool = ThrownBy([](unsigned& line) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        line = __LINE__ + 1;
        CheckWin32(FALSE, "the label could not be created");
    });
    EXPECT_EQ(failedBool.text,
              DescribeSystemError("the label could not be created", ERROR_INVALID_WINDOW_HANDLE) +
                  At(failedBool.line));
    const Thrown failedHandle = ThrownBy([](unsigned& line) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        line = __LINE__ + 1;
        CheckWin32(static_cast<HMENU>(nullptr), "the menu could not be created");
    });
    EXPECT_EQ(failedHandle.text,
              DescribeSystemError("the menu could not be created", ERROR_NOT_ENOUGH_MEMORY) +
                  At(failedHandle.line));
}

} // namespace
} // namespace skein
