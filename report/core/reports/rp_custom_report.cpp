/*
 * Holds a report's bands, groups, extra objects, data pipeline and column layout, and passes page
 * numbers, stop requests and print state on to an engine made in the constructor. Layout setters
 * store a value, then reset the engine through ResetPrintState and tell the designer through
 * DesignNotify. Lengths are kept in thousandths of a millimetre and converted to the report's
 * units where properties are read or set. Streaming first stores names and raw values; Loaded then
 * resolves the names to pipelines and, where asked, loads the template. Child reports inside
 * sub-reports are reached by recursion through ChildReports, while MainReportOrSelf leads back up
 * to the report that prints.
 */
#include "report/core/reports/rp_custom_report.h"

#include <algorithm>
#include <cassert>
#include <set>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/components/interface.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/format_settings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/os/locale/collation.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "report/core/objects/rp_link_version.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_band_object_names.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/data/rp_pipeline_name.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/objects/rp_designer.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/objects/rp_outline_participant.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/printables/rp_printable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_idle_engine.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/reports/rp_report_user_names.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/core/types/rp_utils.h"
#include "report/core/utilities/rp_name_utils.h"
#include "report/core/utilities/rp_soundness.h"

#include "RPNOREPORTBITMAP.res.inc"

PR_PUBLISH(TrpCustomReport) {
  p.Property("AutoStop", &TrpCustomReport::AutoStop, &TrpCustomReport::SetAutoStop).Default(true);
  p.Property("Columns", &TrpCustomReport::Columns, &TrpCustomReport::SetColumns).Default(1);
  p.Property("ColumnPositions", &TrpCustomReport::ColumnPositions, &TrpCustomReport::SetColumnPositions);
  // Not stored under this name because DefineProperties streams the width as mmColumnWidth, which
  // does not depend on the units. The setter still takes the value when a stream holds one.
  p.Property("ColumnWidth", &TrpCustomReport::ColumnWidth, &TrpCustomReport::SetColumnWidth).Stored(false);
  p.Property("DataPipeline", &TrpCustomReport::DataPipeline, &TrpCustomReport::SetDataPipeline);
  p.Property("NoDataBehaviors", &TrpCustomReport::NoDataBehaviors, &TrpCustomReport::SetNoDataBehaviors)
      .Default(TrpNoDataBehaviors{ndBlankPage});
  p.Property("OnEndColumn", &TrpCustomReport::OnEndColumn);
  p.Property("OnEndFirstPass", &TrpCustomReport::OnEndFirstPass);
  p.Property("OnEndPage", &TrpCustomReport::OnEndPage);
  p.Property("OnEndSecondPass", &TrpCustomReport::OnEndSecondPass);
  p.Property("OnNoData", &TrpCustomReport::OnNoData);
  p.Property("OnPrintingComplete", &TrpCustomReport::OnPrintingComplete);
  p.Property("OnSaveText", &TrpCustomReport::OnSaveText);
  p.Property("OnStartColumn", &TrpCustomReport::OnStartColumn);
  p.Property("OnStartFirstPass", &TrpCustomReport::OnStartFirstPass);
  p.Property("OnStartPage", &TrpCustomReport::OnStartPage);
  p.Property("OnStartSecondPass", &TrpCustomReport::OnStartSecondPass);
  p.Property("PageLimit", &TrpCustomReport::PageLimit, &TrpCustomReport::SetPageLimit).Default(0);
  p.Property("PassSetting", &TrpCustomReport::PassSetting, &TrpCustomReport::SetPassSetting).Default(psOnePass);
  p.Property("PrinterSetup", &TrpCustomReport::PrinterSetup, &TrpCustomReport::SetPrinterSetup);
  p.Property("SaveAsTemplate", &TrpCustomReport::SaveAsTemplate, &TrpCustomReport::SetSaveAsTemplate).Default(false);
  p.Property("Template", &TrpCustomReport::Template, &TrpCustomReport::SetTemplate);
  p.Property("Units", &TrpCustomReport::Units, &TrpCustomReport::SetUnits).Default(utInches);
}

namespace {

// Axis argument for the length conversions here, which deal with widths and column positions.
constexpr Integer kReportHorizontal = 0;
// Ids for LoadMessageText. 292 to 295 and 328 end up in OK/Cancel warnings, where Cancel keeps the
// layout as it was; 1023 becomes the text of an exception.
constexpr Integer kMessageObjectsBeyondColumn = 292;
constexpr Integer kMessageBothColumnBandsHoldObjects = 293;
constexpr Integer kMessageColumnHeaderHoldsObjects = 294;
constexpr Integer kMessageColumnFooterHoldsObjects = 295;
constexpr Integer kMessageObjectsBeyondPage = 328;
constexpr Integer kMessageCannotGenerate = 1023;
constexpr Byte kNotifyLanguageChanged = 5;

// Gives null both for a null Object and for one without the sub-report role, so callers need just
// one test.
IrpSubReportComponent* SubReportRole(TComponent* Object) { return dynamic_cast<IrpSubReportComponent*>(Object); }

// Compares with the registered detail class, so descendants count too. With no class registered,
// no band counts as a detail band.
bool IsDetailBand(const TrpBand* Band) {
  const TClass detail = GetBandClass(btDetail);
  return detail != nullptr && Band->InheritsFrom(detail);
}

// Null when the component is no sub-report or when its child is not a TrpCustomReport.
// GetSubReports filters on this, which is why code working from its list uses the result without a
// check.
TrpCustomReport* ChildReportOf(TComponent* SubReport) {
  IrpSubReportComponent* role = SubReportRole(SubReport);
  return role != nullptr ? dynamic_cast<TrpCustomReport*>(role->ChildReport()) : nullptr;
}

}  // namespace

TrpCustomReport::TrpCustomReport(TComponent* AOwner)
    : TrpProducer(AOwner),
      columnPositionsScratch_(std::make_unique<TStringList>()),
      columnPositions_(std::make_unique<TStringList>()),
      template_(std::make_unique<TrpReportTemplate>(this)),
      objectNames_(std::make_unique<TrpBandObjectNames>()),
      userNames_(std::make_unique<TrpReportUserNames>(this)) {
  // Asks for pipeline change events, which EventNotify answers by dropping cached pages.
  EventMask().set(kEventPipelineChanged);
  // PageEngineClass may name no class; the idle engine then stands in, so there is a class to
  // create from in either case.
  const TClass engineClass = PageEngineClass() != nullptr ? PageEngineClass() : TrpIdleEngine::StaticClass();
  engine_ = CreateInstance<TrpCustomEngine>(engineClass, this);
  // Both handlers hold a bare pointer to the report, so they must not run once it is gone.
  engine_->OnEndPage = [this](TrpCustomEngine*) { EndPage(); };
  engine_->OnPageReady = [this](TrpCustomEngine*) { PublishPage(); };
  PrinterSetup()->SetDocumentName(GetUserName());
}

// The order matters. Destroying comes first because DumpCaches and DesignNotify test that state;
// the links to cache managers, pipeline and parent are cut next; bands, groups and extra objects
// are freed last, since their going can call back into the report.
TrpCustomReport::~TrpCustomReport() {
  Destroying();
  // From here on DumpCaches answers nothing: a child report freed with its sub-report's band
  // calls it, and the managers are forgotten before the bands go.
  DiscardCachedPages();
  // Walks a copy, so the loop holds even if a manager's leaving changes the list.
  for (TrpCacheManager* manager : std::vector<TrpCacheManager*>(cacheManagers_)) RemoveNotify(manager);
  cacheManagers_.clear();
  // The pipeline outlives a report freed before it (a template's temporary report): it must not
  // keep the report among its listeners.
  if (dataPipeline_ != nullptr) {
    dataPipeline_->RemoveEventNotify(this);
    RemoveNotify(dataPipeline_);
  }
  dataPipeline_ = nullptr;
  DesignNotify(1126, 0, this);
  // A print still running is told to stop while the bands it works on exist.
  if (engine_->Printing()) engine_->SetStopFlag(true);
  if (parentReport_ != nullptr) RemoveNotify(parentReport_);
  parentReport_ = nullptr;
  ReportLinksChanged();
  FreeBandsAndGroups();
  FreeExtraObjects();
}

// Tells a value coming from a stream from one set by code. Several setters store the former raw
// and skip their side effects, because the properties those depend on may not have been read yet.
bool TrpCustomReport::IsReadingOrLoading() const {
  const TComponentState state = ComponentState();
  return state.Contains(csReading) || state.Contains(csLoading);
}

// Taken afresh from the page definition at each call, in the same thousandths of a millimetre as
// mmColumnWidth_, so the two can be compared and divided directly.
Integer TrpCustomReport::PrintableWidth() const { return PrinterSetup()->PageDef()->GetPrintableWidth(); }

// --- bands and groups ---------------------------------------------------------------------------

bool TrpCustomReport::IsGroupBand(const TrpBand* Band) const {
  // A group's bands stand in bands_ and are also reached through the group. Code that frees,
  // transfers or streams bands asks this in order to leave them to their group.
  return std::any_of(groups_.begin(), groups_.end(),
                     [Band](const TrpGroup* g) { return g->HeaderBand() == Band || g->FooterBand() == Band; });
}

