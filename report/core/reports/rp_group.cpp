/*
 * Decides where one group of records ends and the next begins, numbers the pages of a group and
 * can take a group back to print it whole on a fresh page. ResetBreak takes the first value of a
 * run, CheckBreak compares later values with it and flags both bands, and AfterBreak counts the
 * finished break. For keeping together, PrepareKeepTogether must come first, then
 * KeepTogetherStart saves the state and ApplyKeepTogether returns to it. The group points at
 * bands, a pipeline and a break component that can disappear before it does, and Notify clears
 * those pointers.
 */
#include "report/core/reports/rp_group.h"

#include <cstddef>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/streams/stream.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_group_band_role.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/data/rp_pipeline_name.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/pages/rp_page.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/settings/rp_outline_settings.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_reader_utils.h"
#include "report/core/types/rp_units.h"
#include "report/core/types/rp_utils.h"

namespace {

// Used by CheckReferences when the group has neither a pipeline nor the stored name of one.
constexpr const char* kGroupWithoutPipeline = "The group breaks on a data field but has no data pipeline";

}  // namespace

PR_PUBLISH(TrpGroup) {
  p.Property("AfterGroupBreak", &TrpGroup::AfterGroupBreak);
  p.Property("BeforeGroupBreak", &TrpGroup::BeforeGroupBreak);
  p.Property("BreakName", &TrpGroup::BreakName, &TrpGroup::SetBreakName);
  // A property that equals its Default is not streamed, so a new group has to start with the same
  // value, or a saved report would come back changed.
  p.Property("BreakType", &TrpGroup::BreakType, &TrpGroup::SetBreakType).Default(btDataField);
  p.Property("DataPipeline", &TrpGroup::DataPipeline, &TrpGroup::SetDataPipeline);
  p.Property("HeaderForOrphanedFooter", &TrpGroup::HeaderForOrphanedFooter, &TrpGroup::SetHeaderForOrphanedFooter)
      .Default(true);
  p.Property("KeepTogether", &TrpGroup::KeepTogether, &TrpGroup::SetKeepTogether).Default(false);
  p.Property("OnGetBreakValue", &TrpGroup::OnGetBreakValue);
  p.Property("OutlineSettings", &TrpGroup::OutlineSettings, &TrpGroup::SetOutlineSettings);
  p.Property("NewColumn", &TrpGroup::NewColumn, &TrpGroup::SetNewColumn).Default(false);
  p.Property("NewPage", &TrpGroup::NewPage, &TrpGroup::SetNewPage).Default(false);
  // The two thresholds are left out of the stream because their numbers depend on the units.
  // DefineProperties stores the unit-free lengths instead.
  p.Property("NewColumnThreshold", &TrpGroup::NewColumnThreshold, &TrpGroup::SetNewColumnThreshold).Stored(false);
  p.Property("NewPageThreshold", &TrpGroup::NewPageThreshold, &TrpGroup::SetNewPageThreshold).Stored(false);
  p.Property("ResetPageNo", &TrpGroup::ResetPageNo, &TrpGroup::SetResetPageNo).Default(false);
  p.Property("ReprintOnSubsequentColumn", &TrpGroup::ReprintOnSubsequentColumn, &TrpGroup::SetReprintOnSubsequentColumn)
      .Default(true);
  p.Property("ReprintOnSubsequentPage", &TrpGroup::ReprintOnSubsequentPage, &TrpGroup::SetReprintOnSubsequentPage)
      .Default(true);
  p.Property("Tag", &TrpGroup::Tag, &TrpGroup::SetTag).Default(0);
  p.Property("UserName", &TrpGroup::GetUserName, &TrpGroup::SetUserName);
}

namespace {

constexpr Integer kGroupVertical = 1;
constexpr Integer kGroupMessageDescription = 331;

// The group's cache record, as it lies in the stream (offsets 0, 4, 8, 12, 16, 21).
struct TrpGroupCacheRecord {
  Integer FirstPageNo;
  Integer LastPageNo;
  Byte Breaking;
  // Filler that holds the next field in place: Breaking takes byte 8, the filler bytes 9 to 11,
  // and BreakNo starts at 12. Unused2 at byte 20 does the same for KeptTogether at 21.
  Byte Unused1[3];
  Integer BreakNo;
  Integer FirstColumn;
  Byte Unused2;
  Byte KeptTogether;
  Byte Unused3[2];
};
// Records are copied to and from the cache as raw bytes, so a shifted field must stop the build
// and not show up as wrong page numbers.
static_assert(sizeof(TrpGroupCacheRecord) == kGroupCacheRecordSize);
static_assert(offsetof(TrpGroupCacheRecord, BreakNo) == 12 && offsetof(TrpGroupCacheRecord, KeptTogether) == 21);

// A null band gives null, as does a band without the group role, so callers can pass an unset
// header or footer and test the result alone.
IrpGroupBand* GroupBandRole(TrpBand* Band) { return dynamic_cast<IrpGroupBand*>(Band); }

}  // namespace

