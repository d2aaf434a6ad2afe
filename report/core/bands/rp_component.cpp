/*
 * Ties a printable object to its band and optional region and keeps its bounds, data pipeline and
 * links in step with them. SetBand and SetRegion leave the old list, join the new one and then
 * settle the bounds through ApplyAnchors or NotifyBoundsChange. The region, when set, is the
 * parent for bounds, anchors and z-order, while the report and printer are reached through the
 * band. When streaming, ReadState attaches the component to its parent before the inherited part
 * runs.
 */
#include "report/core/bands/rp_component.h"

#include <algorithm>

#include "platform/classes/filers/filer.h"
#include "platform/classes/components/interface.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "report/core/objects/rp_link_version.h"
#include "report/core/bands/rp_band_object_names.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/types/rp_units.h"

PR_PUBLISH(TrpComponent) {
  p.Property("Owner", &TComponent::Owner, nullptr);
  p.Property("UserName", &TrpComponent::GetUserName, &TrpComponent::SetUserName);
}

namespace {

// The index of a group band's group in its report; -1 for any other band.
Integer GroupNoOf(TrpBand* band) {
  TrpBandType type;
  // type has a value only when BandTypeOfClass succeeds, so the failure test must stay first in
  // this condition.
  if (!BandTypeOfClass(band->ClassType(), type) || (type != btGroupHeader && type != btGroupFooter)) return -1;
  const TrpCustomReport* report = band->Report();
  if (report == nullptr) return -1;
  for (Integer i = 0; i < report->GroupCount(); ++i) {
    const TrpGroup* group = report->Groups(i);
    if (group->HeaderBand() == band || group->FooterBand() == band) return i;
  }
  return -1;
}

}  // namespace

TrpComponent::TrpComponent(TComponent* AOwner) : TrpPrintable(AOwner) {}

TrpComponent::~TrpComponent() {
  // Neither the region nor the band may hold a freed object.
  Destroying();
  DesignNotify(1128, 0, this);
  if (regionRole_ != nullptr) regionRole_->RemoveObject(this);
  region_ = nullptr;
  regionRole_ = nullptr;
  SetBand(nullptr);
  if (resetGroup_ != nullptr) resetGroup_->RemoveEventNotify(this);
}

// --- place in the report -----------------------------------------------------------------------

TrpCacheable* TrpComponent::GetParent() const {
  if (region_ != nullptr) return region_;
  return band_;
}

TComponent* TrpComponent::GetParentComponent() const { return GetParent(); }

TrpComponent* TrpComponent::GetNextSibling() const {
  if (band_ == nullptr) return nullptr;
  const Integer index = band_->IndexOfObject(const_cast<TrpComponent*>(this));
  if (index < 0 || index + 1 >= band_->ObjectCount()) return nullptr;
  TrpComponent* next = band_->Objects(index + 1);
  // The band's list also holds objects that stand in regions, so the next entry may have another
  // parent. In that case the result is null; later entries are not searched.
  return next->GetParent() == GetParent() ? next : nullptr;
}

Integer TrpComponent::Index() const {
  return band_ != nullptr ? band_->IndexOfObject(const_cast<TrpComponent*>(this)) : -1;
}

Integer TrpComponent::ParentIndex() const {
  if (regionRole_ != nullptr) return regionRole_->IndexOfObject(const_cast<TrpComponent*>(this));
  return Index();
}

TrpCustomReport* TrpComponent::GetBandReport() const { return band_ != nullptr ? band_->Report() : nullptr; }

TrpCustomReport* TrpComponent::GetMainReport() const {
  TrpCustomReport* report = GetBandReport();
  return report != nullptr ? report->GetMainReport() : nullptr;
}

void TrpComponent::CancelRun(const Exception& Error) {
  TrpCustomReport* report = GetMainReport();
  if (report != nullptr && report->Engine() != nullptr && report->Engine()->Printing()) report->CancelPublisher(Error);
}

bool TrpComponent::IsPrinting() const {
  const TrpCustomReport* main = GetMainReport();
  return main != nullptr && main->Printing();
}

TrpDesigner* TrpComponent::GetReportDesigner() const {
  const TrpCustomReport* report = GetBandReport();
  return report != nullptr ? report->ReportDesigner() : nullptr;
}

Integer TrpComponent::GetLanguageIndex() const { return band_ != nullptr ? band_->GetLanguageIndex() : 0; }

TObject* TrpComponent::GetPrinter() const { return band_ != nullptr ? band_->GetPrinter() : GetGlobalPrinter(); }

bool TrpComponent::GeneratingNewPage() const {
  const TrpCustomReport* main = GetMainReport();
  return main == nullptr || main->Engine()->IsGeneratingNewPage();
}

