/*
 * Reads the standard steady clock and cuts the reading down to whole microseconds.
 */
#include "sampling/seams.h"

#include <chrono>

namespace skein {

Clock SteadyClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

} // namespace skein