TrpGroup::TrpGroup(TComponent* AOwner)
    : TrpCacheable(AOwner), outlineSettings_(std::make_unique<TrpOutlineSettings>(this)) {
  // The size announced here must be that of the record SaveToCache writes, which the assertion
  // above ties to the same constant.
  SetCacheRecordSize(kGroupCacheRecordSize);
}

// The order matters: helpers and links go first, then the report is left, and the bands are freed
// last, when they no longer stand in the report.
TrpGroup::~TrpGroup() {
  Destroying();
  // reset() empties the pointer before it deletes, so a removal notice arriving from the dying
  // manager matches nothing in Notify and causes no second release.
  cacheManager_.reset();
  savedPage_.reset();
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
  dataPipeline_ = nullptr;
  // Uses the stored pointer and not GetBreakComponent, which could start a new search through the
  // report's bands while the group is being destroyed.
  if (breakType_ == btCustomField) ServeBreakComponent(breakComponent_, false);
  SetReport(nullptr);
  FreeObject(headerBand_);
  FreeObject(footerBand_);
}

bool TrpGroup::IsReadingOrLoading() const {
  const TComponentState state = ComponentState();
  return state.Contains(csReading) || state.Contains(csLoading);
}

// Shared by the setters whose change makes the printed state stale. Without a report it does
// nothing, so a group can be set up before it joins one.
void TrpGroup::ResetOwnReport() {
  if (report_ != nullptr) report_->ResetPrintState();
}

void TrpGroup::ResetReport() { ResetOwnReport(); }

TrpCustomEngine* TrpGroup::Engine() const { return report_ != nullptr ? report_->Engine() : nullptr; }

// The engine works with one keep-together group at a time, and the group's save and restore steps
// do nothing unless it is that one.
bool TrpGroup::IsEnginesKeepTogetherGroup() const {
  const TrpCustomEngine* engine = Engine();
  return engine != nullptr && engine->KeepTogetherGroup() == this;
}

// --- report and bands ---------------------------------------------------------------------------

void TrpGroup::SetReport(TrpCustomReport* Value) {
  if (report_ != nullptr) {
    if (headerBand_ != nullptr) headerBand_->SetReport(nullptr);
    if (footerBand_ != nullptr) footerBand_->SetReport(nullptr);
    TrpCustomReport* old = report_;
    // Cleared before the old report is told, so whatever RemoveGroup calls back finds the group
    // already detached.
    report_ = nullptr;
    old->RemoveGroup(this);
  }
  report_ = Value;
  if (Value == nullptr) return;
  // The group has to be in the report's list before the captions are updated, because GroupNo is
  // its index there and gives -1 outside it.
  Value->AddGroup(this);
  if (headerBand_ != nullptr) headerBand_->SetReport(Value);
  if (footerBand_ != nullptr) footerBand_->SetReport(Value);
  // A copy of the report's units, used when the thresholds are converted.
  units_ = Value->Units();
  UpdateBandCaptions();
}

// Field is the header or footer pointer itself. The former band is taken out of the report and no
// longer watched, but not freed here. Null leaves the place empty.
void TrpGroup::SetBand(TrpBand*& Field, TrpBand* Value) {
  if (Field != nullptr) {
    if (report_ != nullptr) Field->SetReport(nullptr);
    RemoveNotify(Field);
  }
  Field = Value;
  if (Value == nullptr) return;
  AddNotify(Value);
  if (report_ != nullptr) Value->SetReport(report_);
}

void TrpGroup::SetHeaderBand(TrpBand* Value) { SetBand(headerBand_, Value); }
void TrpGroup::SetFooterBand(TrpBand* Value) { SetBand(footerBand_, Value); }

Integer TrpGroup::GroupNo() const { return report_ != nullptr ? report_->IndexOfGroup(this) : -1; }

void TrpGroup::UpdateBandCaptions() {
  for (TrpBand* band : {headerBand_, footerBand_})
    if (IrpGroupBand* role = GroupBandRole(band)) role->UpdateCaption();
}

