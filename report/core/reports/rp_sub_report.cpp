/*
 * Prints a child report inside a band of another report by driving the child's own engine one page
 * at a time. CalcSpaceUsed picks a path by print behavior; each path prepares the child's page,
 * calls RequestChildPage and turns the engine's answer into overflow and space used.
 * CreateDrawCommand then moves the child's draw commands onto the real page, while a section has
 * its whole page assigned to the main engine's page. The state of the run goes into a cache record
 * per page, so that a page can be generated again.
 */
#include "report/core/reports/rp_sub_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/printables/rp_component_registry.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/settings/rp_outline_settings.h"
#include "report/core/types/rp_messages.h"

// A property equal to its Default is left out of the stream, so a default must match what a new
// object holds: ParentWidth is true here and the constructor sets it. Those with Stored(false),
// such as place and size, are not written from here at all.
PR_PUBLISH(TrpSubReport) {
  p.Property("Anchors", &TrpSubReport::Anchors, &TrpSubReport::SetAnchors).Default(TrpAnchors{atLeft, atTop});
  p.Property("BottomOffset", &TrpSubReport::BottomOffset, &TrpSubReport::SetBottomOffset).Stored(false);
  p.Property("DataPipeline", &TrpSubReport::DataPipeline, &TrpSubReport::SetDataPipeline).Stored(false);
  p.Property("DrillDownComponent", &TrpSubReport::DrillDownComponent, &TrpSubReport::SetDrillDownComponent);
  p.Property("Height", &TrpSubReport::Height, &TrpSubReport::SetHeight).Stored(false);
  p.Property("KeepTogether", &TrpSubReport::KeepTogether, &TrpSubReport::SetKeepTogether).Default(false);
  p.Property("Left", &TrpSubReport::Left, &TrpSubReport::SetLeft).Stored(false);
  p.Property("OverFlowOffset", &TrpSubReport::OverFlowOffset, &TrpSubReport::SetOverFlowOffset).Stored(false);
  p.Property("ParentWidth", &TrpSubReport::ParentWidth, &TrpSubReport::SetParentWidth).Default(true);
  p.Property("StopPosition", &TrpSubReport::StopPosition, &TrpSubReport::SetStopPosition).Stored(false);
  p.Property("Top", &TrpSubReport::Top, &TrpSubReport::SetTop).Stored(false);
  p.Property("Width", &TrpSubReport::Width, &TrpSubReport::SetWidth).Stored(false);
  p.Property("ExpandAll", &TrpSubReport::ExpandAll, &TrpSubReport::SetExpandAll).Default(false);
  p.Property("NewPrintJob", &TrpSubReport::NewPrintJob, &TrpSubReport::SetNewPrintJob).Default(false);
  p.Property("OutlineSettings", &TrpSubReport::OutlineSettings, &TrpSubReport::SetOutlineSettings);
  p.Property("ParentPrinterSetup", &TrpSubReport::ParentPrinterSetup, &TrpSubReport::SetParentPrinterSetup)
      .Default(true);
  p.Property("PrintBehavior", &TrpSubReport::PrintBehavior, &TrpSubReport::SetPrintBehavior).Default(pbChild);
  p.Property("ResetPageNo", &TrpSubReport::ResetPageNo, &TrpSubReport::SetResetPageNo).Default(true);
  p.Property("ShiftRelativeTo", &TrpSubReport::ShiftRelativeTo, &TrpSubReport::SetShiftRelativeTo);
  p.Property("TraverseAllData", &TrpSubReport::TraverseAllData, &TrpSubReport::SetTraverseAllData).Default(false);
  p.Property("Visible", &TrpSubReport::Visible, &TrpSubReport::SetVisible).Default(true);
}

namespace {

constexpr Integer kSubReportVerticalAxis = 1;
constexpr Integer kSubReportDesignHeight = 19;
constexpr Integer kSubReportToolbarPosition = 1;
constexpr Integer kSubReportHintMessage = 369;
constexpr Integer kSubReportNoPipelineMessage = 1134;
constexpr Integer kSubReportDesignNotification = 1145;
// Engine state values of a section: starting, printing, ended.
constexpr Word kSubReportSectionStarting = 64;
constexpr Word kSubReportSectionPrinting = 128;
constexpr Word kSubReportSectionEnded = 256;

// The state kept for one page, as raw bytes. The Unused members fill the gaps by hand: four single
// bytes put ShifterResumeIndex at 4, and ChildRun at 16 with seven unused bytes puts
// CachedPageAnswer at 24. The whole takes 48 bytes.
struct TrpSubReportRecord {
  Byte DrawComponent;
  Byte GeneratingShifters;
  Byte KeptTogether;
  Byte Unused3;
  Integer ShifterResumeIndex;
  Byte OverFlow;
  Byte PartialGeneration;
  Byte SectionStarted;
  Byte Unused11;
  Integer Count;
  Byte ChildRun;
  Byte Unused17[7];
  Integer CachedPageAnswer;
  Byte ChildFinished;
  Byte Unused29[3];
  Integer RequestedChildPage;
  Integer ChildPageCount;
  Byte ChildRunComplete;
  Byte Unused41[7];
};
// The cache copies a record by size alone, so a member added or moved must stop the build here
// rather than shift the data.
static_assert(sizeof(TrpSubReportRecord) == kSubReportRecordSize);
static_assert(offsetof(TrpSubReportRecord, Count) == 12 && offsetof(TrpSubReportRecord, CachedPageAnswer) == 24 &&
              offsetof(TrpSubReportRecord, RequestedChildPage) == 32 &&
              offsetof(TrpSubReportRecord, ChildRunComplete) == 40);

}  // namespace

TrpSubReport::TrpSubReport(TComponent* AOwner)
    : TrpStretchable(AOwner),
      expansions_(std::make_unique<TStringList>()),
      outlineSettings_(std::make_unique<TrpOutlineSettings>(this)) {
  // SaveToCache and RestoreFromCache pass only a pointer to their record; the number of bytes
  // comes from here.
  SetCacheRecordSize(kSubReportRecordSize);
  // Sections depend on this event: SectionPageComplete, which ends their page, runs from it.
  EventMask().set(kEventPageComplete);
  SetParentWidth(true);
  SetspHeight(kSubReportDesignHeight);
  SetStretch(true);
  SetDefaultPropName("DataPipeline");
  SetDefaultPropEditType(static_cast<TrpPropEditType>(3));
}

