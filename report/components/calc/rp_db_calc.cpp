/*
 * Accumulates a field over the records of a report and prints the count, sum, average, minimum or
 * maximum. RecordTraversed either computes at once or, for page and column totals without a reset
 * group, leaves the record uncounted until EventNotify hears that it was laid out. Compute updates
 * totals_, which GetTextValue formats and, with look-ahead, the first pass records under a key.
 * Where columns take turns, totals_ holds only the current column's values, so SelectColumn must
 * run before they are used. StartOfReport sizes the cache record that SaveToCache and
 * RestoreFromCache share.
 */
#include "report/components/calc/rp_db_calc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "report/components/calc/rp_look_ahead_list.h"
#include "report/components/calc/rp_record_on_page.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/reports/rp_report_routines.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_utils.h"
#include "report/output/draw_commands/rp_draw_variable.h"

// A property equal to its Default is left out when the component is saved, so each default must
// match the value a new component starts with.
PR_PUBLISH(TrpDBCalc) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpDBCalc::Alignment, &TrpDBCalc::SetAlignment).Default(taLeftJustify);
  p.Property("Angle", &TrpDBCalc::Angle, &TrpDBCalc::SetAngle).Default(0);
  p.Property("AutoSize", &TrpDBCalc::AutoSize, &TrpDBCalc::SetAutoSize).Default(false);
  p.Property("BlankWhenZero", &TrpDBCalc::BlankWhenZero, &TrpDBCalc::SetBlankWhenZero).Default(false);
  p.Property("Border", &TrpDBCalc::Border, &TrpDBCalc::SetBorder);
  p.Property("Color", &TrpDBCalc::Color, &TrpDBCalc::SetColor).Default(TColor(0xFFFFFF));
  p.Property("DataField", &TrpDBCalc::DataField, &TrpDBCalc::SetDataField);
  p.Property("DBCalcType", &TrpDBCalc::DBCalcType, &TrpDBCalc::SetDBCalcType).Default(dcSum);
  p.Property("DisplayFormat", &TrpDBCalc::DisplayFormatProperty, &TrpDBCalc::SetDisplayFormat);
  p.Property("Font", &TrpDBCalc::Font, &TrpDBCalc::SetFont);
  p.Property("LookAhead", &TrpDBCalc::LookAhead, &TrpDBCalc::SetLookAhead).Default(false);
  p.Property("OnCalc", &TrpDBCalc::OnCalc);
  p.Property("OnFormat", &TrpDBCalc::OnFormat);
  p.Property("OnGroupBreak", &TrpDBCalc::OnGroupBreak);
  p.Property("ResetGroup", &TrpDBCalc::ResetGroup, &TrpDBCalc::SetResetGroup);
  p.Property("TextAlignment", &TrpDBCalc::TextAlignment, &TrpDBCalc::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpDBCalc::Transparent, &TrpDBCalc::SetTransparent).Default(false);
  p.Property("Save", &TrpDBCalc::Save, &TrpDBCalc::SetSave).Default(false);
  p.Property("SaveLength", &TrpDBCalc::SaveLength, &TrpDBCalc::SetSaveLength).Default(0);
  p.Property("SaveOrder", &TrpDBCalc::GetSaveOrder, &TrpDBCalc::SetSaveOrder).Default(-1);
  p.Property("Visible", &TrpDBCalc::Visible, &TrpDBCalc::SetVisible).Default(true);
  p.Property("WordWrap", &TrpDBCalc::WordWrap, &TrpDBCalc::SetWordWrap).Default(false);
  // These four can be read and set as properties but are not saved under these names.
  p.Property("Left", &TrpDBCalc::Left, &TrpDBCalc::SetLeft).Stored(false);
  p.Property("Top", &TrpDBCalc::Top, &TrpDBCalc::SetTop).Stored(false);
  p.Property("Width", &TrpDBCalc::Width, &TrpDBCalc::SetWidth).Stored(false);
  p.Property("Height", &TrpDBCalc::Height, &TrpDBCalc::SetHeight).Stored(false);
}