void TrpGroup::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCacheable::Notify(Sender, Operation);
  // Only the removal of a watched object matters here; other notices, such as the group's own
  // kNotifyDataLinkChanged, end with the inherited handling.
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  if (Sender == headerBand_) headerBand_ = nullptr;
  if (Sender == footerBand_) footerBand_ = nullptr;
  // The manager is already being destroyed when this notice comes, so ownership is given up
  // without deleting it; reset() would delete it twice.
  if (Sender == cacheManager_.get()) cacheManager_.release();
  if (Sender == breakComponent_) breakComponent_ = nullptr;
  if (Sender == dataPipeline_) {
    dataPipeline_ = nullptr;
    // With the name gone too, ResolvePipelineReferences will not link the group again to a
    // pipeline of that name.
    storedPipelineName_.clear();
    ResetOwnReport();
  }
}

// --- break values -------------------------------------------------------------------------------

void TrpGroup::SetBreakType(TrpBreakType Value) {
  // The type is ignored without a report and during printing, so the report has to be set before
  // the break type.
  if (report_ == nullptr || report_->Printing() || Value == breakType_) return;
  breakType_ = Value;
  reresolveBreakComponent_ = true;
}

// Tells a text component that this group breaks on it, or no longer does. Null and components of
// other kinds are passed over.
void TrpGroup::ServeBreakComponent(TrpComponent* Component, bool Add) {
  IrpTextComponent* text = dynamic_cast<IrpTextComponent*>(Component);
  if (text == nullptr) return;
  if (Add) text->AddGroup(this);
  else text->RemoveGroup(this);
}

void TrpGroup::SetBreakName(const std::string& Value) {
  if (Value == breakName_) return;
  // While loading, the component may not have been read yet, so the name is only stored and Loaded
  // does the rest. A data field needs no component at all.
  if (IsReadingOrLoading() || breakType_ == btDataField) {
    breakName_ = Value;
  } else {
    // The former component must be told while breakName_ still holds its name, as the lookup goes
    // by that name.
    ServeBreakComponent(GetBreakComponent(), false);
    breakName_ = Value;
    reresolveBreakComponent_ = true;
    TrpComponent* named = GetBreakComponent();
    if (dynamic_cast<IrpTextComponent*>(named) != nullptr) ServeBreakComponent(named, true);
    else breakName_.clear();
  }
  reresolveBreakComponent_ = true;
  ResetOwnReport();
  UpdateBandCaptions();
}

// Finds the component named by breakName_ and remembers it until a setter asks for a new search.
// For break types other than btCustomField it drops the remembered component and returns null.
TrpComponent* TrpGroup::GetBreakComponent() {
  if (breakType_ != btCustomField) {
    if (breakComponent_ != nullptr) RemoveNotify(breakComponent_);
    breakComponent_ = nullptr;
    return nullptr;
  }
  if (!reresolveBreakComponent_ && breakComponent_ != nullptr) return breakComponent_;
  // Returns before the flag is cleared, so the search is put off until reading is over and not
  // skipped.
  if (ComponentState().Contains(csReading)) return breakComponent_;
  if (breakComponent_ != nullptr) RemoveNotify(breakComponent_);
  breakComponent_ = nullptr;
  // A successful search is not repeated. After a failed one the pointer stays null, so the next
  // call searches again.
  reresolveBreakComponent_ = false;
  if (report_ == nullptr || breakName_.empty()) return nullptr;
  // Bands are searched in report order and the first match wins.
  for (Integer b = 0; b < report_->BandCount() && breakComponent_ == nullptr; ++b) {
    Integer index = -1;
    if (report_->Bands(b)->FindObjectByName(breakName_, index)) breakComponent_ = report_->Bands(b)->Objects(index);
  }
  if (breakComponent_ != nullptr) AddNotify(breakComponent_);
  return breakComponent_;
}

void TrpGroup::SetDataPipeline(TrpDataPipeline* Value) {
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
  dataPipeline_ = Value;
  if (Value != nullptr) AddNotify(Value);
  // During loading the stored name may be the only trace of a pipeline not yet available, and
  // overwriting it would leave ResolvePipelineReferences nothing to look for.
  if (!IsReadingOrLoading() && !HasState(kStateTemplateLoading))
    storedPipelineName_ = StreamedPipelineName(Value, std::string());
  Notify(this, kNotifyDataLinkChanged);
  ResetOwnReport();
}

namespace {

// Whether a field of DataType holds a value other than its text: a number, a date or time, a
// Boolean.
bool HoldsValue(TrpDataType DataType) {
  // The range test relies on the order of TrpDataType: a type inserted between dtBoolean and
  // dtCurrency would count as a value.
  return (DataType >= dtBoolean && DataType <= dtCurrency) || DataType == dtLongint || DataType == dtLargeInt;
}

}  // namespace

