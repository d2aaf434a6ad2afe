// TrpComponent: a printable placed in a band: the band that holds it, an optional region inside the
// band, its z-order there, anchoring to the parent's edges, a reset group, and the rule that its
// data pipeline follows the report's.
//
// Anchors never hold atTop with atBottom nor atLeft with atRight (such a set is ignored).  A
// component is in the object list of its Band (and of its Region, when it has one) and leaves both
// before it is freed.  Bounds are clamped to the band: never below 0, left never beyond the band's
// printable width, top never beyond the band's height while it is designed.  All lengths are
// thousandths of a millimetre.
#pragma once

#include "report/core/printables/rp_printable.h"

class Exception;
class TrpBand;
class TrpCustomReport;
class TrpGroup;
class IrpRegionComponent;

// Event codes a component sends its listeners.
inline constexpr Integer kEventBroughtToFront = 115;
inline constexpr Integer kEventSentToBack = 116;
inline constexpr Integer kEventParentWidthChanged = 117;
inline constexpr Integer kEventParentHeightChanged = 118;
inline constexpr Integer kEventAfterGroupBreak = 27;

class TrpComponent : public TrpPrintable {
  PR_CLASS(TrpComponent, TrpPrintable)

 public:
  explicit TrpComponent(TComponent* AOwner);
  ~TrpComponent() override;

  // Virtual operations, in the order of the class's slots.
  virtual bool IsCalcComponent() const { return false; }
  virtual TrpComponent* GetNextSibling() const;
  // The region when set, else the band.
  virtual TrpCacheable* GetParent() const;
  virtual void SetBand(TrpBand* Value);
  virtual void SetParentDataPipeline(bool Value);
  virtual void SetResetGroup(TrpGroup* Value);
  virtual void SetAnchors(TrpAnchors Value);
  // A value that is neither nil nor a region is ignored.
  virtual void SetRegion(TrpComponent* Value);
  virtual void GetParentBounds(TRect& Bounds) const;
  // The parent's bounds before its last resize.
  virtual void GetParentPrevBounds(TrpBounds& Bounds) const;
  virtual void BringToFront();
  virtual void SendToBack();

  TrpAnchors Anchors() const { return anchors_; }
  TrpBand* Band() const { return band_; }
  TrpBandType BandType() const { return bandType_; }
  Integer GroupNo() const { return groupNo_; }
  bool ParentDataPipeline() const { return parentDataPipeline_; }
  TrpComponent* Region() const { return region_; }
  TrpGroup* ResetGroup() const { return resetGroup_; }

  // Position in the band's object list / in the region's when in one; -1 without.
  Integer Index() const;
  Integer ParentIndex() const;
  TrpCustomReport* GetBandReport() const;
  TrpCustomReport* GetMainReport() const;
  bool GeneratingNewPage() const;
  // While the main report's engine generates, stops the run with Error (the report's
  // CancelPublisher: "Cannot generate report." and the cause); nothing otherwise.  For a value the
  // component cannot show: the run fails rather than print a blank in its place.
  void CancelRun(const Exception& Error);
  void ProcessMessages();
  // ProcessMessages, then whether the run goes on: False once its engine was stopped (cancelled).
  bool ProcessMessagesAndGoOn();
  // Re-positions the component after its parent changed size.  A component spanning its parent's
  // width keeps its own left inside the parent (a template may place it anywhere) and reaches the
  // parent's right edge; WholeWidth (ParentWidth being switched on) starts it at the parent's left.
  void ApplyAnchors(bool WholeWidth = false);

  TrpDesigner* GetReportDesigner() const override;
  Integer GetLanguageIndex() const override;
  TObject* GetPrinter() const override;
  bool GetShiftWithParent() const override { return anchors_.Contains(atBottom); }
  void SetShiftWithParent(bool Value) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void SetDataPipeline(TrpDataPipeline* Value) override;
  void SetmmHeight(Integer Value) override;
  void SetmmLeft(Integer Value) override;
  void SetmmTop(Integer Value) override;
  void SetmmWidth(Integer Value) override;
  void SetParentHeight(bool Value) override;
  void SetParentWidth(bool Value) override;
  TRect GetSpClientRect() override;
  void NotifyBoundsChange() override;
  bool IsPrinting() const override;
  void ResetReport() override;
  void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void ReadState(TReader* Reader) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  // Attachment happens in ReadState.
  void SetParentComponent(TComponent* /*Value*/) override {}

 protected:
  void DefineProperties(TFiler* Filer) override;
  // The band's report keeps its objects by user name.
  void UserNameChanged() override;

 private:
  Integer BandPrintableWidth() const;
  bool DesignedNotPrinting() const { return DesignState() && !IsPrinting(); }

  TrpAnchors anchors_{atLeft, atTop};
  TrpBand* band_ = nullptr;
  TrpBandType bandType_ = btDetail;
  Integer groupNo_ = -1;
  bool parentDataPipeline_ = true;
  TrpComponent* region_ = nullptr;
  IrpRegionComponent* regionRole_ = nullptr;
  TrpGroup* resetGroup_ = nullptr;
};