// Ends an open print job and takes the click handlers off first, as both refer to this object.
// report_ is emptied before the child is freed, so a call that comes back during the child's
// destruction finds no child here.
TrpSubReport::~TrpSubReport() {
  Destroying();
  if (printJob_ != nullptr) EndNewPrintJob();
  HookDrillDown(false);
  expansions_->Clear();
  if (report_ != nullptr) {
    TrpChildReport* child = std::exchange(report_, nullptr);
    RemoveNotify(child);
    FreeObject(child);
  }
}

// --- the child report ----------------------------------------------------------------------------

TComponent* TrpSubReport::ChildReport() const { return report_; }

TrpCustomReport* TrpSubReport::BandReport() const { return Band() != nullptr ? Band()->Report() : nullptr; }

void TrpSubReport::CreateReport(TrpCustomReport* MasterReport) {
  // A second call does nothing while there is a child, so callers need not test for one.
  if (MasterReport == nullptr || report_ != nullptr) return;
  TrpDataPipeline* pipeline = DataPipeline();
  auto* child = dynamic_cast<TrpChildReport*>(CreateReportComponent(MasterReport, TrpChildReport::StaticClass()));
  if (child == nullptr) return;
  child->SetParent(this);  // the child report then calls SetReport
  // Covers the case where SetParent did not lead to SetReport; the steps below need the child
  // linked.
  if (report_ != child) SetReport(child);
  child->SetPrinterSetup(MasterReport->PrinterSetup());
  child->SetReportDesigner(MasterReport->ReportDesigner());
  child->SetUnits(Units());
  child->SetDataPipeline(pipeline);
  UpdateChildDefaultBands();
}

void TrpSubReport::CheckReferences(TrpReferenceProblems& Problems) {
  TrpStretchable::CheckReferences(Problems);
  if (report_ != nullptr) report_->CheckReferences(Problems);
}

// The old child's engine is stopped and reset while the child still knows its parent report, and
// only then is the child let go. It is detached, not freed. An object that is no TrpChildReport
// counts as null and leaves the sub-report empty.
void TrpSubReport::SetReport(TComponent* ChildReport) {
  auto* child = dynamic_cast<TrpChildReport*>(ChildReport);
  if (child == report_) return;
  if (report_ != nullptr) {
    report_->Engine()->SetPrinting(false);
    report_->Engine()->Reset();
    RemoveNotify(report_);
    report_->SetParentReport(nullptr);
    report_->SetPrintingAsSubReport(false);
  }
  report_ = child;
  if (child != nullptr) {
    // Without a band there is no parent report to give yet; SetBand makes the link later.
    if (BandReport() != nullptr) child->SetParentReport(BandReport());
    AddNotify(child);
  }
  if (!IsReadingOrLoading()) LanguageChanged();
}

void TrpSubReport::EnsureReport() {
  // The main report is the model for the new child, even when the sub-report lies in a child
  // report itself.
  if (BandReport() != nullptr && BandReport()->GetMainReport() != nullptr) CreateReport(BandReport()->GetMainReport());
}

void TrpSubReport::RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName, const std::string& NewName) {
  if (report_ != nullptr) report_->RenameDataField(Pipeline, OldName, NewName);
}

void TrpSubReport::ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) {
  if (report_ != nullptr) report_->ReplaceDataPipeline(NewPipeline, OldUserName);
}

void TrpSubReport::GetDataPipelines(std::vector<TrpDataPipeline*>& List) {
  if (report_ != nullptr) report_->GetDataPipelines(List);
}

void TrpSubReport::ChangeOwner(TComponent* NewOwner) {
  if (NewOwner == Owner()) return;
  // The child moves first, while Owner() still names the old owner to compare with. A child that
  // belongs to another owner stays there.
  if (report_ != nullptr && report_->Owner() == Owner()) report_->ChangeOwner(NewOwner);
  TrpStretchable::ChangeOwner(NewOwner);
}

void TrpSubReport::UpdateChildDefaultBands() {
  if (report_ == nullptr) return;
  // A child that flows inside a band has no page of its own, so it gets a title and a summary
  // where the other behaviors get a page header and footer.
  if (printBehavior_ == pbChild) report_->SetDefaultBands({btTitle, btDetail, btSummary});
  else report_->SetDefaultBands({btHeader, btDetail, btFooter});
}

void TrpSubReport::DesignChanged() {
  InvalidateDesignControl();
  DesignNotify(kSubReportDesignNotification, 0, this);
}

// --- properties ----------------------------------------------------------------------------------

void TrpSubReport::SetPrintBehavior(TrpPrintBehaviorType Value) {
  // A section takes whole pages and cannot lie in a region, so the write is ignored; SetRegion
  // guards the same rule from the other side.
  if (Region() != nullptr && Value == pbSection) return;
  PropertyChanging("PrintBehavior");
  printBehavior_ = Value;
  SetStretch(Value == pbChild);
  if (Value == pbFixed) SetKeepTogether(false);
  // While a stream is read the changes below would write over properties the stream sets itself,
  // such as DrillDownComponent and ShiftRelativeTo.
  if (IsReadingOrLoading()) return;
  if (Value == pbFixed) SetStopPosition(0);
  // printBehavior_ is a section by now and the setters refuse what a section cannot have. The
  // three values written here are ones they still accept.
  if (Value == pbSection) {
    SetDrillDownComponent(nullptr);
    if (!ParentWidth()) SetParentWidth(true);
    if (ShiftRelativeTo() != nullptr) SetShiftRelativeTo(nullptr);
  }
  UpdateChildDefaultBands();
  Change();
  ResetReport();
}

// Turning the job off again leaves the sub-report a section.
void TrpSubReport::SetNewPrintJob(bool Value) {
  newPrintJob_ = Value;
  // Directly, without the consequences of a PrintBehavior write.
  if (Value) printBehavior_ = pbSection;
  Change();
  ResetReport();
}

void TrpSubReport::SetResetPageNo(bool Value) {
  // Ignored for anything but a section, so PrintBehavior has to be set first; it is also published
  // before ResetPageNo.
  if (printBehavior_ != pbSection) return;
  resetPageNo_ = Value;
  Change();
  ResetReport();
}

