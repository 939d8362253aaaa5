// A parameterised test's case as GoogleTest prints it (in a failure and in ctest's list):
// its fields, not its bytes. Each case type gets a one-line PrintTo:
//   void PrintTo(const RoundCase& c, std::ostream* os) { skein::test::PrintFields(os, c.in, c.out);
//   }
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace skein::test {

template <typename T> std::string PrintedField(const T& value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
        return value ? ::testing::PrintToString(std::string(value)) : std::string("null");
    else if constexpr (std::is_same_v<T, std::string_view>)
        return ::testing::PrintToString(std::string(value));
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>)
        return std::to_string(static_cast<int>(value));
    else
        return ::testing::PrintToString(value);
}

template <typename... Fields> void PrintFields(std::ostream* os, const Fields&... fields) {
    const char* separator = "";
    ((*os << separator << PrintedField(fields), separator = ", "), ...);
}

} // namespace skein::test
