/*
 * Keeps a component's stretching consistent with its anchors, its parent and the components that
 * shift relative to it. A shift link is held at both ends: shiftRelativeTo_ on the follower and
 * shifters_ on the target, and SetShiftRelativeTo changes the two together. The setters switch off
 * settings that conflict, calling one another, so their order and early returns matter. Generation
 * state is saved and restored as one small record per page, and the offsets are stored in
 * thousandths of a millimetre and converted on access.
 */
#include "report/core/printables/rp_stretchable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/classes/filer.h"
#include "platform/classes/interface.h"
#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "report/core/bands/rp_band.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"

PR_IMPLEMENT_CLASS(TrpStretchable)

namespace {

constexpr Integer kStretchableVerticalAxis = 1;
constexpr Integer kStretchableRecordSize = 12;
constexpr Integer kMessageCannotShiftRelativeTo = 342;

}  // namespace

TrpStretchable::TrpStretchable(TComponent* AOwner) : TrpComponent(AOwner) {
  SetCacheRecordSize(kStretchableRecordSize);
}

TrpStretchable* TrpStretchable::ShiftRelativeTo() const {
  // The stored link can outlast the target's stay in the band; such a link reads as nil here but
  // is left in place.
  if (shiftRelativeTo_ == nullptr || Band() == nullptr || Band()->IndexOfObject(shiftRelativeTo_) < 0) return nullptr;
  return shiftRelativeTo_;
}

TrpStretchable* TrpStretchable::GetShiftRelativeTo() {
  // Unlike the const reader, this one clears a link whose target is no longer in the band, which
  // also takes this component out of the target's shifters_.
  if (shiftRelativeTo_ != nullptr && ShiftRelativeTo() == nullptr) SetShiftRelativeTo(nullptr);
  return shiftRelativeTo_;
}

void TrpStretchable::SetShiftRelativeTo(TrpStretchable* Value) {
  // Clearing an empty link ends here, so DropShiftAndStretch can ask for it without causing a
  // change or a report reset.
  if (Value == shiftRelativeTo_) return;
  if (!CanShiftRelativeTo(this, Value)) throw EInvalidPropertyError(LoadMessageText(kMessageCannotShiftRelativeTo));
  // The old target must drop this component before the pointer to it is overwritten; otherwise it
  // would keep a follower that no longer points back.
  if (shiftRelativeTo_ != nullptr) shiftRelativeTo_->RemoveShifter(this);
  shiftRelativeTo_ = Value;
  Change();
  ResetReport();
  if (Value == nullptr) return;
  Value->AddShifter(this);
  // Passing false to these setters does not reach DropShiftAndStretch, so the link just made
  // survives.
  SetReprintOnOverFlow(false);
  SetShiftWithParent(false);
  SetStretchWithParent(false);
}

