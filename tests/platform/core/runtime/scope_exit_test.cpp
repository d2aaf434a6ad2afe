
/*
 * Exercises a guard object that runs a callable when its scope ends: at the closing brace, on an
 * early return, or while an exception unwinds. The counters and the order string live outside the
 * guard's scope, so they can still be read after it is gone. Dismissing the guard cancels the
 * call, and a callable that throws is covered both with and without another exception under way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/runtime/scope_exit.h"

namespace {

TEST(ScopeExit, RunsAtTheEndOfTheScope) {
  int calls = 0;
  {
    const ScopeExit done([&] { ++calls; });
    EXPECT_EQ(calls, 0);
  }
  EXPECT_EQ(calls, 1);
}

TEST(ScopeExit, RunsWhenAnExceptionLeavesTheScope) {
  int calls = 0;
  EXPECT_THROW(
      {
        const ScopeExit done([&] { ++calls; });
        throw std::runtime_error("handler failed");
      },
      std::runtime_error);
  EXPECT_EQ(calls, 1);
}

TEST(ScopeExit, RunsOnAnEarlyReturn) {
  int calls = 0;
  const auto body = [&](bool early) {
    const ScopeExit done([&] { ++calls; });
    if (early) return 1;
    return 2;
  };
  EXPECT_EQ(body(true), 1);
  EXPECT_EQ(calls, 1);
}

TEST(ScopeExit, GuardsRunInReverseOrderAndNestedScopesFirst) {
  std::string order;
  {
    const ScopeExit first([&] { order += "1"; });
    {
      const ScopeExit inner([&] { order += "i"; });
    }
    const ScopeExit second([&] { order += "2"; });
  }
  EXPECT_EQ(order, "i21");
}

TEST(ScopeExit, DismissedGuardDoesNothing) {
  int calls = 0;
  {
    ScopeExit done([&] { ++calls; });
    done.Dismiss();
  }
  EXPECT_EQ(calls, 0);
}

TEST(ScopeExit, DismissedGuardDoesNothingOnAnExceptionEither) {
  int calls = 0;
  EXPECT_THROW(
      {
        ScopeExit done([&] { ++calls; });
        done.Dismiss();
        throw std::runtime_error("late");
      },
      std::runtime_error);
  EXPECT_EQ(calls, 0);
}

TEST(ScopeExit, CleanUpThatRaisesOnANormalExitReachesTheCaller) {
  // Destructors are noexcept by default, so this needs the guard's to be noexcept(false);
  // otherwise std::terminate would end the whole test program.
  const auto body = [] { const ScopeExit done([] { throw std::logic_error("clean-up failed"); }); };
  EXPECT_THROW(body(), std::logic_error);
}

TEST(ScopeExit, CleanUpThatRaisesDuringAnExceptionLeavesTheFirstExceptionGoing) {
  int calls = 0;
  const auto body = [&] {
    // An exception escaping a destructor during unwinding calls std::terminate, so the guard has
    // to swallow this one; the count shows that the clean-up still ran.
    const ScopeExit done([&] {
      ++calls;
      throw std::logic_error("clean-up failed");
    });
    throw std::runtime_error("first");
  };
  EXPECT_THROW(body(), std::runtime_error);
  EXPECT_EQ(calls, 1);
}

}  // namespace
