/*
 * Draws a frame with a brush and a pen, and generates the components placed in it page by page,
 * growing to hold them. The children are plain pointers owned elsewhere; the region keeps them
 * right after itself in the band's object order. Init sorts them into four groups, and
 * CalcSpaceUsed generates these in turn after StartGeneration has cleared the flags of the pass.
 * What does not finish leaves a group and a child index where the next page resumes, and both
 * travel in the cache record. Print draws the frame and then the children that took room.
 */
#include "report/components/region/rp_region.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/pen.h"
#include "report/core/bands/rp_band.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/printables/rp_font.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_shape.h"

PR_IMPLEMENT_CLASS(TrpCustomRegion)

PR_PUBLISH(TrpRegion) {
  PublishPlacementSettings(p);
  p.Property("Brush", &TrpRegion::Brush, &TrpRegion::SetBrush);
  p.Property("Caption", &TrpRegion::Caption, &TrpRegion::SetCaption);
  p.Property("KeepTogether", &TrpRegion::KeepTogether, &TrpRegion::SetKeepTogether).Default(false);
  p.Property("ParentWidth", &TrpRegion::ParentWidth, &TrpRegion::SetParentWidth).Default(false);
  p.Property("Pen", &TrpRegion::Pen, &TrpRegion::SetPen);
  p.Property("ShiftRelativeTo", &TrpRegion::ShiftRelativeTo, &TrpRegion::SetShiftRelativeTo);
  p.Property("Stretch", &TrpRegion::Stretch, &TrpRegion::SetStretch).Default(false);
  p.Property("Transparent", &TrpRegion::Transparent, &TrpRegion::SetTransparent).Default(false);
  p.Property("Visible", &TrpRegion::Visible, &TrpRegion::SetVisible).Default(true);
  p.Property("BottomOffset", &TrpRegion::BottomOffset, &TrpRegion::SetBottomOffset).Stored(false);
  p.Property("OverFlowOffset", &TrpRegion::OverFlowOffset, &TrpRegion::SetOverFlowOffset).Stored(false);
  p.Property("StopPosition", &TrpRegion::StopPosition, &TrpRegion::SetStopPosition).Stored(false);
  p.Property("Left", &TrpRegion::Left, &TrpRegion::SetLeft).Stored(false);
  p.Property("Top", &TrpRegion::Top, &TrpRegion::SetTop).Stored(false);
  p.Property("Width", &TrpRegion::Width, &TrpRegion::SetWidth).Stored(false);
  p.Property("Height", &TrpRegion::Height, &TrpRegion::SetHeight).Stored(false);
}

namespace {

constexpr Integer kRegionHorizontal = 0;
// Must agree with the index BuildGroups gives to stretching children; GenerateChildren compares
// against it.
constexpr Integer kRegionStretchingGroup = 1;
constexpr Integer kRegionDesignMoved = 1153;
// Engine states a section sub-report sets while it holds the page.
constexpr Word kRegionSectionStates = 64 | 128 | 256;

bool StretchingChild(const TrpComponent* Child) {
  const auto* stretchable = dynamic_cast<const TrpStretchable*>(Child);
  return stretchable != nullptr && stretchable->Stretch();
}

}  // namespace

TrpCustomRegion::TrpCustomRegion(TComponent* AOwner)
    : TrpStretchable(AOwner), brush_(std::make_unique<TBrush>()), pen_(std::make_unique<TPen>()) {
  SetCacheRecordSize(kRegionRecordSize);
  SetDrawCommandClass(TrpDrawShape::StaticClass());
  // The brush and pen are handed out by pointer, so an edit made directly on them reaches the
  // region through these handlers.
  brush_->OnChange = [this](TObject*) { BrushPenChanged(); };
  pen_->OnChange = [this](TObject*) { BrushPenChanged(); };
  prevBounds_ = CurrentBounds();
}

TrpCustomRegion::~TrpCustomRegion() {
  // Marks the region as being destroyed before anything goes, so that Notify leaves children_
  // alone from here on. The handlers are cleared next, so a late brush or pen change cannot call
  // into a region half taken down.
  Destroying();
  brush_->OnChange = nullptr;
  pen_->OnChange = nullptr;
  // The children stay with the report's owner; they only forget the region (its links tell them).
  cacheManager_.reset();
}

// --- frame ---------------------------------------------------------------------------------------