// Returns -1 for a band the report does not hold, which RemoveBand uses to make a second removal
// do nothing.
Integer TrpCustomReport::IndexOfBand(const TrpBand* Band) const {
  const auto it = std::find(bands_.begin(), bands_.end(), Band);
  return it == bands_.end() ? -1 : static_cast<Integer>(it - bands_.begin());
}

Integer TrpCustomReport::IndexOfGroup(const TrpGroup* Group) const {
  const auto it = std::find(groups_.begin(), groups_.end(), Group);
  return it == groups_.end() ? -1 : static_cast<Integer>(it - groups_.begin());
}

// GroupIndex counts only for the two group band types, and an index out of range gives null: with
// two groups, index 2 finds nothing. For other types it is ignored, and the first band in bands_
// order whose class descends from the registered one is returned.
TrpBand* TrpCustomReport::GetBand(TrpBandType BandType, Integer GroupIndex) const {
  if (BandType == btGroupHeader || BandType == btGroupFooter) {
    if (GroupIndex < 0 || GroupIndex >= GroupCount()) return nullptr;
    const TrpGroup* group = Groups(GroupIndex);
    return BandType == btGroupHeader ? group->HeaderBand() : group->FooterBand();
  }
  const TClass cls = GetBandClass(BandType);
  if (cls == nullptr) return nullptr;
  const auto it = std::find_if(bands_.begin(), bands_.end(), [cls](const TrpBand* b) { return b->InheritsFrom(cls); });
  return it == bands_.end() ? nullptr : *it;
}

// The band must already point to this report and must not be listed yet; AssertBandListed checks
// both in debug builds.
void TrpCustomReport::AddBand(TrpBand* Band) {
  bands_.push_back(Band);
  // Registers the objects the band brings along, because FindUserName finds objects through
  // objectNames_ and would miss them otherwise.
  for (Integer i = 0; i < Band->ObjectCount(); ++i) objectNames_->ObjectJoined(Band->Objects(i));
  // A report without an owner leaves the band's owner as it is.
  if (Owner() != nullptr && Band->Owner() != Owner()) Band->ChangeOwner(Owner());
  SortBands();
  AssertBandListed(Band);
  SendEventNotify(Band, kEventBandAdded, nullptr);
  ResetPrintState();
}

void TrpCustomReport::RemoveBand(TrpBand* Band) {
  // An unlisted band stops here, so its objects are not taken out of objectNames_ a second time.
  if (IndexOfBand(Band) < 0) return;
  std::erase(bands_, Band);
  for (Integer i = 0; i < Band->ObjectCount(); ++i) objectNames_->ObjectLeft(Band->Objects(i));
  SortBands();
  SendEventNotify(Band, kEventBandRemoved, nullptr);
  ResetPrintState();
}

// Orders bands by the text of GetRank, fetched once per band before the sort. The comparison is
// textual, so numbers inside a rank need equal width: "10" would come before "9". The sort is
// stable, so bands with equal ranks keep their present order.
void TrpCustomReport::SortBands() {
  ResetPrintState();
  std::vector<std::pair<std::string, TrpBand*>> ranked;
  ranked.reserve(bands_.size());
  for (TrpBand* band : bands_) ranked.emplace_back(band->GetRank(), band);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
  for (std::size_t i = 0; i < ranked.size(); ++i) bands_[i] = ranked[i].second;
}

// Groups stay in the order they arrive and are not sorted; the GroupIndex of GetBand counts in
// this order. As with AddBand, the group must already point to this report.
void TrpCustomReport::AddGroup(TrpGroup* Group) {
  groups_.push_back(Group);
  if (Owner() != nullptr && Group->Owner() != Owner()) Group->ChangeOwner(Owner());
  AssertGroupListed(Group);
  ResetPrintState();
}

// Empty when NDEBUG is defined, which is why the parameter is marked as possibly unused.
void TrpCustomReport::AssertBandListed([[maybe_unused]] const TrpBand* Band) const {
#ifndef NDEBUG
  assert(Band->Report() == this && std::count(bands_.begin(), bands_.end(), Band) == 1);
#endif
}

void TrpCustomReport::AssertGroupListed([[maybe_unused]] const TrpGroup* Group) const {
#ifndef NDEBUG
  assert(Group->Report() == this && std::count(groups_.begin(), groups_.end(), Group) == 1);
#endif
}

// States the rules the lists must meet when a print starts: no band or group is listed twice,
// listed ones point back to this report, and a group's band is also in bands_ and belongs to one
// group alone. A group may lack a header or a footer.
void TrpCustomReport::AssertBandsSound() const {
#ifndef NDEBUG
  assert(HoldsEachOnce(bands_));
  assert(HoldsEachOnce(groups_));
  for (const TrpBand* band : bands_) assert(band->Report() == this);
  std::vector<TrpBand*> groupBands;
  for (const TrpGroup* group : groups_) {
    assert(group->Report() == this);
    for (TrpBand* band : {group->HeaderBand(), group->FooterBand()}) {
      if (band == nullptr) continue;
      assert(IndexOfBand(band) >= 0);
      groupBands.push_back(band);
    }
  }
  assert(HoldsEachOnce(groupBands));
#endif
}

// Removing a group shifts the ones after it: of groups 0, 1 and 2, taking out 1 makes the last one
// number 1. Captions are therefore renewed and the bands sorted again.
void TrpCustomReport::RemoveGroup(TrpGroup* Group) {
  if (IndexOfGroup(Group) < 0) return;
  std::erase(groups_, Group);
  for (TrpGroup* group : groups_) group->UpdateBandCaptions();
  SortBands();
  // A second loop, run after the sort, so the designer hears of the bands when their order is
  // final.
  for (TrpGroup* group : groups_) {
    DesignNotify(1153, 0, group->HeaderBand());
    DesignNotify(1153, 0, group->FooterBand());
  }
  ResetPrintState();
}

void TrpCustomReport::CreateDefaultBands() {
  // A report that already has bands is left alone, so this cannot add a second set.
  if (!bands_.empty()) return;
  BeginUpdate();
  {
    // EndUpdate runs when the inner block closes, even if creating a band throws.
    const ScopeExit endUpdate([&] { EndUpdate(); });
    // Column header and footer belong to a layout of two or more columns, so defaultBands_ itself
    // is brought in line with columns_ before the loop reads it.
    if (columns_ < 2) {
      defaultBands_.Exclude(btColumnHeader);
      defaultBands_.Exclude(btColumnFooter);
    } else {
      defaultBands_.Include(btColumnHeader);
      defaultBands_.Include(btColumnFooter);
    }
    for (Integer type = btHeader; type <= btPageStyle; ++type) {
      const auto kind = static_cast<TrpBandType>(type);
      // Skips kinds that are not wanted, are already present or have no registered class.
      if (!defaultBands_.Contains(kind) || GetBand(kind, 0) != nullptr || GetBandClass(kind) == nullptr) continue;
      // Group bands come with a group, not from the default set.
      if (kind == btGroupHeader || kind == btGroupFooter) continue;
      if (auto* band = dynamic_cast<TrpBand*>(CreateReportComponent(this, GetBandClass(kind)))) band->SetReport(this);
    }
  }
  // Must stand after the block above: SetModified ignores calls while the updating state is on,
  // and EndUpdate ends that state.
  SetModified(true);
}

// Frees ordinary bands first and groups afterwards. Group bands are just unlisted here and left to
// their group. The last loop relies on a freed group leaving groups_, since it runs until that
// list is empty.
void TrpCustomReport::FreeBandsAndGroups() {
  for (Integer i = BandCount() - 1; i >= 0; --i) {
    // Freeing one band may take others off the list, so the index is checked again before use.
    if (i >= BandCount()) continue;
    TrpBand* band = bands_[static_cast<std::size_t>(i)];
    if (IsGroupBand(band)) std::erase(bands_, band);
    else FreeObject(band);
  }
  bands_.clear();
  while (!groups_.empty()) FreeObject(groups_.back());
}

// Ignores null and objects already listed, so an object has one entry. FreeNotification makes the
// object's end reach Notification, which drops the pointer.
void TrpCustomReport::AddExtraObject(TComponent* Object) {
  if (Object == nullptr || std::find(extraObjects_.begin(), extraObjects_.end(), Object) != extraObjects_.end()) return;
  extraObjects_.push_back(Object);
  Object->FreeNotification(this);
}

// Unlists the object without freeing it, and ends the notice asked for in AddExtraObject.
void TrpCustomReport::RemoveExtraObject(TComponent* Object) {
  if (std::find(extraObjects_.begin(), extraObjects_.end(), Object) == extraObjects_.end()) return;
  std::erase(extraObjects_, Object);
  Object->RemoveFreeNotification(this);
}

void TrpCustomReport::Notification(TComponent* AComponent, TOperation Operation) {
  TrpProducer::Notification(AComponent, Operation);
  // Runs for whatever component is removed; one that is not in the list changes nothing.
  if (Operation == opRemove) std::erase(extraObjects_, AComponent);
  // A component leaving the owner (a move to another owner is ChangeOwner's).
  if (userNames_ != nullptr && Operation == opRemove) userNames_->OwnerListChanged();
}

