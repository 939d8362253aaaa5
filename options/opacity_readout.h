// The read-out beside the opacity scroll bar: it counts transparency, not opacity.
#pragma once

#include <cstdint>
#include <string>

namespace skein::options {

// "Transparency " and 255 minus the alpha: "Transparency 75" for 180, "... 0" for 255.
std::string OpacityReadout(std::int16_t alpha);

} // namespace skein::options
