/*
 * Turns values the report already knows, such as dates, page numbers and the document name, into
 * printable text for two components, one of which can also hold a value filled by a handler. Both
 * ask GetSystemValue for the value, its data type and whether a display format applies, then
 * GetTextValue formats it and passes it to OnFormat. For a custom calculation, Init subscribes to
 * the engine, EventNotify answers each traversed record with Compute, and Compute runs OnCalc,
 * which fills the typed fields. Those fields are saved and restored per page through a fixed-size
 * cache record. The property setters hold back their side effects while a template is being read.
 */
#include "report/components/calc/rp_system_variable.h"

#include <cstring>
#include <map>

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_font.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/os/system/clock.h"
#include "report/core/printables/rp_printable_publishing.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/formats/rp_display_format.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_system_variables.h"
#include "report/output/draw_commands/rp_draw_calc.h"
#include "report/output/draw_commands/rp_draw_var.h"
#include "report/text/rp_db_text.h"

PR_PUBLISH(TrpSystemVariable) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpSystemVariable::Alignment, &TrpSystemVariable::SetAlignment).Default(taLeftJustify);
  p.Property("Angle", &TrpSystemVariable::Angle, &TrpSystemVariable::SetAngle).Default(0);
  p.Property("AutoSize", &TrpSystemVariable::AutoSize, &TrpSystemVariable::SetAutoSize).Default(true);
  p.Property("Border", &TrpSystemVariable::Border, &TrpSystemVariable::SetBorder);
  p.Property("Color", &TrpSystemVariable::Color, &TrpSystemVariable::SetColor).Default(TColor(0xFFFFFF));
  p.Property("DisplayFormat", &TrpSystemVariable::DisplayFormat, &TrpSystemVariable::SetDisplayFormat);
  p.Property("Font", &TrpSystemVariable::Font, &TrpSystemVariable::SetFont);
  p.Property("OnFormat", &TrpSystemVariable::OnFormat);
  p.Property("TextAlignment", &TrpSystemVariable::TextAlignment, &TrpSystemVariable::SetTextAlignment)
      .Default(taLeftJustified);
  p.Property("Transparent", &TrpSystemVariable::Transparent, &TrpSystemVariable::SetTransparent).Default(false);
  // The published default has to equal the initial varType_: a template that leaves the property
  // out relies on the constructed value.
  p.Property("VarType", &TrpSystemVariable::VarType, &TrpSystemVariable::SetVarType).Default(vtDate);
  p.Property("Visible", &TrpSystemVariable::Visible, &TrpSystemVariable::SetVisible).Default(true);
  p.Property("Left", &TrpSystemVariable::Left, &TrpSystemVariable::SetLeft).Stored(false);
  p.Property("Top", &TrpSystemVariable::Top, &TrpSystemVariable::SetTop).Stored(false);
  p.Property("Width", &TrpSystemVariable::Width, &TrpSystemVariable::SetWidth).Stored(false);
  p.Property("Height", &TrpSystemVariable::Height, &TrpSystemVariable::SetHeight).Stored(false);
}

PR_PUBLISH(TrpCalc) {
  PublishPlacementSettings(p);
  p.Property("Alignment", &TrpCalc::Alignment, &TrpCalc::SetAlignment).Default(taLeftJustify);
  p.Property("AutoSize", &TrpCalc::AutoSize, &TrpCalc::SetAutoSize).Default(true);
  p.Property("CalcType", &TrpCalc::CalcType, &TrpCalc::SetCalcType).Default(ctDate);
  p.Property("Color", &TrpCalc::Color, &TrpCalc::SetColor).Default(TColor(0xFFFFFF));
  // The default repeats the initial customType_. Choosing ctDate through SetCalcType gives dtDate,
  // which differs from this default and so is written out.
  p.Property("CustomType", &TrpCalc::CustomType, &TrpCalc::SetCustomType).Default(dtDateTime);
  p.Property("DisplayFormat", &TrpCalc::DisplayFormat, &TrpCalc::SetDisplayFormat);
  p.Property("Font", &TrpCalc::Font, &TrpCalc::SetFont);
  p.Property("OnCalc", &TrpCalc::OnCalc);
  p.Property("OnFormat", &TrpCalc::OnFormat);
  p.Property("OnGetText", &TrpCalc::OnGetText);
  p.Property("Transparent", &TrpCalc::Transparent, &TrpCalc::SetTransparent).Default(false);
  p.Property("Visible", &TrpCalc::Visible, &TrpCalc::SetVisible).Default(true);
  p.Property("WordWrap", &TrpCalc::WordWrap, &TrpCalc::SetWordWrap).Default(false);
  p.Property("Left", &TrpCalc::Left, &TrpCalc::SetLeft).Stored(false);
  p.Property("Top", &TrpCalc::Top, &TrpCalc::SetTop).Stored(false);
  p.Property("Width", &TrpCalc::Width, &TrpCalc::SetWidth).Stored(false);
  p.Property("Height", &TrpCalc::Height, &TrpCalc::SetHeight).Stored(false);
}

