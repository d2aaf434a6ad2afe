// TrpIdleEngine: the engine of a report in a program without the page engine of the output library: it
// generates nothing.  It never runs, so no page is being generated or due, no column has started or
// ended, and the page bottom is the page's bottom margin line.
#pragma once

#include "report/core/reports/rp_custom_engine.h"

class TrpIdleEngine : public TrpCustomEngine {
  PR_CLASS(TrpIdleEngine, TrpCustomEngine)

 public:
  explicit TrpIdleEngine(TComponent* Report) : TrpCustomEngine(Report) {}

  bool IsGeneratingNewPage() override { return false; }
  bool GetColumnEnded(Integer) override { return false; }
  bool GetColumnStarted(Integer) override { return false; }
  TrpBand* GetCurrentBand() override { return nullptr; }
  Integer GetCurrentBandStage() override { return 0; }
  Integer GetPageBottom() override;
  void SetColumnEnded(Integer, bool) override {}
  void SetColumnStarted(Integer, bool) override {}
  bool NeedsPageGeneration() override { return false; }
  void DetachPipelines() override {}
  void Init() override {}
  void ProcessPageRequest(TrpPageRequest*) override {}
  // Clears the page numbers and both state sets.
  void Reset() override;
  void SetPageCount(Integer Value) override;
  void RestorePipelinePositions() override {}
  void ProcessPendingRecord() override {}
  void RecordPrinted() override {}
};
