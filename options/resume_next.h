// The error style of the Options dialog's scroll bar and swatch handlers: each step runs
// even when the one before it failed, and no failure is left standing at the end.
#pragma once

#include <utility>

namespace skein::options {

template <typename Step> void RunSkippingFailure(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
    } catch (...) {
        // Skipped on purpose: the next step runs, and the handler reports nothing.
    }
}

// Runs the steps in order; a step that throws is skipped and the next one runs.
template <typename... Steps> void ResumeNext(Steps&&... steps) noexcept {
    (RunSkippingFailure(std::forward<Steps>(steps)), ...);
}

} // namespace skein::options