void TrpComponent::ProcessMessages() {
  if (TrpCustomReport* report = GetBandReport()) report->ProcessMessages();
}

bool TrpComponent::ProcessMessagesAndGoOn() {
  // Messages are handled first, so a stop raised while handling them shows in the flag tested
  // below. Without a report there is nothing to stop and the answer is true.
  ProcessMessages();
  const TrpCustomReport* report = GetBandReport();
  return report == nullptr || !report->Engine()->StopFlag();
}

void TrpComponent::ResetReport() {
  if (band_ != nullptr) band_->ResetReport();
}

void TrpComponent::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpPrintable::PropertiesToDrawCommand(DrawCommand);
  DrawCommand->SetBand(band_);
}

// Moves the component from its old band to Value, which may be null. The old list is left while
// band_ still points to it, and the new list is joined after band_ has changed, so GetParent
// already answers for the new place. With null, bandType_ and groupNo_ keep their last values.
void TrpComponent::SetBand(TrpBand* Value) {
  PropertyChanging("Band");
  if (band_ != nullptr) band_->RemoveObject(this);
  band_ = Value;
  ReportLinksChanged();
  if (Value != nullptr) {
    SetUnits(Value->Units());
    Value->AddObject(this);
    // Only a component placed directly on the band is anchored to it. One in a region measures
    // against the region, which this call does not change, so just a bounds notification goes out.
    if (GetParent() == Value) ApplyAnchors();
    else NotifyBoundsChange();
    if (Value->HasState(kStatePassedDown)) IncludeState(kStatePassedDown);
    else ExcludeState(kStatePassedDown);
    TrpBandType type;
    if (BandTypeOfClass(Value->ClassType(), type)) bandType_ = type;
    groupNo_ = GroupNoOf(Value);
  }
  InvalidateDesignControl();
  ResetReport();
  Change();
}

void TrpComponent::SetRegion(TrpComponent* Value) {
  IrpRegionComponent* role = Supports<IrpRegionComponent>(Value);
  if (Value != nullptr && role == nullptr) return;
  PropertyChanging("Region");
  // Linked with its region, so that a region freed first is forgotten (Notify).
  if (regionRole_ != nullptr) {
    regionRole_->RemoveObject(this);
    RemoveNotify(region_);
  }
  region_ = Value;
  regionRole_ = role;
  if (role != nullptr) {
    role->AddObject(this);
    AddNotify(Value);
  }
  // Unlike in SetBand, edge anchors alone do not move the component here: it is placed anew only
  // when it takes its width or height from the parent.
  if (ParentWidth() || ParentHeight()) ApplyAnchors();
  else NotifyBoundsChange();
  InvalidateDesignControl();
  ResetReport();
  Change();
}

void TrpComponent::SetAnchors(TrpAnchors Value) {
  if ((Value.Contains(atTop) && Value.Contains(atBottom)) || (Value.Contains(atLeft) && Value.Contains(atRight)))
    return;
  PropertyChanging("Anchors");
  anchors_ = Value;
  Change();
  ResetReport();
}

void TrpComponent::SetShiftWithParent(bool Value) {
  // The opposite anchor is taken out before the new one goes in, since SetAnchors ignores a set
  // holding both. The default {atLeft, atTop} becomes {atLeft, atBottom}.
  if (Value) SetAnchors(anchors_ - TrpAnchors{atTop} + TrpAnchors{atBottom});
  else SetAnchors(anchors_ - TrpAnchors{atBottom} + TrpAnchors{atTop});
}

void TrpComponent::SetResetGroup(TrpGroup* Value) {
  // The component listens to the group's breaks (the link tells it when the group goes).
  if (resetGroup_ != nullptr) {
    resetGroup_->RemoveEventNotify(this);
    EventMask().reset(kEventAfterGroupBreak);
  }
  resetGroup_ = Value;
  if (Value != nullptr) {
    Value->AddEventNotify(this);
    EventMask().set(kEventAfterGroupBreak);
  }
  Change();
  ResetReport();
}

void TrpComponent::SetParentDataPipeline(bool Value) {
  parentDataPipeline_ = Value;
  // The flag is stored first: SetDataPipeline then finds the band's own pipeline in place and
  // leaves the flag on. Without a band only the flag changes.
  if (band_ != nullptr && Value && DataPipeline() != band_->GetDataPipeline()) SetDataPipeline(band_->GetDataPipeline());
}

void TrpComponent::SetDataPipeline(TrpDataPipeline* Value) {
  TrpPrintable::SetDataPipeline(Value);
  // While reading or loading a template, a pipeline that differs from the band's does not switch
  // the flag off, so the flag does not depend on the order in which the values arrive.
  if (IsReadingOrLoading() || HasState(kStateTemplateLoading) || band_ == nullptr || !parentDataPipeline_) return;
  if (DataPipeline() != band_->GetDataPipeline()) SetParentDataPipeline(false);
}

