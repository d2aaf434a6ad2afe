// TrpStretchable: a component whose printed height can follow its content (memos, rich texts,
// regions, sub-reports, page breaks), and the target other components of its band shift
// relative to: a shifter starts right below the target's printed content and travels with it.
// Lengths are thousandths of a millimetre; BottomOffset, OverFlowOffset and StopPosition are
// the same lengths in the object's Units (vertical axis).
#pragma once

#include <vector>

#include "report/core/bands/rp_component.h"

class TFiler;

class TrpStretchable : public TrpComponent {
  PR_CLASS(TrpStretchable, TrpComponent)

 public:
  // The links to shifters and target are communicator links: freeing either side drops them.
  explicit TrpStretchable(TComponent* AOwner);

  // Refused with EInvalidPropertyError (library message 342) when CanShiftRelativeTo fails; the
  // old link stays then.  A new target takes this component as a shifter, and ReprintOnOverFlow,
  // ShiftWithParent and StretchWithParent go off.
  virtual void SetShiftRelativeTo(TrpStretchable* Value);
  // Appends Component to the shifters (linked both ways) and turns Stretch on.
  virtual void AddShifter(TrpComponent* Component);
  virtual void RemoveShifter(TrpComponent* Component);
  // PrintRect, OutOfSpace and SpaceUsed for the current page.
  virtual void CalcPrintRect();
  // CurrentPosition and PageBottom from the parent (or the shift target); answers CurrentPosition.
  virtual Integer CalcCurrentPosition();
  // For a region: the child it regards as its bottom-most stretching one, which children anchored
  // to its bottom follow; nil for every other stretchable.
  virtual TrpStretchable* MaxStretchable() const { return nullptr; }
  // Measures the content: descendants set SpaceUsed, OverFlow and GenerationComplete.
  virtual void CalcSpaceUsed() {}

  // The shift target; one that has left this component's band is dropped on this read.
  TrpStretchable* GetShiftRelativeTo();
  // Nil for one that has left the band, without dropping it (for const callers).
  TrpStretchable* ShiftRelativeTo() const;
  Integer ShifterCount() const { return static_cast<Integer>(shifters_.size()); }
  TrpComponent* Shifters(Integer Index) const { return shifters_.at(static_cast<std::size_t>(Index)); }

  bool Stretch() const { return stretch_; }
  // Outside reading and loading, switching on replaces a bottom anchor by the top one, turns
  // ReprintOnOverFlow and StretchWithParent off and makes the parent able to stretch (a
  // non-stretching region stretches, else a static band becomes dynamic).  Switching off is
  // ignored while shifters are attached.
  void SetStretch(bool Value);
  bool KeepTogether() const { return keepTogether_; }
  void SetKeepTogether(bool Value);
  bool KeptTogether() const { return keptTogether_; }
  void SetKeptTogether(bool Value) { keptTogether_ = Value; }

  Integer mmBottomOffset() const { return mmBottomOffset_; }
  Integer mmOverFlowOffset() const { return mmOverFlowOffset_; }
  Integer mmStopPosition() const { return mmStopPosition_; }
  float BottomOffset() const;
  float OverFlowOffset() const;
  float StopPosition() const;
  void SetBottomOffset(float Value);
  void SetOverFlowOffset(float Value);
  void SetStopPosition(float Value);

  // The parent (band, or region when in one) can grow with its content.
  bool IsParentHeightDynamic() const;
  bool CanStretch() const { return (stretch_ && IsParentHeightDynamic()) || mmStopPosition_ != 0; }
  // The SpaceUsed of the shift target, its target and so on.
  Integer GetShiftChainSpaceUsed() const;
  // Whether a keep-together component that has not moved yet must move to the next page now.
  bool CheckKeepTogether() const;
  Integer CalcPrintLeft() const;
  Integer CalcPrintHeight(Integer Top) const;
  // Generates the shifters from StartIndex, below the printed content.
  void GenerateShifters(Integer StartIndex);
  void GenerateShifterRange(const std::vector<TrpComponent*>& List, Integer StartIndex);

  // Generation state: positions from the top of the page, thousandths of a millimetre.
  Integer CurrentPosition() const { return currentPosition_; }
  void SetCurrentPosition(Integer Value) { currentPosition_ = Value; }
  Integer PageBottom() const { return pageBottom_; }
  void SetPageBottom(Integer Value) { pageBottom_ = Value; }
  Integer PartialAdjustment() const { return partialAdjustment_; }
  void SetPartialAdjustment(Integer Value) { partialAdjustment_ = Value; }
  // Kept for containers (regions).
  Integer ChildResumeIndex() const { return childResumeIndex_; }
  void SetChildResumeIndex(Integer Value) { childResumeIndex_ = Value; }
  bool ChildUnfinishedFound() const { return childUnfinishedFound_; }
  void SetChildUnfinishedFound(bool Value) { childUnfinishedFound_ = Value; }

  bool GeneratingShifters() const { return generatingShifters_; }
  void SetGeneratingShifters(bool Value) { generatingShifters_ = Value; }
  Integer ShifterResumeIndex() const { return shifterResumeIndex_; }
  void SetShifterResumeIndex(Integer Value) { shifterResumeIndex_ = Value; }
  bool PartialGeneration() const { return partialGeneration_; }
  void SetPartialGeneration(bool Value) { partialGeneration_ = Value; }

  void Generate() override;
  // Its own draw command, then the shifters that used space, in ascending ZOrder.
  void Print(TrpPage* Page) override;
  void StartGeneration() override;
  void EndGeneration() override;
  void Init() override;
  void BoundsChange() override;
  void SetUserName(const std::string& Value) override;
  std::string GetDescription() override { return GetUserName(); }
  void SetAnchors(TrpAnchors Value) override;
  void SetRegion(TrpComponent* Value) override;
  void SetReprintOnOverFlow(bool Value) override;
  void SetShiftWithParent(bool Value) override;
  void SetStretchWithParent(bool Value) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  // The 12-byte page record: byte 0 DrawComponent, 1 generating shifters, 4-7 the shifter resume
  // index, 8 OverFlow, 9 PartialGeneration.
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;

 protected:
  void DefineProperties(TFiler* Filer) override;
  // The 12 bytes of the page record into / from the first bytes of a descendant's larger record.
  void FillStretchableRecord(Byte* Record) const;
  void TakeStretchableRecord(const Byte* Record);

 private:
  // Switching an exclusive option on clears the shift link and Stretch (outside reading).
  void DropShiftAndStretch();
  void SetLength(Integer& Field, float Value);

  Integer mmBottomOffset_ = 0;
  bool keepTogether_ = false;
  bool keptTogether_ = false;
  Integer mmOverFlowOffset_ = 0;
  std::vector<TrpComponent*> shifters_;
  TrpStretchable* shiftRelativeTo_ = nullptr;
  Integer mmStopPosition_ = 0;
  bool stretch_ = false;
  bool generatingShifters_ = false;
  Integer shifterResumeIndex_ = 0;
  bool partialGeneration_ = false;
  bool allShiftersComplete_ = true;
  Integer currentPosition_ = 0;
  Integer childResumeIndex_ = 0;
  bool childUnfinishedFound_ = false;
  bool firstUnfinishedStretches_ = false;
  bool unfinishedFound_ = false;
  Integer pageBottom_ = 0;
  Integer partialAdjustment_ = 0;
  // The shifters that used space on this page.
  std::vector<TrpPrintable*> printList_;
};