void TrpSubReport::SetTraverseAllData(bool Value) {
  traverseAllData_ = Value;
  if (!IsReadingOrLoading()) Change();
  ResetReport();
}

void TrpSubReport::SetParentPrinterSetup(bool Value) {
  parentPrinterSetup_ = Value;
  Change();
  // Takes the parent's setup at once. FollowParentPrinterSetup compares again when a report
  // starts, as the parent's setup may have changed since.
  if (Value && BandReport() != nullptr && report_ != nullptr) report_->TakePrinterSetup(BandReport()->PrinterSetup());
}

// Reading has an effect: a component that is no longer in the sub-report's band is dropped, which
// also resets the report. While the stream is being written it is left alone, so that saving
// changes nothing.
TrpComponent* TrpSubReport::GetDrillDownComponent() {
  const bool writing = ComponentState().Contains(csWriting);
  if (drillDownComponent_ != nullptr && !writing && (Band() == nullptr || drillDownComponent_->Band() != Band()))
    SetDrillDownComponent(nullptr);
  return drillDownComponent_;
}

// Takes over both draw command events of the component, and unhooking empties them. The handlers
// hold this, so they must come off before the sub-report goes or takes another component.
void TrpSubReport::HookDrillDown(bool Hook) {
  if (drillDownComponent_ == nullptr) return;
  if (Hook) {
    drillDownComponent_->OnDrawCommandCreate = [this](TObject* s, TObject* c) { DrillDownCommandCreate(s, c); };
    drillDownComponent_->OnDrawCommandClick = [this](TObject* s, TObject* c) { DrillDownCommandClick(s, c); };
  } else {
    drillDownComponent_->OnDrawCommandCreate = nullptr;
    drillDownComponent_->OnDrawCommandClick = nullptr;
  }
}

// Only a child in a band can be opened by a click, so a component is refused under the other
// behaviors, while null is accepted under all. The handlers are not put on here: StartOfReport
// does it, or SetExpandAll when it is switched off.
void TrpSubReport::SetDrillDownComponent(TrpComponent* Value) {
  if (Value != nullptr && printBehavior_ != pbChild) return;
  if (drillDownComponent_ != nullptr) {
    HookDrillDown(false);
    RemoveNotify(drillDownComponent_);
  }
  drillDownComponent_ = Value;
  if (Value != nullptr) {
    AddNotify(Value);
    std::vector<TrpComponent*> others;
    // A component opens one sub-report only, since it has one pair of events to give. Others in
    // the band that use it are cleared; they are called with null and so do not search in turn.
    if (Band() != nullptr) Band()->GetSubReports(others);
    for (TrpComponent* other : others)
      if (auto* sub = dynamic_cast<TrpSubReport*>(other); sub != nullptr && sub != this && sub->drillDownComponent_ == Value)
        sub->SetDrillDownComponent(nullptr);
  }
  Change();
  ResetReport();
}

void TrpSubReport::SetExpandAll(bool Value) {
  expandAll_ = Value;
  if (IsReadingOrLoading()) return;
  // The list of opened details is emptied either way, so switching ExpandAll off starts with all
  // of them closed.
  ClearExpansions();
  HookDrillDown(!Value);
  Change();
  ResetReport();
}

void TrpSubReport::SetOutlineSettings(TrpOutlineSettings* Value) {
  if (Value != nullptr) outlineSettings_->Assign(Value);
}

// --- drill-down ----------------------------------------------------------------------------------

bool TrpSubReport::IsDrillDown() { return GetDrillDownComponent() != nullptr && printBehavior_ != pbSection; }

bool TrpSubReport::DrillDownExpanded() {
  if (!IsDrillDown()) return false;
  // The key is that of the current record, so the answer may differ from one detail to the next.
  return expandAll_ || IndexOfExpansion(CurrentExpansionKey()) >= 0;
}

// Empty for a sub-report in the main report itself. Inside a child report that report's key is put
// in front, so that equal counts under different parent records stay apart.
std::string TrpSubReport::CurrentReportKey() const {
  std::string key;
  if (const TrpCustomReport* report = BandReport(); report != nullptr && report->GetMainReport() != report)
    report->GetReportKey(key);
  return key;
}

// The count of finished runs is padded to eight places: in the main report a count of 3 gives
// seven spaces and "3". The count starts at 0 with each pass and is kept in the page cache, so a
// page made again finds the same keys.
std::string TrpSubReport::CurrentExpansionKey() const { return CurrentReportKey() + Format("%8d", {count_}); }

Integer TrpSubReport::ExpansionCount() const { return expansions_->Count(); }
std::string TrpSubReport::Expansions(Integer Index) const { return expansions_->Strings(Index); }
Integer TrpSubReport::IndexOfExpansion(const std::string& Key) const { return expansions_->IndexOf(Key); }
void TrpSubReport::AddExpansion(const std::string& Key) { expansions_->Add(Key); }
void TrpSubReport::RemoveExpansion(const std::string& Key) {
  if (const Integer index = IndexOfExpansion(Key); index >= 0) expansions_->Delete(index);
}
void TrpSubReport::ClearExpansions() { expansions_->Clear(); }

void TrpSubReport::DrillDownCommandCreate(TObject* /*Sender*/, TObject* DrawCommand) {
  // The key is fixed on the command while count_ still stands for its record; by the time of a
  // click count_ has moved on.
  if (auto* command = dynamic_cast<TrpDrawCommand*>(DrawCommand)) command->SetExpansionKey(CurrentExpansionKey());
}

void TrpSubReport::DrillDownCommandClick(TObject* /*Sender*/, TObject* DrawCommand) {
  auto* command = dynamic_cast<TrpDrawCommand*>(DrawCommand);
  TrpCustomReport* main = report_ != nullptr ? report_->GetMainReport() : nullptr;
  // A click during printing is dropped, since opening a detail resets the main engine.
  if (command == nullptr || main == nullptr || main->Printing() || main->Engine()->Printing()) return;
  const std::string& key = command->ExpansionKey();
  if (IndexOfExpansion(key) >= 0) RemoveExpansion(key);
  else AddExpansion(key);
  command->SetRedrawPage(true);
  auto* mainReport = dynamic_cast<TrpReport*>(main);
  // A detail opened or closed moves all that follows it. Two passes, or a main report that is no
  // TrpReport, start over completely; otherwise the reset begins at the page clicked, or at page 1
  // when the command has no page or its number is not above 0.
  if (main->PassSetting() == psTwoPass || mainReport == nullptr) {
    main->DumpCaches();
    main->Engine()->Reset();
  } else {
    const TrpPage* page = command->Page();
    mainReport->ResetFromPage(page != nullptr && page->AbsolutePageNo() > 0 ? page->AbsolutePageNo() : 1);
  }
}