void TrpCustomRegion::SetBrush(TBrush* Value) {
  // The region keeps its own brush and takes over only the settings, so Value stays the caller's
  // and the handler set in the constructor stays in place.
  brush_->Assign(Value);
  BrushPenChanged();
}

void TrpCustomRegion::SetPen(TPen* Value) {
  pen_->Assign(Value);
  BrushPenChanged();
}

void TrpCustomRegion::BrushPenChanged() {
  // A clear brush and the Transparent flag are two views of one state, and this is the direction
  // from brush to flag; SetTransparent is the other.
  const bool clear = brush_->Style() == bsClear;
  if (Transparent() != clear) SetTransparent(clear);
  InvalidateDesignControl();
  Change();
}

void TrpCustomRegion::SetTransparent(bool Value) {
  // The flag is stored before the brush is touched. SetStyle fires BrushPenChanged, which then
  // finds flag and brush in agreement and does not call back here, so the pair settles after one
  // round.
  TrpStretchable::SetTransparent(Value);
  // While reading, the stored brush is left as it is, whatever the flag says.
  if (IsReadingOrLoading()) return;
  if (Value && brush_->Style() != bsClear) brush_->SetStyle(bsClear);
  else if (!Value && brush_->Style() == bsClear) brush_->SetStyle(bsSolid);
}

void TrpCustomRegion::SetFillColor(TColor Color, bool Transparent) {
  // A transparent fill leaves the brush colour alone, so the old colour is there again when the
  // fill turns opaque. PropertyChanging comes before each write, while the old value can still be
  // read.
  if (!Transparent && brush_->Color() != Color) {
    PropertyChanging("Brush.Color");
    brush_->SetColor(Color);
    Change();
  }
  // Any style but bsClear counts as opaque, so a patterned brush keeps its pattern when an opaque
  // fill is set.
  if ((brush_->Style() == bsClear) != Transparent) {
    PropertyChanging("Brush.Style");
    brush_->SetStyle(Transparent ? bsClear : bsSolid);
    Change();
  }
}

void TrpCustomRegion::SetLineColor(TColor Color) {
  if (pen_->Color() == Color) return;
  PropertyChanging("Pen.Color");
  pen_->SetColor(Color);
  Change();
}

void TrpCustomRegion::SetLineWidth(Integer Value) { pen_->SetWidth(Value); }

void TrpCustomRegion::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpStretchable::PropertiesToDrawCommand(DrawCommand);
  auto* shape = dynamic_cast<TrpDrawShape*>(DrawCommand);
  if (shape == nullptr) return;
  // Half the pen inside the print rectangle's top left, the frame as much larger.
  const Integer half = ToMMThousandths(static_cast<float>(pen_->Width()), utScreenPixels, kRegionHorizontal, nullptr) / 2;
  const TRect& rect = PrintRect();
  const Integer width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
  // With a pen of 264 thousandths, half is 132. A rectangle from 5000 to 15000 gives a left of
  // 5132 and a width of 10132, so the frame ends at 15264, one pen width past the rectangle.
  shape->SetLeft(rect.Left + half);
  shape->SetTop(rect.Top + half);
  shape->SetWidth(width + half);
  shape->SetHeight(height + half);
  shape->SetBrush(brush_.get());
  shape->SetPen(pen_.get());
  shape->SetShapeType(stRectangle);
  shape->SetXCornerRound(std::min(width, height) / 4);
  shape->SetYCornerRound(std::min(width, height) / 4);
}

// --- children ------------------------------------------------------------------------------------

void TrpCustomRegion::AddObject(TrpComponent* Component) {
  if (Component == nullptr || Component == this) return;
  // The band comes first, because the positions compared below are indexes in the region's band. A
  // component already in children_ keeps its place in that list.
  if (Component->Band() != Band()) Component->SetBand(Band());
  if (IndexOfObject(Component) < 0) children_.push_back(Component);
  AddNotify(Component);
  TrpBand* band = Band();
  // During loading the band's order is left as it is read, and Stretch is not forced.
  if (IsReadingOrLoading() || band == nullptr) return;
  const Integer from = band->IndexOfObject(Component);
  const Integer own = band->IndexOfObject(this);
  if (from >= 0 && own >= 0) {
    // The target is the index once the child has been taken out. With the region at 2 and two
    // children counting this one, a child at 5 goes to 2 + 2 = 4. A child at 0 lets the region
    // slip to 1, so it goes to 2 - 1 + 2 = 3.
    const Integer target = own - (from < own ? 1 : 0) + static_cast<Integer>(children_.size());
    if (target != from) band->MoveObject(from, target);
  }
  // Without Stretch, GenerateGroup would not follow a child's bottom, and a growing child would
  // run out of the frame.
  if (StretchingChild(Component) && !Stretch()) SetStretch(true);
}

