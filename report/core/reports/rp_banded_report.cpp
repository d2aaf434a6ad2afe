/*
 * Completes a report's set of bands before a run, with CreateBand making only those that are
 * missing.
 */
#include "report/core/reports/rp_banded_report.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report_routines.h"

PR_IMPLEMENT_CLASS(TrpBandedReport)

void TrpBandedReport::StartPrint() {
  // The bands must exist before the inherited start begins the run.
  EnsureBands();
  TrpCustomReport::StartPrint();
}

void TrpBandedReport::EnsureBands() {
  if (BandCount() == 0) CreateDefaultBands();
  GetDetailBand();
  // Repeated calls add nothing, because CreateBand returns nil for a band already there.
  for (Integer i = 0; i < GroupCount(); ++i) {
    CreateBand(btGroupHeader, i);
    CreateBand(btGroupFooter, i);
  }
}

TrpBand* TrpBandedReport::GetDetailBand() {
  if (TrpBand* band = GetBand(btDetail, 0)) return band;
  return CreateBand(btDetail, 0);
}

TrpBand* TrpBandedReport::CreateBand(TrpBandType Kind, Integer GroupIndex) {
  if (GetBand(Kind, GroupIndex) != nullptr || GetBandClass(Kind) == nullptr) return nullptr;
  const bool groupBand = Kind == btGroupHeader || Kind == btGroupFooter;
  // With two groups, indexes 0 and 1 pass and 2 is refused, so Groups below gets a valid index.
  if (groupBand && (GroupIndex < 0 || GroupIndex >= GroupCount())) return nullptr;
  // The factory's result is used only if it really is a band.
  auto* band = dynamic_cast<TrpBand*>(CreateReportComponent(this, GetBandClass(Kind)));
  if (band == nullptr) return nullptr;
  // A group band joins its group as its streaming parent.
  if (groupBand) band->SetParentComponent(Groups(GroupIndex));
  else band->SetReport(this);
  return band;
}