// --- outline -------------------------------------------------------------------------------------

const std::vector<TrpRelative*>& TrpSubReport::GetChildParticipants() {
  // The list is a member filled anew at each call, so a reference taken earlier shows the new
  // contents.
  participants_.clear();
  if (report_ != nullptr) report_->GetOutlineChildren(participants_);
  return participants_;
}

// Searches the outline from the main report downward with a stack of its own in place of
// recursion. The result is the participant that lists this sub-report among its children, or null
// when there is no child report or none lists it.
TrpRelative* TrpSubReport::GetParentParticipant() {
  TrpCustomReport* main = report_ != nullptr ? report_->GetMainReport() : nullptr;
  auto* root = dynamic_cast<IrpOutlineParticipant*>(main);
  std::vector<IrpOutlineParticipant*> pending;
  if (root != nullptr) pending.push_back(root);
  while (!pending.empty()) {
    IrpOutlineParticipant* participant = pending.back();
    pending.pop_back();
    for (TrpRelative* child : participant->GetChildParticipants()) {
      if (child == this) return dynamic_cast<TrpRelative*>(participant);
      if (auto* nested = dynamic_cast<IrpOutlineParticipant*>(child); nested != nullptr && nested != this)
        pending.push_back(nested);
    }
  }
  return nullptr;
}

TClass TrpSubReport::GetNodeCreatorClass() { return OutlineReportNodeCreatorClass(); }

void TrpSubReport::ResetReport() {
  if (report_ != nullptr) report_->ResetPrintState();
  else TrpStretchable::ResetReport();
}

// --- design ----------------------------------------------------------------------------------------

std::string TrpSubReport::GetCaption() {
  TrpDataPipeline* pipeline = DataPipeline();
  return GetUserName() + ": " +
         (pipeline != nullptr ? pipeline->GetUserName() : LoadMessageText(kSubReportNoPipelineMessage));
}

void TrpSubReport::LanguageChanged() {
  TrpStretchable::LanguageChanged();
  if (BandReport() == nullptr || report_ == nullptr) return;
  report_->SetLanguage(BandReport()->Language());
  report_->LanguageChanged();
}

void TrpSubReport::SetUserName(const std::string& Value) {
  TrpStretchable::SetUserName(Value);
  DesignNotify(kSubReportDesignNotification, 0, this);
}

void TrpSubReport::SetDataPipeline(TrpDataPipeline* Value) {
  // An equal value returns before the child is reached, so a child whose own pipeline was set
  // apart keeps it.
  if (Value == DataPipeline()) return;
  TrpStretchable::SetDataPipeline(Value);
  DesignChanged();
  if (report_ != nullptr) report_->SetDataPipeline(Value);
}

// Leaving a band for none keeps the child's last parent report. With a new band the parent link is
// set first, so that GetMainReport below is asked from the new place.
void TrpSubReport::SetBand(TrpBand* Value) {
  TrpStretchable::SetBand(Value);
  if (report_ == nullptr || Value == nullptr) return;
  if (report_->ParentReport() != Value->Report()) report_->SetParentReport(Value->Report());
  TrpCustomReport* main = report_->GetMainReport();
  report_->SetReportDesigner(main != nullptr ? main->ReportDesigner() : nullptr);
}

void TrpSubReport::SetRegion(TrpComponent* Value) {
  TrpStretchable::SetRegion(Value);
  // The base has stored the region by now, and a section may not stay in one. The setter lets
  // pbFixed through its own region test.
  if (Region() != nullptr && printBehavior_ == pbSection) SetPrintBehavior(pbFixed);
}

void TrpSubReport::SetShiftRelativeTo(TrpStretchable* Value) {
  // A section starts on its own page and cannot follow another object. While loading, the value is
  // taken as it comes, as with ParentWidth below.
  if (Value != nullptr && printBehavior_ == pbSection && !IsReadingOrLoading()) return;
  TrpStretchable::SetShiftRelativeTo(Value);
}

void TrpSubReport::SetParentWidth(bool Value) {
  if (!Value && printBehavior_ == pbSection && !IsReadingOrLoading()) return;
  TrpStretchable::SetParentWidth(Value);
}

// On removal the pointers are only emptied: the sender is on its way out, so neither its engine
// nor its handlers are touched.
void TrpSubReport::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpStretchable::Notify(Sender, Operation);
  if (Sender == nullptr) return;
  if (Operation == kNotifyRemove && Sender == report_) {
    report_ = nullptr;
    return;
  }
  if (Operation == kNotifyRemove && Sender == drillDownComponent_) {
    drillDownComponent_ = nullptr;
    return;
  }
  if (!DesignState()) return;
  const bool pipelineGone = Operation == kNotifyRemove && Sender == DataPipeline();
  if (pipelineGone || (!IsPrinting() && (Operation == 2 || Operation == 3))) DesignChanged();
}

void TrpSubReport::DefineProperties(TFiler* Filer) {
  TrpStretchable::DefineProperties(Filer);
  // Read only: older streams held a caption.
  Filer->DefineProperty("Caption", [](TReader* r) { r->ReadString(); }, nullptr, false);
}

// --- lifecycle -----------------------------------------------------------------------------------

void TrpSubReport::ResetChildEngine() {
  report_->Engine()->SetPrinting(false);
  report_->Engine()->Reset();
}