void TrpCustomReport::FreeExtraObjects() {
  while (!extraObjects_.empty()) {
    TComponent* object = extraObjects_.back();
    // The object leaves the list and its notice is cancelled before it is freed, so its
    // destruction does not change the list behind the loop.
    extraObjects_.pop_back();
    object->RemoveFreeNotification(this);
    FreeObject(object);
  }
}

// --- engine values ------------------------------------------------------------------------------

Integer TrpCustomReport::AbsolutePageNo() const { return engine_->AbsolutePageNo(); }
Integer TrpCustomReport::AbsolutePageCount() const { return engine_->AbsolutePageCount(); }
Integer TrpCustomReport::PageNo() const { return engine_->GetPageNo(); }
Integer TrpCustomReport::PageCount() const { return engine_->GetPageCount(); }
Integer TrpCustomReport::CurrentColumn() const { return engine_->CurrentColumn(); }
bool TrpCustomReport::FirstPass() const { return engine_->FirstPass(); }
bool TrpCustomReport::SecondPass() const { return engine_->SecondPass(); }
bool TrpCustomReport::DonePrinting() const { return engine_->DonePrinting(); }
void TrpCustomReport::Stop() { engine_->Stop(); }
void TrpCustomReport::PageLimitReached() { engine_->PageLimitReached(); }
void TrpCustomReport::AddEngineState(Word Flags) { engine_->AddState(Flags); }
void TrpCustomReport::RemoveEngineState(Word Flags) { engine_->RemoveState(Flags); }

// A report for which GetMainReport gives null counts as its own main report, so callers can use
// the result unchecked. The const_cast lets const methods ask as well.
TrpCustomReport* TrpCustomReport::MainReportOrSelf() const {
  TrpCustomReport* main = GetMainReport();
  return main != nullptr ? main : const_cast<TrpCustomReport*>(this);
}

// Whole screen pixels with the fraction dropped; no printer takes part in this conversion.
Integer TrpCustomReport::spColumnWidth() const {
  return TruncToInteger(FromMMThousandths(mmColumnWidth_, utScreenPixels, kReportHorizontal, nullptr));
}

// The report's own handler runs before the other listeners are told.
void TrpCustomReport::FireReportEvent(TNotifyEvent& Handler, Integer EventID) {
  Handler(this);
  SendEventNotify(this, EventID, nullptr);
}

// Called through the engine's OnEndPage. A limit of 0 or less means no limit; with a limit of 3,
// the test 3 >= 3 holds when page 3 ends and the engine is told.
void TrpCustomReport::EndPage() {
  FireReportEvent(OnEndPage, kEventReportEndPage);
  if (pageLimit_ > 0 && AbsolutePageNo() >= pageLimit_) engine_->PageLimitReached();
}

void TrpCustomReport::DoNoData(TObject* aDialog, bool& aShowDialog, TObject* aDrawCommand, bool& aAddDrawCommand) {
  OnNoData(this, aDialog, aShowDialog, aDrawCommand, aAddDrawCommand);
  // The parameter list is built only when somebody listens for the event.
  if (!HasEventNotify(kEventReportNoData)) return;
  TscParamList params;
  params.SetObjectPointer(params.AddParam("aDialog", sdtObject, TObject::StaticClass()), aDialog);
  // The list points at the caller's own Boolean, so an answer written by a listener reaches the
  // caller just as one given by OnNoData does, and can override it.
  params.SetValuePointer(params.AddParam("aShowDialog", sdtBoolean, nullptr, {}, false, true), &aShowDialog);
  params.SetObjectPointer(params.AddParam("aDrawCommand", sdtObject, TObject::StaticClass()), aDrawCommand);
  params.SetValuePointer(params.AddParam("aAddDrawCommand", sdtBoolean, nullptr, {}, false, true), &aAddDrawCommand);
  SendEventNotify(this, kEventReportNoData, &params);
}

// --- settings -----------------------------------------------------------------------------------

void TrpCustomReport::SetColumns(Integer Value) {
  // Column count and column width change together, and both old values are kept in case the user
  // refuses to lose objects. Counts below 1 become 1.
  const Integer oldColumns = columns_;
  const Integer oldWidth = mmColumnWidth_;
  columns_ = std::max(Value, 1);
  // While streaming just the count is stored; the width is read on its own or worked out in
  // Loaded.
  if (IsReadingOrLoading()) return;
  bool ok = true;
  if (columns_ >= 2) {
    // Set before the question is asked, because ObjectsBeyond measures against the new
    // mmColumnWidth_. A printable width of 200000 in 3 columns gives 66666, the remainder being
    // dropped.
    mmColumnWidth_ = PrintableWidth() / columns_;
    ok = ConfirmColumnWidth(PrintableWidth(), kMessageObjectsBeyondColumn);
    // Column bands are added on the step from one column to several, outside design mode. A report
    // without bands is left to CreateDefaultBands, which makes the same choice from columns_.
    if (ok && !IsDesigning() && oldColumns == 1 && !bands_.empty()) AddColumnBands();
  } else if (reportDesigner_ != nullptr) {
    mmColumnWidth_ = PrintableWidth();
    if (oldColumns > 1) ok = RemoveColumnBands();
  }
  if (ok) {
    AlignBands();
  } else {
    // The change was refused, so count and width go back together and the bands are not realigned.
    columns_ = oldColumns;
    mmColumnWidth_ = oldWidth;
  }
}

// Keeps an even division of the page even when the page changes. A width equal to the even share
// counts as derived: 2 columns on 200000 have 100000, and a new page of 180000 makes that 90000. A
// width of 80000 set by hand is kept.
void TrpCustomReport::TakePrinterSetup(TrpPrinterSetup* Setup) {
  // Worked out before the new setup is taken, since PrintableWidth reads the new page afterwards.
  const bool dividedPage = columns_ >= 2 && mmColumnWidth_ == PrintableWidth() / columns_;
  SetPrinterSetup(Setup);
  if (dividedPage && mmColumnWidth_ != PrintableWidth() / columns_) SetColumns(columns_);
}

void TrpCustomReport::AddColumnBands() {
  for (TrpBandType kind : {btColumnHeader, btColumnFooter}) {
    const TClass cls = GetBandClass(kind);
    // A kind already present is kept, so repeated calls add no second band.
    if (cls == nullptr || GetBand(kind, 0) != nullptr) continue;
    // Created without an owner; AddBand gives a joining band the report's owner.
    auto* band = CreateInstance<TrpBand>(cls, nullptr);
    band->SetName(GetUniqueName(band));
    band->SetReport(this);
  }
}

// False means that the user cancelled, and SetColumns then restores the old count. The bands are
// handled as a pair: if either is missing, nothing is asked or freed.
bool TrpCustomReport::RemoveColumnBands() {
  TrpBand* header = GetBand(btColumnHeader, 0);
  TrpBand* footer = GetBand(btColumnFooter, 0);
  if (header == nullptr || footer == nullptr) return true;
  const bool headerHolds = header->ObjectCount() > 0;
  const bool footerHolds = footer->ObjectCount() > 0;
  if (headerHolds || footerHolds) {
    const Integer message = headerHolds && footerHolds ? kMessageBothColumnBandsHoldObjects
                            : headerHolds              ? kMessageColumnHeaderHoldsObjects
                                                       : kMessageColumnFooterHoldsObjects;
    if (MessageDlg(LoadMessageText(message), mtWarning, mbOKCancel, 0) != mrOk) return false;
  }
  // In design mode the bands stay and the answer is still true.
  if (!IsDesigning()) {
    FreeObject(header);
    FreeObject(footer);
  }
  return true;
}

float TrpCustomReport::ColumnWidth() const {
  return FromMMThousandths(mmColumnWidth_, units_, kReportHorizontal, GetPrinter());
}

void TrpCustomReport::SetColumnWidth(float Value) {
  // The units may not be known yet, so the number is kept raw. ConvertVersion turns it into
  // thousandths of a millimetre for streams older than version 3000.
  if (ComponentState().Contains(csReading)) {
    legacyColumnWidth_ = Value;
    return;
  }
  // Kept so that a refusal further down can put the width back.
  const Integer oldWidth = mmColumnWidth_;
  mmColumnWidth_ = ToMMThousandths(Value, units_, kReportHorizontal, GetPrinter());
  bool ok = true;
  if (!ComponentState().Contains(csLoading)) {
    const Integer printable = PrintableWidth();
    // A column cannot be wider than the printable page.
    if (mmColumnWidth_ > printable) mmColumnWidth_ = printable;
    // No width left for several columns means going back to one. SetColumns returns nothing and
    // restores the count when the user refuses, so the outcome is read from columns_.
    if (mmColumnWidth_ <= 0 && columns_ >= 2) {
      mmColumnWidth_ = 0;
      SetColumns(1);
      ok = columns_ == 1;
    }
    if (columns_ > 1 && ok) {
      ok = ConfirmColumnWidth(printable, kMessageObjectsBeyondColumn);
      // Lowers the count to what fits but does not raise it: 200000 printable with columns of
      // 80000 gives 2, so 3 columns become 2 while a count of 1 would not reach this line.
      if (ok && mmColumnWidth_ > 0 && printable / mmColumnWidth_ < columns_) columns_ = printable / mmColumnWidth_;
    }
  }
  if (ok) AlignBands();
  else mmColumnWidth_ = oldWidth;
}