// Typed fields are compared by their value and others by their text. The pipeline must be set,
// which GetBreakValue checks before calling.
std::string TrpGroup::BreakFieldValue() {
  if (!HoldsValue(dataPipeline_->GetFieldDataType(breakName_))) return dataPipeline_->GetFieldAsString(breakName_);
  return VarToStr(dataPipeline_->GetFieldValue(breakName_));
}

std::string TrpGroup::GetBreakValue() {
  // Starts from the current value, so a group with neither pipeline nor component keeps it and
  // does not break unless an event changes it.
  std::string value = breakValue_;
  if (breakType_ == btDataField && dataPipeline_ != nullptr) {
    value = BreakFieldValue();
  } else if (TrpComponent* component = GetBreakComponent()) {
    value = component->GetText();
  }
  // The event handler sees the value found above and may replace it; the script notice follows and
  // sees the handler's result.
  OnGetBreakValue(this, value);
  if (HasEventNotify(kEventGroupGetBreakValue)) {
    TscParamList params;
    // The script writes straight into the local variable, so the pointer is good only during the
    // notice sent here.
    params.SetValuePointer(params.AddParam("BreakValue", sdtString, nullptr, {}, false, true), &value);
    SendEventNotify(this, kEventGroupGetBreakValue, &params);
  }
  return value;
}

// With "A" stored, another "A" changes nothing, while "B" leaves priorValue_ at "A", breakValue_
// at "B" and sets the break. A pipeline at its beginning and end at once is empty and breaks even
// if the values are equal.
void TrpGroup::CheckBreak() {
  priorValue_ = breakValue_;
  breakValue_ = GetBreakValue();
  const bool emptyPipeline = dataPipeline_ != nullptr && dataPipeline_->GetBOF() && dataPipeline_->GetEOF();
  if (breakValue_ != priorValue_ || emptyPipeline) SetBreaking();
}

void TrpGroup::SetBreaking() {
  breaking_ = true;
  for (TrpBand* band : {headerBand_, footerBand_})
    if (IrpGroupBand* role = GroupBandRole(band)) role->SetBreakFlag(true);
  SendEventNotify(this, kEventGroupBreakState, nullptr);
}

// Makes both values equal, so the next CheckBreak reports a break only if the data has moved on.
// Unlike ResetBreak, it leaves the break number and pages alone.
void TrpGroup::InitBreakValue() {
  priorValue_ = GetBreakValue();
  breakValue_ = priorValue_;
}

// Starts a run: break number 0, pages and column at 1, and the present value as both current and
// prior, so the first record is not taken for a change.
void TrpGroup::ResetBreak() {
  breakNo_ = 0;
  firstPageNo_ = lastPageNo_ = firstColumn_ = 1;
  breakValue_ = GetBreakValue();
  priorValue_ = breakValue_;
  breaking_ = false;
  // The run's first record begins the first scope of the break order.
  scopeValues_.clear();
  if (NotesBreakOrder()) {
    scopeValues_.insert(breakValue_);
    lastNotedRecord_ = dataPipeline_->RecordNo();
    scopeMasterRecord_ = MasterRecord();
  }
  SendEventNotify(this, kEventGroupBreakState, nullptr);
}

// Once a value has been found out of order, noting stops until ForgetBreakOrder. A true result
// also assures the callers that the pipeline is set.
bool TrpGroup::NotesBreakOrder() const { return breakType_ == btDataField && dataPipeline_ != nullptr && !outOfOrder_; }

// Gives -1 without a master pipeline, so the number stays the same throughout and no master change
// is seen.
Integer TrpGroup::MasterRecord() const {
  const TrpDataPipeline* master = dataPipeline_->MasterDataPipeline();
  return master != nullptr ? master->RecordNo() : -1;
}

// Detects data not sorted by the break field. With groups A, B, A the third insert fails, so
// outOfOrder_ is set and outOfOrderValue_ becomes "A". It is meant for records that begin a group:
// a later record with the value already noted would count as a repeat.
void TrpGroup::NoteBreakOrder(bool NewScope) {
  if (!NotesBreakOrder()) return;
  const Integer record = dataPipeline_->RecordNo();
  if (const Integer master = MasterRecord(); master != scopeMasterRecord_) {
    // A new master record starts a new set of detail records. Their numbers may begin again, so
    // the last noted record is forgotten, and values seen under the former master may return
    // without counting as repeats.
    scopeMasterRecord_ = master;
    lastNotedRecord_ = -1;
    NewScope = true;
  }
  // A record reached before (a page generated again, a step back) was noted then.
  if (record <= lastNotedRecord_) return;
  lastNotedRecord_ = record;
  if (NewScope) scopeValues_.clear();
  if (scopeValues_.insert(breakValue_).second) return;
  outOfOrder_ = true;
  outOfOrderValue_ = breakValue_;
  scopeValues_.clear();
}

