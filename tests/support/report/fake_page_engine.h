// A page engine for report tests: it generates a report's bands in their order (rank order) onto
// pages of the report's page definition, one after the other, starting a new page whenever a band
// is out of space and generating that band again there.  The page bands are apart: headers and
// page styles (kind flag 4) generate at the top of every page, footers (8) at its bottom, and the
// page bottom of the other bands lies above the footers.  It calls every band's StartOfPage and
// EndOfPage, saves each finished page through the report's cache callbacks (its own record: the
// band the next page starts with), can restore a page to generate it again, answers single-page
// requests on a page the requester sized (so it also serves as a child report's engine), and
// keeps one page dump per page.  A two-pass report runs twice, the second time with the page count
// known; each page carries its numbers and counts as the engine knows them when the page starts.
//
// TFakeBandEngine prints its detail band once per test record (RecordCount of them); the record
// number is its value in the band's page record.
//
// TTestDrawBox is the draw command of TFixedPrintable and TContentStretchable; its dump line is
// "TTestDrawBox left top width height caption", a caption ending in '#' followed by the record
// being printed.  TFixedPrintable is a printable of a fixed size placed at its mmTop below the
// band's top (or moved by the band's growth when anchored at the bottom).
#pragma once

#include <string>
#include <vector>

#include "report/core/bands/rp_component.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/bands/rp_band_engine.h"
#include "report/core/pages/rp_draw_command.h"

class TrpPageDef;

// The tests' page: A4 (210000 x 297000) with 10 mm margins, page bottom 287000.
void SetA4TenMillimetreMargins(TrpPageDef* Page);

class TTestDrawBox : public TrpDrawCommand {
  PR_CLASS(TTestDrawBox, TrpDrawCommand)

 public:
  using TrpDrawCommand::TrpDrawCommand;
  std::string Text;
  void Assign(TPersistent* Source) override;
};

class TFixedPrintable : public TrpComponent {
  PR_CLASS(TFixedPrintable, TrpComponent)

 public:
  explicit TFixedPrintable(TComponent* AOwner);
  // Does not fit below the band's page bottom: left unfinished (the band continues).  Prints again
  // on an overflowing band's continuation with ReprintOnOverFlow.
  void Generate() override;
  // A 1-byte page record: DrawComponent.
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
};

// A stretchable with ContentHeight thousandths of content: when it can stretch it uses what the
// page leaves and overflows with the rest onto the next pages; else it takes its design height.
class TContentStretchable : public TrpStretchable {
  PR_CLASS(TContentStretchable, TrpStretchable)

 public:
  explicit TContentStretchable(TComponent* AOwner);
  Integer ContentHeight = 0;
  void Init() override;
  void CalcSpaceUsed() override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;

 private:
  Integer printed_ = 0;
};

class TFakePageEngine : public TrpCustomEngine {
  PR_CLASS(TFakePageEngine, TrpCustomEngine)

 public:
  explicit TFakePageEngine(TComponent* Report);

  // Generates the whole report (at most MaxPages pages) from a cleared cache, twice for a
  // two-pass report.
  void Run(Integer MaxPages = 100);
  // Generates page PageNo again from the cached state of the page before; its dump replaces the
  // page's entry of Dumps.
  void Regenerate(Integer PageNo);
  const std::vector<std::string>& Dumps() const { return dumps_; }
  // Off: no page dumps are kept (a benchmark's pages).
  bool keepDumps = true;
  // Pages on which the bands' StartOfPage and EndOfPage ran.
  Integer pagesStarted = 0;
  Integer pagesEnded = 0;

  bool IsGeneratingNewPage() override { return true; }
  bool GetColumnEnded(Integer) override { return false; }
  bool GetColumnStarted(Integer) override { return false; }
  TrpBand* GetCurrentBand() override { return currentBand_; }
  Integer GetCurrentBandStage() override { return 0; }
  Integer GetPageBottom() override;
  void SetColumnEnded(Integer, bool) override {}
  void SetColumnStarted(Integer, bool) override {}
  bool NeedsPageGeneration() override { return true; }
  void DetachPipelines() override {}
  void Init() override;
  // psSinglePage: the requested page generated again (or the run continued to it).
  void ProcessPageRequest(TrpPageRequest* Request) override;
  void Reset() override;
  void SetPageCount(Integer Value) override { SetAbsolutePageCount(Value); }
  void RestorePipelinePositions() override {}
  void ProcessPendingRecord() override {}
  void RecordPrinted() override {}
  void Stop() override { SetStopFlag(true); }
  bool GetPageCountFinal() const override { return pageCountFinal_; }
  bool GetEndOfReport() const override { return ReportComplete(); }
  void CountBandGeneration(bool Fresh) override;
  Integer GetUsedHeight() const override { return usedHeight_; }
  void SetUsedHeight(Integer Value) override { usedHeight_ = Value; }
  Integer freshGenerations = 0;
  Integer allGenerations = 0;

  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 private:
  void RunPass(Integer MaxPages);
  // Generates one page from band index nextBand_.
  void GeneratePage();
  static bool IsPageBand(const TrpBand* Band, Word KindFlag);
  void GeneratePageBands(Word KindFlag);
  Integer nextBand_ = 0;
  bool pageCountFinal_ = false;
  bool keepPageSetup_ = false;
  Integer usedHeight_ = 0;
  TrpBand* currentBand_ = nullptr;
  std::vector<std::string> dumps_;
};

class TFakeBandEngine : public TrpBandEngine {
  PR_CLASS(TFakeBandEngine, TrpBandEngine)

 public:
  explicit TFakeBandEngine(TComponent* AOwner) : TrpBandEngine(AOwner) {}
  // The records every fake band engine prints.
  static inline Integer RecordCount = 0;
  // The record (from 1) of the band being generated.
  static inline Integer CurrentRecord = 0;
  void Init() override { SetRecordValue(0); }
  // One band per record until the page is full (the record then prints on the next page) or the
  // records end (the band is complete).
  void Generate() override;
};