// Looks first, asks, and frees only after OK, so Cancel leaves the objects untouched. Without a
// designer it agrees at once and frees nothing. Callers must have set mmColumnWidth_ and columns_
// to the values to be tested.
bool TrpCustomReport::ConfirmColumnWidth(Integer Width, Integer Message) {
  if (reportDesigner_ == nullptr || !ObjectsBeyond(false, Width)) return true;
  if (MessageDlg(LoadMessageText(Message), mtWarning, mbOKCancel, 0) != mrOk) return false;
  ObjectsBeyond(true, Width);
  return true;
}

// With FreeThem false it stops at the first object found; with true it frees those beyond the
// limit and tells whether there were any.
bool TrpCustomReport::ObjectsBeyond(bool FreeThem, Integer Width) {
  bool found = false;
  // A copy of the band list, as freeing objects may change the original.
  for (TrpBand* band : std::vector<TrpBand*>(bands_)) {
    // Bands printed in columns are measured against the column width, other bands against the
    // width passed in.
    const Integer limit = band->PrintsInColumns() && columns_ > 1 ? mmColumnWidth_ : Width;
    for (Integer i = band->ObjectCount() - 1; i >= 0; --i) {
      // Freeing one object may remove others from the band, so the index is checked again.
      if (i >= band->ObjectCount()) continue;
      TrpComponent* object = band->Objects(i);
      // The left edge decides: with a limit of 100000, an object at 100000 stays and one at 100001
      // is beyond. Objects anchored to the right are left out of the test.
      if (object->mmLeft() <= limit || object->Anchors().Contains(atRight)) continue;
      if (!FreeThem) return true;
      found = true;
      FreeObject(object);
    }
  }
  return found;
}

// During streaming gives the stored list in thousandths of a millimetre. Otherwise gives a scratch
// list in the report's units, whose changes are written back through ColumnPositionsChanged. The
// scratch list is refilled at each call, so what an earlier caller holds changes with it.
TStrings* TrpCustomReport::ColumnPositions() const {
  const TComponentState state = ComponentState();
  if (state.Contains(csWriting) || IsReadingOrLoading()) return columnPositions_.get();
  // The handler is off while the list is filled; otherwise it would take the thousandths just
  // copied in for values in the report's units and convert them again.
  columnPositionsScratch_->OnChange = nullptr;
  columnPositionsScratch_->Assign(columnPositions_.get());
  MMThousandthsListToUnits(columnPositionsScratch_.get(), units_, kReportHorizontal, GetPrinter());
  auto* self = const_cast<TrpCustomReport*>(this);
  columnPositionsScratch_->OnChange = [self](TObject* Sender) { self->ColumnPositionsChanged(Sender); };
  return columnPositionsScratch_.get();
}

void TrpCustomReport::SetColumnPositions(TStrings* Value) {
  if (IsReadingOrLoading()) {
    columnPositions_->Assign(Value);
    return;
  }
  columnPositionsScratch_->OnChange = [this](TObject* Sender) { ColumnPositionsChanged(Sender); };
  // Assigning sets off OnChange, and it is ColumnPositionsChanged that stores the converted
  // values.
  columnPositionsScratch_->Assign(Value);
}

// Copies the scratch list over the stored one and converts it there, leaving the caller's values
// as typed. In inches, a position of 1 is stored as 25400.
void TrpCustomReport::ColumnPositionsChanged(TObject* /*Sender*/) {
  columnPositions_->Assign(columnPositionsScratch_.get());
  if (IsReadingOrLoading()) return;
  UnitsListToMMThousandths(columnPositions_.get(), units_, kReportHorizontal, GetPrinter());
  ResetPrintState();
}

// Keeps exactly one of ndBlankPage and ndBlankReport set. If both are asked for, the newly added
// one wins: from a set with ndBlankPage, asking for both leaves ndBlankReport. If neither is
// given, ndBlankPage is put in.
void TrpCustomReport::SetNoDataBehaviors(TrpNoDataBehaviors Value) {
  const TrpNoDataBehaviors old = noDataBehaviors_;
  if (Value.Contains(ndBlankPage) && Value.Contains(ndBlankReport)) {
    if (old.Contains(ndBlankPage)) Value.Exclude(ndBlankPage);
    else Value.Exclude(ndBlankReport);
  }
  if (!Value.Contains(ndBlankPage) && !Value.Contains(ndBlankReport)) Value.Include(ndBlankPage);
  // ndMessageOnPage is dropped beside ndBlankPage, so it can stay only together with
  // ndBlankReport.
  if (Value.Contains(ndBlankPage)) Value.Exclude(ndMessageOnPage);
  noDataBehaviors_ = Value;
  ResetPrintState();
}

void TrpCustomReport::SetPageLimit(Integer Value) {
  pageLimit_ = Value;
  ResetPrintState();
}

void TrpCustomReport::SetPassSetting(TrpPassSettingType Value) {
  passSetting_ = Value;
  SetModified(true);
  ResetPrintState();
}

// Changes how lengths are shown, not the stored lengths: a column width of 50800 reads as 2 in
// inches and 50.8 in millimetres. Printer setup, groups and bands are given the same units so that
// they agree.
void TrpCustomReport::SetUnits(TrpUnitType Value) {
  units_ = Value;
  PrinterSetup()->SetUnits(Value);
  for (TrpGroup* group : groups_) group->SetUnits(Value);
  for (TrpBand* band : bands_) band->SetUnits(Value);
  if (!IsReadingOrLoading()) DesignNotify(1129, 0, this);
  SetModified(true);
}

void TrpCustomReport::PageDefChanged() {
  TrpProducer::PageDefChanged();
  AlignBands();
}

void TrpCustomReport::PrinterSetupChanged() {
  TrpProducer::PrinterSetupChanged();
  // The setup may have come with units of its own, so the report's are put back.
  PrinterSetup()->SetUnits(units_);
  // Sub-reports that follow their parent's setup receive it through TakePrinterSetup, which also
  // divides evenly split columns anew.
  std::vector<TrpComponent*> subReports;
  GetSubReports(subReports);
  for (TrpComponent* subReport : subReports)
    if (SubReportRole(subReport)->ParentPrinterSetup()) ChildReportOf(subReport)->TakePrinterSetup(PrinterSetup());
}

void TrpCustomReport::ValidatePageDef(TrpPageDef* PageDef, bool& Ok) {
  TrpProducer::ValidatePageDef(PageDef, Ok);
  // A page of unchanged printable width moves no limit, so the answer of the base stands and no
  // question is asked.
  if (PageDef->GetPrintableWidth() != PrintableWidth())
    Ok = ConfirmColumnWidth(PageDef->GetPrintableWidth(), kMessageObjectsBeyondPage);
}

void TrpCustomReport::LanguageChanged() {
  TrpProducer::LanguageChanged();
  for (TrpBand* band : bands_) band->LanguageChanged();
  DesignNotify(1134, 0, this);
  SendNotify(this, kNotifyLanguageChanged);
}

// Looks at the main report's publisher, since a child report prints through it. One device that is
// not a screen is enough for true; without a publisher or devices the inherited answer holds.
bool TrpCustomReport::IsPrintingToDevice() const {
  const TrpCustomReport* main = GetMainReport();
  const TrpPublisher* publisher = main != nullptr ? main->Publisher() : nullptr;
  if (publisher == nullptr || publisher->GetDeviceCount() == 0) return TrpProducer::IsPrintingToDevice();
  return !publisher->OnlyScreenDevices();
}

// The engine is flagged to stop before anything is thrown, so a print does not run on after the
// exception. The engine decides whether the failure is passed on, and the original message follows
// the general one.
void TrpCustomReport::CancelPublisher(const Exception& E) {
  TrpProducer::CancelPublisher(E);
  if (engine_->Printing()) engine_->SetStopFlag(true);
  if (!engine_->SwallowFailure()) throw EPrintError(LoadMessageText(kMessageCannotGenerate) + "\n\n" + E.Message());
}

void TrpCustomReport::SetModified(bool Value) {
  // Reading, loading and batch updates do not count as changes, so code that wants its change
  // noticed must call this after EndUpdate.
  if (IsReadingOrLoading() || HasState(kStateUpdating)) return;
  modified_ = Value;
  if (reportDesigner_ == nullptr) return;
  if (TrpFormDesigner* form = GetFormDesigner()) form->Modified();
}

std::unique_ptr<TBitmap> TrpCustomReport::GetDesignBitmap() const {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetHandle(LoadBitmapA(nullptr, "RPNOREPORTBITMAP"));
  return bitmap;
}

void TrpCustomReport::AlignBands() {
  for (TrpBand* band : bands_) band->AlignObjects();
  DesignNotify(1127, 0, this);
  SetModified(true);
  ResetPrintState();
}