void TrpSubReport::StartOfReport() {
  TrpStretchable::StartOfReport();
  cachedPageAnswer_ = 0;
  cutShort_ = false;
  if (report_ == nullptr) return;
  // Comes before the child's engine is initialized below, so the engine starts from the setup it
  // will print with.
  FollowParentPrinterSetup();
  report_->SetPrintingAsSubReport(true);
  // The child prints within the passes of the enclosing report and makes none of its own.
  if (report_->PassSetting() == psTwoPass) report_->SetPassSetting(psOnePass);
  if (printBehavior_ == pbChild) {
    // Inside a band a page header or footer would land in the middle of the parent's page.
    if (TrpBand* header = report_->GetBand(btHeader, 0)) header->SetVisible(false);
    if (TrpBand* footer = report_->GetBand(btFooter, 0)) footer->SetVisible(false);
  }
  if (printBehavior_ != pbSection) {
    if (IsDrillDown() && !expandAll_) HookDrillDown(true);
    if (printBehavior_ == pbFixed && traverseAllData_ && Band() != nullptr) {
      // Changing Stretch must not leave the band with another print height, so the guard puts the
      // designed one back at the end of the block, even after an exception.
      const TrpPrintHeightType designed = Band()->PrintHeight();
      ScopeExit restore([this, designed] { Band()->SetPrintHeight(designed); });
      SetStretch(true);
    }
  } else {
    // Remembered for ChangeSectionState and SectionPageComplete, which act differently when the
    // band belongs to the main report.
    mainBandReport_ = BandReport() != nullptr && BandReport()->GetMainReport() == BandReport();
  }
  report_->Engine()->SetState(0);
  report_->Engine()->Init();
  report_->StartOfReport();
}

void TrpSubReport::FollowParentPrinterSetup() {
  TrpCustomReport* parent = BandReport();
  if (!parentPrinterSetup_ || parent == nullptr || report_->PrinterSetup()->IsEqual(parent->PrinterSetup())) return;
  report_->TakePrinterSetup(parent->PrinterSetup());
}

// Starting each pass at 0 gives a record the same expansion key in both passes.
void TrpSubReport::StartOfPass() { count_ = 0; }

void TrpSubReport::Init() {
  TrpStretchable::Init();
  if (printBehavior_ == pbSection) ResetSectionState();
  else ResetChildState();
  if (report_ != nullptr) report_->Engine()->Init();
}

void TrpSubReport::ResetChildState() {
  sectionStarted_ = childRunComplete_ = sectionOutput_ = childFinished_ = childRun_ = false;
  requestedChildPage_ = 1;
  childPageCount_ = 0;
}

// One object of another kind in the band, such as a label, makes allSections_ false, and then
// GenerateSection does not start printing on the page where it begins. An empty band, or none,
// leaves it true.
void TrpSubReport::ResetSectionState() {
  ResetChildState();
  allSections_ = true;
  for (Integer i = 0; Band() != nullptr && i < Band()->ObjectCount(); ++i) {
    const auto* sub = dynamic_cast<const TrpSubReport*>(Band()->Objects(i));
    if (sub == nullptr || sub->printBehavior_ != pbSection) allSections_ = false;
  }
}

void TrpSubReport::StartGeneration() {
  TrpStretchable::StartGeneration();
  // CalcSpaceUsed sets this again, so a sub-report that was passed over is not counted in
  // EndGeneration.
  generating_ = false;
}

void TrpSubReport::EndGeneration() {
  TrpStretchable::EndGeneration();
  // Sections count themselves in GenerateSection and are left out here, or each would count twice.
  if (printBehavior_ != pbSection && generating_ && childFinished_) ++count_;
  // Undoes the stop position that CalcCurrentPosition put in place of the designed one. The saved
  // value is in thousandths of a millimeter and is converted back to the report's units.
  if (printBehavior_ == pbFixed && traverseAllData_)
    SetStopPosition(MMThousandthsToUnits(savedStopPosition_, Units(), kSubReportVerticalAxis));
}

// --- generation ----------------------------------------------------------------------------------

Integer TrpSubReport::CalcCurrentPosition() {
  if (!(printBehavior_ == pbFixed && traverseAllData_)) return TrpStretchable::CalcCurrentPosition();
  // The box of a continuation page starts at its design place, not at the overflow offset.
  SetOverFlow(false);
  const Integer position = TrpStretchable::CalcCurrentPosition();
  savedStopPosition_ = mmStopPosition();
  // The box ends at its place plus its height: at position 50 with height 20 it stops at 70. The
  // page bottom is then drawn up to that line, less the bottom offset, so that the child breaks at
  // the end of the box.
  SetStopPosition(MMThousandthsToUnits(position, Units(), kSubReportVerticalAxis) + Height());
  if (mmStopPosition() != 0 && mmStopPosition() < PageBottom()) SetPageBottom(mmStopPosition() - mmBottomOffset());
  return position;
}

void TrpSubReport::CalcSpaceUsed() {
  generating_ = true;
  if (report_ == nullptr) return;
  // The main report knows which child generates meanwhile, for the whole measurement (an enclosing
  // sub-report's child comes back after).
  auto* main = dynamic_cast<TrpReport*>(report_->GetMainReport());
  TrpCustomReport* enclosingChild = main != nullptr ? main->ActiveChildReport() : nullptr;
  if (main != nullptr) main->SetActiveChildReport(report_);
  const ScopeExit restoreActive([main, enclosingChild] {
    if (main != nullptr) main->SetActiveChildReport(enclosingChild);
  });
  // A fixed box that goes through all its data continues from page to page as a child in a band
  // does, so it shares that path.
  if (printBehavior_ == pbChild || (printBehavior_ == pbFixed && traverseAllData_)) GenerateChild();
  else if (printBehavior_ == pbFixed) GenerateFixed();
  else GenerateSection();
}

// In the main report the change goes through the report, elsewhere to the engine of the band's
// report alone. Remove is applied before Add, and a 0 changes nothing on its side.
void TrpSubReport::ChangeSectionState(Word Remove, Word Add) {
  TrpCustomReport* bandReport = BandReport();
  if (mainBandReport_) {
    bandReport->RemoveEngineState(Remove);
    bandReport->AddEngineState(Add);
  } else {
    bandReport->Engine()->RemoveState(Remove);
    bandReport->Engine()->AddState(Add);
  }
}