// --- bounds ------------------------------------------------------------------------------------

void TrpComponent::GetParentBounds(TRect& Bounds) const {
  // The region's rectangle keeps its own left and top instead of starting at 0, so a component in
  // a region is measured in the same coordinates as the region itself.
  if (region_ != nullptr) {
    Bounds = TRect{region_->mmLeft(), region_->mmTop(), region_->mmLeft() + region_->mmWidth(),
                   region_->mmTop() + region_->mmHeight()};
  } else if (band_ != nullptr) {
    Bounds = TRect{0, 0, band_->GetPrintableWidth(), band_->mmHeight()};
  } else {
    Bounds = TRect{mmLeft(), mmTop(), mmLeft() + mmWidth(), mmTop() + mmHeight()};
  }
}

// Leaves Bounds untouched when there is no parent, so callers must start with a value they can
// use; ApplyAnchors returns earlier in that case.
void TrpComponent::GetParentPrevBounds(TrpBounds& Bounds) const {
  if (regionRole_ != nullptr) Bounds = regionRole_->GetPrevBounds();
  else if (band_ != nullptr) Bounds = band_->PrevRect();
}

void TrpComponent::ApplyAnchors(bool WholeWidth) {
  if ((IsReadingOrLoading() && !HasState(kStateLoadingWork)) || GetParent() == nullptr) return;
  TRect r;
  TrpBounds p;
  GetParentBounds(r);
  GetParentPrevBounds(p);
  Integer left = mmLeft(), top = mmTop(), width = mmWidth(), height = mmHeight();
  if (anchors_.Contains(atLeft)) left = mmLeft() + (r.Left - p.Left);
  if (anchors_.Contains(atTop)) top = mmTop() + (r.Top - p.Top);
  // Moves by as much as the parent's right edge moved. If the parent was 100000 wide from 0 and is
  // now 120000, a left of 50000 becomes 70000; the width stays.
  if (anchors_.Contains(atRight)) left = mmLeft() + (r.Right - (p.Left + p.Width));
  if (anchors_.Contains(atBottom)) top = mmTop() + (r.Bottom - (p.Top + p.Height));
  if (ParentWidth()) {
    // The inner max keeps the upper limit from falling below r.Left, which std::clamp requires. In
    // a parent from 0 to 100000 a left of 30000 gives a width of 70000, while WholeWidth gives
    // left 0 and width 100000.
    left = WholeWidth ? r.Left : std::clamp(left, r.Left, std::max(r.Left, r.Right));
    width = std::max(r.Left, r.Right) - left;
  }
  if (ParentHeight()) {
    top = r.Top;
    height = r.Bottom - r.Top;
  }
  // Goes through SetBounds because SetmmLeft, SetmmTop, SetmmWidth and SetmmHeight do nothing for
  // a side the parent controls.
  if (!anchors_.Empty() || ParentWidth() || ParentHeight()) SetBounds(left, top, width, height);
}

Integer TrpComponent::BandPrintableWidth() const { return band_ != nullptr ? band_->GetPrintableWidth() : 0; }

void TrpComponent::SetmmLeft(Integer Value) {
  if (ParentWidth()) return;
  Value = std::max(Value, 0);
  // With a printable width of 190000, 200000 is stored as 190000 and -5 as 0. Without a band only
  // the lower limit holds.
  if (band_ != nullptr) Value = std::min(Value, BandPrintableWidth());
  if (Value != mmLeft()) TrpPrintable::SetmmLeft(Value);
}

void TrpComponent::SetmmTop(Integer Value) {
  if (ParentHeight()) return;
  Value = std::max(Value, 0);
  // The band's height limits the top only at design time; during a run a larger top is kept.
  if (band_ != nullptr && DesignedNotPrinting()) Value = std::min(Value, band_->mmHeight());
  if (Value != mmTop()) TrpPrintable::SetmmTop(Value);
}

void TrpComponent::SetmmWidth(Integer Value) {
  if (ParentWidth()) return;
  Value = std::max(Value, 0);
  if (Value != mmWidth()) TrpPrintable::SetmmWidth(Value);
}

void TrpComponent::SetmmHeight(Integer Value) {
  if (ParentHeight()) return;
  Value = std::max(Value, 0);
  if (Value != mmHeight()) TrpPrintable::SetmmHeight(Value);
}

void TrpComponent::SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) {
  // These limits apply only at design time; otherwise the four values are passed on unchanged.
  // Width and height are not limited here in either case.
  if (DesignedNotPrinting()) {
    Top = std::max(Top, 0);
    Left = std::max(Left, 0);
    if (band_ != nullptr) {
      Top = std::min(Top, band_->mmHeight());
      Left = std::min(Left, BandPrintableWidth());
    }
  }
  TrpPrintable::SetBounds(Left, Top, Width, Height);
}