void TrpCustomRegion::RemoveObject(TrpComponent* Component) {
  if (Component == nullptr || IndexOfObject(Component) < 0) return;
  // The child leaves the list before it is notified, so a call back into RemoveObject finds
  // nothing and returns. A child being destroyed is not called, and the designer is not told of
  // it.
  std::erase(children_, Component);
  const bool childDestroying = Component->ComponentState().Contains(csDestroying);
  if (!childDestroying) Component->Notify(this, kNotifyRemove);
  RemoveNotify(Component);
  ResetReport();
  if (!childDestroying && Band() != nullptr) DesignNotify(kRegionDesignMoved, kRegionChildRemoved, Component);
}

Integer TrpCustomRegion::IndexOfObject(TrpComponent* Component) const {
  const auto it = std::find(children_.begin(), children_.end(), Component);
  return it == children_.end() ? -1 : static_cast<Integer>(it - children_.begin());
}

void TrpCustomRegion::BringObjectToFront(TrpComponent* Component) {
  if (IndexOfObject(Component) < 0) return;
  std::erase(children_, Component);
  children_.push_back(Component);
  if (TrpBand* band = Band()) {
    const Integer own = band->IndexOfObject(this);
    const Integer from = band->IndexOfObject(Component);
    if (own >= 0 && from >= 0) band->MoveObject(from, own - (from < own ? 1 : 0) + static_cast<Integer>(children_.size()));
  }
  ResetReport();
}

void TrpCustomRegion::SendObjectToBack(TrpComponent* Component) {
  if (IndexOfObject(Component) < 0) return;
  std::erase(children_, Component);
  children_.insert(children_.begin(), Component);
  if (TrpBand* band = Band()) {
    const Integer own = band->IndexOfObject(this);
    const Integer from = band->IndexOfObject(Component);
    // The first place after the region: with the region at 2, a child at 5 goes to 3, while one at
    // 0 goes to 2, since the region itself drops to 1.
    if (own >= 0 && from >= 0) band->MoveObject(from, own - (from < own ? 1 : 0) + 1);
  }
  ResetReport();
}

void TrpCustomRegion::GetChildren(TGetChildProc Proc, TComponent* /*Root*/) {
  for (TrpComponent* child : children_) Proc(child);
}

void TrpCustomRegion::SetBand(TrpBand* Value) {
  TrpStretchable::SetBand(Value);
  // Walks a copy, because moving a child to another band may change children_ through
  // notifications.
  for (TrpComponent* child : std::vector<TrpComponent*>(children_))
    if (child->Band() != Value) child->SetBand(Value);
}

void TrpCustomRegion::BringToFront() {
  // The region goes first and each child then follows to the end, which leaves the region below
  // its children and the children in their own order.
  TrpStretchable::BringToFront();
  if (TrpBand* band = Band())
    for (TrpComponent* child : children_) band->MoveObject(band->IndexOfObject(child), band->ObjectCount() - 1);
  Change();
}

void TrpCustomRegion::SendToBack() {
  TrpStretchable::SendToBack();
  // Each child is put directly after the region, so the walk runs backwards: the last one placed,
  // the first child, ends up nearest to the region.
  if (TrpBand* band = Band())
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      band->MoveObject(band->IndexOfObject(*it), band->IndexOfObject(this) + 1);
  Change();
}

TrpComponent* TrpCustomRegion::GetNextSibling() const {
  TrpBand* band = Band();
  if (band == nullptr) return nullptr;
  // Skips the region's own children. If the band does not list the region, the index is -1, i
  // starts at 0 and the loop does not run.
  for (Integer i = band->IndexOfObject(this) + 1; i > 0 && i < band->ObjectCount(); ++i)
    if (IndexOfObject(band->Objects(i)) < 0) return band->Objects(i);
  return nullptr;
}

void TrpCustomRegion::ForceDraw() {
  TrpStretchable::ForceDraw();
  for (TrpComponent* child : children_) child->SetDrawComponent(true);
}

