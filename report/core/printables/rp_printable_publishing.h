// PublishPlacementSettings: the printable base's settings that a component class's generation reads
// for itself (docs/report-components.md, "Settings of the printable base by class"), published with
// one name and default everywhere:
//   Anchors              the edges of the parent the component keeps its distance to;
//   OnDrawCommandClick,  the events of the draw commands the component makes;
//   OnDrawCommandCreate
//   ReprintOnOverFlow    printed again on each page its overflowing parent continues on;
//   StretchWithParent    stretched to the parent's bottom.
// A class whose published list is fixed elsewhere (bar codes, rich texts, sub-report, page break)
// publishes its own subset by name instead.
#pragma once

#include "platform/classes/type_info/publisher.h"
#include "report/core/types/rp_types.h"

template <class C>
void PublishPlacementSettings(TPublisher<C>& p) {
  p.Property("Anchors", &C::Anchors, &C::SetAnchors).Default(TrpAnchors{atLeft, atTop});
  p.Property("OnDrawCommandClick", &C::OnDrawCommandClick);
  p.Property("OnDrawCommandCreate", &C::OnDrawCommandCreate);
  p.Property("ReprintOnOverFlow", &C::ReprintOnOverFlow, &C::SetReprintOnOverFlow).Default(false);
  p.Property("StretchWithParent", &C::StretchWithParent, &C::SetStretchWithParent).Default(false);
}
