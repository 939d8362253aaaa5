/*
 * Turns an alpha into its caption: 20 gives "Transparency 235".
 */
#include "options/opacity_readout.h"

namespace skein::options {

std::string OpacityReadout(std::int16_t alpha) {
    return "Transparency " + std::to_string(255 - static_cast<int>(alpha));
}

} // namespace skein::options