// ResetBreak does not clear outOfOrder_, so the finding outlasts a new run until this is called.
// The -1 lets the next record pass as new.
void TrpGroup::ForgetBreakOrder() {
  outOfOrder_ = false;
  outOfOrderValue_.clear();
  scopeValues_.clear();
  lastNotedRecord_ = scopeMasterRecord_ = -1;
}

void TrpGroup::Init() {
  firstPageNo_ = lastPageNo_ = firstColumn_ = 1;
  breakValue_.clear();
  priorValue_.clear();
}

// With group number 0 and field alias City, the text is the message followed by " [0]: City".
// Without a report it is empty.
std::string TrpGroup::Description() {
  if (report_ == nullptr) return {};
  std::string alias;
  if (breakType_ == btDataField && dataPipeline_ != nullptr) alias = dataPipeline_->GetFieldAlias(breakName_);
  else if (TrpComponent* component = GetBreakComponent()) alias = component->GetDescription();
  return LoadMessageText(kGroupMessageDescription) + " [" + IntToStr(GroupNo()) + "]: " + alias;
}

// --- page numbering -----------------------------------------------------------------------------

Integer TrpGroup::PageNo() const {
  const TrpCustomEngine* engine = Engine();
  // On absolute page 7 with a group that began on page 5, this gives 7 - 5 + 1 = 3. Without an
  // engine the absolute page counts as 0.
  return (engine != nullptr ? engine->AbsolutePageNo() : 0) - firstPageNo_ + 1;
}

bool TrpGroup::FirstPage() const {
  const TrpCustomEngine* engine = Engine();
  return engine != nullptr && engine->AbsolutePageNo() == firstPageNo_;
}

void TrpGroup::UpdateLastPageNo() {
  if (const TrpCustomEngine* engine = Engine()) lastPageNo_ = engine->AbsolutePageNo();
  PropagateLastPageNo();
}

// Pages cached before the group ended hold an outdated last page. The walk goes back from the
// newest record and stops at another break number: if break 3 covers cached pages 4 to 6, these
// are rewritten and page 3, with break 2, ends it.
void TrpGroup::PropagateLastPageNo() {
  for (Integer page = LastCachedPage(); page >= 0; --page) {
    TrpGroupCacheRecord record{};
    ReadCacheRecord(page, &record);
    if (record.BreakNo != breakNo_) break;
    record.FirstPageNo = firstPageNo_;
    record.LastPageNo = lastPageNo_;
    WriteCacheRecord(page, &record);
  }
}

// --- layout rules -------------------------------------------------------------------------------

void TrpGroup::SetKeepTogether(bool Value) {
  keepTogether_ = Value;
  // Keeping together and starting a new page or column exclude each other. The setters clear the
  // opposite choice, so the one switched on last wins.
  if (Value) newPage_ = newColumn_ = false;
  ResetOwnReport();
}

void TrpGroup::SetNewPage(bool Value) {
  newPage_ = Value;
  if (Value) keepTogether_ = false;
  if (!IsReadingOrLoading()) ResetOwnReport();
}

void TrpGroup::SetNewColumn(bool Value) {
  newColumn_ = Value;
  if (Value) keepTogether_ = false;
  ResetOwnReport();
}

void TrpGroup::SetHeaderForOrphanedFooter(bool Value) {
  headerForOrphanedFooter_ = Value;
  ResetOwnReport();
}

void TrpGroup::SetReprintOnSubsequentColumn(bool Value) {
  reprintOnSubsequentColumn_ = Value;
  ResetOwnReport();
}

void TrpGroup::SetReprintOnSubsequentPage(bool Value) {
  reprintOnSubsequentPage_ = Value;
  ResetOwnReport();
}

void TrpGroup::SetResetPageNo(bool Value) {
  resetPageNo_ = Value;
  ResetOwnReport();
}

float TrpGroup::NewColumnThreshold() const {
  // The length is stored independently of units and converted at each reading, so a converted
  // figure may differ slightly from the one set.
  return FromMMThousandths(mmNewColumnThreshold_, units_, kGroupVertical, nullptr);
}

void TrpGroup::SetNewColumnThreshold(float Value) {
  mmNewColumnThreshold_ = ToMMThousandths(Value, units_, kGroupVertical, nullptr);
  ResetOwnReport();
}

