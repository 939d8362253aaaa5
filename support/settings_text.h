// The only conversions between the store's texts and the numbers the windows use.
//
// Written: plain decimal, no separators, no exponent; a float's fraction only when it has
// one, in the fewest digits that read back the same ("1234.5", "2715", "-1"; -0 is "0").
//
// Strict reading (positions, sizes, colours, opacity): spaces and tabs around the number
// are ignored; [+|-]digits[.digits][(e|E)[+|-]digits] (".5" and "5." count), "." whatever
// the locale. Anything else (separators, ",", hex, "inf", "nan", empty, a second number), or
// a number too large for its type or too small to be a float, is no value: the readers in
// support/settings.h then use the default.
//
// Lenient reading ("kbps"): the number the text begins with after leading whitespace, same
// syntax, up to the first character that cannot continue it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skein {

std::string IntToText(std::int32_t value);
std::string FloatToText(float value);

// The strict number, unrounded.
std::optional<double> StrictTextToNumber(std::string_view text);
// Window positions and sizes in twips.
std::optional<float> StrictTextToFloat(std::string_view text);
// Colours: a fractional number rounds to the nearest integer, halves to even.
std::optional<std::int32_t> StrictTextToInt32(std::string_view text);
// Opacity as the Options dialog reads it: rounded, halves to even.
std::optional<std::int16_t> StrictTextToInt16(std::string_view text);
// Opacity as the main window reads it: the number rounded down.
std::optional<std::int16_t> StrictTextToInt16Floor(std::string_view text);

// The leading number of the text, 0 when there is none; no value when it overflows a double.
// A number too small in magnitude for a double reads as 0.
std::optional<double> LeadingNumber(std::string_view text);
// "kbps": the leading number rounded to the nearest integer, halves to even.
std::optional<std::int32_t> LeadingNumberToInt32(std::string_view text);

} // namespace skein