namespace {

constexpr Integer kSystemVariableHintMessage = 378;
constexpr Integer kDocumentNameMessage = 1127;
// Streams of a version below this one get their custom type derived from CalcType in
// ConvertVersion.
constexpr Integer kCalcVersionWithCustomType = 3000;
constexpr char kCustomKindName[] = "Custom";

// Library messages of the kinds in TrpVarType order (the document name is 1127 without blanks).
constexpr Integer kVarTypeMessages[] = {303, 304, 0, 305, 306, 307, 308, 309, 310, 311};

// The text of a kind whose value is a text, or of a formatted value.
std::string SystemValueText(const TrpSystemValue& System, const std::string& DisplayFormat, bool HasOnFormat) {
  // Kinds that are already text skip the display format; an empty value becomes an empty string
  // instead of being converted.
  if (!System.Formatted) return System.Value.IsEmpty() ? std::string() : System.Value.AsString();
  // With a handler assigned the format is withheld here, because OnFormat receives the format
  // string as an argument and does that work itself.
  return FormatDisplayValue(HasOnFormat ? std::string() : DisplayFormat, System.DataType, System.Value);
}

}  // namespace

// Component must not be null, as it is asked at once for its state and report. The date and time
// kinds read the clock on each call, so two calls for one printed item can give different moments.
TrpSystemValue GetSystemValue(const TrpComponent* Component, TrpVarType VarType) {
  const bool printing = Component->IsPrinting();
  const TrpCustomReport* report = Component->GetBandReport();
  const TrpCustomEngine* engine = report != nullptr ? report->Engine() : nullptr;
  // A component without a band report also gets page 1 of 1, even during printing.
  const Integer pageNo = printing && report != nullptr ? report->PageNo() : 1;
  const Integer pageCount = printing && report != nullptr ? report->PageCount() : 1;
  TrpSystemValue result;
  // A kind that matches no case leaves with a default value, dtNotKnown and this flag set.
  result.Formatted = true;
  switch (VarType) {
    case vtDate: result = {Variant::FromDateTime(Date()), dtDate, true}; break;
    case vtDateTime: result = {Variant::FromDateTime(Now()), dtDateTime, true}; break;
    case vtTime: result = {Variant::FromDateTime(Time()), dtTime, true}; break;
    // During printing the moment comes from the engine instead of the clock, so it does not depend
    // on when this item happens to be drawn.
    case vtPrintDateTime:
      result = {Variant::FromDateTime(printing && engine != nullptr ? engine->PrintDateTime() : Now()), dtDateTime,
                true};
      break;
    case vtPageCount: result = {Variant(pageCount), dtInteger, true}; break;
    case vtPageNo: result = {Variant(pageNo), dtInteger, true}; break;
    // The name is read whether or not the report is printing, so it shows in the designer too.
    // Without a report or printer setup the text is empty.
    case vtDocumentName:
      result = {Variant(report != nullptr && report->PrinterSetup() != nullptr
                            ? report->PrinterSetup()->DocumentName()
                            : std::string()),
                dtString, false};
      break;
    case vtPageSet:
    case vtPageSetDesc:
    case vtPageNoDesc: {
      std::string text;
      // The page figures from above go in, so outside printing these texts describe page 1 of 1.
      // The result is finished text, hence dtString with Formatted off.
      FormatSystemVariable(VarType, pageNo, pageCount, 0, 0, true, text);
      result = {Variant(text), dtString, false};
      break;
    }
  }
  return result;
}

