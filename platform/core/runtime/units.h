// Unit initialisation and finalisation in one fixed, explicit order, and Halt.
//
// A unit is a name with an initialisation and a finalisation function (either may be null).  The
// program hands its ordered list of units to `InitializeUnits`; each unit is initialised once, in
// list order, however often it is listed.  `FinalizeUnits` (and `Halt`, and a failing
// initialisation) finalises the initialised units in reverse order, each once.
// Exit procedures (`AddExitProc`) run before the finalisations: the work a program's end does while
// every unit still stands (the class library frees the application's forms there, so that their
// controls go before the units they use shut down).
// Invariants: a unit is finalised only after it was initialised, never twice; after a failed
// `InitializeUnits` no unit is left initialised; an exit procedure runs once.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/core/runtime/types.h"

struct Unit {
  const char* name;
  void (*initialize)();
  void (*finalize)();
};

// Initialises, in order, each unit of `units` that is not initialised yet.  When an initialisation
// throws, every initialised unit is finalised (reverse order) and the exception goes on.
void InitializeUnits(std::span<const Unit> units);
inline void InitializeUnits(std::initializer_list<Unit> units) {
  InitializeUnits(std::span<const Unit>(units.begin(), units.size()));
}
// Proc runs at the next FinalizeUnits (or Halt) before any unit is finalised, the procedures last
// added first; a procedure already waiting is not added twice.  Each runs once and is forgotten.
void AddExitProc(void (*Proc)());
// Runs the exit procedures, then finalises every initialised unit in reverse order.  An exit
// procedure or a finalisation that throws does not stop the others; the first exception goes on
// once all have run.
void FinalizeUnits();
// Finalises the one initialised unit of that name and takes it off the stack, the units
// initialised after it left as they are (what a test started for itself is ended so); nothing when
// no unit of that name is initialised.
void FinalizeUnit(const char* name);
bool IsUnitInitialized(const char* name);

// Runs the finalisations and ends the process with `exitCode`.
[[noreturn]] void Halt(Integer exitCode);
