/*
 * Tells from the report's settings whether columns take turns; no report, fewer than two columns
 * or no detail band answers false.
 */
#include "report/components/calc/rp_column_values.h"

#include "report/core/bands/rp_detail_band.h"
#include "report/core/reports/rp_custom_report.h"

bool ColumnsFillLeftToRight(const TrpCustomReport* Report) {
  if (Report == nullptr || Report->Columns() < 2) return false;
  const auto* detail = dynamic_cast<const TrpDetailBand*>(Report->GetBand(btDetail, 0));
  return detail != nullptr && detail->ColumnTraversal() == ctLeftToRight;
}