float TrpGroup::NewPageThreshold() const {
  return FromMMThousandths(mmNewPageThreshold_, units_, kGroupVertical, nullptr);
}

void TrpGroup::SetNewPageThreshold(float Value) {
  // When read from a stream, the value waits in a field of its own until ConvertVersion can
  // convert it with the report's units.
  if (ComponentState().Contains(csReading)) {
    legacyNewPageThreshold_ = Value;
    return;
  }
  mmNewPageThreshold_ = ToMMThousandths(Value, units_, kGroupVertical, nullptr);
  ResetOwnReport();
}

void TrpGroup::SetOutlineSettings(TrpOutlineSettings* Value) {
  // The settings are copied into the group's own object, so the caller keeps its object. Null
  // leaves the settings as they are.
  if (Value != nullptr) outlineSettings_->Assign(Value);
}

// --- break events -------------------------------------------------------------------------------

void TrpGroup::DoBeforeGroupBreak() {
  // The handler attached to the group runs before the script notice, here and after the break.
  BeforeGroupBreak(this);
  SendEventNotify(this, kEventGroupBeforeBreak, nullptr);
}

void TrpGroup::DoAfterGroupBreak() {
  AfterGroupBreak(this);
  SendEventNotify(this, kEventGroupAfterBreak, nullptr);
}

void TrpGroup::DoBeforeHeader() { SendEventNotify(this, kEventGroupBeforeHeader, nullptr); }
void TrpGroup::DoBeforeFooter() { SendEventNotify(this, kEventGroupBeforeFooter, nullptr); }

void TrpGroup::CheckBeforeBreak() {
  const IrpGroupBand* header = GroupBandRole(headerBand_);
  // A header that overflows or is partly generated continues a break already announced, and the
  // tests keep the event from firing again for it. Without a header band the event is not raised.
  if (header != nullptr && header->BreakFlag() && !header->Overflowing() && !header->PartlyGenerated())
    DoBeforeGroupBreak();
}

// Handlers run before the count goes up, so they still see the number of the break just finished.
// Clearing keptTogether_ lets the next group be kept together in its turn.
void TrpGroup::AfterBreak() {
  DoAfterGroupBreak();
  if (IsEnginesKeepTogetherGroup()) keptTogether_ = false;
  ++breakNo_;
}

// --- keep-together ------------------------------------------------------------------------------

void TrpGroup::PrepareKeepTogether() {
  // The manager and the page copy are made on first need and reused. KeepTogetherStart saves
  // nothing unless both exist.
  if (!keepTogether_ || report_ == nullptr) return;
  if (cacheManager_ == nullptr) {
    cacheManager_.reset(new TrpCacheManager(report_));
    AddNotify(cacheManager_.get());
  }
  if (savedPage_ == nullptr) savedPage_.reset(new TrpPage(nullptr));
  ResetKeepTogetherCache();
}

void TrpGroup::ResetKeepTogetherCache() {
  if (clearingCache_ || cacheManager_ == nullptr) return;
  clearingCache_ = true;
  {
    // Resets the flag even if Truncate throws; otherwise later calls would return at the first
    // line. While it is set, a nested call ends at once.
    const ScopeExit cleared([&] { clearingCache_ = false; });
    cacheManager_->Truncate(0);
  }
  keptTogether_ = false;
}

void TrpGroup::KeepTogetherStart() {
  if (!IsEnginesKeepTogetherGroup()) return;
  TrpCustomEngine* engine = Engine();
  // If nothing is printed on the page yet, a fresh page would offer no more room, so the group
  // counts as already kept together and no state is saved.
  if (!engine->GetPrintedOnPage()) keptTogether_ = true;
  if (!keepTogether_ || keptTogether_ || cacheManager_ == nullptr || savedPage_ == nullptr) return;
  ResetKeepTogetherCache();
  std::vector<TrpCacheable*> objects;
  // The list is gathered anew at each start, so it matches the objects the report has now.
  report_->ForEachCacheable([&objects](TrpCacheable* Object) { objects.push_back(Object); });
  cacheManager_->InitFromList(objects);
  cacheManager_->SavePage(0);
  cacheManager_->SetNotifyOnTruncate(true);
  // A copy is needed because the engine goes on changing its page while the group prints.
  savedPage_->Assign(engine->GetPage());
  AnnounceKeepTogether(report_, this, kEventKeepTogetherSaved);
}

