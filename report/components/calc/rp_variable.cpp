/*
 * Implements a printable variable whose typed value is recalculated on one event and reset on
 * another. Init turns the two event kinds into sources and subscribes to them; EventNotify then
 * leads to Reset or Compute, which run the handlers through RunValueHandlers. Snapshots taken
 * around each calculation let Rollback undo the last one and let the next page's Reset start with
 * the amount taken back. Totals kept per column are swapped in and out of the same value fields,
 * and the cache methods save that whole state per page. StartOfReport has to size the cache record
 * and create the look-ahead list before pages are produced.
 */
#include "report/components/calc/rp_variable.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/extended80/extended80_math.h"
#include "report/components/calc/rp_db_calc.h"
#include "report/components/calc/rp_look_ahead_list.h"
#include "report/components/calc/rp_record_on_page.h"
#include "report/core/bands/rp_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/data/rp_data_pipeline_list.h"
#include "report/core/data/rp_pipeline_name.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_system_variables.h"
#include "report/output/draw_commands/rp_draw_variable.h"

PR_PUBLISH(TrpVariable) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpVariable::Alignment, &TrpVariable::SetAlignment).Default(taLeftJustify);
  p.Property("Angle", &TrpVariable::Angle, &TrpVariable::SetAngle).Default(0);
  p.Property("AutoSize", &TrpVariable::AutoSize, &TrpVariable::SetAutoSize).Default(false);
  p.Property("BlankWhenZero", &TrpVariable::BlankWhenZero, &TrpVariable::SetBlankWhenZero).Default(false);
  p.Property("Border", &TrpVariable::Border, &TrpVariable::SetBorder);
  // The getter and the stored test work together: a source that Init fills in is not written, and
  // a data pipeline is left to DefineProperties, which writes its name.
  p.Property("CalcComponent", &TrpVariable::StreamedCalcComponent, &TrpVariable::SetCalcComponent)
      .Stored(&TrpVariable::IsCalcComponentStored);
  // -1 is what the getter returns for a variable without a band.
  p.Property("CalcOrder", &TrpVariable::GetCalcOrder, &TrpVariable::SetCalcOrder).Default(-1);
  p.Property("CalcType", &TrpVariable::CalcType, &TrpVariable::SetCalcType).Default(veTraversal);
  p.Property("Color", &TrpVariable::Color, &TrpVariable::SetColor).Default(TColor(0xFFFFFF));
  p.Property("DataType", &TrpVariable::DataType, &TrpVariable::SetDataType).Default(dtString);
  p.Property("DisplayFormat", &TrpVariable::DisplayFormat, &TrpVariable::SetDisplayFormat);
  p.Property("Font", &TrpVariable::Font, &TrpVariable::SetFont);
  p.Property("LookAhead", &TrpVariable::LookAhead, &TrpVariable::SetLookAhead).Default(false);
  p.Property("OldOnCalc", &TrpVariable::OldOnCalc);
  p.Property("OnCalc", &TrpVariable::OnCalc);
  p.Property("OnFormat", &TrpVariable::OnFormat);
  p.Property("OnReset", &TrpVariable::OnReset);
  p.Property("ResetComponent", &TrpVariable::StreamedResetComponent, &TrpVariable::SetResetComponent)
      .Stored(&TrpVariable::IsResetComponentStored);
  p.Property("ResetType", &TrpVariable::ResetType, &TrpVariable::SetResetType).Default(veReportEnd);
  p.Property("TextAlignment", &TrpVariable::TextAlignment, &TrpVariable::SetTextAlignment).Default(taLeftJustified);
  p.Property("Transparent", &TrpVariable::Transparent, &TrpVariable::SetTransparent).Default(false);
  p.Property("Save", &TrpVariable::Save, &TrpVariable::SetSave).Default(false);
  p.Property("SaveLength", &TrpVariable::SaveLength, &TrpVariable::SetSaveLength).Default(0);
  p.Property("SaveOrder", &TrpVariable::GetSaveOrder, &TrpVariable::SetSaveOrder).Default(-1);
  p.Property("Visible", &TrpVariable::Visible, &TrpVariable::SetVisible).Default(true);
  p.Property("WordWrap", &TrpVariable::WordWrap, &TrpVariable::SetWordWrap).Default(false);
  p.Property("Left", &TrpVariable::Left, &TrpVariable::SetLeft).Stored(false);
  p.Property("Top", &TrpVariable::Top, &TrpVariable::SetTop).Stored(false);
  p.Property("Width", &TrpVariable::Width, &TrpVariable::SetWidth).Stored(false);
  p.Property("Height", &TrpVariable::Height, &TrpVariable::SetHeight).Stored(false);
}

