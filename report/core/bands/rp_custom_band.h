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
#include <vector>

#include "platform/gdi/objects/geometry.h"
#include "report/core/bands/rp_band.h"

class TrpCustomEngine;
class TrpPage;
class TrpPrintable;
class TrpStretchable;

inline constexpr Integer kCustomBandRecordSize = 20;

// The generation state of a band (positions from the top of the page, thousandths of a millimetre).
struct TrpBandState {
  bool allObjectsPrinted{};
  Integer count{};
  Integer currentPosition{};
  Integer cumulativeCurrentPosition{};
  bool generating{};
  bool generationComplete{};
  TrpStretchable* maxStretchable{};
  Integer currentListIndex{};
  Integer currentObjectIndex{};
  bool outOfSpace{};
  bool overFlow{};
  Integer pageBottom{};
  bool partialGeneration{};
  Integer partialAdjustment{};
  bool printingSection{};
  bool printPositionBreak{};
  TRect printRect{};
  Integer spaceUsed{};
  Integer startingPosition{};
};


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
  // Whether the band prints on the page being generated: its Visible (a page style decides page by
  // page, leaving Visible as designed).
  virtual bool VisibleOnPage() const { return Visible(); }
  virtual void UpdateEnginePosition();
  // The generation state, in GenerationState(); without one (a detail band without band engine)
  // the getters answer GenerationComplete True, the indexes -1, False, 0 and nil, and the band's
  // own last PrintRect, and the setters do nothing.
  virtual bool GetAllObjectsPrinted() const { return GenerationState() != nullptr ? GenerationState()->allObjectsPrinted : false; }
  virtual Integer GetCount() const { return GenerationState() != nullptr ? GenerationState()->count : 0; }
  virtual Integer GetCurrentPosition() const { return GenerationState() != nullptr ? GenerationState()->currentPosition : 0; }
  virtual Integer GetCumulativeCurrentPosition() const { return GenerationState() != nullptr ? GenerationState()->cumulativeCurrentPosition : 0; }
  virtual bool GetGenerating() const { return GenerationState() != nullptr ? GenerationState()->generating : false; }
  virtual bool GetGenerationComplete() const { return GenerationState() != nullptr ? GenerationState()->generationComplete : true; }
  virtual TrpStretchable* GetMaxStretchable() const { return GenerationState() != nullptr ? GenerationState()->maxStretchable : nullptr; }
  virtual Integer GetCurrentListIndex() const { return GenerationState() != nullptr ? GenerationState()->currentListIndex : -1; }
  virtual Integer GetCurrentObjectIndex() const { return GenerationState() != nullptr ? GenerationState()->currentObjectIndex : -1; }
  virtual bool GetOutOfSpace() const { return GenerationState() != nullptr ? GenerationState()->outOfSpace : false; }
  virtual bool GetOverFlow() const { return GenerationState() != nullptr ? GenerationState()->overFlow : false; }
  virtual Integer GetPageBottom() const { return GenerationState() != nullptr ? GenerationState()->pageBottom : 0; }
  virtual bool GetPartialGeneration() const { return GenerationState() != nullptr ? GenerationState()->partialGeneration : false; }
  virtual Integer GetPartialAdjustment() const { return GenerationState() != nullptr ? GenerationState()->partialAdjustment : 0; }
  virtual bool GetPrintingSection() const { return GenerationState() != nullptr ? GenerationState()->printingSection : false; }
  virtual bool GetPrintPositionBreak() const { return GenerationState() != nullptr ? GenerationState()->printPositionBreak : false; }
  virtual TRect GetPrintRect() const;
  virtual Integer GetSpaceUsed() const { return GenerationState() != nullptr ? GenerationState()->spaceUsed : 0; }
  virtual Integer GetStartingPosition() const { return GenerationState() != nullptr ? GenerationState()->startingPosition : 0; }
  // The passes of the last Generate call that moved the report on: the band completed, or printed
  // objects before it was left for the next page.  A band that no page can hold makes none.
  Integer PrintedPasses() const { return printedPasses_; }
  // After the objects of the pass generated: the pass printed some of them or completed the band.
  bool PassPrinted() const { return !printList_.empty() || !GetOutOfSpace(); }
  virtual void SetAllObjectsPrinted(bool Value) { if (TrpBandState* state = GenerationState()) state->allObjectsPrinted = Value; }
  virtual void SetCount(Integer Value) { if (TrpBandState* state = GenerationState()) state->count = Value; }
  virtual void SetCurrentPosition(Integer Value) { if (TrpBandState* state = GenerationState()) state->currentPosition = Value; }
  virtual void SetCumulativeCurrentPosition(Integer Value) { if (TrpBandState* state = GenerationState()) state->cumulativeCurrentPosition = Value; }
  virtual void SetGenerating(bool Value) { if (TrpBandState* state = GenerationState()) state->generating = Value; }
  virtual void SetGenerationComplete(bool Value) { if (TrpBandState* state = GenerationState()) state->generationComplete = Value; }
  virtual void SetMaxStretchable(TrpStretchable* Value) { if (TrpBandState* state = GenerationState()) state->maxStretchable = Value; }
  virtual void SetCurrentListIndex(Integer Value) { if (TrpBandState* state = GenerationState()) state->currentListIndex = Value; }
  virtual void SetCurrentObjectIndex(Integer Value) { if (TrpBandState* state = GenerationState()) state->currentObjectIndex = Value; }
  virtual void SetOutOfSpace(bool Value) { if (TrpBandState* state = GenerationState()) state->outOfSpace = Value; }
  virtual void SetOverFlow(bool Value) { if (TrpBandState* state = GenerationState()) state->overFlow = Value; }
  virtual void SetPageBottom(Integer Value) { if (TrpBandState* state = GenerationState()) state->pageBottom = Value; }
  virtual void SetPartialGeneration(bool Value) { if (TrpBandState* state = GenerationState()) state->partialGeneration = Value; }
  virtual void SetPartialAdjustment(Integer Value) { if (TrpBandState* state = GenerationState()) state->partialAdjustment = Value; }
  virtual void SetPrintingSection(bool Value) { if (TrpBandState* state = GenerationState()) state->printingSection = Value; }
  virtual void SetPrintPositionBreak(bool Value) { if (TrpBandState* state = GenerationState()) state->printPositionBreak = Value; }
  virtual void SetPrintRect(const TRect& Value) { if (TrpBandState* state = GenerationState()) state->printRect = Value; }
  virtual void SetSpaceUsed(Integer Value) { if (TrpBandState* state = GenerationState()) state->spaceUsed = Value; }
  virtual void SetStartingPosition(Integer Value) { if (TrpBandState* state = GenerationState()) state->startingPosition = Value; }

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
  // The engine generating the band: its report's (a child report's own), nil without report.
  TrpCustomEngine* ReportEngine() const;
  // The run was stopped (cancelled): a page being laid out ends where it stands.
  bool Stopped() const;

 protected:
  // Where the state lives: the band's own here.
  virtual TrpBandState* GenerationState() { return &state_; }
  const TrpBandState* GenerationState() const { return const_cast<TrpCustomBand*>(this)->GenerationState(); }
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

  TrpBandState state_;

  // The sections present, by ascending kind, and each kind's list.
  std::vector<Integer> sectionKinds_;
  std::array<std::vector<TrpComponent*>, 4> sectionsByKind_;
  // The objects that used space on this page, printed in ascending ZOrder.
  std::vector<TrpPrintable*> printList_;
  Pass pass_;
  Integer printedPasses_ = 0;
};