// Gives one page of the child for each call, as a whole page of the main report. The first call
// marks the section as started and may return with nothing printed; the calls after it ask for
// page after page until the child's engine is complete.
void TrpSubReport::GenerateSection() {
  SetSpaceUsed(0);
  auto* band = dynamic_cast<TrpCustomBand*>(Band());
  TrpCustomReport* bandReport = BandReport();
  TrpCustomReport* main = bandReport != nullptr ? bandReport->GetMainReport() : nullptr;
  if (band == nullptr || main == nullptr) return;
  TrpCustomEngine* mainEngine = main->Engine();
  TrpCustomEngine* engine = report_->Engine();
  if (!sectionStarted_) {
    sectionStarted_ = true;
    // Overflow brings the band back to the section, even when this call returns before it prints.
    SetOverFlow(true);
    for (Integer i = 0; i < report_->GroupCount(); ++i)
      if (auto* header = dynamic_cast<TrpGroupHeaderBand*>(report_->Groups(i)->HeaderBand());
          header != nullptr && report_->Groups(i)->NewPage())
        header->SetAlreadyPageBreak(true);
    // A page past the cached ones is new and starts the child afresh: with 4 pages cached, page 5
    // sets childRun_ here and page 3 does not.
    const Integer page = mainEngine->AbsolutePageNo();
    if (page == 0 || page > mainEngine->CachedPageCount()) childRun_ = true;
    childFinished_ = false;
    bandReport->AddEngineState(kSubReportSectionStarting);
    band->SetPrintingSection(true);
    // After content the section starts at the top of the next page.
    if (band->GetSpaceUsed() > 0 || bandReport->Engine()->GetUsedHeight() > 0 || !allSections_) return;
    if (page == 1 && mainEngine->AbsolutePageCount() > 1) childRun_ = false;
  }
  // A fresh run clears what is known of the pages and resets the engine. A run that goes on hands
  // the engine back its page count and whether that count is final.
  if (childRun_) {
    childRun_ = false;
    requestedChildPage_ = 1;
    childPageCount_ = 0;
    cachedPageAnswer_ = 0;
    childRunComplete_ = childFinished_ = false;
    ResetChildEngine();
  } else {
    engine->SetPageCountFinal(childRunComplete_);
    engine->SetAbsolutePageCount(childPageCount_);
  }
  ChangeSectionState(kSubReportSectionStarting, kSubReportSectionPrinting);
  band->SetPrintingSection(true);
  if (!engine->GetPage()->PrinterSetup()->IsEqual(report_->PrinterSetup()))
    engine->GetPage()->SetPrinterSetup(report_->PrinterSetup());
  engine->GetPage()->SetReport(report_);
  RequestChildPage();
  // Noted now because the page is assigned away below, and SectionPageComplete needs to know
  // whether this page carried anything.
  sectionOutput_ = engine->GetPage()->GetDrawCommandCount() > 0;
  SetOverFlow(!engine->ReportComplete());
  SetSpaceUsed(engine->GetUsedHeight());
  childFinished_ = !OverFlow();
  if (childFinished_) ChangeSectionState(kSubReportSectionPrinting, kSubReportSectionEnded);
  // The page to ask for moves on only after overflow: for a child of three pages it goes 1, 2, 3
  // and stays at 3 until the last block sets it back to 1. A page without height has nothing to go
  // on from, so the answer is cleared.
  if (SpaceUsed() < 1) {
    cachedPageAnswer_ = 0;
  } else {
    if (OverFlow()) {
      ++requestedChildPage_;
      cachedPageAnswer_ = engine->AbsolutePageNo();
    }
    childPageCount_ = engine->AbsolutePageCount();
  }
  childRunComplete_ = engine->GetEndOfReport() && engine->ReportComplete();
  // Has to run before count_ is raised below, since it finds the records of this run by their
  // count.
  UpdateCachedSectionRecords();
  bandReport->Engine()->AddEventNotify(this);
  if (sectionOutput_) {
    mainEngine->GetPage()->Assign(engine->GetPage());
    // A print job makes sense only for a page that is really drawn and goes to a printer.
    if (newPrintJob_ && mainEngine->DrawPage() && SameText(main->DeviceType(), TrpPrinterDevice::DeviceTypeName()))
      StartNewPrintJob();
  }
  // Comes after the Assign above, which would bring the child page's own numbers back.
  if (!resetPageNo_) {
    // The section continues the numbering of the report that holds it.
    mainEngine->GetPage()->SetPageNo(bandReport->Engine()->GetPageNo());
    mainEngine->GetPage()->SetPageCount(bandReport->Engine()->GetPageCount());
  }
  // Prepares the next record's run. childFinished_ stays true, because the cache record and
  // SectionPageComplete still read it for this page.
  if (childFinished_) {
    ++count_;
    sectionStarted_ = false;
    requestedChildPage_ = 1;
    childPageCount_ = 0;
    cachedPageAnswer_ = 0;
    childRunComplete_ = false;
    ResetChildEngine();
    engine->Init();
  }
}

void TrpSubReport::SectionPageComplete() {
  // The ended state lasts until the page is complete and is taken off here, even when the last
  // page printed nothing.
  if (childFinished_) ChangeSectionState(kSubReportSectionEnded, 0);
  if (!sectionOutput_) return;
  sectionOutput_ = false;
  TrpCustomReport* main = BandReport() != nullptr ? BandReport()->GetMainReport() : nullptr;
  // The job also closes when the main engine is done before the section is, so a run cut off
  // midway does not leave it open.
  if ((childFinished_ || (main != nullptr && main->Engine()->DonePrinting())) && printJob_ != nullptr) EndNewPrintJob();
  if (mainBandReport_ && BandReport() != nullptr) {
    TrpPage* page = BandReport()->Engine()->GetPage();
    // The engine's page took over the child's setup and report for the section, and the following
    // pages need those of the band's report again.
    page->SetPrinterSetup(BandReport()->PrinterSetup());
    page->SetReport(BandReport());
  }
}

void TrpSubReport::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpStretchable::EventNotify(Sender, EventID, Params);
  if (EventID == kEventPageComplete) SectionPageComplete();
}