namespace {

constexpr Integer kVariableHintMessage = 379;
// The data type names of the designer's list, in TrpDataType order dtBoolean..dtString.
constexpr Integer kDataTypeNameMessages[] = {363, 303, 311, 304, 334, 335, 337, 339, 341, 409, 324};

// Value record offsets; the cache record's uncounted byte lies in the reserved bytes.
constexpr std::size_t kVarRecDrawComponent = 0, kVarRecResetOnCompute = 1, kVarRecBoolean = 2, kVarRecChar = 3,
                      kVarRecUncounted = 4, kVarRecCurrency = 8, kVarRecInteger = 16, kVarRecDateTime = 24,
                      kVarRecDouble = 32, kVarRecExtended = 40, kVarRecSingle = 52;

// Copying bytes lets a field sit at any offset of the byte array without alignment concerns. T
// must be trivially copyable, and Offset plus its size must stay inside the record.
template <class T>
void PutVarField(TrpVariableRecord& Record, std::size_t Offset, const T& Value) {
  std::memcpy(Record.data() + Offset, &Value, sizeof(T));
}

// The size read comes from T, so the caller has to name the type that was stored. Currency, for
// example, is read as its raw Int64 and not as a Currency.
template <class T>
T GetVarField(const TrpVariableRecord& Record, std::size_t Offset) {
  T value;
  std::memcpy(&value, Record.data() + Offset, sizeof(T));
  return value;
}

// Tells whether a handler changed its working value. A different variant type counts as a change
// even for equal numbers, and so does a pair that cannot be compared: the cost is one extra
// SetValue, while the opposite answer would lose a result.
bool SameVariant(const Variant& A, const Variant& B) {
  if (A.VarType() != B.VarType()) return false;
  try {
    return VarCompareValue(A, B) == vrEqual;
  } catch (const EVariantError&) {
    return false;
  }
}

bool IsPageOrColumnKind(TrpVarEventType Type) {
  return Type == vePageStart || Type == vePageEnd || Type == veColumnStart || Type == veColumnEnd;
}

// Kinds whose source is a component picked for the variable, in contrast to those AnnouncerOf maps
// to the report or the engine. The comparison depends on the enum order: kinds from veGroupStart
// onwards must all be of this sort.
bool IsChosenKind(TrpVarEventType Type) { return Type == veDataPipelineTraversal || Type >= veGroupStart; }

}  // namespace

// --- TrpCustomVariable ---------------------------------------------------------------------------

PR_IMPLEMENT_CLASS(TrpCustomVariable)

void TrpCustomVariable::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomText::PropertiesToDrawCommand(DrawCommand);
  DrawCommand->SetDataType(GetDataType());
}

// --- TrpVariable: construction and typed values --------------------------------------------------

TrpVariable::TrpVariable(TComponent* AOwner) : TrpCustomVariable(AOwner) {
  // Created as the published default says: a template that leaves AutoSize out means off.
  SetAutoSizeDirect(false);
  SetDrawCommandClass(TrpDrawVariable::StaticClass());
  // Room for a single set of values; StartOfReport enlarges it when totals are kept per column.
  SetCacheRecordSize(kVariableRecordSize);
  // The mask must match the default event kinds from the start, as the setters that refresh it may
  // not be called.
  UpdateEventMask();
}

TrpVariable::~TrpVariable() {
  // Both links go with the communicator's own clean-up; the list's items unlink themselves.
  lookAheadList_.reset();
}

void TrpVariable::ValueChanged() {
  Change();
  // A run under way is not reset by its own values.
  if (!IsPrinting()) ResetReport();
}

// Each typed setter also switches dataType_, so GetValue reads the field just written. The fields
// of the other types keep what they held.
void TrpVariable::SetAsBoolean(bool Value) {
  boolean_ = Value;
  dataType_ = dtBoolean;
  ValueChanged();
}

void TrpVariable::SetAsChar(char Value) {
  char_ = Value;
  dataType_ = dtChar;
  ValueChanged();
}

void TrpVariable::SetAsCurrency(Currency Value) {
  currency_ = Value;
  dataType_ = dtCurrency;
  ValueChanged();
}

void TrpVariable::SetAsDateTime(TDateTime Value) {
  dateTime_ = Value;
  // A dtDate or dtTime variable becomes dtDateTime here; SetValue stores into the same field
  // without changing the type.
  dataType_ = dtDateTime;
  ValueChanged();
}

void TrpVariable::SetAsDouble(double Value) {
  double_ = Value;
  dataType_ = dtDouble;
  ValueChanged();
}

void TrpVariable::SetAsExtended(const Extended80& Value) {
  extended_ = Value;
  dataType_ = dtExtended;
  ValueChanged();
}

void TrpVariable::SetAsInteger(Integer Value) {
  integer_ = Value;
  dataType_ = dtInteger;
  // During printing an integer is stored without any notification, whereas the other setters still
  // call Change.
  if (!IsPrinting()) ValueChanged();
}

void TrpVariable::SetAsSingle(float Value) {
  single_ = Value;
  dataType_ = dtSingle;
  ValueChanged();
}

void TrpVariable::SetAsString(const std::string& Value) {
  string_ = Value;
  dataType_ = dtString;
  ValueChanged();
}

Variant TrpVariable::GetValue() const {
  switch (dataType_) {
    case dtBoolean: return Variant(boolean_);
    // Every 32-bit integer fits a double exactly, so nothing is lost by handing it out as one.
    case dtInteger: return Variant(static_cast<double>(integer_));
    case dtSingle: return Variant(static_cast<double>(single_));
    case dtDouble: return Variant(double_);
    // A double holds fewer digits than an extended, so the value handed out may be rounded.
    // RunValueHandlers therefore writes a value back only when it has changed.
    case dtExtended: return Variant(Extended80ToDouble(extended_));
    case dtCurrency: return Variant(currency_);
    // After a reset char_ is 0, which gives a string of one zero character and not an empty
    // string.
    case dtChar: return Variant(std::string(1, char_));
    case dtString: return Variant(string_);
    case dtDate:
    case dtTime:
    case dtDateTime: return Variant::FromDateTime(dateTime_);
    default: return Variant();
  }
}

void TrpVariable::SetValue(const Variant& Value) {
  // Empty and null are ignored, not treated as zero: a handler that returns null leaves the
  // previous value standing.
  if (Value.IsEmpty() || Value.IsNull()) return;
  // Each conversion completes before the field changes: a refused one leaves the value as it was.
  switch (dataType_) {
    case dtBoolean: boolean_ = Value.AsBoolean(); break;
    case dtInteger: integer_ = Value.AsInteger(); break;
    case dtSingle: single_ = static_cast<float>(Value.AsDouble()); break;
    case dtDouble: double_ = Value.AsDouble(); break;
    case dtExtended: extended_ = DoubleToExtended80(Value.AsDouble()); break;
    case dtCurrency: currency_ = Value.AsCurrency(); break;
    case dtChar: {
      const std::string text = Value.AsString();
      // There is no first character to take, so the old one stays and no change is announced. Of a
      // longer text only the first character is kept.
      if (text.empty()) return;
      char_ = text[0];
      break;
    }
    case dtString: string_ = Value.AsString(); break;
    case dtDate:
    case dtTime:
    case dtDateTime: dateTime_ = Value.AsDateTime(); break;
    default: break;
  }
  ValueChanged();
}