void TrpGroup::ApplyKeepTogether() {
  if (!IsEnginesKeepTogetherGroup() || !keepTogether_ || keptTogether_ || cacheManager_ == nullptr) return;
  TrpCustomEngine* engine = Engine();
  cacheManager_->RestorePage(0);
  cacheManager_->SetNotifyOnTruncate(false);
  engine->RestorePipelinePositions();
  // Must follow RestorePage: if this group is among the restored objects, its mark returns as
  // false, and without setting it again the group could be taken back over and over.
  keptTogether_ = true;
  engine->GetPage()->Assign(savedPage_.get());
  AnnounceKeepTogether(report_, this, kEventKeepTogetherUndone);
}

// --- cache --------------------------------------------------------------------------------------

void TrpGroup::SaveToCache(Integer Page) {
  // Filler bytes start at zero, so the stored record is fully defined. Break values are not part
  // of it, and RestoreFromCache leaves the current ones in place.
  TrpGroupCacheRecord record{};
  record.FirstPageNo = firstPageNo_;
  record.LastPageNo = lastPageNo_;
  record.Breaking = breaking_ ? 1 : 0;
  record.BreakNo = breakNo_;
  record.FirstColumn = firstColumn_;
  record.KeptTogether = keptTogether_ ? 1 : 0;
  WriteCacheRecord(Page, &record);
}

void TrpGroup::RestoreFromCache(Integer Page) {
  TrpGroupCacheRecord record{};
  ReadCacheRecord(Page, &record);
  firstPageNo_ = record.FirstPageNo;
  lastPageNo_ = record.LastPageNo;
  breaking_ = record.Breaking != 0;
  breakNo_ = record.BreakNo;
  firstColumn_ = record.FirstColumn;
  keptTogether_ = record.KeptTogether != 0;
}

// The page does not matter: whichever is cut off, the group may be kept together anew.
void TrpGroup::TruncateCache(Integer /*Page*/) { keptTogether_ = false; }

// --- pipelines and names ------------------------------------------------------------------------

void TrpGroup::ResolvePipelineReferences(TrpDataPipelineList* List) {
  // Acts only for a data-field group that has a stored name but no link. If the name is not found
  // it stays stored, so a later call with another list can succeed.
  if (breakType_ != btDataField || dataPipeline_ != nullptr || storedPipelineName_.empty() || List == nullptr) return;
  if (TrpDataPipeline* pipeline = List->FindByName(storedPipelineName_)) SetDataPipeline(pipeline);
}

void TrpGroup::CheckReferences(TrpReferenceProblems& Problems) {
  CheckPipelineReference(Problems, this, storedPipelineName_, dataPipeline_);
  if (breakType_ != btDataField || breakName_.empty()) return;
  if (dataPipeline_ == nullptr && storedPipelineName_.empty())
    AddReferenceProblem(Problems, this, "BreakName", breakName_, kGroupWithoutPipeline);
  CheckFieldReference(Problems, this, "BreakName", dataPipeline_, breakName_);
}

void TrpGroup::ReplaceDataPipeline(TrpDataPipeline* NewPipeline, const std::string& OldUserName) {
  // Relinks only if the present pipeline bears the old name; passing null removes the link.
  if (dataPipeline_ != nullptr && dataPipeline_->GetUserName() == OldUserName) SetDataPipeline(NewPipeline);
}

void TrpGroup::RenameBreakField(const std::string& OldName, const std::string& NewName) {
  if (EqualText(breakName_, OldName)) breakName_ = NewName;
}

void TrpGroup::RenameBreakComponent(const std::string& OldName, const std::string& NewName) {
  if (breakType_ != btCustomField || breakName_ != OldName) return;
  // Set directly and not through SetBreakName, because the component is the same and stays
  // registered; only its name has changed.
  breakName_ = NewName;
  UpdateBandCaptions();
}

// --- outline ------------------------------------------------------------------------------------

const std::vector<TrpRelative*>& TrpGroup::GetChildParticipants() {
  participants_.clear();
  if (report_ == nullptr) return participants_;
  const Integer next = GroupNo() + 1;
  if (next < report_->GroupCount()) {
    participants_.push_back(report_->Groups(next));
  } else if (TrpBand* detail = report_->GetBand(btDetail, 0)) {
    std::vector<TrpComponent*> subReports;
    detail->GetSubReports(subReports);
    participants_.insert(participants_.end(), subReports.begin(), subReports.end());
  }
  return participants_;
}

TrpRelative* TrpGroup::GetParentParticipant() {
  if (report_ == nullptr) return nullptr;
  return TrpCustomReport::FindParentParticipant(report_->GetMainReport(), this);
}

TClass TrpGroup::GetNodeCreatorClass() { return OutlineGroupNodeCreatorClass(); }

// --- streaming ----------------------------------------------------------------------------------