std::string SystemVariableKindName(TrpVarType VarType) {
  // The table is indexed by the enum value, so a new kind needs an entry at its own position. The
  // 0 at index 2 belongs to the document name and is not loaded, because that kind takes the other
  // path.
  if (VarType != vtDocumentName) return LoadMessageText(kVarTypeMessages[VarType]);
  std::string name = LoadMessageText(kDocumentNameMessage);
  // Every blank goes, not just those at the ends: a message reading "Document Name" would give
  // "DocumentName".
  std::erase(name, ' ');
  return name;
}

TrpDataType CalcTypeCustomType(TrpCalcType CalcType) {
  switch (CalcType) {
    case ctDate: return dtDate;
    case ctDateTime:
    case ctPrintDateTime: return dtDateTime;
    case ctPageCount:
    case ctPageNo: return dtInteger;
    case ctTime: return dtTime;
    // Kinds not listed, ctCustom among them, count as text. Choosing ctCustom therefore starts
    // with a string value until SetCustomType picks another type.
    default: return dtString;
  }
}

bool ObsoleteFieldTypeToDataType(const std::string& Ident, TrpDataType& DataType) {
  static const std::map<std::string, TrpDataType> kTypes = {
      {"ftString", dtString},   {"ftSmallint", dtInteger}, {"ftInteger", dtInteger}, {"ftWord", dtInteger},
      {"ftBytes", dtInteger},   {"ftFloat", dtDouble},     {"ftCurrency", dtDouble}, {"ftBoolean", dtBoolean},
      {"ftDate", dtDate},       {"ftTime", dtTime},        {"ftDateTime", dtDateTime}};
  // The lookup is case-sensitive. On a miss DataType is not written, so the caller's current type
  // survives.
  const auto found = kTypes.find(Ident);
  if (found == kTypes.end()) return false;
  DataType = found->second;
  return true;
}

// --- TrpSystemVariable ---------------------------------------------------------------------------

TrpSystemVariable::TrpSystemVariable(TComponent* AOwner) : TrpCustomVariable(AOwner) {
  // PropertiesToDrawCommand casts the command to TrpDrawVar before passing the kind on. With an
  // unrelated class here the cast would fail and the kind would silently not reach the output.
  SetDrawCommandClass(TrpDrawVar::StaticClass());
}

void TrpSystemVariable::SetVarType(TrpVarType Value) {
  PropertyChanging("VarType");
  varType_ = Value;
  // While a template is read only the field is stored, so loading neither changes the report's
  // pass setting nor resets it.
  if (IsReadingOrLoading()) return;
  TrpCustomReport* report = GetMainReport();
  // The page-set texts are built with the page count, so choosing one switches the main report to
  // two passes. Changing to another kind afterwards does not switch it back.
  if ((Value == vtPageSet || Value == vtPageSetDesc) && report != nullptr) report->SetPassSetting(psTwoPass);
  if (DesignState() && !IsPrinting()) SetCaption(GetText());
  Change();
  ResetReport();
}

TrpDataType TrpSystemVariable::GetDataType() const {
  // Values beyond the last kind, vtTime, are rejected before they can reach the lookup.
  if (varType_ > vtTime) return dtNotKnown;
  return GetSystemValue(this, varType_).DataType;
}

std::string TrpSystemVariable::GetDefaultPropHint() { return LoadMessageText(kSystemVariableHintMessage); }

std::string TrpSystemVariable::GetDescription() { return GetUserName() + ": " + SystemVariableKindName(varType_); }

void TrpSystemVariable::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomVariable::PropertiesToDrawCommand(DrawCommand);
  if (auto* command = dynamic_cast<TrpDrawVar*>(DrawCommand)) command->SetVarType(varType_);
}

void TrpSystemVariable::GetDefaultPropValues(TStrings* Strings) {
  // The names follow the enum order, so in a list that starts empty the position of a name is the
  // value of its kind.
  for (Integer kind = vtDate; kind <= vtTime; ++kind) Strings->Add(SystemVariableKindName(static_cast<TrpVarType>(kind)));
}

std::string TrpSystemVariable::GetTextValue() const {
  if (varType_ > vtTime) return {};
  const TrpSystemValue system = GetSystemValue(this, varType_);
  std::string text = SystemValueText(system, DisplayFormat(), static_cast<bool>(OnFormat));
  auto* self = const_cast<TrpSystemVariable*>(this);
  // The handler runs last, with the raw value beside the finished text, so no further formatting
  // follows. The cast is needed because the event takes a non-const sender while this method is
  // const.
  self->OnFormat(self, DisplayFormat(), system.DataType, system.Value, text);
  return text;
}