// --- properties ----------------------------------------------------------------------------------

void TrpVariable::SetBlankWhenZero(bool Value) {
  if (Value == blankWhenZero_) return;
  PropertyChanging("BlankWhenZero");
  blankWhenZero_ = Value;
  Change();
}

// The order is not a field of its own but the variable's position in the band's list.
Integer TrpVariable::GetCalcOrder() const { return Band() != nullptr ? Band()->IndexOfVariable(this) : -1; }

void TrpVariable::SetCalcOrder(Integer Value) {
  if (ComponentState().Contains(csReading)) {
    // During reading the band's list may still be incomplete, and MoveCalcOrder limits a position
    // to the current count. An order of 4 applied with two variables present would become 1, so
    // the number is only remembered here.
    storedCalcOrder_ = Value;
    return;
  }
  MoveCalcOrder(Value);
  Change();
  ResetReport();
}

void TrpVariable::MoveCalcOrder(Integer Value) {
  if (Value < 0) Value = 0;
  TrpBand* band = Band();
  if (band == nullptr) return;
  // With three variables a requested 7 becomes 2, the last position. The count is taken before
  // this variable is removed.
  if (band->VariableCount() > 0 && Value >= band->VariableCount()) Value = band->VariableCount() - 1;
  const Integer current = band->IndexOfVariable(this);
  if (Value == current) return;
  // Removal comes first so the variable is not listed twice. Moving from 0 to 2 among three leaves
  // two entries, and inserting at 2 then appends it.
  if (current >= 0) band->RemoveVariable(this);
  band->InsertVariable(Value, this);
}

// Callers must assign the new component to its field before calling. Old is dropped only if
// neither field still refers to it: when calculation moves from the engine to a pipeline while
// resetting stays with the engine, the engine subscription has to remain.
void TrpVariable::Resubscribe(TrpCommunicator* Old, TrpCommunicator* New) {
  if (Old != nullptr && Old != calcComponent_ && Old != resetComponent_) Old->RemoveEventNotify(this);
  if (New != nullptr) New->AddEventNotify(this);
}

void TrpVariable::SetCalcComponent(TrpCommunicator* Value) {
  TrpCommunicator* old = calcComponent_;
  calcComponent_ = Value;
  // An explicit choice replaces the pipeline name remembered from a stream. During loading the
  // name is kept, because ResolvePipelineReferences still needs it.
  if (!IsReadingOrLoading() && !HasState(kStateTemplateLoading)) calcDataPipelineName_.clear();
  Resubscribe(old, Value);
  Change();
  ResetReport();
}

void TrpVariable::SetResetComponent(TrpCommunicator* Value) {
  TrpCommunicator* old = resetComponent_;
  resetComponent_ = Value;
  if (!IsReadingOrLoading() && !HasState(kStateTemplateLoading)) resetDataPipelineName_.clear();
  Resubscribe(old, Value);
  Change();
  ResetReport();
}

TrpCommunicator* TrpVariable::StreamedComponent(TrpVarEventType Type, TrpCommunicator* Component) const {
  // Init stores the engine or the report in these links for the kinds with a fixed source. Such a
  // link is valid at run time but must not end up in a template, so writing sees null for it.
  if (!ComponentState().Contains(csWriting)) return Component;
  return IsChosenKind(Type) ? Component : nullptr;
}

TrpCommunicator* TrpVariable::StreamedCalcComponent() const { return StreamedComponent(calcType_, calcComponent_); }

TrpCommunicator* TrpVariable::StreamedResetComponent() const {
  return StreamedComponent(resetType_, resetComponent_);
}

bool TrpVariable::IsCalcComponentStored() const {
  // A traversed pipeline is written by name instead, which lets it be found again in a pipeline
  // list after loading.
  return IsChosenKind(calcType_) && dynamic_cast<TrpDataPipeline*>(calcComponent_) == nullptr;
}

bool TrpVariable::IsResetComponentStored() const {
  return IsChosenKind(resetType_) && dynamic_cast<TrpDataPipeline*>(resetComponent_) == nullptr;
}

void TrpVariable::SetCalcType(TrpVarEventType Value) {
  calcType_ = Value;
  // Only the event codes and mask follow at once. For a kind whose source is the report or the
  // engine, the subscription is made by the next Init.
  UpdateEventMask();
  Change();
  ResetReport();
}

void TrpVariable::SetResetType(TrpVarEventType Value) {
  resetType_ = Value;
  UpdateEventMask();
  Change();
  ResetReport();
}

void TrpVariable::SetDataType(TrpDataType Value) {
  // Types beyond dtString have no field here. Switching the type does not convert anything;
  // GetValue simply starts reading another field.
  if (Value == dataType_ || Value > dtString) return;
  PropertyChanging("DataType");
  dataType_ = Value;
  Change();
  ResetReport();
}

void TrpVariable::SetLookAhead(bool Value) {
  // The list behind this option is created in StartOfReport, so a change during a run is refused.
  if (IsPrinting()) return;
  lookAhead_ = Value;
  TrpCustomReport* report = GetMainReport();
  // Look-ahead needs results from a first pass, so turning it on selects two passes. Turning it
  // off leaves the pass setting alone, and loading does not touch it.
  if (Value && !IsReadingOrLoading() && report != nullptr) report->SetPassSetting(psTwoPass);
  Change();
  ResetReport();
}