// Calls nest through updateCount_: the state and the notice belong to the outermost pair, so inner
// pairs change only the count.
void TrpCustomReport::BeginUpdate() {
  if (updateCount_++ > 0) return;
  IncludeState(kStateUpdating);
  DesignNotify(1148, 0, this);
}

void TrpCustomReport::EndUpdate() {
  // A call without a matching BeginUpdate returns before the count is lowered, so it cannot fall
  // below zero.
  if (updateCount_ == 0 || --updateCount_ > 0) return;
  ExcludeState(kStateUpdating);
  DesignNotify(1149, 0, this);
}

// Hands the designer down to child reports. The main report alone sends the notices before and
// after, so one change gives one pair however many children follow.
void TrpCustomReport::SetReportDesigner(TrpDesigner* Value) {
  if (Value == reportDesigner_) return;
  const bool main = MainReportOrSelf() == this;
  if (main) DesignNotify(1143, 0, this);
  reportDesigner_ = Value;
  // A designed main report saved as a template gets its layout when its designer comes.
  if (Value != nullptr && main && IsDesigning() && saveAsTemplate_ && !HasState(kStateTemplateLoading))
    template_->Load();
  SetDesigner(Value);
  // Comes after the template load above, so children that arrive with the template get the
  // designer too.
  for (TrpCustomReport* child : ChildReports()) child->SetReportDesigner(Value);
  if (main) DesignNotify(1142, 0, this);
}

void TrpCustomReport::SetParentReport(TrpCustomReport* Value) {
  if (Value == parentReport_) return;
  // Sent before the link changes, so it still goes out under the old parent.
  DesignNotify(1143, 0, this);
  if (parentReport_ != nullptr) RemoveNotify(parentReport_);
  parentReport_ = Value;
  ReportLinksChanged();
  // A report that loses its parent keeps the designer it has.
  if (Value == nullptr) return;
  DesignNotify(1142, 0, this);
  // Makes the parent's removal reach Notify, which clears the pointer.
  AddNotify(Value);
  SetReportDesigner(Value->ReportDesigner());
}

// --- data pipeline ------------------------------------------------------------------------------

void TrpCustomReport::SetDataPipeline(TrpDataPipeline* Value) {
  // Setting the same pipeline again ends here, so no caches, components or AutoStop are touched.
  if (Value == dataPipeline_) return;
  TrpDataPipeline* old = dataPipeline_;
  if (old != nullptr) {
    old->RemoveEventNotify(this);
    RemoveNotify(old);
  }
  // Stored before the sub-report is told, so a call back with the same value ends at the first
  // check and cannot go round in a circle.
  dataPipeline_ = Value;
  if (Value != nullptr) Value->AddEventNotify(this);
  // The sub-report holding this report follows.
  if (SubReportRole(Parent()) != nullptr) dynamic_cast<TrpPrintable*>(Parent())->SetDataPipeline(Value);
  Notify(this, kNotifyDataLinkChanged);
  if (reportDesigner_ != nullptr) SendNotify(this, kNotifyDataLinkChanged);
  // A stream or template brings its own pipelines, names and AutoStop, so nothing may be derived
  // from the new pipeline during that time.
  if (IsReadingOrLoading() || HasState(kStateTemplateLoading)) return;
  storedPipelineName_ = StreamedPipelineName(Value, std::string());
  // Needs both pipelines, because components that used the old one are moved to the new one.
  ReplacePipelineInComponents(Value, old);
  // Follows the pipeline: on without one, off with one. An earlier AutoStop value is overwritten,
  // so code that wants its own must set it after the pipeline.
  autoStop_ = Value == nullptr;
  ResetPrintState();
  DesignNotify(1145, 0, this);
}

// Moves data-aware objects that take their pipeline from the parent. Those using Old change over,
// even to null; those without a pipeline get New if their field is empty or New knows it.
void TrpCustomReport::ReplacePipelineInComponents(TrpDataPipeline* New, TrpDataPipeline* Old) {
  const auto hasField = [New](const std::string& name) { return New != nullptr && New->IndexOfFieldName(name) >= 0; };
  for (TrpBand* band : bands_) {
    // Objects on a detail band with its own pipeline follow that one, not the report's.
    if (IsDetailBand(band) && band->GetDataPipeline() != nullptr) continue;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
      TrpComponent* object = band->Objects(i);
      if (!object->IsDataAware() || !object->ParentDataPipeline()) continue;
      if (object->DataPipeline() == Old && Old != nullptr) object->SetDataPipeline(New);
      else if (object->DataPipeline() == nullptr && New != nullptr &&
               (object->DataField().empty() || hasField(object->DataField())))
        object->SetDataPipeline(New);
    }
  }
  for (TrpGroup* group : groups_) {
    // Groups that break on something other than a data field have no use for the pipeline.
    if (group->BreakType() != btDataField) continue;
    // Looser than the rule for objects: a group on some other pipeline also moves when New knows
    // its break field or when its break name is empty.
    if ((group->DataPipeline() == Old && Old != nullptr) ||
        (New != nullptr && (group->BreakName().empty() || hasField(group->BreakName()))))
      group->SetDataPipeline(New);
  }
}

// Appends without duplicates, also against what List already holds, and leaves out nulls. The
// report's own pipeline comes first, then that of the detail band, then those of the objects in
// band order.
void TrpCustomReport::GetDataPipelines(std::vector<TrpDataPipeline*>& List) const {
  const auto add = [&List](TrpDataPipeline* pipeline) {
    if (pipeline != nullptr && std::find(List.begin(), List.end(), pipeline) == List.end()) List.push_back(pipeline);
  };
  add(dataPipeline_);
  if (const TrpBand* detail = GetBand(btDetail, 0)) add(detail->GetDataPipeline());
  for (const TrpBand* band : bands_) {
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
      // Collected in a list of its own, so what an object reports also passes the duplicate test.
      std::vector<TrpDataPipeline*> own;
      band->Objects(i)->GetDataPipelines(own);
      for (TrpDataPipeline* pipeline : own) add(pipeline);
    }
  }
}

void TrpCustomReport::GetDataModulePipelines(std::vector<TrpDataPipeline*>& List) const {
  // Looked up by name in the class registry; if the class is not registered, there is nothing to
  // collect.
  const TClass dataModule = GetClass("TdaDataModule");
  if (dataModule == nullptr) return;
  // The main report's extra objects are searched, so a child report finds the same data modules.
  const TrpCustomReport* main = MainReportOrSelf();
  for (TComponent* object : main->extraObjects_) {
    if (!object->InheritsFrom(dataModule)) continue;
    for (Integer i = 0; i < object->ComponentCount(); ++i)
      if (auto* pipeline = dynamic_cast<TrpDataPipeline*>(object->Components(i))) List.push_back(pipeline);
  }
}

// The report's own template object stays in place and takes over the values, so pointers to it
// remain good.
void TrpCustomReport::SetTemplate(TrpReportTemplate* Value) { template_->Assign(Value); }

// Clears the report's pointers to objects that announce their removal, and answers changes in its
// data pipeline.
void TrpCustomReport::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpProducer::Notify(Sender, Operation);
  if (Sender == nullptr) return;
  // Tested ahead of the report's own pipeline, because one pipeline may serve both and the block
  // below returns.
  if (Operation == kNotifyRemove && Sender == template_->DatabaseSettings()->DataPipeline())
    template_->DatabaseSettings()->ForgetDataPipeline();
  if (Sender == dataPipeline_ && dataPipeline_ != nullptr) {
    if (Operation == kNotifyRemove) {
      DumpCaches();
      dataPipeline_ = nullptr;
      // Without this, DefineProperties would go on using the name of a pipeline that is gone.
      storedPipelineName_.clear();
      autoStop_ = true;
      ResetPrintState();
      DesignNotify(1145, 0, this);
    } else if (Operation == kNotifyDataLinkChanged) {
      ResetPrintState();
    } else if (Operation == kNotifyUserNameChanged) {
      DesignNotify(1145, 0, this);
    }
    return;
  }
  if (Operation != kNotifyRemove) return;
  if (Sender == parentReport_) {
    parentReport_ = nullptr;
    ReportLinksChanged();
  }
  if (auto* manager = dynamic_cast<TrpCacheManager*>(Sender)) std::erase(cacheManagers_, manager);
}

void TrpCustomReport::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpProducer::EventNotify(Sender, EventID, Params);
  // Changed data makes the cached pages stale. While the main report prints they are kept, since
  // they are being produced then.
  if (EventID == kEventPipelineChanged && Sender == dataPipeline_ && !MainReportOrSelf()->Printing()) DumpCaches();
}

// Turns the names left by a stream into pointers, for the pipelines' own master links first, then
// for the report, its bands and its groups.
void TrpCustomReport::ResolvePipelineReferences() {
  // The report's own pipelines, its owner's and the screen's data modules' and forms'; a child
  // report read before its sub-report knows it also reaches the main report's owner's.
  TrpDataPipelineList list(this);
  // Skipped when both reports have the same owner.
  if (TComponent* mainOwner = MainReportOrSelf()->Owner(); mainOwner != nullptr && mainOwner != Owner())
    for (Integer i = 0; i < mainOwner->ComponentCount(); ++i)
      list.AddPipeline(dynamic_cast<TrpDataPipeline*>(mainOwner->Components(i)));
  for (Integer i = 0; i < list.Count(); ++i) list.GetPipeline(i)->ResolveMasterDataPipeline(&list);
  // A pipeline already set wins over the stored name. A name that is not found stays stored, so
  // that CheckReferences can report it.
  if (dataPipeline_ == nullptr && !storedPipelineName_.empty())
    if (TrpDataPipeline* pipeline = list.FindByName(storedPipelineName_)) SetDataPipeline(pipeline);
  for (TrpBand* band : bands_) band->ResolvePipelineReferences(&list);
  for (TrpGroup* group : groups_) group->ResolvePipelineReferences(&list);
}

