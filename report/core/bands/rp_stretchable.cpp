/*
 * Places and generates a component whose height can follow its content, together with its
 * shifters, the components that print below it. Generate finds the rectangle through
 * CalcPrintRect, which takes the start and the page limit from the shift target, region or band,
 * and then generates the shifters from where the component ended. What does not fit is kept as a
 * resume index with overflow and partial flags, which carry over to the next page and into the
 * page cache. StartGeneration clears the state of one pass before Generate, and EndGeneration
 * decides afterwards what continues. The setters keep stretching, shifting and the settings that
 * follow the parent from contradicting one another.
 */
#include "report/core/bands/rp_stretchable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/classes/filers/filer.h"
#include "platform/classes/components/interface.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"

PR_IMPLEMENT_CLASS(TrpStretchable)

namespace {

constexpr Integer kStretchableVerticalAxis = 1;
// Must cover the layout in FillStretchableRecord: two flag bytes, two unused, the four-byte resume
// index from byte 4, two more flags at 8 and 9, and two unused.
constexpr Integer kStretchableRecordSize = 12;
constexpr Integer kMessageCannotShiftRelativeTo = 342;

}  // namespace

// What a stretchable takes from its parent (band or region) or its shift target to place itself.
struct TrpStretchableParentFrame {
  // Where the parent or target currently stands; content that overflowed continues from here.
  Integer base = 0;
  Integer pageBottom = 0;
  // True when the parent continues a partly generated page, in which case adjustment is taken off
  // the position.
  bool partial = false;
  Integer adjustment = 0;
  Int64 position = 0;   // 64 bits: the lengths summed may lie beyond any page
  // The position is never placed above this, the parent's printed top; it stays 0 for a shift
  // target.
  Integer minimum = 0;
  // The parent's largest stretchable, used to keep the designed gap below it; null if there is
  // none to follow.
  const TrpPrintable* reference = nullptr;
  // How far the parent has grown beyond its designed height; negative when it used less.
  Int64 shiftAmount = 0;
};

TrpStretchable::TrpStretchable(TComponent* AOwner) : TrpComponent(AOwner) {
  SetCacheRecordSize(kStretchableRecordSize);
  SetAutoSizeDirect(false);
  SetspWidth(185);
  SetspHeight(89);
}

// Hides a link that no longer holds, because the component has no band or the target is not in
// that band, but leaves the field alone as the method is const. The generation uses this form.
TrpStretchable* TrpStretchable::ShiftRelativeTo() const {
  if (shiftRelativeTo_ == nullptr || Band() == nullptr || Band()->IndexOfObject(shiftRelativeTo_) < 0) return nullptr;
  return shiftRelativeTo_;
}

// Unlike the const form it also clears a link that no longer holds, through the setter, so a read
// can mark the report as changed.
TrpStretchable* TrpStretchable::GetShiftRelativeTo() {
  if (shiftRelativeTo_ != nullptr && ShiftRelativeTo() == nullptr) SetShiftRelativeTo(nullptr);
  return shiftRelativeTo_;
}

void TrpStretchable::SetShiftRelativeTo(TrpStretchable* Value) {
  if (Value == shiftRelativeTo_) return;
  // Checked before anything is touched, so a refused target leaves the old link intact.
  if (!CanShiftRelativeTo(this, Value)) throw EInvalidPropertyError(LoadMessageText(kMessageCannotShiftRelativeTo));
  // The old target must let go before the field is overwritten, or it would go on generating this
  // component as its shifter.
  if (shiftRelativeTo_ != nullptr) shiftRelativeTo_->RemoveShifter(this);
  shiftRelativeTo_ = Value;
  Change();
  ResetReport();
  if (Value == nullptr) return;
  Value->AddShifter(this);
  // Position and height now come from the target, so the settings that tie the component to its
  // parent are switched off. Passing false matters: true would call DropShiftAndStretch and undo
  // the link just made.
  SetReprintOnOverFlow(false);
  SetShiftWithParent(false);
  SetStretchWithParent(false);
}

// The list does not own its components. AddNotify is what lets Notify take out a shifter that is
// removed. A component with shifters has to stretch, so Stretch is switched on if needed.
void TrpStretchable::AddShifter(TrpComponent* Component) {
  shifters_.push_back(Component);
  if (!stretch_) SetStretch(true);
  AddNotify(Component);
}

