/*
 * Checks one object against its parent: a TrpBand, or a parent that supports IrpRegionComponent,
 * accepts only a TrpComponent, and RefuseMisplaced handles the rest. Other parents are not checked
 * here.
 */
#include "report/core/bands/rp_band_placement.h"

#include "platform/classes/components/interface.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_component.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/printables/rp_component_roles.h"

void CheckHeldByBand(const TComponent* Object, const std::string& Name, const TComponent* Parent) {
  const bool holdsComponents =
      dynamic_cast<const TrpBand*>(Parent) != nullptr || Supports<const IrpRegionComponent>(Parent) != nullptr;
  if (holdsComponents && dynamic_cast<const TrpComponent*>(Object) == nullptr) RefuseMisplaced(Name, Object, Parent);
}