namespace {

// Library messages 1028-1032, in TrpDBCalcType order.
constexpr Integer kDBCalcTypeNameMessage = 1028;
// A column's Count and Value (doubles) in the cache record of a total kept per column.
constexpr std::size_t kDBCalcColumnRecordSize = 16;
// The record read is not counted yet (a page or column total), in the cache record.
constexpr std::size_t kDBCalcUncountedByte = 10;

// The enum's ordinal is the offset: ordinal 2 loads message 1030.
std::string DBCalcTypeName(TrpDBCalcType Type) { return LoadMessageText(kDBCalcTypeNameMessage + Type); }

}  // namespace

// Both numbers are padded to eight places, so reset key 3 and column 1 give "       3|       1".
// Two integers of 11 characters each, the bar and the terminator need 24 bytes, which fits the
// buffer.
std::string MakeLookAheadKey(const std::string& Prefix, Integer ResetKey, Integer ColumnKey) {
  char text[32];
  std::snprintf(text, sizeof(text), "%8d|%8d", ResetKey, ColumnKey);
  return Prefix + text;
}

// Empty for the main report and for a component without a report, so only keys from child reports
// carry a prefix.
std::string LookAheadReportKey(const TrpComponent* Component) {
  std::string key;
  const TrpCustomReport* report = Component->GetBandReport();
  if (report != nullptr && report != report->GetMainReport()) report->GetReportKey(key);
  return key;
}

// PropertiesToDrawCommand counts on the draw command class set here: with another class its cast
// gives null and look-ahead is skipped. The record size is the one without columns; StartOfReport
// enlarges it.
TrpDBCalc::TrpDBCalc(TComponent* AOwner) : TrpDBText(AOwner) {
  SetDrawCommandClass(TrpDrawVariable::StaticClass());
  SetCacheRecordSize(kDBCalcRecordSize);
}

TrpDBCalc::~TrpDBCalc() = default;

// At design time the component announces a changed data link to itself, since the caption shows
// the type. The report is reset in any state.
void TrpDBCalc::SetDBCalcType(TrpDBCalcType Value) {
  dbCalcType_ = Value;
  if (DesignState() && !IsPrinting()) {
    Notify(nullptr, kNotifyDataLinkChanged);
    Change();
  }
  ResetReport();
}

// Ignored while printing. During loading only the flag is stored, so reading a template does not
// alter the report's pass setting. Switching it on later makes the main report two-pass; switching
// it off leaves that setting alone.
void TrpDBCalc::SetLookAhead(bool Value) {
  if (IsPrinting()) return;
  lookAhead_ = Value;
  if (IsReadingOrLoading()) return;
  TrpCustomReport* report = GetMainReport();
  if (Value && report != nullptr) report->SetPassSetting(psTwoPass);
  Change();
  ResetReport();
}

// The flag alone is not enough: if the report is set back to one pass, look-ahead is inactive
// although the property still reads true.
bool TrpDBCalc::LookAheadActive() const {
  const TrpCustomReport* report = GetMainReport();
  return report != nullptr && report->PassSetting() == psTwoPass && lookAhead_;
}

// In the designer a total moved to a group band resets with that group, and one moved to another
// band, or to none, loses its reset group. Skipped while loading, where it would overwrite the
// ResetGroup read from the template.
void TrpDBCalc::SetBand(TrpBand* Value) {
  TrpDBText::SetBand(Value);
  if (IsReadingOrLoading() || !DesignState()) return;
  const auto* groupBand = dynamic_cast<const TrpGroupBand*>(Value);
  SetResetGroup(groupBand != nullptr ? groupBand->Group() : nullptr);
}

// Shows the field's alias, or the plain field name without a pipeline. With no field a count shows
// "*", since it needs none, and the other types show "?".
std::string TrpDBCalc::DesignCaption() const {
  std::string field;
  if (!DataField().empty())
    field = DataPipeline() != nullptr ? DataPipeline()->GetFieldAlias(DataField()) : DataField();
  else
    field = dbCalcType_ == dcCount ? "*" : "?";
  return DBCalcTypeName(dbCalcType_) + "(" + field + ")";
}

// Like the design caption, but led by the user name and with the field name instead of its alias.
std::string TrpDBCalc::GetDescription() {
  std::string text = GetUserName() + ": " + DBCalcTypeName(dbCalcType_) + "(";
  if (!DataField().empty()) return text + DataField() + ")";
  return text + (dbCalcType_ == dcCount ? "*)" : "?)");
}