void TrpSystemVariable::SetDisplayFormat(const std::string& Value) {
  TrpCustomVariable::SetDisplayFormat(Value);
  // The base class stores the format first; the designer's caption is then rebuilt with the new
  // one.
  if (DesignState() && !IsPrinting()) SetCaption(GetText());
}

// --- TrpCalc -------------------------------------------------------------------------------------

TrpCalc::TrpCalc(TComponent* AOwner) : TrpCustomText(AOwner), dateTimeValue_(Now()) {
  SetDrawCommandClass(TrpDrawCalc::StaticClass());
  // This size has to match the buffers in SaveToCache and RestoreFromCache, which use the same
  // constant.
  SetCacheRecordSize(kCalcRecordSize);
}

void TrpCalc::SetCalcType(TrpCalcType Value) {
  calcType_ = Value;
  // During reading the custom type is not derived, so a CustomType from the stream survives
  // whichever of the two properties arrives first.
  if (IsReadingOrLoading()) return;
  customType_ = CalcTypeCustomType(Value);
  if (DesignState() && !IsPrinting()) {
    SetCaption(GetText());
    Change();
  }
}

void TrpCalc::SetCustomType(TrpDataType Value) {
  // For the built-in kinds the type follows CalcType, so an assignment is ignored: a page number
  // stays dtInteger. Reading is exempt.
  if (IsReadingOrLoading() || calcType_ == ctCustom) customType_ = Value;
}

Variant TrpCalc::GetCustomValue() const {
  if (DesignState() && !IsPrinting()) return Variant(kCustomKindName);
  // Each type reads its own field and nothing is converted. With dtDouble chosen, a value set
  // through SetIntegerValue does not show. The three date and time types share one field.
  switch (customType_) {
    case dtBoolean: return Variant(booleanValue_);
    case dtDate:
    case dtTime:
    case dtDateTime: return Variant::FromDateTime(dateTimeValue_);
    case dtInteger: return Variant(integerValue_);
    case dtDouble: return Variant(doubleValue_);
    case dtString: return Variant(stringValue_);
    default: return Variant(std::string());
  }
}

Variant TrpCalc::GetCalcValue() const {
  // ctCustom has no matching report value kind, so it is handled before the conversion.
  if (calcType_ == ctCustom) return GetCustomValue();
  return GetSystemValue(this, CalcTypeToVarType(calcType_)).Value;
}

std::string TrpCalc::GetDescription() {
  return Name() + ": " + (calcType_ == ctCustom ? std::string(kCustomKindName)
                                                : SystemVariableKindName(CalcTypeToVarType(calcType_)));
}

void TrpCalc::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TrpCustomText::PropertiesToDrawCommand(DrawCommand);
  if (auto* command = dynamic_cast<TrpDrawCalc*>(DrawCommand)) command->SetCalcType(calcType_);
  // customType_ describes the built-in kinds as well, because SetCalcType derives it from them.
  DrawCommand->SetDataType(customType_);
}

void TrpCalc::GetDefaultPropValues(TStrings* Strings) {
  // The loop stops short of ctCustom, whose name is no library message and is added last, in line
  // with its place in the enum.
  for (Integer kind = ctDate; kind < ctCustom; ++kind)
    Strings->Add(SystemVariableKindName(CalcTypeToVarType(static_cast<TrpCalcType>(kind))));
  Strings->Add(kCustomKindName);
}

void TrpCalc::Init() {
  // Both steps below are needed: the mask bit states which event is wanted, and the subscription
  // puts this component among the engine's listeners.
  TrpCustomText::Init();
  // The custom value is calculated as each record is traversed.
  EventMask().set(kEventRecordTraversed);
  const TrpCustomReport* report = GetBandReport();
  if (report != nullptr && report->Engine() != nullptr) report->Engine()->AddEventNotify(this);
}

void TrpCalc::EventNotify(TrpCommunicator* Sender, Integer EventID, TscParamList* Params) {
  TrpCustomText::EventNotify(Sender, EventID, Params);
  // Compute itself turns away the built-in kinds and calls outside printing, so no test is needed
  // here.
  if (EventID == kEventRecordTraversed) Compute();
}

