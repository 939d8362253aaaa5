#include "base/failure_trace.h"

#include "base/product_identity.h"

#include <exception>
#include <utility>

namespace skein {

FailureTrace::FailureTrace(std::string skipped, DebugLineSink sink)
    : skipped_(std::move(skipped)), sink_(std::move(sink)) {}

void FailureTrace::Failed(std::string_view reason) {
    // An empty reason would read as "no failure" next time: it gets a name.
    const std::string_view named = reason.empty() ? std::string_view("no reason given") : reason;
    if (named == last_)
        return;
    last_ = named;
    if (sink_)
        sink_(std::string(kDebugLinePrefix) + skipped_ + ": " + last_ + "\n");
}

void FailureTrace::FailedWithCurrentException() noexcept {
    // The trace must never be what fails: a failure to write it goes unnoticed.
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            Failed(e.what());
        } catch (...) {
            Failed("unknown error");
        }
    } catch (...) {
    }
}

} // namespace skein