bool TrpDBCalc::InPageBands() const { return BandType() == btHeader || BandType() == btFooter; }

bool TrpDBCalc::InColumnBands() const { return BandType() == btColumnHeader || BandType() == btColumnFooter; }

// True when the records counted come from another report than the one holding the band.
bool TrpDBCalc::FollowsChildRows() const { return ReportFollowed() != nullptr && ReportFollowed() != GetBandReport(); }

// For these totals reading a record is too early: one read at the foot of page 1 may only fit on
// page 2, and has to count there.
bool TrpDBCalc::CountsWhereRecordsPrint() const {
  return ResetGroup() == nullptr && (InPageBands() || InColumnBands());
}

bool TrpDBCalc::SummedValueLaidOut() const {
  // The band's data-aware components of the pipeline and field summed that are no totals print the
  // value summed.
  return RecordCountsInPass(ReportFollowed(), [this](const TrpComponent& Object) {
    // Totals are excluded because one on the same field prints an accumulated value, not the
    // record's. The null test keeps two components without a pipeline from matching each other.
    return Object.IsDataAware() && !Object.IsCalcComponent() && Object.DataPipeline() == DataPipeline() &&
           DataPipeline() != nullptr && EqualText(Object.DataField(), DataField());
  });
}

// One running value would mix the columns when each row moves on to the next one, so each gets its
// own.
bool TrpDBCalc::CountsPerColumn() const {
  return InColumnBands() && CountsWhereRecordsPrint() && ColumnsFillLeftToRight(GetBandReport());
}

// With zero columns the list is empty and SelectColumn does nothing. GetBandReport cannot be null
// in the other case, as CountsPerColumn is false without a report.
void TrpDBCalc::ClearColumnTotals() {
  columnTotals_.Clear(CountsPerColumn() ? static_cast<std::size_t>(GetBandReport()->Columns()) : 0);
}

// Stores totals_ in the slot of the column held so far and loads the current one: going from
// column 0 to 1 saves slot 0 and takes slot 1. Calling it again in the same column changes
// nothing.
void TrpDBCalc::SelectColumn() {
  if (const TrpCustomReport* report = GetBandReport()) columnTotals_.Select(report->CurrentColumn(), totals_);
}

// Raises the group-break event before the first value after a reset is read. Null, text and
// boolean fields give 0.
double TrpDBCalc::GetNumericValue() {
  if (ResetOnCompute()) {
    OnGroupBreak(this);
    SendEventNotify(this, kEventGroupBreakCalc, nullptr);
  }
  Variant value;
  GetFieldValue(value);
  const TVarType type = value.VarType();
  // Two ranges, because the variant codes of the numeric types are not contiguous: dates, strings
  // and booleans lie between currency and the 8-bit integer.
  const bool number = (type >= varSmallint && type <= varCurrency) || (type >= varShortInt && type <= varInt64);
  if (number || type == varDate) return value.AsDouble();
  return 0;
}

// Returns the new running value without storing it. An average keeps the plain sum here;
// GetTextValue does the division.
double TrpDBCalc::Accumulate(double X) const {
  switch (dbCalcType_) {
    case dcCount: return totals_.count;
    case dcSum:
    case dcAverage: return totals_.value + X;
    // The first value after a reset is taken as it is. Compared with the cleared 0, the values 5,
    // 3, 8 would give a minimum of 0 instead of 3.
    case dcMinimum: return ResetOnCompute() || X < totals_.value ? X : totals_.value;
    case dcMaximum: return ResetOnCompute() || X > totals_.value ? X : totals_.value;
  }
  return 0;
}