// --- bounds --------------------------------------------------------------------------------------

void TrpCustomRegion::ReanchorChildren() {
  const TrpBounds current = CurrentBounds();
  // Both BoundsChange and NotifyBoundsChange may come here for one change; the comparison makes
  // the second call do nothing. prevBounds_ is replaced after the loop, so it still holds the old
  // bounds while the children apply their anchors.
  if (current == prevBounds_) return;
  for (TrpComponent* child : std::vector<TrpComponent*>(children_)) child->ApplyAnchors();
  prevBounds_ = current;
}

void TrpCustomRegion::Loaded() {
  TrpStretchable::Loaded();
  // The loaded bounds become the baseline. Otherwise the first later change would be measured from
  // the bounds the constructor saw.
  prevBounds_ = CurrentBounds();
}

void TrpCustomRegion::BoundsChange() {
  TrpStretchable::BoundsChange();
  if (IsReadingOrLoading()) return;
  // At design time, unless printing, the children are left to NotifyBoundsChange.
  if (!DesignState() || IsPrinting()) ReanchorChildren();
}

void TrpCustomRegion::NotifyBoundsChange() {
  TrpStretchable::NotifyBoundsChange();
  if (!IsReadingOrLoading()) ReanchorChildren();
}

void TrpCustomRegion::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpStretchable::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  // The manager is already being destroyed by someone else, so the pointer is given up without
  // deleting it a second time.
  if (Sender == cacheManager_.get()) cacheManager_.release();
  else if (!ComponentState().Contains(csDestroying)) std::erase(children_, Sender);
}

// --- generation ----------------------------------------------------------------------------------

void TrpCustomRegion::BuildGroups() {
  for (auto& group : groups_) group.clear();
  for (Integer i = 0; i < GetObjectCount(); ++i) {
    TrpComponent* child = GetObjects(i);
    const auto* stretchable = dynamic_cast<const TrpStretchable*>(child);
    // A child that shifts relative to another component enters no group, so GenerateGroup does not
    // generate it.
    if (stretchable != nullptr && stretchable->ShiftRelativeTo() != nullptr) continue;
    std::size_t group = 0;
    // The first match decides: a child that stretches and also shifts with its parent goes into
    // group 1. The sorting is done in Init, so a setting changed later takes effect at the next
    // Init.
    if (stretchable != nullptr && stretchable->Stretch()) group = 1;
    else if (child->StretchWithParent()) group = 2;
    else if (child->GetShiftWithParent()) group = 3;
    groups_[group].push_back(child);
  }
}

void TrpCustomRegion::Init() {
  TrpStretchable::Init();
  // The children are initialised before BuildGroups reads their settings.
  for (TrpComponent* child : children_) child->Init();
  SetPartialAdjustment(mmHeight());
  resumeGroup_ = 0;
  BuildGroups();
  if (cacheManager_ != nullptr)
    cacheManager_->InitFromList(std::vector<TrpCacheable*>(children_.begin(), children_.end()));
}

void TrpCustomRegion::StartGeneration() {
  TrpStretchable::StartGeneration();
  // Only the state of this pass is cleared. resumeGroup_ and the child resume index stay, since
  // they say where the previous page stopped.
  resumeIndexSet_ = false;
  resumeGroupSet_ = false;
  allComplete_ = true;
  unfinishedStretches_ = false;
  pageStopped_ = false;
  childPrintList_.clear();
}

bool TrpCustomRegion::SectionHoldsPage() const {
  const TrpCustomReport* main = GetMainReport();
  return main != nullptr && (main->Engine()->State() & kRegionSectionStates) != 0;
}

void TrpCustomRegion::CalcSpaceUsed() {
  const bool keep = CheckKeepTogether();
  // The page and the children must be saved before the first child generates, or there would be
  // nothing to go back to. An overflow undoes the whole attempt; a pass that fits clears
  // KeptTogether.
  if (keep) {
    SaveKeepTogetherState();
    AnnounceToSubReports(kEventKeepTogetherSaved);
  }
  GenerateChildren(resumeGroup_, ChildResumeIndex());
  if (keep && OverFlow()) {
    RestoreKeepTogetherState();
    AnnounceToSubReports(kEventKeepTogetherUndone);
  } else if (KeptTogether() && !OverFlow()) SetKeptTogether(false);
}