void TrpStretchable::RemoveShifter(TrpComponent* Component) {
  const auto it = std::find(shifters_.begin(), shifters_.end(), Component);
  if (it == shifters_.end()) return;
  shifters_.erase(it);
  RemoveNotify(Component);
}

void TrpStretchable::SetStretch(bool Value) {
  // Shifters depend on the stretching, so it cannot be turned off while there are any; the request
  // is ignored without an error.
  if (!Value && !shifters_.empty()) {
    stretch_ = true;
    return;
  }
  stretch_ = Value;
  // While a report is being loaded the value is taken as stored, without adjusting the neighbours.
  if (IsReadingOrLoading()) return;
  if (Value) {
    if (Anchors().Contains(atBottom)) {
      // A stretching component grows downward and so cannot hang on the bottom edge. stretch_ is
      // already true here and SetAnchors refuses any set with atBottom, so that anchor is taken
      // out first: [atLeft, atBottom] becomes [atLeft] and then [atLeft, atTop].
      SetAnchors(Anchors() - TrpAnchors{atBottom});
      SetAnchors(Anchors() + TrpAnchors{atTop});
    }
    SetReprintOnOverFlow(false);
    SetStretchWithParent(false);
    // The parent must be able to grow as well. A stretchable region is switched on and passes the
    // demand to its own region or band by the same route; otherwise a band of static height
    // becomes dynamic.
    if (auto* region = dynamic_cast<TrpStretchable*>(Region()); region != nullptr) {
      if (!region->Stretch()) region->SetStretch(true);
    } else if (Band() != nullptr && Band()->PrintHeight() == phStatic) {
      Band()->SetPrintHeight(phDynamic);
    }
  }
  ResetReport();
  Change();
}

void TrpStretchable::SetKeepTogether(bool Value) {
  keepTogether_ = Value;
  ResetReport();
  Change();
}

float TrpStretchable::BottomOffset() const {
  return MMThousandthsToUnits(mmBottomOffset_, Units(), kStretchableVerticalAxis);
}
float TrpStretchable::OverFlowOffset() const {
  return MMThousandthsToUnits(mmOverFlowOffset_, Units(), kStretchableVerticalAxis);
}
float TrpStretchable::StopPosition() const {
  return MMThousandthsToUnits(mmStopPosition_, Units(), kStretchableVerticalAxis);
}
void TrpStretchable::SetBottomOffset(float Value) { SetLength(mmBottomOffset_, Value); }
void TrpStretchable::SetOverFlowOffset(float Value) { SetLength(mmOverFlowOffset_, Value); }
void TrpStretchable::SetStopPosition(float Value) { SetLength(mmStopPosition_, Value); }

// Lengths are stored in thousandths of a millimetre whatever Units is, so changing Units later
// alters what the getters return but not the layout.
void TrpStretchable::SetLength(Integer& Field, float Value) {
  Field = UnitsToMMThousandths(Units(), kStretchableVerticalAxis, Value);
  Change();
  ResetReport();
}

// Inside a region both the region and the band must be able to grow; a region that is not a
// stretchable counts as fixed.
bool TrpStretchable::IsParentHeightDynamic() const {
  if (Band() == nullptr) return false;
  const bool bandDynamic = Band()->PrintHeight() == phDynamic;
  if (Region() == nullptr) return bandDynamic;
  const auto* region = dynamic_cast<const TrpStretchable*>(Region());
  return region != nullptr && region->Stretch() && bandDynamic;
}

// Sums the space used by the target, the target's own target and so on up the chain.
Integer TrpStretchable::GetShiftChainSpaceUsed() const {
  Integer total = 0;
  // CanShiftRelativeTo keeps the chain free of cycles.
  for (const TrpStretchable* link = ShiftRelativeTo(); link != nullptr; link = link->ShiftRelativeTo())
    total += link->SpaceUsed();
  return total;
}