// Takes the current record into totals_. The previous pair is saved first so that Rollback can
// undo this one step.
void TrpDBCalc::Compute() {
  totals_.previousValue = totals_.value;
  totals_.previousCount = totals_.count;
  TrpDataPipeline* pipeline = DataPipeline();
  if (pipeline != nullptr && pipeline->HasTraversalState(NoRecords)) {
    const TrpCustomReport* report = GetBandReport();
    const TrpDataPipeline* reportPipeline = report != nullptr ? report->DataPipeline() : nullptr;
    // An empty pipeline adds nothing to the count. The value is set to 0 only if the report has no
    // pipeline or an empty one too; otherwise it stays as it was.
    if (reportPipeline == nullptr || reportPipeline->HasTraversalState(NoRecords)) totals_.value = 0;
  } else {
    // Read before the count grows, so a handler of the group-break event still sees the totals
    // without this record.
    const double x = GetNumericValue();
    // Must precede Accumulate, which returns this count for dcCount. Records whose field is null
    // count as well: 10, null, 20 give a sum of 30, a count of 3 and an average of 10.
    totals_.count += 1;
    totals_.value = Accumulate(x);
  }
  TrpDBText::Compute();
  OnCalc(this);
  SendEventNotify(this, kEventCalcDone, nullptr);
  // After the OnCalc event, so that a value changed by a handler is the one recorded.
  UpdateLookAhead();
  // The cached pair is what SaveToCache writes: the totals as the last Compute left them, even if
  // Rollback has changed the live ones since.
  totals_.cachedValue = totals_.value;
  totals_.cachedCount = totals_.count;
}

std::string TrpDBCalc::GetTextValue() const {
  if (DesignState() && !IsPrinting()) return DesignCaption();
  double v = totals_.value;
  // Without any record the average is 0 instead of a division by zero.
  if (dbCalcType_ == dcAverage) v = totals_.count != 0 ? totals_.value / totals_.count : 0;
  // Returns before OnFormat, so the handler is not called for a blanked zero.
  if (BlankWhenZero() && v == 0) return {};
  TrpDataType dataType = dtDouble;
  if (dbCalcType_ == dcCount) {
    dataType = dtInteger;
  } else if (IsPrinting() || DataPipeline() != nullptr) {
    auto* self = const_cast<TrpDBCalc*>(this);
    if (self->IsDataLinkValid()) {
      // The minimum or maximum of a date field has to print as a date, although it is accumulated
      // as a double.
      const TrpDataType fieldType = DataPipeline()->GetFieldDataType(DataField());
      if (fieldType == dtDate || fieldType == dtTime || fieldType == dtDateTime) dataType = dtDateTime;
    }
  }
  std::string text;
  // A date total of 0 stays empty; formatted, it would print as the zero day of the date type, 30
  // December 1899.
  if (dataType != dtDateTime || v != 0) {
    const Variant value = dataType == dtInteger ? Variant(static_cast<Integer>(v))
                          : dataType == dtDateTime ? Variant::FromDateTime(v)
                                                   : Variant(v);
    text = FormatDisplayValue(DisplayFormat(), dataType, value);
  }
  auto* self = const_cast<TrpDBCalc*>(this);
  // Runs last, on the text already formatted, and gets the value as a double also for counts and
  // dates.
  self->OnFormat(self, DisplayFormat(), dataType, Variant(v), text);
  return text;
}

// Clears only the values in totals_, that is the column held; the other columns' slots are emptied
// by ClearColumnTotals.
void TrpDBCalc::Reset() {
  TrpDBText::Reset();
  totals_ = {};
  const TrpCustomReport* report = GetMainReport();
  // A page generated again from the cache keeps the record its first generation wrote at its end.
  if (cacheSaved_ && (BandType() == btFooter || BandType() == btColumnFooter) && report != nullptr &&
      report->Engine()->NeedsPageGeneration()) {
    cacheSaved_ = false;
    SaveToCache(report->AbsolutePageNo());
  }
}

// Goes back one Compute only; calling it twice gives the same result as once.
void TrpDBCalc::Rollback() {
  totals_.value = totals_.previousValue;
  totals_.count = totals_.previousCount;
}