void TrpGroup::GetChildren(TGetChildProc Proc, TComponent* /*Root*/) {
  // The bands are streamed as children of the group, the header before the footer.
  if (headerBand_ != nullptr) Proc(headerBand_);
  if (footerBand_ != nullptr) Proc(footerBand_);
}

TComponent* TrpGroup::GetParentComponent() const { return report_; }

void TrpGroup::SetParentComponent(TComponent* Value) {
  // A parent that is not a report is ignored and the group keeps the report it has.
  if (auto* report = dynamic_cast<TrpCustomReport*>(Value)) SetReport(report);
}

void TrpGroup::ReadState(TReader* Reader) {
  // A group stands in a report.
  if (report_ == nullptr && IsReportObject(Reader->Parent())) RefuseMisplaced(this, Reader->Parent());
  // The name is picked up before the inherited call reads the properties, so it is known even if
  // the pipeline itself cannot be linked yet.
  storedPipelineName_ = TrpHReaderUtils::ReadIdentProperty(Reader, "DataPipeline");
  TrpCacheable::ReadState(Reader);
}

void TrpGroup::Loaded() {
  if (breakType_ == btCustomField) {
    // SetBreakName only stored the name during loading, so the search and the registration with
    // the text component are made up for here.
    reresolveBreakComponent_ = true;
    ServeBreakComponent(GetBreakComponent(), true);
  }
  TrpCacheable::Loaded();
}

void TrpGroup::DefineProperties(TFiler* Filer) {
  TrpCacheable::DefineProperties(Filer);
  // In an inherited report the ancestor is the same group one level up, and the pipeline name is
  // written only if it differs there.
  const auto* ancestor = dynamic_cast<const TrpGroup*>(Filer->Ancestor());
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmNewColumnThreshold", mmNewColumnThreshold_, ancestor != nullptr ? &ancestor->mmNewColumnThreshold_ : nullptr);
  TrpHReaderUtils::DefineLengthProperty(Filer, "mmNewPageThreshold", mmNewPageThreshold_, ancestor != nullptr ? &ancestor->mmNewPageThreshold_ : nullptr);
  const std::string pipelineName = StreamedPipelineName(dataPipeline_, storedPipelineName_);
  Filer->DefineProperty(
      "DataPipelineName", [this](TReader* r) { storedPipelineName_ = r->ReadString(); },
      [pipelineName](TWriter* w) { w->WriteString(pipelineName); },
      ancestor == nullptr ||
          StreamedPipelineName(ancestor->dataPipeline_, ancestor->storedPipelineName_) != pipelineName);
  // Read only: what older streams held.
  Filer->DefineProperty(
      "FieldName", [this](TReader* r) { legacyFieldName_ = r->ReadString(); }, nullptr, false);
  Filer->DefineProperty(
      "ReprintOnSubsequent", [this](TReader* r) { legacyReprintOnSubsequent_ = r->ReadBoolean(); }, nullptr, false);
  // Left and Top are read and thrown away: the value has to be consumed so that the reader stands
  // at the next property.
  Filer->DefineProperty(
      "Left", [](TReader* r) { r->ReadInteger(); }, nullptr, false);
  Filer->DefineProperty(
      "Top", [](TReader* r) { r->ReadInteger(); }, nullptr, false);
}

// Brings settings from older streams up to date. Version 1200 takes the break name from the old
// field and also gets the steps below, version 2000 gets only those, and 2097 is left as read.
void TrpGroup::ConvertVersion(Integer Version) {
  if (Version < 1270) breakName_ = legacyFieldName_;
  // The threshold is converted in the report's units, so nothing below can be done without a
  // report.
  if (report_ == nullptr || Version > 2096) return;
  // One setting used to serve both page and column, so its value is copied to each of the present
  // pair; the threshold is shared out in the same way.
  newColumn_ = newPage_;
  reprintOnSubsequentPage_ = reprintOnSubsequentColumn_ = legacyReprintOnSubsequent_;
  const Integer threshold = ToMMThousandths(legacyNewPageThreshold_, report_->Units(), kGroupVertical, nullptr);
  mmNewPageThreshold_ = mmNewColumnThreshold_ = threshold;
}

namespace {

void InitializeGroupClasses() { RegisterClass(TrpGroup::StaticClass()); }
void FinalizeGroupClasses() { UnRegisterClass(TrpGroup::StaticClass()); }

}  // namespace

// Registration lets the reader create groups from the class name in a stream, so the unit must be
// started before a report is loaded.
const Unit rpClassUnit = {"rpClass", InitializeGroupClasses, FinalizeGroupClasses};