void TrpComponent::SetParentWidth(bool Value) {
  PropertyChanging("ParentWidth");
  TrpPrintable::SetParentWidth(Value);
  // ApplyAnchors reads ParentWidth(), so the inherited setter runs first; the event follows once
  // the bounds are settled. Switching the property off moves nothing here.
  if (Value) ApplyAnchors(true);
  SendEventNotify(this, kEventParentWidthChanged, nullptr);
  Change();
}

void TrpComponent::SetParentHeight(bool Value) {
  PropertyChanging("ParentHeight");
  TrpPrintable::SetParentHeight(Value);
  if (Value) ApplyAnchors();
  SendEventNotify(this, kEventParentHeightChanged, nullptr);
  Change();
}

void TrpComponent::NotifyBoundsChange() {
  if (DesignedNotPrinting() && band_ != nullptr && (!IsReadingOrLoading() || HasState(kStateLoadingWork)))
    TrpPrintable::NotifyBoundsChange();
}

TRect TrpComponent::GetSpClientRect() {
  if (region_ == nullptr) return TrpPrintable::GetSpClientRect();
  // Clipped at the region's right and bottom edges, relative to the component's own corner.
  const TRect own = GetSpBoundsRect();
  const TRect region = region_->GetSpBoundsRect();
  // If the component runs from 10 to 110 and the region ends at 80, the client width is 80 - 10 =
  // 70.
  return TRect{0, 0, std::min(own.Right, region.Right) - own.Left, std::min(own.Bottom, region.Bottom) - own.Top};
}

// --- z-order -----------------------------------------------------------------------------------

void TrpComponent::BringToFront() {
  PropertyChanging("BringToFront");
  if (regionRole_ != nullptr) regionRole_->BringObjectToFront(this);
  else if (band_ != nullptr) band_->BringObjectToFront(this);
  Change();
}

void TrpComponent::SendToBack() {
  PropertyChanging("SendToBack");
  if (regionRole_ != nullptr) regionRole_->SendObjectToBack(this);
  else if (band_ != nullptr) band_->SendObjectToBack(this);
  Change();
}

// --- communicator and streaming ----------------------------------------------------------------

void TrpComponent::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpPrintable::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  // The region is going away, so the fields are only cleared; calling RemoveObject on it would
  // reach into an object being destroyed.
  if (Sender == region_) {
    region_ = nullptr;
    regionRole_ = nullptr;
  } else if (Sender == resetGroup_) {
    resetGroup_ = nullptr;
  }
}

void TrpComponent::UserNameChanged() {
  if (band_ != nullptr && band_->Report() != nullptr) band_->Report()->ObjectNames()->ObjectRenamed(this);
}

void TrpComponent::ReadState(TReader* Reader) {
  TComponent* parent = Reader->Parent();
  // A component stands on a band or in a region; regions do not nest.
  if (auto* band = dynamic_cast<TrpBand*>(parent)) SetBand(band);
  else if (Supports<IrpRegionComponent>(parent) != nullptr && Supports<IrpRegionComponent>(this) == nullptr)
    SetRegion(dynamic_cast<TrpComponent*>(parent));
  else if (IsReportObject(parent)) RefuseMisplaced(this, parent);
  TrpPrintable::ReadState(Reader);
}

void TrpComponent::DefineProperties(TFiler* Filer) {
  TrpPrintable::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpComponent*>(Filer->Ancestor());
  Filer->DefineProperty(
      "BandType",
      [this](TReader* r) {
        const Integer value = r->ReadInteger();
        // The stored type counts only without a band, since SetBand takes it from the band's
        // class; numbers outside btHeader to btPageStyle are ignored.
        if (band_ == nullptr && value >= btHeader && value <= btPageStyle) bandType_ = static_cast<TrpBandType>(value);
      },
      [this](TWriter* w) { w->WriteInteger(Integer{bandType_}); },
      ancestor == nullptr || ancestor->bandType_ != bandType_);
  Filer->DefineProperty(
      "GroupNo", [this](TReader* r) { groupNo_ = r->ReadInteger(); }, [this](TWriter* w) { w->WriteInteger(groupNo_); },
      groupNo_ >= 0 && (ancestor == nullptr || ancestor->groupNo_ != groupNo_));
  // Older streams: the bottom anchor.
  Filer->DefineProperty(
      "ShiftWithParent",
      [this](TReader* r) {
        // Both vertical anchors go before atBottom is added, because SetAnchors refuses the pair.
        // A stored False changes nothing, and the property is read but not written.
        if (r->ReadBoolean()) SetAnchors(anchors_ - TrpAnchors{atTop, atBottom} + TrpAnchors{atBottom});
      },
      nullptr, false);
}