// Prepares the total for a run: clears the state left from an earlier one and subscribes to just
// the events that its band and reset group call for.
void TrpDBCalc::Init() {
  TrpDBText::Init();
  totals_ = {};
  // Has to come before the event masks, because the start-page mask asks whether there are column
  // totals.
  ClearColumnTotals();
  const bool whereRecordsPrint = CountsWhereRecordsPrint();
  recordUncounted_ = false;
  EventMask().set(kEventRecordOnPage, whereRecordsPrint);
  // Holds only for a page footer total with a reset group.
  EventMask().set(kEventDynamicBandUnfinished, BandType() == btFooter && !whereRecordsPrint);
  // A child's rows: rows read again where something kept together went back count once.
  EventMask().set(kEventKeepTogetherSaved, FollowsChildRows());
  EventMask().set(kEventKeepTogetherUndone, FollowsChildRows());
  keptTogether_.clear();
  lookAheadOrder_ = 0;
  // Page and column totals start again with each page or column (a group's break resets the
  // others).
  if (resetAnnouncer_ != nullptr) resetAnnouncer_->RemoveEventNotify(this);
  // The old registration is removed before a new one is made, so a repeated Init, or a move to
  // another report, leaves at most one.
  resetAnnouncer_ = nullptr;
  EventMask().reset(kEventReportStartPage);
  EventMask().reset(kEventReportStartColumn);
  if (ResetGroup() == nullptr && (InPageBands() || InColumnBands()) && GetBandReport() != nullptr) {
    // A total kept per column also starts every column again as each page starts.
    EventMask().set(kEventReportStartPage, InPageBands() || !columnTotals_.Empty());
    EventMask().set(kEventReportStartColumn, InColumnBands());
    resetAnnouncer_ = GetBandReport();
    resetAnnouncer_->AddEventNotify(this);
  }
}

// Handles two separate matters: counting the waiting record or its keep-together state, and then
// starting again at a new page or column.
void TrpDBCalc::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpDBText::EventNotify(Sender, EventID, Params);
  if (EventID == kEventRecordOnPage && recordUncounted_ && SummedValueLaidOut()) {
    // Cleared before Compute, so a record announced several times counts once.
    recordUncounted_ = false;
    SelectColumn();
    Compute();
  } else if (EventID == kEventKeepTogetherSaved || EventID == kEventKeepTogetherUndone) {
    KeepTogetherAnnounced(Sender, EventID == kEventKeepTogetherUndone);
  }
  // Other reports' page starts must not clear this total. The null test comes first because
  // resetAnnouncer_ may be null itself and would match.
  if (Sender == nullptr || Sender != resetAnnouncer_) return;
  if (EventID == kEventReportStartPage && !columnTotals_.Empty()) {
    // Every column of the new page starts empty, also one its records never reach.
    ClearColumnTotals();
    // No column is held after the clearing, so the next SelectColumn loads an empty slot without
    // writing totals_ anywhere.
    Reset();
  } else if (EventID == kEventReportStartPage || EventID == kEventReportStartColumn) {
    // The column being left must be put into its slot first; otherwise Reset would clear its
    // values instead of those of the column starting.
    SelectColumn();
    Reset();
  }
}

// Keeps one snapshot per sender, since several groups can be kept together at once. With a sum of
// 100 saved and two rows of 10 added, undoing goes back from 120 to 100, and reading the rows
// again gives 120, not 140. The snapshot remains after an undo, so it can serve again; an undo
// without one leaves the totals alone.
void TrpDBCalc::KeepTogetherAnnounced(const TrpCommunicator* Sender, bool Undone) {
  SelectColumn();
  auto kept = std::find_if(keptTogether_.begin(), keptTogether_.end(),
                           [Sender](const Kept& k) { return k.sender == Sender; });
  if (Undone) {
    if (kept == keptTogether_.end()) return;
    totals_ = kept->totals;
    recordUncounted_ = kept->recordUncounted;
    SetResetOnCompute(kept->resetOnCompute);
    // The first pass has already recorded texts with the rows taken back, so the restored total is
    // recorded after them.
    UpdateLookAhead();
  } else if (kept == keptTogether_.end()) {
    keptTogether_.push_back({Sender, totals_, recordUncounted_, ResetOnCompute()});
  } else {
    *kept = {Sender, totals_, recordUncounted_, ResetOnCompute()};
  }
}

// Finds the report whose engine reads the pipeline's records one by one. Null means either no band
// report or a detail pipeline that none steps through, so callers must tell the two apart.
TrpCustomReport* TrpDBCalc::RecordReport() const {
  TrpCustomReport* report = GetBandReport();
  const TrpDataPipeline* pipeline = DataPipeline();
  if (report == nullptr || pipeline == nullptr) return report;
  if (TrpCustomReport* stepping = ReportStepping(report, pipeline)) return stepping;
  // A detail pipeline's records move with their master; unless an enclosing report steps it, no
  // engine here reads them one by one.
  if (pipeline->MasterDataPipeline() != nullptr && !EnclosingReportSteps(report, pipeline)) return nullptr;
  return report;
}

