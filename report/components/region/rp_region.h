// TrpCustomRegion: a rectangle inside a band that holds other components of the band, draws a
// frame (pen and brush) behind them and generates them as one unit: it stretches with its
// stretching children, can keep them together on one page, continues them on the next page and
// moves up the children that still have to print there.  TrpRegion is the designer's region.
//
// Children are the region's components in z-order (the band's objects, owned by the report's
// owner; a region does not nest).  Before a run they fall into four groups, generated in this
// order, each in z-order: 1 static, 2 stretching, 3 stretching with the region, 4 shifting with
// it; a stretchable that shifts relative to another object joins none (its target generates it).
// A child's print position follows the region: region print top + child mmTop - region mmTop,
// less MoveUpAmount while MoveUp is set.  The region's generation state is the stretchable's:
// BottomPosition is CurrentPosition, MoveUp is PartialGeneration, MoveUpAmount is
// PartialAdjustment, ResumeIndex is ChildResumeIndex.
//
// Keep-together: before generating, the page under construction and the children's page records
// are saved; a region that then overflows puts them back, takes no room and starts whole on the
// next page.
//
// Cache record (20 bytes): 0 DrawComponent, 1 generating shifters, 2 KeptTogether, 4-7
// ResumeIndex, 8 OverFlow, 9 MoveUp, 12-15 ResumeGroup, 16-19 MoveUpAmount.  Lengths are
// thousandths of a millimetre.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "report/core/printables/rp_component_roles.h"
#include "report/core/bands/rp_stretchable.h"

class TBrush;
class TPen;
class TrpCacheManager;
class TrpPage;

inline constexpr Integer kRegionRecordSize = 20;
// The design notification code with which a region announces a child it let go.
inline constexpr Integer kRegionChildRemoved = 5050;

class TrpCustomRegion : public TrpStretchable, public IrpRegionComponent {
  PR_CLASS(TrpCustomRegion, TrpStretchable)

 public:
  explicit TrpCustomRegion(TComponent* AOwner);
  ~TrpCustomRegion() override;

  // Virtual operations, in the order of the class's slots.
  virtual void SetBrush(TBrush* Value);
  virtual void SetPen(TPen* Value);
  // Transparent follows a clear brush; the design view is refreshed.
  virtual void BrushPenChanged();

  TBrush* Brush() const { return brush_.get(); }
  TPen* Pen() const { return pen_.get(); }
  // The child the region takes for its bottom-most stretching object on this page.
  TrpStretchable* MaxStretchable() const override { return maxStretchable_; }
  Integer GetObjectCount() const { return static_cast<Integer>(children_.size()); }
  TrpComponent* GetObjects(Integer Index) const { return children_.at(static_cast<std::size_t>(Index)); }
  Integer ResumeGroup() const { return resumeGroup_; }
  // Generates the children from group Group (0 static .. 3 shifting), child Index on.
  void GenerateChildren(Integer Group, Integer Index);

  // IrpRegionComponent.
  // A child from another band moves to the region's band; outside reading and loading it moves in
  // the band's z-order to just after the region and its children, and a stretching child makes
  // the region stretch.
  void AddObject(TrpComponent* Component) override;
  void RemoveObject(TrpComponent* Component) override;
  void BringObjectToFront(TrpComponent* Component) override;
  void SendObjectToBack(TrpComponent* Component) override;
  Integer IndexOfObject(TrpComponent* Component) const override;
  TrpBounds GetPrevBounds() const override { return prevBounds_; }

  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  void SetBand(TrpBand* Value) override;
  void SetRegion(TrpComponent* /*Value*/) override {}
  void BringToFront() override;
  void SendToBack() override;
  TrpComponent* GetNextSibling() const override;
  void ForceDraw() override;
  void SetTransparent(bool Value) override;
  void SetFillColor(TColor Color, bool Transparent) override;
  void SetLineColor(TColor Color) override;
  void SetLineWidth(Integer Value) override;
  bool HasLineColor() const override { return false; }
  void Loaded() override;
  void BoundsChange() override;
  void NotifyBoundsChange() override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  void Init() override;
  void StartGeneration() override;
  void CalcSpaceUsed() override;
  void Print(TrpPage* Page) override;
  void PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) override;
  void SaveToCache(Integer Page) override;
  void RestoreFromCache(Integer Page) override;
  void TruncateCache(Integer Page) override;

 private:
  static constexpr std::size_t kGroupCount = 4;
  void BuildGroups();
  void GenerateGroup(Integer Group, Integer Index);
  // A section sub-report holds the page (engine states 64, 128, 256).
  bool SectionHoldsPage() const;
  void SaveKeepTogetherState();
  void RestoreKeepTogetherState();
  // EventID through the engines of each child sub-report's report and those below it (the totals
  // over their rows keep and go back to what they held as the region went back).
  void AnnounceToSubReports(Integer EventID);
  void ReanchorChildren();
  TrpBounds CurrentBounds() const { return TrpBounds{mmLeft(), mmTop(), mmWidth(), mmHeight()}; }

  std::unique_ptr<TBrush> brush_;
  std::unique_ptr<TrpCacheManager, TObjectDeleter> cacheManager_;   // a manager its owner frees leaves through Notify
  TrpStretchable* maxStretchable_ = nullptr;
  std::array<std::vector<TrpComponent*>, kGroupCount> groups_;
  std::vector<TrpComponent*> children_;
  std::unique_ptr<TrpPage> savedPage_;
  std::unique_ptr<TPen> pen_;
  TrpBounds prevBounds_;
  Integer resumeGroup_ = 0;
  // This pass's state.
  bool resumeIndexSet_ = false;
  bool resumeGroupSet_ = false;
  bool allComplete_ = true;
  bool unfinishedStretches_ = false;
  Integer passMoveUpAmount_ = 0;
  bool pageStopped_ = false;
  // The children that used space on this page.
  std::vector<TrpPrintable*> childPrintList_;
};

class TrpRegion : public TrpCustomRegion {
  PR_CLASS(TrpRegion, TrpCustomRegion)

 public:
  explicit TrpRegion(TComponent* AOwner);
};
