// TrpBandedReport: the report made of bands.  It answers its bands by kind and makes sure, before
// a run starts, that it has a detail band and a header and a footer band for every group.
#pragma once

#include "report/core/reports/rp_custom_report.h"

class TrpBandedReport : public TrpCustomReport {
  PR_CLASS(TrpBandedReport, TrpCustomReport)

 public:
  explicit TrpBandedReport(TComponent* AOwner) : TrpCustomReport(AOwner) {}

  // EnsureBands first, then the producer's start of a run.
  void StartPrint() override;
  // Without any band: the default bands; then the detail band, and the header and footer band of
  // every group, in group order, each made when missing.
  virtual void EnsureBands();

  TrpBand* GetHeaderBand() const { return GetBand(btHeader, 0); }
  TrpBand* GetTitleBand() const { return GetBand(btTitle, 0); }
  TrpBand* GetColumnHeaderBand() const { return GetBand(btColumnHeader, 0); }
  TrpBand* GetColumnFooterBand() const { return GetBand(btColumnFooter, 0); }
  TrpBand* GetSummaryBand() const { return GetBand(btSummary, 0); }
  TrpBand* GetFooterBand() const { return GetBand(btFooter, 0); }
  // Made and attached when the report has none.
  TrpBand* GetDetailBand();
  TrpBand* GetGroupHeaderBand(Integer Index) const { return GetBand(btGroupHeader, Index); }
  TrpBand* GetGroupFooterBand(Integer Index) const { return GetBand(btGroupFooter, Index); }
  // Nil when the report already has that band; otherwise a new band of the kind's class made by
  // the report-component factory, given group GroupIndex (group bands) or this report.
  TrpBand* CreateBand(TrpBandType Kind, Integer GroupIndex);
};