void TrpDBCalc::CheckReferences(TrpReferenceProblems& Problems) {
  TrpDBText::CheckReferences(Problems);
  const TrpDataPipeline* pipeline = DataPipeline();
  const TrpCustomReport* report = GetBandReport();
  if (pipeline == nullptr || report == nullptr || RecordReport() != nullptr) return;
  const std::string name = pipeline->GetUserName();
  // The master cannot be null here: with a report and a pipeline present, RecordReport gives null
  // only for a pipeline that has one.
  const std::string master = pipeline->MasterDataPipeline()->GetUserName();
  // The report as the template names it.
  const std::string holder = !report->Name().empty() ? report->Name() : report->GetUserName();
  AddReferenceProblem(Problems, this, "DataPipeline", name,
                      name + " moves with its master " + master + " and neither " + holder +
                          " nor a child report below it lists " + name + ", so the total would count one " + name +
                          " record for each " + master + " record; list " + name +
                          " in a child report, or total a field of " + master);
}

// The flag is no counter: a record that is never laid out is replaced by the next one and stays
// out of the total.
void TrpDBCalc::RecordTraversed() {
  if (CountsWhereRecordsPrint()) recordUncounted_ = true;
  else Compute();
}

// The text printed must come from the column being generated, not from the one last counted.
void TrpDBCalc::Generate() {
  SelectColumn();
  TrpDBText::Generate();
}

void TrpDBCalc::StartOfReport() {
  TrpDBText::StartOfReport();
  // Before the page cache collects its objects by record size.
  ClearColumnTotals();
  // Each column adds 16 bytes, so three columns make the record 48 bytes longer.
  SetCacheRecordSize(kDBCalcRecordSize + static_cast<Integer>(kDBCalcColumnRecordSize * columnTotals_.Count()));
  // Texts recorded in an earlier run are dropped even if look-ahead is now off.
  lookAheadList_.reset();
  if (LookAheadActive()) lookAheadList_ = std::make_unique<TrpLookAheadList>(this);
}

// Only the listeners go; the list itself stays until the next StartOfReport.
void TrpDBCalc::ResetLookAhead() {
  if (lookAheadList_ != nullptr) lookAheadList_->RemoveListeners();
}

// Both passes must arrive at the same key for the total to be found. A group total uses the break
// number, a page total the absolute page, a column total page and column, for example 4 and 1;
// other totals use 0 and 0, one key for the whole report.
std::string TrpDBCalc::GetLookAheadKey() const {
  const TrpCustomReport* main = GetMainReport();
  Integer resetKey = 0, columnKey = 0;
  if (ResetGroup() != nullptr) {
    resetKey = ResetGroup()->BreakNo();
  } else {
    if ((InPageBands() || InColumnBands()) && main != nullptr) resetKey = main->AbsolutePageNo();
    const TrpCustomReport* report = GetBandReport();
    if (InColumnBands() && report != nullptr) columnKey = report->CurrentColumn();
  }
  return MakeLookAheadKey(LookAheadActive() ? LookAheadReportKey(this) : std::string(), resetKey, columnKey);
}

// Orders the texts recorded under one key. The pipeline is the total's own, else the reset
// group's, the detail band's or the report's; without any the order is 0.
Integer TrpDBCalc::GetTraversalCount() const {
  // A child's pipeline starts again with each master record: the order of the texts recorded
  // decides instead.
  if (FollowsChildRows()) return lookAheadOrder_;
  const TrpDataPipeline* pipeline = DataPipeline();
  if (pipeline == nullptr && ResetGroup() != nullptr) pipeline = ResetGroup()->DataPipeline();
  if (pipeline == nullptr && BandType() == btDetail && Band() != nullptr) pipeline = Band()->GetDataPipeline();
  if (pipeline == nullptr && GetBandReport() != nullptr) pipeline = GetBandReport()->DataPipeline();
  return pipeline != nullptr ? pipeline->TraversalCount() : 0;
}