// Sets the stored names against the pipelines found for them. Useful after
// ResolvePipelineReferences, which leaves the names it cannot resolve in place.
void TrpCustomReport::CheckReferences(TrpReferenceProblems& Problems) {
  CheckPipelineReference(Problems, this, storedPipelineName_, dataPipeline_);
  for (TrpGroup* group : groups_) group->CheckReferences(Problems);
  for (TrpBand* band : bands_) {
    if (auto* detail = dynamic_cast<TrpDetailBand*>(band))
      CheckPipelineReference(Problems, detail, detail->DataPipelineName(), detail->DataPipeline());
    for (Integer i = 0; i < band->ObjectCount(); ++i) band->Objects(i)->CheckReferences(Problems);
  }
}

// Matches by user name with exact case, unlike FindUserName. The report's own pipeline goes
// through SetDataPipeline, so dependent objects follow before the bands are asked.
void TrpCustomReport::ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) {
  if (dataPipeline_ != nullptr && dataPipeline_->GetUserName() == OldUserName) SetDataPipeline(NewPipeline);
  for (TrpBand* band : bands_) band->ReplaceDataPipeline(NewPipeline, OldUserName);
  for (TrpGroup* group : groups_) group->ReplaceDataPipeline(NewPipeline, OldUserName);
}

void TrpCustomReport::RenameDataField(TrpDataPipeline* Pipeline, const std::string& OldName,
                                      const std::string& NewName) {
  for (TrpBand* band : bands_) band->RenameDataField(Pipeline, OldName, NewName);
  // Group break fields are renamed only for the report's own pipeline; bands hear of it for
  // whichever pipeline is passed.
  if (Pipeline != dataPipeline_) return;
  for (TrpGroup* group : groups_) group->RenameBreakField(OldName, NewName);
}

// --- page caches --------------------------------------------------------------------------------

void TrpCustomReport::AddCacheManager(TrpCacheManager* Manager) {
  // Null and managers already listed are ignored, so a manager is truncated once per dump.
  // AddNotify lets Notify drop a manager that goes away.
  if (Manager == nullptr || std::find(cacheManagers_.begin(), cacheManagers_.end(), Manager) != cacheManagers_.end())
    return;
  cacheManagers_.push_back(Manager);
  AddNotify(Manager);
}

void TrpCustomReport::RemoveCacheManager(TrpCacheManager* Manager) {
  if (std::find(cacheManagers_.begin(), cacheManagers_.end(), Manager) == cacheManagers_.end()) return;
  std::erase(cacheManagers_, Manager);
  RemoveNotify(Manager);
}

// A change in a child report also makes the pages of the reports above it stale, so the call
// climbs to the parent first. Reports being destroyed are left out at both steps.
void TrpCustomReport::DumpCaches() {
  if (ComponentState().Contains(csDestroying)) return;
  if (parentReport_ != nullptr && !parentReport_->ComponentState().Contains(csDestroying)) parentReport_->DumpCaches();
  DiscardCachedPages();
}

// Empties the caches without looking at the report's state. The destructor calls it directly
// because DumpCaches returns once destruction has begun.
void TrpCustomReport::DiscardCachedPages() {
  // A copy, as truncating may lead to managers leaving the list.
  for (TrpCacheManager* manager : std::vector<TrpCacheManager*>(cacheManagers_)) {
    manager->SetNotifyOnTruncate(true);
    manager->Truncate(0);
  }
}

// Direct children only; deeper ones are reached because the callers recurse. GetSubReports has
// already filtered out sub-reports without a usable child, so the list holds no null.
std::vector<TrpCustomReport*> TrpCustomReport::ChildReports() const {
  std::vector<TrpComponent*> subReports;
  GetSubReports(subReports);
  std::vector<TrpCustomReport*> children;
  for (TrpComponent* subReport : subReports) children.push_back(ChildReportOf(subReport));
  return children;
}

void TrpCustomReport::BeginPrintNotify() {
  TrpProducer::BeginPrintNotify();
  for (TrpCustomReport* child : ChildReports()) child->BeginPrintNotify();
}

void TrpCustomReport::InitializeParametersNotify() {
  TrpProducer::InitializeParametersNotify();
  for (TrpCustomReport* child : ChildReports()) child->InitializeParametersNotify();
}

// Children go before their parent. A child gets EndPrintNotify from here and again from its own
// DestroyingNotify, so that method must bear being called twice.
void TrpCustomReport::DestroyingNotify() {
  for (TrpCustomReport* child : ChildReports()) {
    child->EndPrintNotify();
    child->DestroyingNotify();
  }
  EndPrintNotify();
  TrpProducer::DestroyingNotify();
}

// Walks in a fixed order: engine, groups, bands with their objects behind them, then child reports
// in the same way. While the layout stays unchanged, two walks meet the same objects in the same
// order.
void TrpCustomReport::ForEachCacheable(const std::function<void(TrpCacheable*)>& Proc) {
  Proc(engine_);
  for (TrpGroup* group : groups_) Proc(group);
  for (TrpBand* band : bands_) {
    Proc(band);
    for (Integer i = 0; i < band->ObjectCount(); ++i) Proc(band->Objects(i));
  }
  for (TrpCustomReport* child : ChildReports()) child->ForEachCacheable(Proc);
}

void TrpCustomReport::StopPrintingOnCacheFailure() {
  if (engine_ != nullptr && engine_->Printing()) engine_->SetStopFlag(true);
}

// --- objects and names --------------------------------------------------------------------------

TComponent* TrpCustomReport::FindUserName(const std::string& Name) {
  // Names are compared without regard to case. The search goes from the report to bands with their
  // objects, then groups, then whatever userNames_ knows, and the first match wins.
  const auto matches = [&](TrpCommunicator* c) { return EqualText(c->GetUserName(), Name); };
  if (matches(this)) return this;
  // The name index gives the candidates once, so the loop need not compare the name of every
  // object on every band.
  const std::vector<TrpComponent*> named = objectNames_->ObjectsNamed(Name);
  for (TrpBand* band : bands_) {
    if (matches(band)) return band;
    // The band's first object of the name: its index decides only between several.
    TrpComponent* first = nullptr;
    for (TrpComponent* object : named)
      if (object->Band() == band && (first == nullptr || band->IndexOfObject(object) < band->IndexOfObject(first)))
        first = object;
    if (first != nullptr) return first;
  }
  for (TrpGroup* group : groups_)
    if (matches(group)) return group;
  return userNames_->FindOther(Name);
}

// Builds a class-based name with the lowest free number: with base Label and 1 and 3 taken, the
// result is Label2. Bands keep the name they give themselves.
std::string TrpCustomReport::GetUniqueUserName(TComponent* Component) {
  if (auto* band = dynamic_cast<TrpBand*>(Component)) return band->GetUserName();
  const std::string base = ClassNameAfterPrefix(Component);
  std::vector<TrpComponent*> candidates;
  // Sub-reports are numbered across the whole tree under the main report, other objects within
  // this report.
  if (SubReportRole(Component) != nullptr) {
    MainReportOrSelf()->GetAllSubReports(candidates);
  } else {
    for (TrpBand* band : bands_)
      for (Integer i = 0; i < band->ObjectCount(); ++i) candidates.push_back(band->Objects(i));
  }
  // Numbers are padded to eight places so that text order equals number order: unpadded, 10 would
  // stand before 2.
  TStringList used;
  for (TrpComponent* object : candidates) {
    Integer n = 0;
    // The component's own present name does not block a number, and neither do objects of another
    // class.
    if (object != Component && object->ClassType() == Component->ClassType() && ExtractUserNameNumber(base, object, n))
      used.Add(Format("%8d", {n}));
  }
  return base + IntToStr(LowestFreeNumber(&used));
}

// Lists only sub-reports whose child is a TrpCustomReport. ChildReports, GetAllSubReports and
// PrinterSetupChanged rely on that and use the child unchecked.
void TrpCustomReport::GetSubReports(std::vector<TrpComponent*>& List) const {
  for (const TrpBand* band : bands_) {
    std::vector<TrpComponent*> found;
    band->GetSubReports(found);
    for (TrpComponent* subReport : found)
      if (ChildReportOf(subReport) != nullptr) List.push_back(subReport);
  }
}

// Depth first: a sub-report comes before those nested in its child report.
void TrpCustomReport::GetAllSubReports(std::vector<TrpComponent*>& List) const {
  std::vector<TrpComponent*> direct;
  GetSubReports(direct);
  for (TrpComponent* subReport : direct) {
    List.push_back(subReport);
    ChildReportOf(subReport)->GetAllSubReports(List);
  }
}

