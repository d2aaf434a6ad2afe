// The header and footer bands of a group (TrpGroup): they print when the group breaks
// (Generation), the header again on later pages or columns when the group asks for it.  A group
// band's streaming parent is its group; its caption names the group's number and break.
//
// Page records: the custom band's, then Generation at byte 18; the header adds its
// already-column-break flag at 19 and AlreadyPageBreak at 20 (24 bytes).
#pragma once

#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_group_band_role.h"

class TrpGroup;

class TrpGroupBand : public TrpCustomBand, public IrpGroupBand {
  PR_CLASS(TrpGroupBand, TrpCustomBand)

 public:
  explicit TrpGroupBand(TComponent* AOwner);

  // Virtual operations, in the order of the class's slots.
  // Moves the band's registration from its old group to Group, then the caption follows.
  virtual void SetGroup(TrpGroup* Value);
  void UpdateCaption() override;

  // The group the band is registered with (nil when none).
  TrpGroup* Group() const;
  bool Generation() const { return generation_; }
  void SetGeneration(bool Value) { generation_ = Value; }
  bool SaveGeneration() const { return saveGeneration_; }
  void SetSaveGeneration(bool Value) { saveGeneration_ = Value; }

  std::string GetDefaultCaption() const override;
  void InitObjects() override;
  void Change() override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  // A group band read anywhere but inside its group (a template whose group ends a line early)
  // is refused: EReadError naming the band.
  void ReadState(TReader* Reader) override;

  // IrpGroupBand.
  bool BreakFlag() const override { return generation_; }
  void SetBreakFlag(bool Value) override { generation_ = Value; }
  bool Overflowing() const override { return GetOverFlow(); }
  bool PartlyGenerated() const override { return GetPartialGeneration(); }

 protected:
  // Registers the band as the group's header or footer.
  virtual void Register(TrpGroup* Group, TrpGroupBand* Band) = 0;
  // The group's band of this kind, nil when it has none.
  virtual TrpBand* BandOfGroup(const TrpGroup* Group) const = 0;
  void FillCacheRecord(Byte* Record) const override;
  void TakeCacheRecord(const Byte* Record) override;

 private:
  TrpGroup* group_ = nullptr;
  // The group that already held a band of this kind when the stream named it as this band's.
  TrpGroup* crowdedGroup_ = nullptr;
  bool generation_ = false;
  bool saveGeneration_ = false;
};

class TrpGroupHeaderBand : public TrpGroupBand {
  PR_CLASS(TrpGroupHeaderBand, TrpGroupBand)

 public:
  explicit TrpGroupHeaderBand(TComponent* AOwner);
  // "4" and the group number, each in eight places.
  std::string GetRank() const override;
  Word GetBandKindFlag() const override;
  bool AlreadyPageBreak() const { return alreadyPageBreak_; }
  // A section starting on a page of its own: the group need not break the page itself.
  void SetAlreadyPageBreak(bool Value) { alreadyPageBreak_ = Value; }
  // The group's header has broken to a new column: the group need not break the column itself.
  bool AlreadyColumnBreak() const { return alreadyColumnBreak_; }
  void SetAlreadyColumnBreak(bool Value) { alreadyColumnBreak_ = Value; }
  void InitObjects() override;
  // A header printed again on a later page or column (not its group's break, nor its own
  // continuation) reprints its fixed content: its sub-reports do not run their child again.
  void StartGenerationPass() override;
  void BeforeObjectsGenerated() override;
  void CheckPrintConditions() override;
  void EndGenerationPass() override;

 protected:
  void Register(TrpGroup* Group, TrpGroupBand* Band) override;
  TrpBand* BandOfGroup(const TrpGroup* Group) const override;
  void FillCacheRecord(Byte* Record) const override;
  void TakeCacheRecord(const Byte* Record) override;

 private:
  // Whether the header prints on this page (Generation, or a reprint the group asks for).
  bool Decide();
  // The page and column breaks a group asks for before its header.
  void ApplyGroupBreaks();

  bool alreadyColumnBreak_ = false;
  bool alreadyPageBreak_ = false;
};

class TrpGroupFooterBand : public TrpGroupBand {
  PR_CLASS(TrpGroupFooterBand, TrpGroupBand)

 public:
  explicit TrpGroupFooterBand(TComponent* AOwner);
  // "6" and 99999998 less the group number, each in eight places: inner groups first.
  std::string GetRank() const override;
  Word GetBandKindFlag() const override { return 128; }
  void CheckPrintConditions() override;
  void BeforeObjectsGenerated() override;
  void EndGenerationPass() override;
  TrpCustomBand* FinishGenerate() override;

 protected:
  void Register(TrpGroup* Group, TrpGroupBand* Band) override;
  TrpBand* BandOfGroup(const TrpGroup* Group) const override;
};
