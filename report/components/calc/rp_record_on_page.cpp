/*
 * Decides from the layout state of the detail band's components whether the current pass counts
 * the record.
 */
#include "report/components/calc/rp_record_on_page.h"

#include "report/core/bands/rp_component.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/reports/rp_custom_report.h"

bool RecordCountsInPass(const TrpCustomReport* Report, const std::function<bool(const TrpComponent&)>& Sums) {
  const auto* detail = Report != nullptr ? dynamic_cast<const TrpCustomBand*>(Report->GetBand(btDetail, 0)) : nullptr;
  // A band that does not print passes its records where they are read.
  if (detail == nullptr || !detail->VisibleOnPage() || !detail->GetOutOfSpace()) return true;
  bool summed = false;
  for (Integer i = 0; i < detail->ObjectCount(); ++i) {
    const TrpComponent* object = detail->Objects(i);
    if (!Sums(*object)) continue;
    // A due component that neither completed nor used space does not count the record, but another
    // summed one still may.
    if (object->DueToPrint() && (object->GenerationComplete() || object->SpaceUsed() > 0)) return true;
    summed = true;
  }
  // False only when summed components exist and none qualified.
  return !summed;
}