void TrpCalc::Reset() {
  TrpCustomText::Reset();
  booleanValue_ = false;
  integerValue_ = 0;
  doubleValue_ = 0;
  stringValue_.clear();
  // The date-time starts from the current moment, as in the constructor, not from zero.
  dateTimeValue_ = Now();
}

void TrpCalc::Compute() {
  if (calcType_ != ctCustom || !IsPrinting()) return;
  // A pending reset is carried out just before the next calculation, and its flag is dropped so it
  // happens once. A handler adding 1 to IntegerValue gives 1, 2, 3 over three records; with a
  // reset pending, the fourth gives 1 again.
  if (ResetOnCompute()) {
    Reset();
    SetResetOnCompute(false);
  }
  OnCalc(this);
}

void TrpCalc::SetText(const std::string& Value) {
  if (calcType_ == ctCustom) {
    stringValue_ = Value;
    // Assigning text turns a custom calculation into a string one. An integer set earlier stays in
    // its field but no longer prints.
    customType_ = dtString;
  }
  TrpCustomText::SetText(Value);
}

void TrpCalc::ConvertVersion(Integer Version) {
  TrpCustomText::ConvertVersion(Version);
  // calcType_ must have been read by now. A stream of version 2999 with ctPageNo ends up with
  // dtInteger.
  if (Version < kCalcVersionWithCustomType) customType_ = CalcTypeCustomType(calcType_);
}

std::string TrpCalc::GetTextValue() const {
  if (calcType_ > ctCustom) return {};
  std::string text;
  if (calcType_ == ctCustom) {
    const Variant value = GetCustomValue();
    // In the designer the value is the kind's name and not a value of customType_, so it must not
    // go through date or number formatting.
    if (DesignState() && !IsPrinting()) return value.AsString();
    text = FormatDisplayValue(OnFormat ? std::string() : DisplayFormat(), customType_, value);
    auto* self = const_cast<TrpCalc*>(this);
    self->OnFormat(self, DisplayFormat(), customType_, value, text);
    return text;
  }
  const TrpSystemValue system = GetSystemValue(this, CalcTypeToVarType(calcType_));
  text = SystemValueText(system, DisplayFormat(), static_cast<bool>(OnFormat));
  auto* self = const_cast<TrpCalc*>(this);
  self->OnFormat(self, DisplayFormat(), customType_, system.Value, text);
  return text;
}

void TrpCalc::SetDisplayFormat(const std::string& Value) {
  TrpCustomText::SetDisplayFormat(Value);
  if (DesignState() && !IsPrinting()) SetCaption(GetText());
}

void TrpCalc::SaveToCache(Integer Page) {
  // Zeroing the record gives the gaps between fields a fixed content. The custom type is not
  // saved, so a restored page is shown with the current one.
  Byte record[kCalcRecordSize] = {};
  record[0] = DrawComponent() ? 1 : 0;
  record[1] = booleanValue_ ? 1 : 0;
  std::memcpy(record + 8, &dateTimeValue_, sizeof(double));
  std::memcpy(record + 16, &integerValue_, sizeof(Integer));
  std::memcpy(record + 24, &doubleValue_, sizeof(double));
  WriteCacheRecord(Page, record);
  WriteCacheText(Page, stringValue_);
}

void TrpCalc::RestoreFromCache(Integer Page) {
  // The offsets must mirror those of SaveToCache. Starting from zeros means that bytes a read does
  // not fill come out as false or 0.
  Byte record[kCalcRecordSize] = {};
  ReadCacheRecord(Page, record);
  SetDrawComponent(record[0] != 0);
  booleanValue_ = record[1] != 0;
  std::memcpy(&dateTimeValue_, record + 8, sizeof(double));
  std::memcpy(&integerValue_, record + 16, sizeof(Integer));
  std::memcpy(&doubleValue_, record + 24, sizeof(double));
  ReadCacheText(Page, stringValue_);
}

void TrpCalc::DefineProperties(TFiler* Filer) {
  TrpCustomText::DefineProperties(Filer);
  // There is no writer, so the old "DataType" property is accepted from a stream but not produced.
  // "ftCurrency" sets dtDouble; an unknown identifier is still consumed, which keeps the reader in
  // step, and changes nothing.
  Filer->DefineProperty(
      "DataType",
      [this](TReader* r) {
        TrpDataType type = customType_;
        if (ObsoleteFieldTypeToDataType(r->ReadIdent(), type)) customType_ = type;
      },
      nullptr, false);
}