bool TrpVariable::LookAheadActive() const {
  const TrpCustomReport* report = GetMainReport();
  // The option alone is not enough: on a report set to a single pass it has no effect.
  return report != nullptr && report->PassSetting() == psTwoPass && lookAhead_;
}

void TrpVariable::SetUserName(const std::string& Value) {
  TrpCustomVariable::SetUserName(Value);
  SetCaption(GetUserName());
}

void TrpVariable::SetText(const std::string& Value) {
  // Assigning text makes this a string variable, whatever its type was before.
  SetAsString(Value);
  TrpCustomVariable::SetText(Value);
}

void TrpVariable::SetDisplayFormat(const std::string& Value) {
  TrpCustomVariable::SetDisplayFormat(Value);
  if (DesignState() && !IsPrinting()) SetCaption(GetText());
}

std::string TrpVariable::GetDefaultPropHint() { return LoadMessageText(kVariableHintMessage); }

void TrpVariable::GetDefaultPropValues(TStrings* Strings) {
  // The names come in the order of the data types, so a position in the list corresponds to a
  // TrpDataType value counted from dtBoolean.
  for (const Integer message : kDataTypeNameMessages) Strings->Add(LoadMessageText(message));
}

// --- events --------------------------------------------------------------------------------------

void TrpVariable::UpdateEventMask() {
  resetEventCode_ = VarEventTypeToEventCode(resetType_);
  calcEventCode_ = VarEventTypeToEventCode(calcType_);
  // The mask is rebuilt from nothing so events of a former kind stop arriving. Init repeats this
  // because part of the result depends on the band the variable is in.
  EventMask().reset();
  EventMask().set(static_cast<std::size_t>(calcEventCode_));
  EventMask().set(static_cast<std::size_t>(resetEventCode_));
  EventMask().set(kEventEngineWentBack);
  const bool whereRecordsPrint = CountsWhereRecordsPrint();
  // The two ways to keep an unprinted record out of a page's total exclude each other. Either
  // counting waits until the record is on the page, or a footer variable counts at once and rolls
  // back when the band did not finish there.
  EventMask().set(kEventRecordOnPage, whereRecordsPrint);
  EventMask().set(kEventDynamicBandUnfinished,
                  BandType() == btFooter && Band() != nullptr && calcType_ == veTraversal && !whereRecordsPrint);
}

// True for totals in page and column bands that are reset at the end of a page or column. A record
// can be traversed while page 1 is filled and still print on page 2; such a total must count it on
// page 2, so traversal alone is too early.
bool TrpVariable::CountsWhereRecordsPrint() const {
  const TrpBandType band = BandType();
  const bool pageOrColumnBand = band == btHeader || band == btFooter || band == btColumnHeader || band == btColumnFooter;
  return Band() != nullptr && pageOrColumnBand && calcType_ == veTraversal &&
         (resetType_ == vePageEnd || resetType_ == veColumnEnd);
}

// When columns fill from left to right, successive records fall into different columns. One
// running value would mix them, so every column needs its own.
bool TrpVariable::CountsPerColumn() const {
  const bool columnBand = BandType() == btColumnHeader || BandType() == btColumnFooter;
  return columnBand && CountsWhereRecordsPrint() && ColumnsFillLeftToRight(GetBandReport());
}

bool TrpVariable::RecordValuesLaidOut() const {
  // What a handler sums is the record's: it counts where the band prints one of its values.
  return RecordCountsInPass(GetBandReport(),
                            [](const TrpComponent& Object) { return Object.IsDataAware() && !Object.IsCalcComponent(); });
}

void TrpVariable::ClearColumnValues() {
  // A count of zero is passed for variables without totals per column; SelectColumn and the cache
  // methods then have no columns to deal with.
  columnValues_.Clear(CountsPerColumn() ? static_cast<std::size_t>(GetBandReport()->Columns()) : 0);
}

void TrpVariable::SelectColumn() {
  const TrpCustomReport* report = GetBandReport();
  if (columnValues_.Empty() || report == nullptr) return;
  ColumnValue held;
  // held goes in with the current values and, when Select reports a switch, comes back with those
  // of the current column. The string travels beside the record because SaveValues does not cover
  // it.
  SaveValues(held.values);
  held.text = string_;
  if (!columnValues_.Select(report->CurrentColumn(), held)) return;
  RestoreValues(held.values);
  string_ = held.text;
}

void TrpVariable::ResetAtMoment() {
  // A page's end ends every column of the page; a column's end its own.
  if (resetType_ == vePageEnd) ClearColumnValues();
  else SelectColumn();
  // This must follow the selection above, otherwise the values of another column would be cleared.
  Reset();
}

// Finds who sends the events of a kind, so EventNotify can recognise its moments by comparing
// Sender with the stored link. Without a report the chosen component is all there is.
TrpCommunicator* TrpVariable::AnnouncerOf(TrpVarEventType Type, TrpCommunicator* Chosen) const {
  TrpCustomReport* report = GetBandReport();
  if (report == nullptr) return Chosen;
  if (Type == veTraversal) return report->Engine();
  if (Type == veReportStart || Type == veReportEnd || IsPageOrColumnKind(Type)) return report;
  return Chosen;
}

std::string TrpVariable::GetEventNotifySortKey() const {
  char order[16];
  // Padding to eight characters makes text order agree with number order: a blank sorts before a
  // digit, so 2 comes before 10. The band's rank is put in front and therefore decides first.
  std::snprintf(order, sizeof(order), "%8d", GetCalcOrder());
  return (Band() != nullptr ? Band()->GetRank() : std::string()) + order;
}

