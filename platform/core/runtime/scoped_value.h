// ScopedValue: gives a variable a value for the length of a scope and puts its old value back when
// the scope ends, also when an exception leaves it (re-entry flags, nesting counters, a field that
// a nested call must see changed).  The one home of this idiom; not copyable or movable, so the
// restore happens exactly once, at the end of the scope that made it.
#pragma once

#include <utility>

template <class T>
class [[nodiscard]] ScopedValue {
 public:
  // Saves Variable's value, then stores Value in it.
  ScopedValue(T& Variable, T Value) : variable_(Variable), saved_(std::exchange(Variable, std::move(Value))) {}
  ~ScopedValue() { variable_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

  // The value the variable gets back at the end of the scope.
  const T& Saved() const { return saved_; }

 private:
  T& variable_;
  T saved_;
};
