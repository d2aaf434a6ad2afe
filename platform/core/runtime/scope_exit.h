// ScopeExit: runs a clean-up when a scope ends, however it ends (normal exit, return or an
// exception), in place of repeating the clean-up after a `catch (...)` that rethrows.  Guards in
// one scope run in the reverse order of their construction, as destructors do.
//
// A clean-up that raises on a normal exit lets its exception go to the caller, exactly as the same
// call written after the block would.  One that raises while another exception is already leaving
// the scope cannot replace it (that would end the program); its exception is dropped and the first
// one goes on.  Dismiss() cancels the clean-up, for a site that hands the resource on.
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

template <class F>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(F Action) noexcept(std::is_nothrow_move_constructible_v<F>)
      : action_(std::move(Action)), exceptions_(std::uncaught_exceptions()) {}
  ~ScopeExit() noexcept(false) {
    if (!active_) return;
    if (std::uncaught_exceptions() == exceptions_) {
      action_();
      return;
    }
    try {
      action_();
    } catch (...) {
    }
  }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

  // The clean-up does not run.
  void Dismiss() noexcept { active_ = false; }

 private:
  F action_;
  int exceptions_;
  bool active_ = true;
};
