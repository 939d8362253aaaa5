/*
 * Checks that the callable given to scope_exit runs when its scope ends normally, by an early
 * return or by an exception, and not at all after release(). The callables change a local by
 * reference; it is declared outside the guarded scope, so it can be read once the guard is gone.
 */
#include "base/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace skein {
namespace {

TEST(ScopeExit, RunsOnceWhenTheScopeEnds) {
    int runs = 0;
    {
        auto guard = scope_exit([&] { ++runs; });
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
}

TEST(ScopeExit, RunsWhenAnExceptionLeavesTheScope) {
    bool busy = true;
    EXPECT_THROW(
        {
            auto reset = scope_exit([&] { busy = false; });
            throw std::runtime_error("handler failed");
        },
        std::runtime_error);
    EXPECT_FALSE(busy);
}

TEST(ScopeExit, RunsOnEarlyReturn) {
    bool busy = false;
    const auto run = [&](bool leaveEarly) {
        busy = true;
        auto reset = scope_exit([&] { busy = false; });
        if (leaveEarly)
            return 1;
        EXPECT_TRUE(busy);
        return 2;
    };
    EXPECT_EQ(run(true), 1);
    EXPECT_FALSE(busy);
    EXPECT_EQ(run(false), 2);
    EXPECT_FALSE(busy);
}

TEST(ScopeExit, RunsNothingOnceReleased) {
    int runs = 0;
    {
        auto guard = scope_exit([&] { ++runs; });
        guard.release();
    }
    EXPECT_EQ(runs, 0);
    // Released before the throw, so unwinding must leave the count at 0 as well.
    EXPECT_THROW(
        {
            auto undo = scope_exit([&] { ++runs; });
            undo.release();
            throw std::runtime_error("after the work was kept");
        },
        std::runtime_error);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace skein