void TrpSubReport::UpdateCachedSectionRecords() {
  TrpCustomReport* main = BandReport() != nullptr ? BandReport()->GetMainReport() : nullptr;
  // Works only at the newest page; when an earlier page is made again its records are left alone.
  if (!generating_ || main == nullptr || main->Engine()->AbsolutePageNo() < main->Engine()->AbsolutePageCount()) return;
  // Goes back over the pages of the current run and writes in what became known only now. If run 2
  // lies on pages 4 to 6, those three are updated and page 3, with another count, ends the loop.
  for (Integer page = LastCachedPage(); page >= 0; --page) {
    TrpSubReportRecord record{};
    ReadCacheRecord(page, &record);
    if (record.Count != count_) break;
    // Each record keeps its own child-run flag: the page that starts the section starts the child.
    record.ChildRunComplete = childRunComplete_ ? 1 : 0;
    record.CachedPageAnswer = cachedPageAnswer_;
    record.ChildPageCount = report_->Engine()->AbsolutePageCount();
    WriteCacheRecord(page, &record);
  }
}

void TrpSubReport::StartNewPrintJob() {
  TrpCustomReport* main = BandReport() != nullptr ? BandReport()->GetMainReport() : nullptr;
  // An open job is kept, so all pages of one section go into the same one.
  if (printJob_ != nullptr || main == nullptr) return;
  printJob_ = StartPrintJob(this, report_->PrinterSetup(), main->Publisher());
}

void TrpSubReport::EndNewPrintJob() { EndPrintJob(std::exchange(printJob_, nullptr)); }

void TrpSubReport::SetChildPage(Integer Height, Integer Width) {
  // The child's page becomes just the area it may fill, with no margins, so its positions count
  // from the corner of that area. Height is the first parameter here and width the second.
  TrpPageDef* def = report_->Engine()->GetPage()->GetPageDef();
  def->SetmmHeight(Height);
  def->SetmmWidth(Width);
  def->SetmmMarginLeft(0);
  def->SetmmMarginTop(0);
  def->SetmmMarginRight(0);
  def->SetmmMarginBottom(0);
}

void TrpSubReport::RequestChildPage() {
  TrpCustomEngine* engine = report_->Engine();
  // For the length of the request the child's own cache handlers are set aside: its place is kept
  // in this sub-report's records, and the page count is answered from cachedPageAnswer_.
  auto restoreCache = std::move(engine->OnRestoreCache);
  auto clearCache = std::move(engine->OnClearCache);
  auto saveCache = std::move(engine->OnSaveCache);
  auto countRequest = std::move(engine->OnPageCountRequest);
  // A handler that was moved from may still hold something, so each is emptied outright.
  engine->OnRestoreCache = nullptr;
  engine->OnClearCache = nullptr;
  engine->OnSaveCache = nullptr;
  engine->OnPageCountRequest = [this](TrpCustomEngine* e, Integer& Count) { AnswerCachedPageCount(e, Count); };
  // The guard runs on an exception too, so the handlers come back in any case. A stopped engine is
  // reset; otherwise it is left printing, ready for its next page.
  ScopeExit finish([&] {
    if (engine->StopFlag()) engine->Reset();
    else engine->SetPrinting(true);
    engine->OnRestoreCache = std::move(restoreCache);
    engine->OnClearCache = std::move(clearCache);
    engine->OnSaveCache = std::move(saveCache);
    engine->OnPageCountRequest = std::move(countRequest);
  });
  TrpPageRequest request;
  request.SetPageSetting(psSinglePage);
  request.SetPageRequested(requestedChildPage_);
  // Printing is off only for the request itself; the guard turns it on again.
  engine->SetPrinting(false);
  engine->ProcessPageRequest(&request);
}

void TrpSubReport::AnswerCachedPageCount(TrpCustomEngine* /*Engine*/, Integer& CachedPageCount) {
  CachedPageCount = cachedPageAnswer_;
}

void TrpSubReport::GenerateChild() {
  // Overflow without a run in progress leaves nothing to print here. The exception is a child
  // moved whole to the next page, which was left in just that state and has to start now.
  if (!childRun_ && OverFlow() && !KeptTogether()) return;
  TrpCustomEngine* engine = report_->Engine();
  if (IsDrillDown() && !DrillDownExpanded()) {
    engine->Reset();
    // A closed detail takes no room but counts as finished, so EndGeneration still raises count_
    // and the keys stay in step with the records.
    childFinished_ = true;
    SetOverFlow(false);
    SetSpaceUsed(0);
    return;
  }
  if (BandReport() != nullptr) {
    // A setup the child holds already is not set again: setting it tells every report below the
    // child, each of which sets its own child's when it generates, a record's cost the square of
    // the depth.
    if (!report_->PrinterSetup()->HoldsAssigned(BandReport()->PrinterSetup()))
      report_->SetPrinterSetup(BandReport()->PrinterSetup());
    engine->GetPage()->SetPrinterSetup(BandReport()->PrinterSetup());
  }
  // Must come before SetChildPage, which takes the child's width from the print area.
  EndAtBandEdge();
  SetChildPage(PrintRect().Bottom - PrintRect().Top, PrintRect().Right - PrintRect().Left);
  if (childRun_) {
    engine->SetPageCountFinal(childRunComplete_);
    engine->SetAbsolutePageCount(childPageCount_);
  } else {
    childRun_ = true;
    childRunComplete_ = childFinished_ = false;
    requestedChildPage_ = 1;
    childPageCount_ = 1;
    cachedPageAnswer_ = 0;
    ResetChildEngine();
  }
  // Whether a child that does not fit has to go over to the next page as a whole; a fixed box is
  // never moved this way.
  const bool mustMove = CheckKeepTogether() && printBehavior_ != pbFixed;
  RequestChildPage();
  if (CanStretch()) {
    childFinished_ = engine->ReportComplete();
    SetOverFlow(!childFinished_);
    SetSpaceUsed(engine->GetUsedHeight());
  } else {
    // The box cannot grow: the child prints what it holds and is done, whatever records are left.
    if (printBehavior_ == pbChild && !engine->ReportComplete()) cutShort_ = true;
    childFinished_ = true;
    SetOverFlow(false);
    SetSpaceUsed(mmHeight());
  }
  if (SpaceUsed() <= 0) {
    cachedPageAnswer_ = 0;
  } else {
    if (OverFlow()) {
      // The page just made is given up: no space is used and the run flag is cleared, so the next
      // call starts the child again from its page 1. KeptTogether is what lets that call past the
      // first test.
      if (mustMove) {
        SetKeptTogether(true);
        SetSpaceUsed(0);
        childRun_ = false;
        return;
      }
      ++requestedChildPage_;
      cachedPageAnswer_ = engine->AbsolutePageNo();
    }
    childPageCount_ = engine->AbsolutePageCount();
  }
  // Handed to SetPageCountFinal when the run goes on, so the engine knows whether the count it
  // gets can still grow.
  childRunComplete_ = engine->GetEndOfReport() && engine->ReportComplete();
  if (childFinished_) childRun_ = false;
  if (!OverFlow() && KeepTogether() && KeptTogether()) SetKeptTogether(false);
}

