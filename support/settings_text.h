// How the settings store turns numbers into text and back. Every value in the store is
// text; these are the only conversions between that text and the numbers the windows use.
//
// Written text (what the program itself stores):
//  - integers: plain decimal, "-" when negative, no separators ("16777215", "-1");
//  - 32-bit floats: plain decimal, no exponent, no separators, a fractional part only
//    when the value has one, as few digits as read back to the same float
//    ("1234.5", "2715", "-500"). Negative zero is written "0".
//
// Strict reading (positions, sizes, colours, opacity), the same for every strict reader:
//  - spaces and tabs before and after the number are ignored;
//  - an optional "+" or "-", then digits with an optional "." and fraction (".5" and
//    "5." count), then an optional exponent "e"/"E" with optional sign and digits;
//  - the decimal point is always ".", whatever the user's locale says;
//  - anything else (thousands separators, ",", hex, "inf", "nan", an empty text, a
//    second number) does not convert;
//  - a number too large for its type, or too small in magnitude to be a float at all,
//    does not fit.
// Such texts come back as no value; the readers in support/settings.h then use the default.
//
// Lenient reading ("kbps"): the number that begins the text, after leading whitespace,
// with the same number syntax as above; reading stops at the first character that cannot
// continue it, and a text that does not begin with a number reads as 0. A number too large
// for a double does not fit; one too small in magnitude reads as 0 ("1e-400" is 0).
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
