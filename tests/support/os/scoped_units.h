// Units a test needs running for a scope: each one not yet initialised is initialised at the start
// (in the order given) and finalised alone at the end (in reverse); one already initialised (the
// program's start-up, an earlier test's InitializeUnits) is left as it is.  So the tests after it
// find the units as this one found them, also when it fails half-way.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/core/runtime/units.h"

class ScopedUnits {
 public:
  ScopedUnits(std::initializer_list<Unit> Units) {
    for (const Unit& unit : Units) {
      if (IsUnitInitialized(unit.name)) continue;
      InitializeUnits({unit});
      started_.push_back(unit.name);
    }
  }
  ~ScopedUnits() {
    for (auto name = started_.rbegin(); name != started_.rend(); ++name) FinalizeUnit(*name);
  }
  ScopedUnits(const ScopedUnits&) = delete;
  ScopedUnits& operator=(const ScopedUnits&) = delete;

 private:
  std::vector<const char*> started_;
};