// Does nothing after the first pass: by then the recorded texts are being printed and must not
// change.
void TrpDBCalc::UpdateLookAhead() {
  const TrpCustomReport* main = GetMainReport();
  if (lookAheadList_ == nullptr || main == nullptr || !main->FirstPass()) return;
  ++lookAheadOrder_;
  lookAheadList_->SetValue(GetLookAheadKey(), GetTraversalCount(), GetText());
}

std::string TrpDBCalc::GetLookAheadValue(const std::string& Key) {
  return lookAheadList_ != nullptr ? lookAheadList_->GetValue(Key, "0") : "0";
}

// The inherited call fills the command first; the list then receives it under the total's key,
// along with whether this is the first pass.
void TrpDBCalc::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpDBText::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDrawVariable*>(DrawCommand);
  const TrpCustomReport* main = GetMainReport();
  if (command != nullptr && lookAheadList_ != nullptr)
    lookAheadList_->PrintUnder(command, GetLookAheadKey(), GetTraversalCount(), main != nullptr && main->FirstPass());
}

// Takes the smaller of the columns kept and those the record has room for, since Init can rebuild
// the columns without resizing the record. A record 48 bytes above the base size has room for
// three.
std::size_t TrpDBCalc::ColumnsInCacheRecord() const {
  const std::size_t room = static_cast<std::size_t>(CacheRecordSize()) - kDBCalcRecordSize;
  return std::min(columnTotals_.Count(), room / kDBCalcColumnRecordSize);
}

// Record layout: the text fields and the uncounted flag, the count at 16, the value at 24, then a
// count and value for each column after kDBCalcRecordSize. RestoreFromCache must be changed along
// with it.
void TrpDBCalc::SaveToCache(Integer Page) {
  // The held column's slot is out of date until totals_ is put back into it.
  columnTotals_.Keep(totals_);
  std::vector<Byte> record(static_cast<std::size_t>(CacheRecordSize()));
  StoreTextCacheFields(Page, record.data());
  record[kDBCalcUncountedByte] = recordUncounted_ ? 1 : 0;
  std::memcpy(record.data() + 16, &totals_.cachedCount, sizeof(double));
  std::memcpy(record.data() + 24, &totals_.cachedValue, sizeof(double));
  for (std::size_t i = 0; i < ColumnsInCacheRecord(); ++i) {
    // Column 2 starts 32 bytes after the base record, its value 8 bytes later.
    Byte* column = record.data() + kDBCalcRecordSize + i * kDBCalcColumnRecordSize;
    std::memcpy(column, &columnTotals_[i].cachedCount, sizeof(double));
    std::memcpy(column + 8, &columnTotals_[i].cachedValue, sizeof(double));
  }
  WriteCacheRecord(Page, record.data());
  cacheSaved_ = true;
}

// Reads the layout that SaveToCache writes. The previous pair is not in the record, so Rollback
// has nothing from it to go back to.
void TrpDBCalc::RestoreFromCache(Integer Page) {
  std::vector<Byte> record(static_cast<std::size_t>(CacheRecordSize()));
  ReadCacheRecord(Page, record.data());
  LoadTextCacheFields(Page, record.data());
  recordUncounted_ = record[kDBCalcUncountedByte] != 0;
  std::memcpy(&totals_.count, record.data() + 16, sizeof(double));
  std::memcpy(&totals_.value, record.data() + 24, sizeof(double));
  // Live and cached values are made equal, so saving again before the next Compute writes the same
  // numbers.
  totals_.cachedCount = totals_.count;
  totals_.cachedValue = totals_.value;
  for (std::size_t i = 0; i < ColumnsInCacheRecord(); ++i) {
    const Byte* column = record.data() + kDBCalcRecordSize + i * kDBCalcColumnRecordSize;
    Totals& totals = columnTotals_[i];
    std::memcpy(&totals.count, column, sizeof(double));
    std::memcpy(&totals.value, column + 8, sizeof(double));
    totals.cachedCount = totals.count;
    totals.cachedValue = totals.value;
  }
  // Without this, the next SelectColumn would store totals_ over a slot just read from the record.
  columnTotals_.Release();
}
