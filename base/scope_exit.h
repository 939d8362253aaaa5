// Runs a function when the scope ends, however it ends (wil::scope_exit in small).
#pragma once

#include <utility>

namespace skein {

template <typename F> class [[nodiscard]] scope_exit_guard {
  public:
    explicit scope_exit_guard(F f) : f_(std::move(f)) {}
    ~scope_exit_guard() {
        if (armed_)
            f_();
    }
    scope_exit_guard(const scope_exit_guard&) = delete;
    scope_exit_guard& operator=(const scope_exit_guard&) = delete;

    // The function will not run: what it would undo is to stay.
    void release() noexcept { armed_ = false; }

  private:
    F f_;
    bool armed_ = true;
};

// auto reset = scope_exit([&] { busy = false; });
template <typename F> scope_exit_guard<F> scope_exit(F f) {
    return scope_exit_guard<F>(std::move(f));
}

} // namespace skein