void TrpCustomRegion::GenerateChildren(Integer Group, Integer Index) {
  maxStretchable_ = nullptr;
  passMoveUpAmount_ = mmHeight();
  // A continuation page shows the static children again, unless the children move up.
  if (OverFlow() && !PartialGeneration() && !groups_[0].empty() && Group > 0) GenerateGroup(0, 0);
  while (Group < static_cast<Integer>(kGroupCount)) {
    GenerateGroup(Group, Index);
    // Only the first unfinished group is remembered; later groups still run in this pass and run
    // again after it on the next page.
    if (!allComplete_ && !resumeGroupSet_) {
      resumeGroupSet_ = true;
      resumeGroup_ = Group;
    }
    if (SectionHoldsPage()) break;
    const bool stretchingDone = Group == kRegionStretchingGroup;
    ++Group;
    // The resume index belongs to the group that was interrupted; the following groups start at
    // their first child.
    Index = 0;
    // If the region has taken no room once the stretching children are done, the groups that
    // stretch or shift with it are not generated.
    if (stretchingDone && SpaceUsed() == 0) break;
    ProcessMessages();
  }
  SetOverFlow(unfinishedStretches_);
  // The kind of the first unfinished child decides. A stretching one continues its own content, so
  // this is a plain overflow. Any other child moves to the next page whole, so the generation is
  // partial and the adjustment is the smallest top among the unfinished children: a child at 25000
  // in a region at 10000 gives 15000, or 0 if no child has printed.
  const bool moveUp = !allComplete_ && !unfinishedStretches_;
  SetPartialGeneration(moveUp);
  if (moveUp) {
    SetPartialAdjustment(childPrintList_.empty() ? 0 : passMoveUpAmount_);
    SetOverFlow(true);
  } else {
    SetPartialAdjustment(mmHeight());
  }
  // Everything is done, so the next generation starts again at the first child of group 0.
  if (allComplete_) {
    resumeGroup_ = 0;
    SetChildResumeIndex(0);
  }
}

void TrpCustomRegion::GenerateGroup(Integer Group, Integer Index) {
  // A copy, so the loop stays valid if the groups are rebuilt while a child generates or messages
  // are processed.
  const std::vector<TrpComponent*> group = groups_[static_cast<std::size_t>(Group)];
  const bool growing = Stretch() && IsParentHeightDynamic();
  Integer bottom = CurrentPosition();
  Integer stretchableBottom = 0;
  // A negative index would become a huge unsigned number and skip the whole group, hence the lower
  // limit of 0.
  for (std::size_t i = static_cast<std::size_t>(std::max(Index, 0)); i < group.size(); ++i) {
    TrpComponent* child = group[i];
    child->Generate();
    if (child->SpaceUsed() > 0) childPrintList_.push_back(child);
    const bool unfinished = !child->GenerationComplete();
    if (unfinished) {
      // The first unfinished child of the pass fixes the resume point; later ones only lower the
      // move-up amount.
      if (!resumeIndexSet_) {
        resumeIndexSet_ = true;
        SetChildResumeIndex(static_cast<Integer>(i));
        unfinishedStretches_ = StretchingChild(child);
      }
      passMoveUpAmount_ = std::min(passMoveUpAmount_, child->mmTop() - mmTop());
      allComplete_ = false;
    }
    auto* stretchable = dynamic_cast<TrpStretchable*>(child);
    // The first stretchable stands in until one that took room replaces it below.
    if (stretchable != nullptr && maxStretchable_ == nullptr) maxStretchable_ = stretchable;
    if (growing && child->SpaceUsed() > 0) {
      const Integer childBottom = child->PrintRect().Top + child->SpaceUsed();
      bottom = std::max(bottom, childBottom);
      if (stretchable != nullptr && childBottom > stretchableBottom) {
        stretchableBottom = childBottom;
        maxStretchable_ = stretchable;
      }
    }
    // While a section holds the page, the rest of the group is left out after an unfinished child.
    // GenerateChildren makes the same test after the group and leaves its loop too.
    if (SectionHoldsPage() && unfinished && i + 1 < group.size()) {
      SetGenerationComplete(true);
      break;
    }
    ProcessMessages();
  }
  // The region grows but does not shrink here. A child printed at 20000 that used 15000 ends at
  // 35000; with the region's top at 10000 and its position at 30000, the position becomes 35000
  // and the space used 25000.
  if (bottom > CurrentPosition()) {
    SetCurrentPosition(bottom);
    SetSpaceUsed(bottom - PrintRect().Top);
  }
}

