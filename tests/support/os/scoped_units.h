// Units a test needs running for a scope: each one not yet initialised is initialised at the start
// (in the order given) and finalised alone at the end (in reverse); one already initialised (the
// program's start-up, an earlier test's InitializeUnits) is left as it is.  So the tests after it
// find the units as this one found them, also when it fails half-way.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "platform/core/runtime/units.h"

class ScopedUnits {
 public:
  explicit ScopedUnits(std::span<const Unit> Units) { Start(Units); }
  ScopedUnits(std::initializer_list<Unit> Units) : ScopedUnits(std::span<const Unit>(Units.begin(), Units.size())) {}
  ~ScopedUnits() {
    for (auto name = started_.rbegin(); name != started_.rend(); ++name) FinalizeUnit(*name);
  }
  ScopedUnits(const ScopedUnits&) = delete;
  ScopedUnits& operator=(const ScopedUnits&) = delete;

  // More units for the same scope.
  void Start(std::span<const Unit> Units) {
    for (const Unit& unit : Units) {
      if (IsUnitInitialized(unit.name)) continue;
      InitializeUnits({unit});
      started_.push_back(unit.name);
    }
  }

 private:
  std::vector<const char*> started_;
};