// An area from 100 to 300 in a band that ends at 250 is cut to 250. One that starts at 260 gets
// 260 as its right edge, so its width is 0 and not negative.
void TrpSubReport::EndAtBandEdge() {
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  if (band == nullptr || PrintRect().Right <= band->GetPrintRect().Right) return;
  TRect rect = PrintRect();
  rect.Right = std::max(rect.Left, band->GetPrintRect().Right);
  SetPrintRect(rect);
}

void TrpSubReport::GenerateFixed() {
  TrpCustomEngine* engine = report_->Engine();
  if (BandReport() != nullptr) engine->GetPage()->SetPrinterSetup(BandReport()->PrinterSetup());
  // The box is not split: when the room left is lower than its height, it goes over whole and the
  // child is not run.
  if (PrintRect().Bottom - PrintRect().Top < mmHeight()) {
    SetOverFlow(true);
    return;
  }
  SetChildPage(mmHeight(), mmWidth());
  // Each call is a new run of a single page. What the box cannot hold is not carried over, so the
  // run counts as finished whatever the engine has left.
  requestedChildPage_ = 1;
  cachedPageAnswer_ = 0;
  childPageCount_ = 1;
  ResetChildEngine();
  RequestChildPage();
  childFinished_ = true;
  SetOverFlow(false);
  // The designed height is used up even when the child printed less.
  SetSpaceUsed(mmHeight());
  childRunComplete_ = engine->GetEndOfReport() && engine->ReportComplete();
}

void TrpSubReport::CreateDrawCommand(TrpPage* Page) {
  // A section has nothing to do here, since its page was assigned to the main engine's page when
  // it was generated.
  if ((IsDrillDown() && !DrillDownExpanded()) || printBehavior_ == pbSection || report_ == nullptr) return;
  TrpPage* childPage = report_->Engine()->GetPage();
  const TrpPageDef* def = childPage->GetPageDef();
  const TRect& rect = PrintRect();
  // Under pbFixed the area ends at the box's size from its place.
  const Integer right = printBehavior_ == pbFixed ? rect.Left + mmWidth() : rect.Right;
  const Integer bottom = printBehavior_ == pbFixed ? rect.Top + mmHeight() : rect.Bottom;
  const TRect area{rect.Left + def->mmMarginLeft(), rect.Top + def->mmMarginTop(), right - def->mmMarginRight(),
                   bottom - def->mmMarginBottom()};
  // SetPage takes the command off the child's page, so index 0 is the next one each time and the
  // loop ends with that page empty. A command at 500 in an area that starts at 2000 lands at 2500;
  // one from a deeper sub-report has been shifted onto this page already and shifts once more.
  while (childPage->GetDrawCommandCount() > 0) {
    TrpDrawCommand* command = childPage->GetDrawCommands(0);
    command->SetLeft(command->Left() + rect.Left);
    command->SetTop(command->Top() + rect.Top);
    command->SetPrintableArea(area);
    command->SetPage(Page);
  }
}

// --- page cache ----------------------------------------------------------------------------------

void TrpSubReport::SaveToCache(Integer Page) {
  // Zeroed first, so the unused bytes in the cache have a fixed value.
  TrpSubReportRecord record{};
  record.DrawComponent = DrawComponent() ? 1 : 0;
  record.GeneratingShifters = GeneratingShifters() ? 1 : 0;
  record.KeptTogether = KeptTogether() ? 1 : 0;
  record.ShifterResumeIndex = ShifterResumeIndex();
  record.OverFlow = OverFlow() ? 1 : 0;
  record.PartialGeneration = PartialGeneration() ? 1 : 0;
  record.SectionStarted = sectionStarted_ ? 1 : 0;
  record.Count = count_;
  record.ChildRun = childRun_ ? 1 : 0;
  record.CachedPageAnswer = cachedPageAnswer_;
  record.ChildFinished = childFinished_ ? 1 : 0;
  record.RequestedChildPage = requestedChildPage_;
  record.ChildPageCount = childPageCount_;
  record.ChildRunComplete = childRunComplete_ ? 1 : 0;
  WriteCacheRecord(Page, &record);
}

// Takes back what SaveToCache wrote, so a page made again goes on from the same child page and
// count. A member added to one must be added to the other. sectionOutput_ is not kept, as
// GenerateSection works it out after each child page.
void TrpSubReport::RestoreFromCache(Integer Page) {
  TrpSubReportRecord record{};
  ReadCacheRecord(Page, &record);
  SetDrawComponent(record.DrawComponent != 0);
  SetGeneratingShifters(record.GeneratingShifters != 0);
  SetKeptTogether(record.KeptTogether != 0);
  SetShifterResumeIndex(record.ShifterResumeIndex);
  SetOverFlow(record.OverFlow != 0);
  SetPartialGeneration(record.PartialGeneration != 0);
  sectionStarted_ = record.SectionStarted != 0;
  count_ = record.Count;
  childRun_ = record.ChildRun != 0;
  cachedPageAnswer_ = record.CachedPageAnswer;
  childFinished_ = record.ChildFinished != 0;
  requestedChildPage_ = record.RequestedChildPage;
  childPageCount_ = record.ChildPageCount;
  childRunComplete_ = record.ChildRunComplete != 0;
}

namespace {

void InitializeSubReport() {
  RegisterReportComponent(TrpSubReport::StaticClass(), "Advanced Components", kSubReportToolbarPosition,
                          kSubReportHintMessage, {}, 0);
}
void FinalizeSubReport() { UnregisterReportComponent(TrpSubReport::StaticClass()); }

}  // namespace

// Pairs the two steps, so that the class registered by the first is taken off by the second.
const Unit rpSubRptUnit = {"rpSubRpt", InitializeSubReport, FinalizeSubReport};