void TrpVariable::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomVariable::Notify(Sender, Operation);
  if (Operation != kNotifyRemove || Sender == nullptr) return;
  // Both links are tested separately because one component can fill both roles. Clearing them
  // prevents use of a component that is going away, and clearing the name stops it from being
  // looked up again.
  if (Sender == calcComponent_) {
    calcComponent_ = nullptr;
    calcDataPipelineName_.clear();
  }
  if (Sender == resetComponent_) {
    resetComponent_ = nullptr;
    resetDataPipelineName_.clear();
  }
}

void TrpVariable::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomVariable::EventNotify(Sender, EventID, Params);
  // An unset link is null too, so a null sender would otherwise match it.
  if (Sender == nullptr) return;
  // Resetting comes before calculating. If one event serves both, the old value is cleared first
  // and the record just reached is counted into the new one.
  if (Sender == resetComponent_ && EventID == resetEventCode_) ResetAtMoment();
  if (Sender == calcComponent_ && EventID == calcEventCode_) {
    // The record is only marked here; it is counted once it is announced on the page.
    if (CountsWhereRecordsPrint()) recordUncounted_ = true;
    else Compute();
  }
  // The mark makes a record count once even if it is announced several times. If no value of the
  // record has been laid out yet, the mark stays for a later announcement.
  if (Sender == calcComponent_ && EventID == kEventRecordOnPage && recordUncounted_ && RecordValuesLaidOut()) {
    recordUncounted_ = false;
    SelectColumn();
    Compute();
  }
  const TrpCustomReport* report = GetBandReport();
  if (report != nullptr && Sender == report->Engine() && EventID == kEventDynamicBandUnfinished &&
      calcType_ == veTraversal) {
    // The last record was already counted, but its band did not finish on this page. Its amount is
    // taken out of this page's total, and the flag tells the next page-end Reset to start with it.
    Rollback();
    carryPending_ = true;
  }
}

void TrpVariable::Init() {
  TrpCustomVariable::Init();
  UpdateEventMask();
  TrpCommunicator* calc = AnnouncerOf(calcType_, calcComponent_);
  TrpCommunicator* reset = AnnouncerOf(resetType_, resetComponent_);
  TrpCommunicator* oldCalc = calcComponent_;
  TrpCommunicator* oldReset = resetComponent_;
  // Both links are set before either subscription is changed, because Resubscribe checks them to
  // see whether an old source is still in use.
  calcComponent_ = calc;
  resetComponent_ = reset;
  Resubscribe(oldCalc, calc);
  Resubscribe(oldReset, reset);
  // The engine announces the dynamic band that moved on; a variable listening to the report for its
  // own moments hears that from the engine too.
  const TrpCustomReport* report = GetBandReport();
  if (EventMask().test(kEventDynamicBandUnfinished) && report != nullptr && report->Engine() != nullptr)
    report->Engine()->AddEventNotify(this);
  // Leftovers of an earlier run must be gone before Reset, which would otherwise start with an
  // amount carried from that run.
  carryPending_ = false;
  recordUncounted_ = false;
  ClearColumnValues();
  Reset();
  SaveValues(cacheRecord_);
  // Taken after Reset, so it includes what OnReset set. A Rollback before the first calculation
  // then returns to the starting values.
  SaveValues(recordB_);
}

// --- calculation ---------------------------------------------------------------------------------

void TrpVariable::RunValueHandlers(TrpVarCalcEvent& Handler, Integer EventID) {
  Variant working = GetValue();
  if (Handler) {
    const Variant copy = working;
    Handler(this, working);
    // The value is written back only if the handler changed the argument. A handler that calls
    // SetAsInteger(5) on the variable and leaves its argument alone keeps the 5, and an untouched
    // extended is not rounded through a double.
    if (!SameVariant(working, copy)) SetValue(working);
  } else if (EventID == kEventVariableCalc && OldOnCalc) {
    OldOnCalc(this);
  }
  // The script's turn: only when a listener wants it (the parameter list costs more than the call).
  if (!HasEventNotify(EventID)) return;
  // Read again, because the handler above may have changed the variable and listeners should start
  // from its result.
  working = GetValue();
  const Variant copy = working;
  TscParamList params;
  // The parameter points at the local variable, so what a listener assigns lands there and can be
  // compared below. It has to stay alive until the event has been sent.
  params.SetValuePointer(params.AddParam("Value", sdtVariant, nullptr, {}, false, true), &working);
  SendEventNotify(this, EventID, &params);
  if (!SameVariant(working, copy)) SetValue(working);
}

void TrpVariable::RewritePageEndCache(TrpVarEventType Type) {
  // Page-end and column-end events can arrive after the page was saved. Saving again once the
  // handlers have run makes the cached page hold the state after the event, so restoring it does
  // not bring back the earlier value.
  if (!savedToCache_ || (Type != vePageEnd && Type != veColumnEnd)) return;
  const TrpCustomReport* report = GetMainReport();
  if (report == nullptr) return;
  savedToCache_ = false;
  SaveToCache(report->AbsolutePageNo());
}

void TrpVariable::DoCalc() {
  RunValueHandlers(OnCalc, kEventVariableCalc);
  RewritePageEndCache(calcType_);
  const TrpCustomReport* report = GetMainReport();
  // The first pass stores the text under the reset period and record position.
  // PropertiesToDrawCommand passes the same pair to the list, so both must be worked out by the
  // same methods.
  if (lookAheadList_ != nullptr && report != nullptr && report->FirstPass())
    lookAheadList_->SetValue(GetLookAheadKey(), GetTraversalCount(), GetText());
}

void TrpVariable::DoReset() {
  RunValueHandlers(OnReset, kEventVariableReset);
  RewritePageEndCache(resetType_);
}

void TrpVariable::Compute() {
  if (!IsPrinting()) return;
  // This snapshot from before the calculation is what Rollback returns to. With a total of 10 and
  // a record of 5, recordB_ holds 10 while the value becomes 15, so exactly one calculation can be
  // undone.
  SaveValues(recordB_);
  DoCalc();
  SaveValues(cacheRecord_);
}

