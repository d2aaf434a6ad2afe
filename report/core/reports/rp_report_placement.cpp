/*
 * Decides whether an object just read from a stream may stay with its holder. CheckHeldByBand
 * speaks first, then Holds asks what the holder keeps and StandsIn what the object itself demands,
 * and one refusal is enough. Kinds are tested by dynamic_cast, so a derived class passes as its
 * base and null matches nothing.
 */
#include "report/core/reports/rp_report_placement.h"

#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_band_placement.h"
#include "report/core/data/rp_custom_data_pipeline.h"
#include "report/core/data/rp_field.h"
#include "report/core/data/rp_master_field_link.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/parameters/rp_parameter.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"

namespace {

template <class T>
bool Is(const TComponent* Object) {
  return dynamic_cast<const T*>(Object) != nullptr;
}

// Whether Parent, a report object, keeps Object among the children it streams.
bool Holds(const TComponent* Parent, const TComponent* Object) {
  if (Is<TrpDataPipeline>(Parent)) return Is<TrpField>(Object) || Is<TrpMasterFieldLink>(Object);
  if (Is<TrpGroup>(Parent)) return Is<TrpBand>(Object);
  if (Is<TrpCustomReport>(Parent))
    return Is<TrpBand>(Object) || Is<TrpGroup>(Object) ||
           (Is<TrpReport>(Parent) && (Is<TrpAutoSearchField>(Object) || Is<TrpParameterList>(Object)));
  // Holders of other kinds set no limit here, so for them only StandsIn can still refuse.
  return true;
}

// Whether Object may stand in Parent, a report object, by its own kind.
bool StandsIn(const TComponent* Object, const TComponent* Parent) {
  if (Is<TrpAutoSearchField>(Object)) return Is<TrpReport>(Parent);
  if (Is<TrpField>(Object)) return Is<TrpDataPipeline>(Parent);
  return !Is<TrpDataPipeline>(Object);
}

}  // namespace

void CheckPlacement(const TComponent* Object, const std::string& Name, const TComponent* Parent) {
  CheckHeldByBand(Object, Name, Parent);
  // This has to precede StandsIn, which would refuse a data pipeline in a data module.
  if (!IsReportObject(Parent)) return;
  if (!Holds(Parent, Object) || !StandsIn(Object, Parent)) RefuseMisplaced(Name, Object, Parent);
}
