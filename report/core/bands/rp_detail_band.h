// TrpDetailBand: the band printed once per record of its data pipeline (its own, else the
// report's).  A band engine does the printing and keeps the band's generation state: InitObjects
// creates it (top to bottom, or left to right over the columns of a report with two or more),
// Generate and EndOfPage are its.  Without a band engine (none registered) the state reads as
// finished (GenerationComplete True, indexes -1, the rest False, 0 or nil) and the page record is
// neither saved nor restored.
//
// Page record (24 bytes): the custom band's 20, then the band engine's own Int32 at 20-23.
#pragma once

#include <memory>
#include <string>

#include "report/core/bands/rp_page_bands.h"

class TFiler;
class TrpBandEngine;
class TrpDataPipeline;

class TrpDetailBand : public TrpBasicBand {
  PR_CLASS(TrpDetailBand, TrpBasicBand)

 public:
  explicit TrpDetailBand(TComponent* AOwner);
  ~TrpDetailBand() override;

  Byte GetDefaultPrintMode() const override { return 2; }
  Word GetBandKindFlag() const override { return 256; }
  bool IsDetailOrPageStyle() const override { return true; }
  void InitObjects() override;
  void Generate() override;
  void EndOfPage() override;
  // The steps of the generation loop go to the band engine (the band's own without one).
  void ApplyPrintPosition() override;
  TrpCustomBand* FinishGenerate() override;
  void EndGenerationPass() override;
  void AfterObjectsGenerated() override;
  void CheckPrintConditions() override;
  void BeforeObjectsGenerated() override;
  void StartGenerationPass() override;
  void CalcPrintPosition() override;
  void BeforePrintObjects(TrpPage* Page) override;
  void UpdateEnginePosition() override;
  // The custom band's generation, for the band engine.
  void GenerateBand() { TrpCustomBand::Generate(); }
  TrpBandEngine* BandEngine() const { return bandEngine_.get(); }

  Integer BandsPerRecord() const { return bandsPerRecord_; }
  // Below 1 becomes 1; the report's ResetPrintState.
  void SetBandsPerRecord(Integer Value);
  TrpColumnTraversalType ColumnTraversal() const { return columnTraversal_; }
  // Left to right, a dynamic band keeps its height: each row is as tall as its tallest band.
  void SetColumnTraversal(TrpColumnTraversalType Value);
  TrpDataPipeline* DataPipeline() const { return dataPipeline_; }
  // The report's own pipeline is ignored; otherwise the link moves, and (outside reading) the
  // name, the report's print state and the band's data-aware objects follow.
  void SetDataPipeline(TrpDataPipeline* Value);
  const std::string& DataPipelineName() const { return dataPipelineName_; }
  const std::string& LegacyDataSource() const { return legacyDataSource_; }
  TrpDataPipeline* GetDataPipeline() const override;

  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void ReadState(TReader* Reader) override;
  void ResolvePipelineReferences(TrpDataPipelineList* PipelineList) override;
  void ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  // Older than 3000: the report's "RowSpacing" (when not 0) becomes the BottomOffset.
  void ConvertVersion(Integer Version) override;

 protected:
  Integer RankNumber() const override { return 5; }
  std::string FixedUserName() const override { return "Detail"; }
  TrpBandState* GenerationState() override;
  void FillCacheRecord(Byte* Record) const override;
  void TakeCacheRecord(const Byte* Record) override;
  void DefineProperties(TFiler* Filer) override;

 private:
  void FreeBandEngine();
  void ResetReportPrintState();

  std::unique_ptr<TrpBandEngine, TObjectDeleter> bandEngine_;
  Integer bandsPerRecord_ = 1;
  TrpColumnTraversalType columnTraversal_ = ctTopToBottom;
  TrpDataPipeline* dataPipeline_ = nullptr;
  std::string dataPipelineName_;
  std::string legacyDataSource_;
};