// True when something has already been printed ahead of the component, so that a fresh start would
// gain room. For a shifter that is its chain; otherwise the main report's page is asked first and
// then the band. Once keptTogether_ is set the answer is false until Init clears it.
bool TrpStretchable::CheckKeepTogether() const {
  if (!keepTogether_ || keptTogether_) return false;
  if (ShiftRelativeTo() != nullptr) return GetShiftChainSpaceUsed() != 0;
  TrpCustomReport* main = GetMainReport();
  if (main != nullptr && main->Engine()->GetPrintedOnPage()) return true;
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  return band != nullptr && band->GetSpaceUsed() != 0;
}

// --- generation ----------------------------------------------------------------------------------

Integer TrpStretchable::CalcCurrentPosition() {
  TrpStretchableParentFrame frame;
  const TrpStretchable* target = ShiftRelativeTo();
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  const auto* region = dynamic_cast<const TrpStretchable*>(Region());
  // The shift target takes precedence over the region, and the region over the band. A target
  // supplies only a position and the band's page bottom; its partial, reference and shift values
  // keep their defaults.
  if (target != nullptr) {
    frame.base = frame.position = target->currentPosition_;
    frame.pageBottom = band != nullptr ? band->GetPageBottom() : 0;
  } else if (region != nullptr) {
    frame.base = region->currentPosition_;
    frame.pageBottom = region->pageBottom_;
    frame.partial = region->partialGeneration_;
    frame.adjustment = region->partialAdjustment_;
    // mmTop counts from the band even inside a region, so the region's own mmTop is taken off to
    // get the distance from its printed top.
    frame.position = Int64{region->PrintRect().Top} + (Int64{mmTop()} - region->mmTop());
    frame.minimum = region->PrintRect().Top;
    if (region->SpaceUsed() > 0) frame.shiftAmount = Int64{region->SpaceUsed()} - region->mmHeight();
    if (const TrpStretchable* largest = region->MaxStretchable(); largest != nullptr && largest != this &&
                                                                  largest->SpaceUsed() > 0)
      frame.reference = largest;
  } else if (band != nullptr) {
    frame.base = band->GetCurrentPosition();
    frame.pageBottom = band->GetPageBottom();
    frame.partial = band->GetPartialGeneration();
    frame.adjustment = band->GetPartialAdjustment();
    frame.position = Int64{band->GetPrintRect().Top} + mmTop();
    frame.minimum = band->GetPrintRect().Top;
    if (band->GetSpaceUsed() > 0) {
      frame.reference = band->GetMaxStretchable();
      frame.shiftAmount = Int64{band->GetSpaceUsed()} - band->mmHeight();
    }
  }
  Int64 position = frame.position;
  // The cases are tried in order: a partly generated parent, then overflow without a stop
  // position, then shifting with the parent. If none applies, the designed position stands.
  if (frame.partial) {
    position -= frame.adjustment;
  } else if (OverFlow() && mmStopPosition_ == 0) {
    position = Int64{frame.base} + (target == nullptr ? mmOverFlowOffset_ : 0);
  } else if (GetShiftWithParent() && target == nullptr) {
    // Keeps the designed gap to the reference. If it was designed at 2000 with height 5000 and
    // this component at 9000, the gap is 2000; with the reference printed at 10000 and using 8000,
    // the component goes to 18000 + 2000 = 20000.
    if (frame.reference != nullptr)
      position = Int64{frame.reference->PrintRect().Top} + frame.reference->SpaceUsed() +
                 (Int64{mmTop()} - (Int64{frame.reference->mmTop()} + frame.reference->mmHeight()));
    else
      position += frame.shiftAmount;
  }
  currentPosition_ = SaturatedLength(std::max(position, Int64{frame.minimum}));
  // A stop position counts only if it is set and lies above the page bottom. With a page bottom of
  // 270000, a stop at 200000 and a bottom offset of 5000, the limit becomes 195000.
  const Integer bottom = mmStopPosition_ != 0 && mmStopPosition_ < frame.pageBottom ? mmStopPosition_ : frame.pageBottom;
  pageBottom_ = SaturatedLength(Int64{bottom} - mmBottomOffset_);
  return currentPosition_;
}

// mmLeft is measured from the band's printed left edge, also inside a region. A component that is
// not drawn collapses onto that edge.
Integer TrpStretchable::CalcPrintLeft() const {
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  const Integer left = band != nullptr ? band->GetPrintRect().Left : 0;
  return DrawComponent() && Visible() ? SaturatedLength(Int64{left} + mmLeft()) : left;
}