// Lists outline children in band order. Where groups exist, the first group takes the place of the
// detail band, and the detail band's own sub-reports are not added here.
void TrpCustomReport::GetOutlineChildren(std::vector<TrpRelative*>& List) const {
  const TrpBand* detail = GetBand(btDetail, 0);
  // Without a detail band the index equals the band count, so the first loop covers the whole list
  // and the last one has nothing to do.
  const Integer detailIndex = detail != nullptr ? IndexOfBand(detail) : BandCount();
  const auto addSubReports = [&List](const TrpBand* band) {
    std::vector<TrpComponent*> found;
    band->GetSubReports(found);
    List.insert(List.end(), found.begin(), found.end());
  };
  for (Integer i = 0; i < detailIndex; ++i) addSubReports(Bands(i));
  if (!groups_.empty()) List.push_back(groups_.front());
  else if (detail != nullptr) addSubReports(detail);
  for (Integer i = detailIndex + 1; i < BandCount(); ++i) addSubReports(Bands(i));
}

// Searches depth first for the participant that has Target as a direct child. Null means that
// Target is not below Participant, or that Participant takes no part in the outline.
TrpRelative* TrpCustomReport::FindParentParticipant(TrpRelative* Participant, TrpRelative* Target) {
  auto* outline = dynamic_cast<IrpOutlineParticipant*>(Participant);
  if (outline == nullptr) return nullptr;
  const std::vector<TrpRelative*> children = outline->GetChildParticipants();
  if (std::find(children.begin(), children.end(), Target) != children.end()) return Participant;
  for (TrpRelative* child : children)
    if (TrpRelative* found = FindParentParticipant(child, Target)) return found;
  return nullptr;
}

// --- state, owner, names ------------------------------------------------------------------------

void TrpCustomReport::ResetPrintState() {
  TrpProducer::ResetPrintState();
  // The engine is not reset while streaming, when setters run in quick succession on a half-read
  // report, nor while resets are suppressed.
  if (IsReadingOrLoading() || ResetSuppressed()) return;
  engine_->Reset();
}

// Carries the bits down to engine, groups, bands and those extra objects that are communicators.
// ExcludeState must visit the same parts, or one of them would keep a bit for good.
void TrpCustomReport::IncludeState(Word Bits) {
  TrpProducer::IncludeState(Bits);
  for (TrpBand* band : bands_) band->IncludeState(Bits);
  for (TrpGroup* group : groups_) group->IncludeState(Bits);
  engine_->IncludeState(Bits);
  for (TComponent* object : extraObjects_)
    if (auto* communicator = dynamic_cast<TrpCommunicator*>(object)) communicator->IncludeState(Bits);
}

void TrpCustomReport::ExcludeState(Word Bits) {
  TrpProducer::ExcludeState(Bits);
  for (TrpBand* band : bands_) band->ExcludeState(Bits);
  for (TrpGroup* group : groups_) group->ExcludeState(Bits);
  engine_->ExcludeState(Bits);
  for (TComponent* object : extraObjects_)
    if (auto* communicator = dynamic_cast<TrpCommunicator*>(object)) communicator->ExcludeState(Bits);
}

void TrpCustomReport::ChangeOwner(TComponent* NewOwner) {
  if (NewOwner == Owner()) return;
  TrpProducer::ChangeOwner(NewOwner);
  // The names known through the old owner no longer hold, so userNames_ is told before the parts
  // move.
  userNames_->OwnerListChanged();
  for (TrpGroup* group : groups_) group->ChangeOwner(NewOwner);
  for (TrpBand* band : bands_) band->ChangeOwner(NewOwner);
  for (TComponent* object : extraObjects_) {
    // Extra objects that are not communicators keep their owner.
    if (auto* communicator = dynamic_cast<TrpCommunicator*>(object)) communicator->ChangeOwner(NewOwner);
  }
}

void TrpCustomReport::DesignNotify(Integer Code, Integer Value, TObject* Object) {
  // A report being destroyed has no main report to ask (its descendants' parts are gone).
  if (!ComponentState().Contains(csDestroying) && MainReportOrSelf()->Printing()) return;
  TrpProducer::DesignNotify(Code, Value, Object);
}

void TrpCustomReport::SetName(const std::string& NewName) {
  const std::string old = Name();
  TrpProducer::SetName(NewName);
  // On the first naming the old name is empty, and as every text starts with an empty one, the new
  // name would be put before the names of all parts.
  if (IsDesigning() && !old.empty()) {
    // Swaps the old report name at the start of a part's name for the new one: renaming Report1 to
    // Sales turns Report1Label2 into SalesLabel2. Parts named otherwise are left alone.
    const auto rename = [&](TComponent* object) {
      if (object->Name().starts_with(old)) object->SetName(NewName + object->Name().substr(old.size()));
    };
    for (TrpGroup* group : groups_) rename(group);
    for (TrpBand* band : bands_)
      for (Integer i = 0; i < band->ObjectCount(); ++i) rename(band->Objects(i));
  }
  DesignNotify(1124, 0, this);
}

// Clears what earlier prints left behind, so a number or text already told about can be told again
// in this print.
void TrpCustomReport::StartOfReport() {
  AssertBandsSound();
  hiddenNumbersTold_.clear();
  tooLowTextsTold_.clear();
  pageTexts_.clear();
  for (TrpBand* band : bands_) band->StartOfReport();
  for (TrpGroup* group : groups_) {
    group->PrepareKeepTogether();
    group->ForgetBreakOrder();
  }
}

// Only queued here. TellPageTexts decides later, when it can be seen whether the component really
// stands on the page.
void TrpCustomReport::TellHiddenNumber(TComponent* Component, Integer Page, const std::string& Value) {
  pageTexts_.push_back({&OnHiddenNumber, &hiddenNumbersTold_, Component, Page, Value});
}

void TrpCustomReport::TellTextTooLow(TComponent* Component, Integer Page, const std::string& Value) {
  pageTexts_.push_back({&OnTextTooLow, &tooLowTextsTold_, Component, Page, Value});
}

void TrpCustomReport::TellPageTexts(const TrpPage* Page) {
  // Fires the queued events for one page, for components that have a draw command on it. A hidden
  // number must also match the value its command hides; for a text set too low, being on the page
  // is enough.
  const Integer page = Page->AbsolutePageNo();
  // The components on the page, and the numbers each hides there.
  std::set<std::pair<const TComponent*, std::string>> printed;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    const TrpDrawCommand* command = Page->GetDrawCommands(i);
    // The pair without a number records just that the component is on the page.
    printed.emplace(command->Component(), std::string());
    printed.emplace(command->Component(), command->HiddenNumber());
  }
  for (const PageText& text : pageTexts_) {
    const std::string shown = text.event == &OnHiddenNumber ? text.value : std::string();
    // Recording in the told set comes last in the condition, so a component is marked only when
    // its event is fired, and it fires once per event, component and page.
    if (text.page == page && printed.contains({text.component, shown}) && text.told->emplace(text.component, page).second)
      (*text.event)(this, text.component, page, text.value);
  }
  // Entries for this page and earlier ones are finished, fired or not. Those for later pages stay
  // queued.
  std::erase_if(pageTexts_, [page](const PageText& Text) { return Text.page <= page; });
}

void TrpCustomReport::StartOfPass() {
  for (TrpBand* band : bands_) band->StartOfPass();
  for (TrpGroup* group : groups_) group->StartOfPass();
}

void TrpCustomReport::ResetLookAhead() {
  for (TrpBand* band : bands_) band->ResetLookAhead();
}

// --- transfer -----------------------------------------------------------------------------------

