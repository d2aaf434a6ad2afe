// TscRTTIClassRegistry: the process-wide registry that finds the scripting description of any
// class, falling back to the description of its nearest described ancestor.
//
// One list for the process, keyed by the name of each description's RefClass; the first
// description registered for a class wins.  Register, Unregister and GetRTTI hold the registry's
// lock, so the background-printing thread may look descriptions up while the interface thread
// registers or unregisters.  Answers for a class are remembered until the list next changes.
#pragma once

#include "platform/core/runtime/units.h"
#include "report/core/scripting/sc_rtti.h"

class TscRTTIClassRegistry {
 public:
  TscRTTIClassRegistry() = delete;
  // Adds Description under its RefClass's name unless that name has one already.
  static void Register(TscRTTIClass Description);
  // Removes the entry of Description's RefClass's name, when there is one.
  static void Unregister(TscRTTIClass Description);
  // The description registered under Class's name; else, of the entries (in registration order)
  // whose RefClass Class descends from, the first, replaced by each later one whose description
  // class descends from the one kept; nil when none fits.
  static TscRTTIClass GetRTTI(TClass Class);
  static Integer Count();
};

void RegisterRTTIClass(TscRTTIClass Description);
void UnregisterRTTIClass(TscRTTIClass Description);
TscRTTIClass GetRTTI(TClass Class);

// Registers TscTObjectRTTI and TscTComponentRTTI at start-up; at exit unregisters them and
// empties the registry.
extern const Unit rpRTTIUnit;