Integer TrpStretchable::CalcPrintHeight(Integer Top) const {
  if (!DrawComponent() || !Visible()) return 0;
  // A component that can stretch starts at zero, because its height is known only after
  // CalcSpaceUsed.
  Integer height = CanStretch() ? 0 : mmHeight();
  if (StretchWithParent()) {
    const auto* region = dynamic_cast<const TrpStretchable*>(Region());
    const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
    const Integer bottom = region != nullptr ? region->currentPosition_ : band != nullptr ? band->GetCurrentPosition() : 0;
    // Reaches down to where the parent stands now; if that is not below Top, the height chosen
    // above remains. The next line cuts it at the page limit, so Top 190000 with height 20000 and
    // a limit of 195000 gives 5000.
    if (bottom > Top) height = SaturatedLength(Int64{bottom} - Top);
    if (Top < pageBottom_ && Int64{Top} + height > pageBottom_) height = SaturatedLength(Int64{pageBottom_} - Top);
  }
  return height;
}

void TrpStretchable::CalcPrintRect() {
  const Integer left = CalcPrintLeft();
  // Must come before CalcPrintHeight, which reads the pageBottom_ set here.
  const Integer top = CalcCurrentPosition();
  const Integer height = CalcPrintHeight(top);
  const bool stretching = CanStretch();
  // Positions are summed in 64 bits and saturated: a design's lengths never wrap to another place.
  const Integer right = SaturatedLength(Int64{left} + mmWidth());
  const Integer bottom = SaturatedLength(Int64{top} + height);
  // For a stretching component this is provisional: the bottom is the page limit, so that
  // CalcSpaceUsed can see all the room there is. It is cut to the space really used further down.
  SetPrintRect(TRect{left, top, right, stretching ? pageBottom_ : bottom});
  const bool drawn = DrawComponent() && Visible();
  // One thousandth of a millimetre of excess is tolerated.
  if (drawn && Int64{top} + height > Int64{pageBottom_} + 1) {
    SetOutOfSpace(true);
    return;
  }
  if (drawn) {
    if (!stretching) SetSpaceUsed(height);
    CalcSpaceUsed();
  }
  TRect rect = PrintRect();
  rect.Bottom = SaturatedLength(Int64{top} + SpaceUsed());
  SetPrintRect(rect);
  // Added after the rectangle is fixed, so the offset is not part of the component but still
  // pushes down what follows. With top 20000, 15000 used and an offset of 3000, the rectangle ends
  // at 35000 and the shifters start at 38000.
  if (drawn && SpaceUsed() > 0) SetSpaceUsed(SaturatedLength(Int64{SpaceUsed()} + mmBottomOffset_));
}

void TrpStretchable::Generate() {
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  const bool parentOverflowing = Region() != nullptr ? Region()->OverFlow() : band != nullptr && band->GetOverFlow();
  if (ReprintOnOverFlow() && parentOverflowing) ForceDraw();
  // Runs before the rectangle is worked out, so anything it changes in size or visibility counts
  // on this page.
  DoOnPrint();
  CalcPrintRect();
  if (OutOfSpace()) return;
  // The shifters start only once the component's own content is finished. The flag then stays set
  // over the following pages, where only the shifters are generated, from the resume index on.
  if (DrawComponent() && !OverFlow() && !generatingShifters_) {
    generatingShifters_ = true;
    for (TrpComponent* shifter : shifters_) shifter->SetDrawComponent(true);
  }
  if (generatingShifters_) GenerateShifters(shifterResumeIndex_);
  if (!OverFlow() && !partialGeneration_) SetGenerationComplete(true);
}

// The order matters: currentPosition_ is what the shifters read as their starting point. The page
// limit gets back the bottom offset that CalcCurrentPosition took off.
void TrpStretchable::GenerateShifters(Integer StartIndex) {
  currentPosition_ = PrintRect().Top + SpaceUsed();
  pageBottom_ += mmBottomOffset_;
  GenerateShifterRange(shifters_, StartIndex);
  // What is left over is either overflow or a partial generation, never both. If the first
  // unfinished shifter stretches, the component overflows; if it has a fixed height, the
  // generation is partial.
  SetOverFlow(firstUnfinishedStretches_);
  partialGeneration_ = !(allShiftersComplete_ || OverFlow());
}

