/*
 * Tells report objects from other components and builds the read errors for bad nesting. The
 * refusing functions don't test anything themselves: callers decide that a placement is wrong, and
 * control never returns to them.
 */
#include "report/core/objects/rp_placement.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/component.h"
#include "platform/core/strings/format.h"
#include "report/core/objects/rp_communicator.h"

namespace {

constexpr const char* kPlacementMisplaced = "%s: a %s cannot stand inside %s, a %s";
constexpr const char* kPlacementSecond = "%s: %s already holds a %s, %s";

}  // namespace

// A null Component gives false, as the cast of a null pointer is null.
bool IsReportObject(const TComponent* Component) { return dynamic_cast<const TrpCommunicator*>(Component) != nullptr; }

void RefuseMisplaced(const TComponent* Object, const TComponent* Parent) { RefuseMisplaced(Object->Name(), Object, Parent); }

// Only the name is replaced; the class still comes from Object, which must therefore exist.
void RefuseMisplaced(const std::string& Name, const TComponent* Object, const TComponent* Parent) {
  throw EReadError(Format(kPlacementMisplaced, {Name, Object->ClassName(), Parent->Name(), Parent->ClassName()}));
}

void RefuseSecond(const TComponent* Object, const TComponent* Holder, const TComponent* First) {
  throw EReadError(Format(kPlacementSecond, {Object->Name(), Holder->Name(), First->ClassName(), First->Name()}));
}
