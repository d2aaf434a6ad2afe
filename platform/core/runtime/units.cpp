// The initialised-units stack behind InitializeUnits / FinalizeUnits / Halt (see units.h).
#include "platform/core/runtime/units.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

namespace {

// Units in the order they were initialised; a unit leaves the stack before its finalisation
// runs, so a finalisation that calls Halt or FinalizeUnits never runs a unit twice.
struct Initialized {
  std::recursive_mutex mutex;
  std::vector<Unit> stack;
  std::vector<void (*)()> exitProcs;
};

// Takes the items off the end of `items` one by one and runs each (the list may grow meanwhile); one
// that throws does not stop the others, and the first exception is kept in `first`.
template <class T, class Run>
void RunEachFromLast(std::exception_ptr& first, std::vector<T>& items, Run run) {
  while (!items.empty()) {
    const T item = items.back();
    items.pop_back();
    try {
      run(item);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
}

Initialized& State() {
  static Initialized state;
  return state;
}

bool Contains(const std::vector<Unit>& stack, const char* name) {
  for (const Unit& unit : stack)
    if (std::strcmp(unit.name, name) == 0) return true;
  return false;
}

}  // namespace

void InitializeUnits(std::span<const Unit> units) {
  Initialized& s = State();
  std::lock_guard lock(s.mutex);
  for (const Unit& unit : units) {
    if (Contains(s.stack, unit.name)) continue;
    try {
      if (unit.initialize) unit.initialize();
    } catch (...) {
      FinalizeUnits();
      throw;
    }
    s.stack.push_back(unit);
  }
}

void AddExitProc(void (*Proc)()) {
  Initialized& s = State();
  std::lock_guard lock(s.mutex);
  if (std::find(s.exitProcs.begin(), s.exitProcs.end(), Proc) == s.exitProcs.end()) s.exitProcs.push_back(Proc);
}

void FinalizeUnits() {
  Initialized& s = State();
  std::lock_guard lock(s.mutex);
  std::exception_ptr first;
  RunEachFromLast(first, s.exitProcs, [](void (*proc)()) { proc(); });
  RunEachFromLast(first, s.stack, [](const Unit& unit) {
    if (unit.finalize) unit.finalize();
  });
  if (first) std::rethrow_exception(first);
}

void FinalizeUnit(const char* name) {
  Initialized& s = State();
  std::lock_guard lock(s.mutex);
  const auto unit =
      std::find_if(s.stack.begin(), s.stack.end(), [name](const Unit& u) { return std::strcmp(u.name, name) == 0; });
  if (unit == s.stack.end()) return;
  const Unit taken = *unit;
  s.stack.erase(unit);
  if (taken.finalize) taken.finalize();
}

bool IsUnitInitialized(const char* name) {
  Initialized& s = State();
  std::lock_guard lock(s.mutex);
  return Contains(s.stack, name);
}

void Halt(Integer exitCode) {
  try {
    FinalizeUnits();
  } catch (...) {
    // The process ends with the code asked for; a failing finalisation cannot change that.
  }
  std::exit(exitCode);
}