// Clears every typed field, not just the one in use, and leaves dataType_ as it is. No change is
// announced, which suits its use inside a running report.
void TrpVariable::ClearValues() {
  boolean_ = false;
  char_ = 0;
  currency_ = Currency();
  integer_ = 0;
  dateTime_ = 0;
  double_ = 0;
  extended_ = Extended80{};
  single_ = 0;
  string_.clear();
}

// Starts a new page with the amount the previous page gave back: record A at 15 and record B at 10
// leave 5. The boolean, character, date-time and string have no meaningful difference and start
// cleared. Rollback must have filled both records.
void TrpVariable::CarryLastCalc() {
  // The amount the rolled-back calculation added: record A less record B, wrapping at each
  // field's width as the stored arithmetic does.
  const auto wrap32 = [](Integer A, Integer B) {
    // Overflow of signed integers is undefined in C++, so the subtraction is done on unsigned
    // values and the result converted back.
    return static_cast<Integer>(static_cast<Cardinal>(A) - static_cast<Cardinal>(B));
  };
  const auto wrap64 = [](Int64 A, Int64 B) { return static_cast<Int64>(static_cast<UInt64>(A) - static_cast<UInt64>(B)); };
  ClearValues();
  currency_ = Currency::FromRaw(
      wrap64(GetVarField<Int64>(recordA_, kVarRecCurrency), GetVarField<Int64>(recordB_, kVarRecCurrency)));
  integer_ = wrap32(GetVarField<Integer>(recordA_, kVarRecInteger), GetVarField<Integer>(recordB_, kVarRecInteger));
  double_ = GetVarField<double>(recordA_, kVarRecDouble) - GetVarField<double>(recordB_, kVarRecDouble);
  extended_ = Extended80Subtract(Extended80::Load(recordA_.data() + kVarRecExtended),
                                 Extended80::Load(recordB_.data() + kVarRecExtended));
  single_ = GetVarField<float>(recordA_, kVarRecSingle) - GetVarField<float>(recordB_, kVarRecSingle);
}

void TrpVariable::Reset() {
  TrpCustomVariable::Reset();
  // Only a page-end reset takes up the carried amount. The flag is dropped in both cases, so an
  // amount cannot be carried twice.
  if (resetType_ == vePageEnd && carryPending_) CarryLastCalc();
  else ClearValues();
  carryPending_ = false;
  // The handler runs after the fields are set up, so it sees the cleared or carried value and can
  // replace it with another starting value.
  DoReset();
  SaveValues(cacheRecord_);
}

void TrpVariable::Rollback() {
  // The calculated values are kept before they are overwritten, since CarryLastCalc needs both
  // sides to find the difference.
  SaveValues(recordA_);
  RestoreValues(recordB_);
}

void TrpVariable::SaveValues(TrpVariableRecord& Record) const {
  // The first two bytes are flags that SaveToCache sets, so they survive the refill. The remaining
  // gaps become zero. string_ is not part of the record; callers that need it keep it separately.
  const Byte kept[2] = {Record[kVarRecDrawComponent], Record[kVarRecResetOnCompute]};
  Record.fill(0);
  Record[kVarRecDrawComponent] = kept[0];
  Record[kVarRecResetOnCompute] = kept[1];
  Record[kVarRecBoolean] = boolean_ ? 1 : 0;
  Record[kVarRecChar] = static_cast<Byte>(char_);
  PutVarField(Record, kVarRecCurrency, currency_.Raw());
  PutVarField(Record, kVarRecInteger, integer_);
  PutVarField(Record, kVarRecDateTime, dateTime_);
  PutVarField(Record, kVarRecDouble, double_);
  extended_.Store(Record.data() + kVarRecExtended);
  PutVarField(Record, kVarRecSingle, single_);
}

// The exact counterpart of SaveValues: offsets and stored types must agree. The two leading flags
// are not applied here, because rolling back or switching columns must not alter whether the
// component draws.
void TrpVariable::RestoreValues(const TrpVariableRecord& Record) {
  boolean_ = Record[kVarRecBoolean] != 0;
  char_ = static_cast<char>(Record[kVarRecChar]);
  currency_ = Currency::FromRaw(GetVarField<Int64>(Record, kVarRecCurrency));
  integer_ = GetVarField<Integer>(Record, kVarRecInteger);
  dateTime_ = GetVarField<double>(Record, kVarRecDateTime);
  double_ = GetVarField<double>(Record, kVarRecDouble);
  extended_ = Extended80::Load(Record.data() + kVarRecExtended);
  single_ = GetVarField<float>(Record, kVarRecSingle);
}

void TrpVariable::Generate() {
  // The values of the column being printed have to be in the fields before the base class
  // generates output from them.
  SelectColumn();
  TrpCustomVariable::Generate();
}

void TrpVariable::StartOfPage() {
  TrpCustomVariable::StartOfPage();
  // String variables are calculated at the start of a page in addition to their own event; Compute
  // ignores the call outside printing.
  if (dataType_ == dtString) Compute();
}

// --- cache ---------------------------------------------------------------------------------------

namespace {

// The strings of a cache record's text, one after another, each a 4-byte little-endian length and
// its bytes.
void AppendCacheString(std::string& Text, std::string_view Value) {
  const auto length = static_cast<std::uint32_t>(Value.size());
  // Shifting fixes the byte order whatever the machine uses. "abc" is stored as 3, 0, 0, 0 and its
  // three characters, seven bytes in all; an empty string still takes four.
  for (int shift = 0; shift < 32; shift += 8) Text.push_back(static_cast<char>((length >> shift) & 0xFF));
  Text.append(Value);
}

// The next string of Text into Value (nothing when Text holds no whole one), Text past it.
void TakeCacheString(std::string_view& Text, std::string& Value) {
  if (Text.size() < 4) return;
  std::uint32_t length = 0;
  // The cast to Byte matters: where char is signed, a byte of 0x80 or more would be sign-extended
  // and spoil the higher bits of the length.
  for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(static_cast<Byte>(Text[i])) << (8 * i);
  // The size is known to be at least 4 here, so the subtraction cannot wrap, while adding 4 to a
  // damaged length might.
  if (Text.size() - 4 < length) return;
  Value.assign(Text.substr(4, length));
  Text.remove_prefix(4 + length);
}

}  // namespace