void TrpStretchable::GenerateShifterRange(const std::vector<TrpComponent*>& List, Integer StartIndex) {
  // The bottom is gathered apart from currentPosition_, which stays put during the loop, so
  // shifters of the same target start at the same height. From 20000, two that use 4000 and 7000
  // move the position on to 27000, not 31000.
  Integer bottom = currentPosition_;
  // A shifter's generation may change the list (it is a copy's worth of pointers to walk).
  const std::vector<TrpComponent*> shifters = List;
  for (std::size_t i = static_cast<std::size_t>(std::max(StartIndex, 0)); i < shifters.size(); ++i) {
    TrpComponent* shifter = shifters[i];
    shifter->Generate();
    if (shifter->SpaceUsed() > 0) printList_.push_back(shifter);
    if (!shifter->GenerationComplete()) {
      // Only the first unfinished shifter sets the resume index; the loop still goes on to the
      // rest.
      if (!unfinishedFound_) {
        unfinishedFound_ = true;
        shifterResumeIndex_ = static_cast<Integer>(i);
        const auto* stretchable = dynamic_cast<const TrpStretchable*>(shifter);
        firstUnfinishedStretches_ = stretchable != nullptr && stretchable->Stretch();
      }
      partialAdjustment_ = std::min(partialAdjustment_, shifter->mmTop());
      allShiftersComplete_ = false;
    }
    if (shifter->SpaceUsed() > 0) bottom = std::max(bottom, shifter->PrintRect().Top + shifter->SpaceUsed());
    ProcessMessages();
  }
  if (bottom > currentPosition_) {
    currentPosition_ = bottom;
    // The space used now includes the shifters, so the parent and whatever follows make room for
    // them too.
    SetSpaceUsed(bottom - PrintRect().Top);
  }
}

void TrpStretchable::Print(TrpPage* Page) {
  TrpComponent::Print(Page);
  // printList_ holds the shifters that took up space in this pass. StartGeneration empties it, so
  // printing has to come before the next pass begins.
  PrintInZOrder(printList_, Page, [this] { return ProcessMessagesAndGoOn(); });
}

// Clears what StartGeneration leaves alone on purpose: the resume indexes and the shifter and
// partial flags that carry a component over several pages.
void TrpStretchable::Init() {
  TrpComponent::Init();
  generatingShifters_ = false;
  keptTogether_ = false;
  childResumeIndex_ = 0;
  shifterResumeIndex_ = 0;
  partialAdjustment_ = 0;
  partialGeneration_ = false;
}

void TrpStretchable::StartGeneration() {
  TrpComponent::StartGeneration();
  allShiftersComplete_ = true;
  currentPosition_ = 0;
  childUnfinishedFound_ = false;
  unfinishedFound_ = false;
  firstUnfinishedStretches_ = false;
  pageBottom_ = 0;
  printList_.clear();
}

void TrpStretchable::EndGeneration() {
  TrpComponent::EndGeneration();
  // The component itself printed on the first page; only its shifters continue.
  if (generatingShifters_) SetDrawComponent(false);
  // Must follow the line above, which still needs the flag. It drops only when nothing continues
  // on the next page.
  if (!OverFlow() && !partialGeneration_) generatingShifters_ = false;
  if (allShiftersComplete_) shifterResumeIndex_ = 0;
}

void TrpStretchable::BoundsChange() {
  TrpComponent::BoundsChange();
  const bool readingOrLoading = IsReadingOrLoading() && !HasState(kStateLoadingWork);
  if (DesignState() && !IsPrinting() && Band() != nullptr && !readingOrLoading && stretch_) ResetReport();
}

void TrpStretchable::SetUserName(const std::string& Value) {
  const std::string old = GetUserName();
  TrpComponent::SetUserName(Value);
  if (old == Value || (IsReadingOrLoading() && !HasState(kStateLoadingWork))) return;
  // The caption follows the name until it is given a text of its own: renaming Memo1 to Memo2
  // changes the caption "Memo1" but leaves "Total" as it is.
  if (Caption().empty() || Caption() == old) SetCaption(Value);
}