void TrpStretchable::AddShifter(TrpComponent* Component) {
  shifters_.push_back(Component);
  // Followers move by what the target's height does, so a target is made to stretch as soon as it
  // has one.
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
  // A component with followers cannot stop stretching: the request is overruled until shifters_ is
  // empty.
  if (!Value && !shifters_.empty()) {
    stretch_ = true;
    return;
  }
  stretch_ = Value;
  // While loading, only the flag is stored; adjusting anchors, region or band now could override
  // values still being read.
  if (IsReadingOrLoading()) return;
  if (Value) {
    // A bottom anchor gives way to a top one: {atLeft, atBottom} becomes {atLeft, atTop}.
    if (Anchors().Contains(atBottom)) {
      SetAnchors(Anchors() - TrpAnchors{atBottom});
      SetAnchors(Anchors() + TrpAnchors{atTop});
    }
    SetReprintOnOverFlow(false);
    SetStretchWithParent(false);
    // Growth has to be possible all the way up. A memo in a fixed region of a static band makes
    // the region stretch, and that nested call finds no further region and turns the band dynamic.
    // A region that stretches already ends the climb, and the band is not looked at.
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

void TrpStretchable::SetLength(Integer& Field, float Value) {
  Field = UnitsToMMThousandths(Units(), kStretchableVerticalAxis, Value);
  Change();
  ResetReport();
}

bool TrpStretchable::IsParentHeightDynamic() const {
  if (Band() == nullptr) return false;
  const bool bandDynamic = Band()->PrintHeight() == phDynamic;
  // Inside a region both must give way: a stretching region in a static band still counts as
  // fixed, as does a region that is not a TrpStretchable.
  if (Region() == nullptr) return bandDynamic;
  const auto* region = dynamic_cast<const TrpStretchable*>(Region());
  return region != nullptr && region->Stretch() && bandDynamic;
}

Integer TrpStretchable::GetShiftChainSpaceUsed() const {
  // This component's own space is left out. If it follows B, which used 5000, and B follows C,
  // which used 3000, the result is 8000; without a link it is 0.
  Integer total = 0;
  // CanShiftRelativeTo keeps the chain free of cycles.
  for (const TrpStretchable* link = ShiftRelativeTo(); link != nullptr; link = link->ShiftRelativeTo())
    total += link->SpaceUsed();
  return total;
}

void TrpStretchable::DropShiftAndStretch() {
  if (IsReadingOrLoading()) return;
  SetShiftRelativeTo(nullptr);
  // The flag is written directly, since SetStretch would also reset the report; with followers
  // present it stays as it was.
  stretch_ = shifters_.empty() ? false : stretch_;
}

void TrpStretchable::SetAnchors(TrpAnchors Value) {
  // The whole new set is refused, not just its bottom edge, so the former anchors remain.
  if (stretch_ && Value.Contains(atBottom)) return;
  TrpComponent::SetAnchors(Value);
}

void TrpStretchable::SetRegion(TrpComponent* Value) {
  // A parent that is not a region is ignored without an error; nil passes and takes the component
  // out of its region.
  if (Value != nullptr && Supports<IrpRegionComponent>(Value) == nullptr) return;
  TrpComponent::SetRegion(Value);
  SetShiftRelativeTo(nullptr);
  // The new region may itself have been shifting relative to this component. As its parent it can
  // no longer do so, so that link goes too.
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
  // The pointer is cleared directly because the sender is going away; SetShiftRelativeTo would
  // call RemoveShifter on it.
  if (Sender == shiftRelativeTo_) shiftRelativeTo_ = nullptr;
  const auto it = std::find(shifters_.begin(), shifters_.end(), Sender);
  if (it != shifters_.end()) shifters_.erase(it);
}

void TrpStretchable::SaveToCache(Integer Page) {
  // Flags sit at offsets 0, 1, 8 and 9 and the resume index at 4; the other bytes stay zero.
  // RestoreFromCache must read the same offsets, and a larger layout needs a larger
  // kStretchableRecordSize, which the constructor also registers.
  std::array<Byte, kStretchableRecordSize> record{};
  record[0] = DrawComponent() ? 1 : 0;
  record[1] = generatingShifters_ ? 1 : 0;
  std::memcpy(&record[4], &shifterResumeIndex_, sizeof(Integer));
  record[8] = OverFlow() ? 1 : 0;
  record[9] = partialGeneration_ ? 1 : 0;
  WriteCacheRecord(Page, record.data());
}

void TrpStretchable::RestoreFromCache(Integer Page) {
  std::array<Byte, kStretchableRecordSize> record{};
  ReadCacheRecord(Page, record.data());
  SetDrawComponent(record[0] != 0);
  generatingShifters_ = record[1] != 0;
  std::memcpy(&shifterResumeIndex_, &record[4], sizeof(Integer));
  SetOverFlow(record[8] != 0);
  partialGeneration_ = record[9] != 0;
}

void TrpStretchable::DefineProperties(TFiler* Filer) {
  TrpComponent::DefineProperties(Filer);
  // An ancestor of another class yields nil, and the lengths are then defined without an inherited
  // value to compare with.
  const auto* ancestor = dynamic_cast<const TrpStretchable*>(Filer->Ancestor());
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmBottomOffset", mmBottomOffset_, ancestor != nullptr ? &ancestor->mmBottomOffset_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmOverFlowOffset", mmOverFlowOffset_, ancestor != nullptr ? &ancestor->mmOverFlowOffset_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmStopPosition", mmStopPosition_, ancestor != nullptr ? &ancestor->mmStopPosition_ : nullptr);
}