void TrpCustomRegion::Print(TrpPage* Page) {
  // The frame is drawn first so that the children lie on top of it.
  TrpStretchable::Print(Page);
  PrintInZOrder(childPrintList_, Page, [this] { return ProcessMessagesAndGoOn(); });
}

// --- keep-together -------------------------------------------------------------------------------

void TrpCustomRegion::SaveKeepTogetherState() {
  TrpCustomReport* main = GetMainReport();
  if (main == nullptr) return;
  if (savedPage_ == nullptr) savedPage_ = std::make_unique<TrpPage>(nullptr);
  savedPage_->Assign(main->Engine()->GetPage());
  if (cacheManager_ == nullptr) {
    cacheManager_.reset(new TrpCacheManager(GetBandReport()));
    // Registers for the manager's removal, which Notify needs in order to give up the pointer.
    AddNotify(cacheManager_.get());
    cacheManager_->InitFromList(std::vector<TrpCacheable*>(children_.begin(), children_.end()));
  }
  cacheManager_->SavePage(0);
}

void TrpCustomRegion::RestoreKeepTogetherState() {
  TrpCustomReport* main = GetMainReport();
  if (main == nullptr || cacheManager_ == nullptr) return;
  cacheManager_->RestorePage(0);
  main->Engine()->RestorePipelinePositions();
  // Puts back the page as it was before the attempt, so what the children added to it is dropped.
  main->Engine()->GetPage()->Assign(savedPage_.get());
  SetSpaceUsed(0);
  SetKeptTogether(true);
  for (TrpComponent* child : children_) {
    child->SetDrawComponent(true);
    child->SetGenerationComplete(false);
  }
  childPrintList_.clear();
  // Back to group 0. OverFlow is still set, and a later group here would make GenerateChildren
  // produce the static children first and then resume past the others.
  resumeGroup_ = 0;
  SetChildResumeIndex(0);
  SetPartialGeneration(false);
  SetPartialAdjustment(mmHeight());
}

void TrpCustomRegion::AnnounceToSubReports(Integer EventID) {
  for (TrpComponent* child : children_)
    if (const auto* role = dynamic_cast<const IrpSubReportComponent*>(child))
      AnnounceKeepTogether(dynamic_cast<TrpCustomReport*>(role->ChildReport()), this, EventID);
}

// --- page cache ----------------------------------------------------------------------------------

void TrpCustomRegion::SaveToCache(Integer Page) {
  Byte record[kRegionRecordSize] = {};
  FillStretchableRecord(record);
  // Written after FillStretchableRecord, so this byte holds the region's own flag. The offsets
  // here must match those in RestoreFromCache: 4 resume index, 12 resume group, 16 move-up amount.
  record[2] = KeptTogether() ? 1 : 0;
  const Integer resumeIndex = ChildResumeIndex();
  const Integer moveUpAmount = PartialAdjustment();
  std::memcpy(record + 4, &resumeIndex, sizeof(Integer));
  std::memcpy(record + 12, &resumeGroup_, sizeof(Integer));
  std::memcpy(record + 16, &moveUpAmount, sizeof(Integer));
  WriteCacheRecord(Page, record);
}

void TrpCustomRegion::RestoreFromCache(Integer Page) {
  Byte record[kRegionRecordSize] = {};
  ReadCacheRecord(Page, record);
  TakeStretchableRecord(record);
  SetKeptTogether(record[2] != 0);
  Integer resumeIndex = 0, moveUpAmount = 0;
  std::memcpy(&resumeIndex, record + 4, sizeof(Integer));
  std::memcpy(&resumeGroup_, record + 12, sizeof(Integer));
  std::memcpy(&moveUpAmount, record + 16, sizeof(Integer));
  SetChildResumeIndex(resumeIndex);
  SetPartialAdjustment(moveUpAmount);
}

void TrpCustomRegion::TruncateCache(Integer Page) {
  TrpStretchable::TruncateCache(Page);
  // With the pages dropped, the mark left by an earlier undone attempt no longer applies.
  SetKeptTogether(false);
}

// --- TrpRegion -----------------------------------------------------------------------------------

TrpRegion::TrpRegion(TComponent* AOwner) : TrpCustomRegion(AOwner) { SetDefaultPropName("Caption"); }
