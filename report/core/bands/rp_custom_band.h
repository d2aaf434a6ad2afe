// TrpCustomBand: the generation machinery every band kind shares.  A band finds where it starts on
// the engine's page, checks that it fits, generates its objects section by section, measures how
// far they went, tells the engine how much of the page it used, prints its objects' draw commands
// in ZOrder, and keeps what lets a band that did not fit continue on the next page.
//
// Sections: the band's objects sorted once per InitObjects into kind 1 static objects, kind 2
// stretching stretchables, kind 3 objects that stretch with the band and kind 4 objects that shift
// with it (bottom anchor), generated in that order; shifters of another component and objects in a
// region are in none (their target or region generates them).
//
// Every generation step reads and writes the state through the virtual getters and setters below,
// so a kind may keep it elsewhere (the detail band keeps it in its band engine).  Positions are
// from the top of the page, lengths in thousandths of a millimetre.
//
// Page record (20 bytes): 0-3 current list index, 4-7 current object index, 8 OverFlow,
// 9 PartialGeneration, 12-15 PartialAdjustment, 16 PrintPositionBreak, 17 PrintingSection; 18 on
// belong to the kinds.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "platform/gdi/geometry.h"
#include "report/core/bands/rp_band.h"

class TrpCustomEngine;
class TrpPage;
class TrpPrintable;
class TrpStretchable;

inline constexpr Integer kCustomBandRecordSize = 20;

class TrpCustomBand : public TrpBand {
  PR_CLASS(TrpCustomBand, TrpBand)

 public:
  explicit TrpCustomBand(TComponent* AOwner);

  // Virtual operations, in the order of the class's slots.
  virtual void ApplyPrintPosition();
  virtual TrpCustomBand* FinishGenerate() { return this; }
  virtual void EndGenerationPass();
  virtual void AfterObjectsGenerated() { DoAfterGenerate(); }
  // Marks the band complete (skipped) on this page; kinds decide.
  virtual void CheckPrintConditions() {}
  virtual void BeforeObjectsGenerated() { DoBeforeGenerate(); }
  virtual void StartGenerationPass();
  virtual void CalcPrintPosition();
  virtual void BeforePrintObjects(TrpPage* /*Page*/) {}
  virtual bool IsPageStartBand() const { return false; }
  virtual void UpdateEnginePosition();
  // The generation state.
  virtual bool GetAllObjectsPrinted() const { return allObjectsPrinted_; }
  virtual Integer GetCount() const { return count_; }
  virtual Integer GetCurrentPosition() const { return currentPosition_; }
  virtual Integer GetCumulativeCurrentPosition() const { return cumulativeCurrentPosition_; }
  virtual bool GetGenerating() const { return generating_; }
  virtual bool GetGenerationComplete() const { return generationComplete_; }
  virtual TrpStretchable* GetMaxStretchable() const { return maxStretchable_; }
  virtual Integer GetCurrentListIndex() const { return currentListIndex_; }
  virtual Integer GetCurrentObjectIndex() const { return currentObjectIndex_; }
  virtual bool GetOutOfSpace() const { return outOfSpace_; }
  virtual bool GetOverFlow() const { return overFlow_; }
  virtual Integer GetPageBottom() const { return pageBottom_; }
  virtual bool GetPartialGeneration() const { return partialGeneration_; }
  virtual Integer GetPartialAdjustment() const { return partialAdjustment_; }
  virtual bool GetPrintingSection() const { return printingSection_; }
  virtual bool GetPrintPositionBreak() const { return printPositionBreak_; }
  virtual TRect GetPrintRect() const { return printRect_; }
  virtual Integer GetSpaceUsed() const { return spaceUsed_; }
  virtual Integer GetStartingPosition() const { return startingPosition_; }
  virtual void SetAllObjectsPrinted(bool Value) { allObjectsPrinted_ = Value; }
  virtual void SetCount(Integer Value) { count_ = Value; }
  virtual void SetCurrentPosition(Integer Value) { currentPosition_ = Value; }
  virtual void SetCumulativeCurrentPosition(Integer Value) { cumulativeCurrentPosition_ = Value; }
  virtual void SetGenerating(bool Value) { generating_ = Value; }
  virtual void SetGenerationComplete(bool Value) { generationComplete_ = Value; }
  virtual void SetMaxStretchable(TrpStretchable* Value) { maxStretchable_ = Value; }
  virtual void SetCurrentListIndex(Integer Value) { currentListIndex_ = Value; }
  virtual void SetCurrentObjectIndex(Integer Value) { currentObjectIndex_ = Value; }
  virtual void SetOutOfSpace(bool Value) { outOfSpace_ = Value; }
  virtual void SetOverFlow(bool Value) { overFlow_ = Value; }
  virtual void SetPageBottom(Integer Value) { pageBottom_ = Value; }
  virtual void SetPartialGeneration(bool Value) { partialGeneration_ = Value; }
  virtual void SetPartialAdjustment(Integer Value) { partialAdjustment_ = Value; }
  virtual void SetPrintingSection(bool Value) { printingSection_ = Value; }
  virtual void SetPrintPositionBreak(bool Value) { printPositionBreak_ = Value; }
  virtual void SetPrintRect(const TRect& Value) { printRect_ = Value; }
  virtual void SetSpaceUsed(Integer Value) { spaceUsed_ = Value; }
  virtual void SetStartingPosition(Integer Value) { startingPosition_ = Value; }