// Shared by the settings that tie the component to its parent. Stretching ends only if no shifter
// depends on it, and nothing happens during loading, when properties arrive one by one.
void TrpStretchable::DropShiftAndStretch() {
  if (IsReadingOrLoading()) return;
  SetShiftRelativeTo(nullptr);
  stretch_ = shifters_.empty() ? false : stretch_;
}

void TrpStretchable::SetAnchors(TrpAnchors Value) {
  // Refused without an error; whoever wants the bottom anchor must end the stretching first.
  if (stretch_ && Value.Contains(atBottom)) return;
  TrpComponent::SetAnchors(Value);
}

void TrpStretchable::SetRegion(TrpComponent* Value) {
  if (Value != nullptr && Supports<IrpRegionComponent>(Value) == nullptr) return;
  TrpComponent::SetRegion(Value);
  // A shift link does not outlive a change of region. The new region must not be shifting relative
  // to this component either, or each would wait for the other's position.
  SetShiftRelativeTo(nullptr);
  if (auto* region = dynamic_cast<TrpStretchable*>(Value); region != nullptr && region->shiftRelativeTo_ == this)
    region->SetShiftRelativeTo(nullptr);
}

void TrpStretchable::SetReprintOnOverFlow(bool Value) {
  TrpComponent::SetReprintOnOverFlow(Value);
  if (Value) DropShiftAndStretch();
}

void TrpStretchable::SetShiftWithParent(bool Value) {
  // First: the bottom anchor is refused while stretching.
  if (Value) DropShiftAndStretch();
  TrpComponent::SetShiftWithParent(Value);
}

void TrpStretchable::SetStretchWithParent(bool Value) {
  TrpComponent::SetStretchWithParent(Value);
  if (Value) DropShiftAndStretch();
}

void TrpStretchable::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpComponent::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr || ComponentState().Contains(csDestroying)) return;
  // The fields are cleared directly, not through SetShiftRelativeTo, which would call back into a
  // target that is going away.
  if (Sender == shiftRelativeTo_) shiftRelativeTo_ = nullptr;
  const auto it = std::find(shifters_.begin(), shifters_.end(), Sender);
  if (it != shifters_.end()) shifters_.erase(it);
}

// Bytes 2, 3, 10 and 11 are not written here; SaveToCache hands in a zeroed record.
// TakeStretchableRecord must read the same offsets.
void TrpStretchable::FillStretchableRecord(Byte* Record) const {
  Record[0] = DrawComponent() ? 1 : 0;
  Record[1] = generatingShifters_ ? 1 : 0;
  std::memcpy(&Record[4], &shifterResumeIndex_, sizeof(Integer));
  Record[8] = OverFlow() ? 1 : 0;
  Record[9] = partialGeneration_ ? 1 : 0;
}

void TrpStretchable::TakeStretchableRecord(const Byte* Record) {
  SetDrawComponent(Record[0] != 0);
  generatingShifters_ = Record[1] != 0;
  std::memcpy(&shifterResumeIndex_, &Record[4], sizeof(Integer));
  SetOverFlow(Record[8] != 0);
  partialGeneration_ = Record[9] != 0;
}

void TrpStretchable::SaveToCache(Integer Page) {
  std::array<Byte, kStretchableRecordSize> record{};
  FillStretchableRecord(record.data());
  WriteCacheRecord(Page, record.data());
}

// Puts back the flags and the resume index as they stood for that page, so generation can go on
// from there without repeating the earlier pages.
void TrpStretchable::RestoreFromCache(Integer Page) {
  std::array<Byte, kStretchableRecordSize> record{};
  ReadCacheRecord(Page, record.data());
  TakeStretchableRecord(record.data());
}

void TrpStretchable::DefineProperties(TFiler* Filer) {
  TrpComponent::DefineProperties(Filer);
  // Null when there is no ancestor or it is of another class; the three lengths are then defined
  // without a value to compare against.
  const auto* ancestor = dynamic_cast<const TrpStretchable*>(Filer->Ancestor());
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmBottomOffset", mmBottomOffset_, ancestor != nullptr ? &ancestor->mmBottomOffset_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmOverFlowOffset", mmOverFlowOffset_, ancestor != nullptr ? &ancestor->mmOverFlowOffset_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmStopPosition", mmStopPosition_, ancestor != nullptr ? &ancestor->mmStopPosition_ : nullptr);
}
