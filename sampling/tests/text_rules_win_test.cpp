/*
 * Compares DecodeAnsiDescription with Windows' own conversion of the same two bytes, from the ANSI
 * code page through UTF-16 to UTF-8, because the right answer depends on the code page of the
 * machine running the test.
 */
#include "sampling/text_rules.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace skein {
namespace {

TEST(DescriptionTest, UsesTheSystemAnsiCodePage) {
    std::array<std::uint8_t, 256> field{};
    field[0] = 0xE9;
    field[1] = 0x80;
    wchar_t expected16[2] = {};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(field.data()), 2,
                                  expected16, 2),
              2);
    char expected[16] = {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, expected16, 2, expected, sizeof expected, nullptr, nullptr);
    EXPECT_EQ(DecodeAnsiDescription(field.data(), field.size(), 2),
              std::string(expected, static_cast<std::size_t>(length)));
}

} // namespace
} // namespace skein
