// A rate in kilobits per second as a person reads it at a glance: decimal, as the captions
// are (1 Mb/s is 1 000 kb/s), three significant digits, in kb/s, Mb/s or Gb/s. The hover
// text of the meter shows the sample this way, three lines under its captions' figures.
#pragma once

#include <cstdint>
#include <string>

namespace skein::meter {

// "0 kb/s", "999 kb/s", "1.00 Mb/s", "99.9 Mb/s", "1.00 Gb/s", "2 150 Gb/s". Rounded half
// away from zero to three significant digits first, then put in the unit that leaves one
// to three digits before the point, so 999 999 kb/s reads "1.00 Gb/s", never "1000 Mb/s".
// Gb/s is the largest unit: a figure of four or more digits is grouped in threes by
// spaces. A negative rate (only a hand-edited graph maximum gives one) takes a minus sign.
std::string RateText(std::int64_t kilobits);

// Three lines, joined by a carriage return and a line feed: "Download 1.00 Gb/s",
// "Upload 100 Mb/s", "Graph maximum 1.00 Gb/s".
std::string SampleText(std::int64_t download, std::int64_t upload, std::int64_t graphMax);

} // namespace skein::meter