std::size_t TrpVariable::ColumnsInCacheRecord() const {
  const std::size_t room = static_cast<std::size_t>(CacheRecordSize()) - kVariableRecordSize;
  // The first block belongs to the variable itself and the rest to columns, so a record of three
  // blocks has room for two. Taking the smaller number keeps the copy loops inside the buffer when
  // the column count and record size differ.
  return std::min(columnValues_.Count(), room / kVariableRecordSize);
}

void TrpVariable::SaveToCache(Integer Page) {
  SaveValues(cacheRecord_);
  cacheRecord_[kVarRecDrawComponent] = DrawComponent() ? 1 : 0;
  cacheRecord_[kVarRecResetOnCompute] = ResetOnCompute() ? 1 : 0;
  std::vector<Byte> record(static_cast<std::size_t>(CacheRecordSize()));
  std::copy(cacheRecord_.begin(), cacheRecord_.end(), record.begin());
  // This flag goes into the outgoing copy only; cacheRecord_ keeps its reserved bytes at zero.
  record[kVarRecUncounted] = recordUncounted_ ? 1 : 0;
  ColumnValue held{cacheRecord_, string_};
  // The values of the column in use live in the fields, so they are handed to the list before its
  // entries are copied below.
  columnValues_.Keep(held);
  std::string strings;
  // The variable's own string comes first and the columns follow in index order. RestoreFromCache
  // takes them back in the same order, as the text carries no names.
  AppendCacheString(strings, string_);
  for (std::size_t i = 0; i < ColumnsInCacheRecord(); ++i) {
    // Column i goes into block i + 1, after the variable's own block.
    std::copy(columnValues_[i].values.begin(), columnValues_[i].values.end(),
              record.begin() + static_cast<std::ptrdiff_t>(kVariableRecordSize * (i + 1)));
    AppendCacheString(strings, columnValues_[i].text);
  }
  WriteCacheText(Page, strings);
  WriteCacheRecord(Page, record.data());
  savedToCache_ = true;
}

void TrpVariable::RestoreFromCache(Integer Page) {
  std::vector<Byte> record(static_cast<std::size_t>(CacheRecordSize()));
  // The buffer starts with the last snapshot, so if the read fills in nothing, the variable's own
  // values stay as they were last saved.
  std::copy(cacheRecord_.begin(), cacheRecord_.end(), record.begin());
  ReadCacheRecord(Page, record.data());
  std::copy_n(record.begin(), kVariableRecordSize, cacheRecord_.begin());
  SetDrawComponent(cacheRecord_[kVarRecDrawComponent] != 0);
  SetResetOnCompute(cacheRecord_[kVarRecResetOnCompute] != 0);
  recordUncounted_ = record[kVarRecUncounted] != 0;
  RestoreValues(cacheRecord_);
  std::string saved;
  const bool stringsSaved = ReadCacheText(Page, saved);
  // This view refers to saved, which must outlive it. Every string taken moves the view on to the
  // next one.
  std::string_view strings = saved;
  if (stringsSaved) TakeCacheString(strings, string_);
  for (std::size_t i = 0; i < ColumnsInCacheRecord(); ++i) {
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(kVariableRecordSize * (i + 1)), kVariableRecordSize,
                columnValues_[i].values.begin());
    if (stringsSaved) TakeCacheString(strings, columnValues_[i].text);
  }
  columnValues_.Release();
}

// --- text ----------------------------------------------------------------------------------------

std::string TrpVariable::GetTextValue() const {
  // In the designer the variable shows its name, because there is no calculated value to show yet.
  if (DesignState() && !IsPrinting()) return GetUserName();
  if (dataType_ > dtString) return {};
  const Variant value = GetValue();
  const bool numeric = dataType_ == dtInteger || dataType_ == dtSingle || dataType_ == dtDouble ||
                       dataType_ == dtExtended || dataType_ == dtCurrency;
  // The raw value is tested, not its text: 0.004 in a format with two decimals still prints as
  // zero and is not blanked. A blanked value does not reach OnFormat.
  if (blankWhenZero_ && numeric && value.AsDouble() == 0) return {};
  // A handler gets the display format as an argument below, so the text is prepared without it.
  std::string text = FormatDisplayValue(OnFormat ? std::string() : DisplayFormat(), dataType_, value);
  auto* self = const_cast<TrpVariable*>(this);
  self->OnFormat(self, DisplayFormat(), dataType_, value, text);
  return text;
}

// --- look-ahead ----------------------------------------------------------------------------------

void TrpVariable::StartOfReport() {
  TrpCustomVariable::StartOfReport();
  // Before the page cache collects its objects by record size.
  ClearColumnValues();
  // One block for the variable and one for each column: a total kept for three columns needs four
  // blocks.
  SetCacheRecordSize(kVariableRecordSize * static_cast<Integer>(1 + columnValues_.Count()));
  // A list from an earlier run goes even if look-ahead has been turned off since.
  lookAheadList_.reset();
  if (!LookAheadActive()) return;
  lookAheadList_ = std::make_unique<TrpLookAheadList>(this);
  const TrpCustomReport* report = GetBandReport();
  // The variable's own events may come from the report or a pipeline, so the engine is subscribed
  // to explicitly.
  if (report != nullptr && report->Engine() != nullptr) report->Engine()->AddEventNotify(this);
}