void TrpCustomReport::Transfer(TObject* Source) {
  // Moves the contents of another report into this one instead of copying them: bands, groups and
  // extra objects change hands and the source is left without them. A source of another kind gets
  // just the base treatment.
  TrpProducer::Transfer(Source);
  auto* source = dynamic_cast<TrpCustomReport*>(Source);
  if (source == nullptr) return;
  TrpDesigner* designer = reportDesigner_;
  // The designer is taken off so that it does not follow a half-moved layout. The guard below puts
  // it back even if a step throws.
  SetReportDesigner(nullptr);
  const ScopeExit restore([&] {
    SetReportDesigner(designer);
    ResetPrintState();
  });
  columns_ = source->columns_;
  columnPositions_->Assign(source->columnPositions_.get());
  mmColumnWidth_ = source->mmColumnWidth_;
  // SetDataPipeline writes storedPipelineName_ and autoStop_ itself, so both are copied after it;
  // copied earlier they would be overwritten.
  SetDataPipeline(source->dataPipeline_);
  storedPipelineName_ = source->storedPipelineName_;   // what the check reports when nothing resolved it
  autoStop_ = source->autoStop_;
  modified_ = source->modified_;
  noDataBehaviors_ = source->noDataBehaviors_;
  pageLimit_ = source->pageLimit_;
  passSetting_ = source->passSetting_;
  saveAsTemplate_ = source->saveAsTemplate_;
  units_ = source->units_;
  OnEndColumn = source->OnEndColumn;
  OnEndFirstPass = source->OnEndFirstPass;
  OnEndPage = source->OnEndPage;
  OnEndSecondPass = source->OnEndSecondPass;
  OnNoData = source->OnNoData;
  OnStartColumn = source->OnStartColumn;
  OnStartFirstPass = source->OnStartFirstPass;
  OnStartPage = source->OnStartPage;
  OnStartSecondPass = source->OnStartSecondPass;
  // The old parts must go before the new ones arrive, or they would be freed along with them.
  FreeBandsAndGroups();
  FreeExtraObjects();
  // Runs from the back because a band leaves the source's list when it gets its new report.
  for (Integer i = source->BandCount() - 1; i >= 0; --i) {
    TrpBand* band = source->Bands(i);
    if (source->IsGroupBand(band)) {
      // Group bands are only unlisted in the source; they come over with their group further down.
      std::erase(source->bands_, band);
      continue;
    }
    band->SetReport(this);
    if (band->Owner() != Owner()) band->ChangeOwner(Owner());
    std::vector<TrpComponent*> subReports;
    band->GetSubReports(subReports);
    // Child reports must point to their new parent, or their notices and designer would still come
    // from the source.
    for (TrpComponent* subReport : subReports)
      if (TrpCustomReport* child = ChildReportOf(subReport)) child->SetParentReport(this);
  }
  // A copy, since moving a group changes the source's own list.
  for (TrpGroup* group : std::vector<TrpGroup*>(source->groups_)) {
    group->SetReport(this);
    if (group->Owner() != Owner()) group->ChangeOwner(Owner());
  }
  for (auto it = source->extraObjects_.rbegin(); it != source->extraObjects_.rend(); ++it) {
    TComponent* object = *it;
    if (object->Owner() != Owner()) {
      if (auto* communicator = dynamic_cast<TrpCommunicator*>(object)) communicator->ChangeOwner(Owner());
    }
    object->SetParentComponent(this);
  }
  // The extra objects become this report's in their order (the writes above let each attach
  // itself as its kind does; AddExtraObject keeps one entry each).
  for (TComponent* object : source->extraObjects_) {
    // Ends the source's interest in the object, whose list is cleared below; AddExtraObject sets
    // up the same for this report.
    object->RemoveFreeNotification(source);
    AddExtraObject(object);
  }
  source->extraObjects_.clear();
}

// --- streaming ----------------------------------------------------------------------------------

void TrpCustomReport::GetChildren(TGetChildProc Proc, TComponent* /*Root*/) {
  // Group bands are left out here, as they belong to the groups passed on next.
  for (TrpBand* band : bands_)
    if (!IsGroupBand(band)) Proc(band);
  for (TrpGroup* group : groups_) Proc(group);
  for (TComponent* object : extraObjects_)
    if (StreamsExtraObject(object)) Proc(object);
}

void TrpCustomReport::ReadState(TReader* Reader) {
  // A report stands on its own; inside a report object only a child report, in its sub-report.
  TComponent* parent = Reader->Parent();
  if (IsReportObject(parent) && !(StandsInSubReport() && Supports<IrpSubReportComponent>(parent) != nullptr))
    RefuseMisplaced(this, parent);
  // Taken ahead of the base's reading and kept as a name, because the pipeline may not exist yet.
  // ResolvePipelineReferences looks it up once the report is loaded.
  storedPipelineName_ = TrpHReaderUtils::ReadIdentProperty(Reader, "DataPipeline");
  TrpProducer::ReadState(Reader);
}

void TrpCustomReport::DefineProperties(TFiler* Filer) {
  TrpProducer::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TrpCustomReport*>(Filer->Ancestor());
  // Streamed in thousandths of a millimetre, so the value reads the same whatever the units.
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmColumnWidth", mmColumnWidth_,
                                        ancestor != nullptr ? &ancestor->mmColumnWidth_ : nullptr);
  // The stored name is passed along too, so a reference that could not be resolved need not be
  // lost when the report is saved again.
  const std::string pipelineName = StreamedPipelineName(dataPipeline_, storedPipelineName_);
  // Written only if it says something: without an ancestor when a name exists, with one when the
  // name differs from the ancestor's.
  Filer->DefineProperty(
      "DataPipelineName", [this](TReader* r) { storedPipelineName_ = r->ReadString(); },
      [pipelineName](TWriter* w) { w->WriteString(pipelineName); },
      ancestor == nullptr ? !pipelineName.empty()
                          : StreamedPipelineName(ancestor->dataPipeline_, ancestor->storedPipelineName_) != pipelineName);
  // Read only: what older streams held.
  Filer->DefineProperty(
      "UserName", [](TReader* r) { r->ReadString(); }, nullptr, false);
  // Read but not written. An identifier other than these three leaves the units as they are.
  Filer->DefineProperty(
      "RulerUnits",
      [this](TReader* r) {
        const std::string ident = r->ReadIdent();
        if (ident == "utPixels") units_ = utScreenPixels;
        else if (ident == "utInches") units_ = utInches;
        else if (ident == "utMillimeters") units_ = utMillimeters;
      },
      nullptr, false);
}

void TrpCustomReport::Loaded() {
  // Comes first, so the pipelines are in place when the base and the template load run.
  ResolvePipelineReferences();
  // Column positions and tab stops are held as text, so they need adapting when the running locale
  // uses another decimal separator than a point.
  if (FormatSettings.DecimalSeparator != '.') {
    FixDecimalPoints(columnPositions_.get());
    FixMemoTabStops(this);
  }
  PrinterSetup()->Loaded();
  TrpProducer::Loaded();
  // A stream that asks for columns but names no width (a hand-written template) gets the width
  // SetColumns gives; only now are the page's margins read, whatever order the stream set them in.
  if (columns_ >= 2 && mmColumnWidth_ <= 0) mmColumnWidth_ = PrintableWidth() / columns_;
  // Loading a template can itself end in this method; the state test keeps such a load from
  // starting the next one.
  if (saveAsTemplate_ && !HasState(kStateTemplateLoading)) {
    TrpCustomReport* main = MainReportOrSelf();
    if (main != this) main->NotifyChildTemplate(this);
    // The layout lives in the template (a main report being designed loads it when its designer
    // comes, SetReportDesigner).
    if (!(IsDesigning() && main == this)) LoadOwnTemplate(main);
  }
}

// Lets warnings from a child's template reach the main report's handler. The main report, or a
// child with a handler of its own, loads directly.
void TrpCustomReport::LoadOwnTemplate(TrpCustomReport* Main) {
  if (Main == this || template_->OnReadWarning) {
    template_->Load();
    return;
  }
  TrpReportTemplate* mainTemplate = Main->Template();
  // The file name goes in front so that the reader can tell which template the warning is about.
  template_->OnReadWarning = [this, mainTemplate](TObject* Sender, const std::string& Message) {
    mainTemplate->OnReadWarning(Sender, template_->FileName() + ": " + Message);
  };
  // The borrowed handler goes again even if Load throws; left in place, it would pass for the
  // report's own at the next load.
  const ScopeExit forget([this] { template_->OnReadWarning = nullptr; });
  template_->Load();
}

// Upgrades values read from a stream of an older version, nested reports among the extra objects
// first. Versions not below a threshold skip that step.
void TrpCustomReport::ConvertVersion(Integer Version) {
  for (TComponent* object : extraObjects_)
    if (auto* report = dynamic_cast<TrpCustomReport*>(object)) report->ConvertVersion(Version);
  if (Version < 4100) autoStop_ = false;
  // Before version 3000 positions and width were in the report's units, so they are converted
  // here. In inches, 2.5 becomes 63500.
  if (Version < 3000) {
    PrinterSetup()->SetUnits(units_);
    for (Integer i = 0; i < columnPositions_->Count(); ++i) {
      const std::string text = columnPositions_->Strings(i);
      if (text.empty()) continue;
      double value = 0;
      // Text that is no number becomes empty, while the entry itself stays, so later columns keep
      // their index.
      columnPositions_->SetStrings(
          i, TryStrToFloat(text, value)
                 ? IntToStr(ToMMThousandths(static_cast<float>(value), units_, kReportHorizontal, GetPrinter()))
                 : std::string());
    }
    // The raw value was set aside by SetColumnWidth during reading.
    mmColumnWidth_ = ToMMThousandths(legacyColumnWidth_, units_, kReportHorizontal, GetPrinter());
    // Without explicit positions, columns that do not fit get an even share: 3 columns of 70000
    // need 210000 on a page of 200000, so the width becomes 66666.
    if (columnPositions_->Count() == 0 && columns_ > 1 && PrintableWidth() < mmColumnWidth_ * columns_)
      SetColumnWidth(FromMMThousandths(PrintableWidth() / columns_, units_, kReportHorizontal, GetPrinter()));
    passSetting_ = psTwoPass;
  }
  for (TrpBand* band : bands_) band->ConvertVersion(Version);
  for (TrpGroup* group : groups_) group->ConvertVersion(Version);
  // Set directly, because SetModified would ignore the call while the report is still being read
  // or loaded.
  modified_ = true;
  if (reportDesigner_ != nullptr)
    if (TrpFormDesigner* form = GetFormDesigner()) form->Modified();
}
