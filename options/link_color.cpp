#include "options/link_color.h"

namespace skein::options {

std::uint32_t LinkColor(bool highContrast, std::uint32_t hotLight) {
    return highContrast ? hotLight : kLinkBlue;
}

} // namespace skein::options