Integer TrpVariable::GetTraversalCount() const {
  // The nearest data source wins: the pipeline that drives the calculation, then that of the
  // detail band, then that of the report. With none of them the count is 0.
  if (const auto* pipeline = dynamic_cast<const TrpDataPipeline*>(calcComponent_)) return pipeline->TraversalCount();
  if (const auto* detail = dynamic_cast<const TrpDetailBand*>(Band()))
    if (detail->DataPipeline() != nullptr) return detail->DataPipeline()->TraversalCount();
  const TrpCustomReport* report = GetBandReport();
  return report != nullptr && report->DataPipeline() != nullptr ? report->DataPipeline()->TraversalCount() : 0;
}

std::string TrpVariable::GetLookAheadKey() const {
  const TrpCustomReport* report = GetBandReport();
  const TrpCustomReport* main = GetMainReport();
  // The key names the reset period a result belongs to, so each period finds its own value. A
  // group's third break gives 3 and 0, and a column reset on page 2 in column 1 gives 2 and 1. For
  // resets at report start or end both stay 0, leaving one period for the whole report.
  Integer resetCount = 0, resetColumn = 0;
  if (resetType_ == veTraversal) {
    resetCount = GetTraversalCount();
  } else if (resetType_ == veDataPipelineTraversal) {
    if (const auto* pipeline = dynamic_cast<const TrpDataPipeline*>(resetComponent_))
      resetCount = pipeline->TraversalCount();
  } else if (IsPageOrColumnKind(resetType_)) {
    resetCount = main != nullptr ? main->AbsolutePageNo() : 0;
    if ((resetType_ == veColumnStart || resetType_ == veColumnEnd) && report != nullptr)
      resetColumn = report->CurrentColumn();
  } else if (resetType_ >= veGroupStart) {
    if (const auto* group = dynamic_cast<const TrpGroup*>(resetComponent_)) resetCount = group->BreakNo();
  }
  return MakeLookAheadKey(LookAheadActive() ? LookAheadReportKey(this) : std::string(), resetCount, resetColumn);
}

void TrpVariable::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomVariable::PropertiesToDrawCommand(DrawCommand);
  auto* command = dynamic_cast<TrpDrawVariable*>(DrawCommand);
  const TrpCustomReport* main = GetMainReport();
  // Without a list the command keeps the text it got from the base class. With one, the list is
  // told which pass is running, since a value may not be known yet in the first.
  if (command != nullptr && lookAheadList_ != nullptr)
    lookAheadList_->PrintUnder(command, GetLookAheadKey(), GetTraversalCount(), main != nullptr && main->FirstPass());
}

void TrpVariable::ResetLookAhead() {
  // Only the listeners are dropped here; the list itself stays until StartOfReport replaces it.
  if (lookAheadList_ != nullptr) lookAheadList_->RemoveListeners();
}

// --- streaming -----------------------------------------------------------------------------------

void TrpVariable::DefineProperties(TFiler* Filer) {
  TrpCustomVariable::DefineProperties(Filer);
  // Null unless the filer compares with an inherited variable; in that case only a pipeline name
  // that differs from the inherited one is written.
  const auto* ancestor = dynamic_cast<const TrpVariable*>(Filer->Ancestor());
  // A pipeline traversed travels by name: the linked one's, else the name read that nothing answered.
  const auto pipelineName = [](TrpVarEventType Type, const TrpCommunicator* Component, const std::string& NameRead) {
    return Type == veDataPipelineTraversal ? StreamedPipelineName(Component, NameRead) : std::string();
  };
  const std::string calcName = pipelineName(calcType_, calcComponent_, calcDataPipelineName_);
  const std::string resetName = pipelineName(resetType_, resetComponent_, resetDataPipelineName_);
  // An empty name is not written, so kinds other than a pipeline traversal leave no entry. The
  // reset name below follows the same rule.
  const bool calcHasData =
      !calcName.empty() &&
      (ancestor == nullptr ||
       pipelineName(ancestor->calcType_, ancestor->calcComponent_, ancestor->calcDataPipelineName_) != calcName);
  const bool resetHasData =
      !resetName.empty() &&
      (ancestor == nullptr ||
       pipelineName(ancestor->resetType_, ancestor->resetComponent_, ancestor->resetDataPipelineName_) != resetName);
  // The condition governs writing; the reader is registered either way. The name is only stored at
  // this point and becomes a link in ResolvePipelineReferences.
  Filer->DefineProperty(
      "CalcDataPipelineName", [this](TReader* r) { calcDataPipelineName_ = r->ReadString(); },
      [calcName](TWriter* w) { w->WriteString(calcName); }, calcHasData);
  Filer->DefineProperty(
      "ResetDataPipelineName", [this](TReader* r) { resetDataPipelineName_ = r->ReadString(); },
      [resetName](TWriter* w) { w->WriteString(resetName); }, resetHasData);
}

void TrpVariable::ResolvePipelineReferences(TrpDataPipelineList* PipelineList) {
  TrpCustomVariable::ResolvePipelineReferences(PipelineList);
  if (PipelineList == nullptr) return;
  // A link that is already set takes precedence over a name. If the list has no pipeline of that
  // name, the name is kept, so it is written out again and can be resolved later.
  if (calcComponent_ == nullptr && !calcDataPipelineName_.empty())
    if (TrpDataPipeline* pipeline = PipelineList->FindByName(calcDataPipelineName_)) SetCalcComponent(pipeline);
  if (resetComponent_ == nullptr && !resetDataPipelineName_.empty())
    if (TrpDataPipeline* pipeline = PipelineList->FindByName(resetDataPipelineName_)) SetResetComponent(pipeline);
}
