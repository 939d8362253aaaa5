// The error style of the Options dialog's scroll bar and swatch handlers: each step runs
// even when the one before it failed, and no failure is left standing at the end; each is
// traced, one debug line each time the reason changes.
#pragma once

#include "base/failure_trace.h"

#include <utility>

namespace skein::options {

template <typename Step> void RunSkippingFailure(FailureTrace& skipped, Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
    } catch (...) {
        // Skipped on purpose: the next step runs, and the user is told nothing.
        skipped.FailedWithCurrentException();
    }
}

// Runs the steps in order; a step that throws is traced and skipped, and the next one runs.
template <typename... Steps> void ResumeNext(FailureTrace& skipped, Steps&&... steps) noexcept {
    (RunSkippingFailure(skipped, std::forward<Steps>(steps)), ...);
}

} // namespace skein::options