  void Generate() override;
  void InitObjects() override;
  void StartOfPage() override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  std::string GetUserName() const override;

  // While the main report prints: the object at the current indexes, nil when out of range.
  TrpComponent* CurrentObject() const;
  // The section of a kind (1 to 4), empty when the band has none.
  const std::vector<TrpComponent*>& Section(Integer Kind) const;
  // The engine of the band's main report, nil without one.
  TrpCustomEngine* MainEngine() const;

 protected:
  // The page record (CacheRecordSize bytes): the custom band fills the first 20, kinds the rest.
  virtual void FillCacheRecord(Byte* Record) const;
  virtual void TakeCacheRecord(const Byte* Record);

 private:
  struct Pass {
    Integer lowestPartialTop = 0;
    bool foundUnfinished = false;
    bool firstUnfinishedStretches = false;
    Integer stretchableBottom = 0;
  };
  void BuildSections();
  bool GenerationDone() const;
  void GenerateObjects(Integer ListIndex, Integer ObjectIndex);
  // Answers whether an object of the section did not finish.
  bool GenerateSection(Integer ListIndex, Integer StartIndex);
  void RecordUnfinished(TrpComponent* Object, Integer Index);
  void FollowBottom(TrpComponent* Object);
  void ApplySectionRule(const std::vector<TrpComponent*>& Section, Integer Index);
  void PrintObjects(TrpPage* Page);
  void ProcessReportMessages();

  bool allObjectsPrinted_ = false;
  Integer count_ = 0;
  Integer currentPosition_ = 0;
  Integer cumulativeCurrentPosition_ = 0;
  bool generating_ = false;
  bool generationComplete_ = false;
  TrpStretchable* maxStretchable_ = nullptr;
  Integer currentListIndex_ = 0;
  Integer currentObjectIndex_ = 0;
  bool outOfSpace_ = false;
  bool overFlow_ = false;
  Integer pageBottom_ = 0;
  bool partialGeneration_ = false;
  Integer partialAdjustment_ = 0;
  bool printingSection_ = false;
  bool printPositionBreak_ = false;
  TRect printRect_;
  Integer spaceUsed_ = 0;
  Integer startingPosition_ = 0;

  // The sections present, by ascending kind, and each kind's list.
  std::vector<Integer> sectionKinds_;
  std::array<std::vector<TrpComponent*>, 4> sectionsByKind_;
  // The objects that used space on this page, printed in ascending ZOrder.
  std::vector<TrpPrintable*> printList_;
  Pass pass_;
};
