/*
 * Lets report scripts list, read, write and call the database totals, variables and system
 * variables by name. GetPropRec gives a name's type and GetParams its arguments; GetPropValue,
 * SetPropValue and CallMethod cast the object and move the data through the matching member of
 * TscValue or the parameter list. A name or object that a method does not handle goes on to the
 * inherited description, so a new member needs a branch in each method it concerns. rpCalcUnit
 * registers the descriptions together with the components at start-up and takes them out again at
 * exit.
 */
#include "report/components/calc/rp_calc_rtti.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/components/calc/rp_db_calc.h"
#include "report/components/calc/rp_system_variable.h"
#include "report/components/calc/rp_variable.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

// Each line pairs with the SC_DESCRIPTION of its class in the header; the start-up code passes the
// Class() of each to RegisterRTTIClass.
SC_IMPLEMENT_DESCRIPTION(TscTrpDBCalcRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpVariableRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpSystemVariableRTTI)

namespace {

// Position 3 is used twice without a clash: the total goes to "Data Components", the system
// variable to "Standard Components", where the variable takes 4.
constexpr Integer kDBCalcToolbarPosition = 3, kDBCalcPaletteHint = 164;
constexpr Integer kSystemVariableToolbarPosition = 3, kSystemVariablePaletteHint = 491;
constexpr Integer kVariableToolbarPosition = 4, kVariablePaletteHint = 492;

// One row serves both GetPropList and GetPropRec, so the listed names and their types cannot drift
// apart. Reading and writing are not driven by the table: a new row also needs a branch in
// GetPropValue and SetPropValue.
struct CalcTypedProp {
  // The spelling put into the list and the record, whatever case the script used.
  const char* name;
  // Decides which member of TscValue the branches for this name must fill and read.
  TscScriptDataType type;
};

// The typed values of a variable, in their scripting types.
constexpr CalcTypedProp kVariableTypedProps[] = {
    {"AsBoolean", sdtBoolean}, {"AsChar", sdtChar},       {"AsCurrency", sdtCurrency}, {"AsDateTime", sdtDateTime},
    {"AsDate", sdtDate},       {"AsDouble", sdtDouble},   {"AsExtended", sdtExtended}, {"AsInteger", sdtInteger},
    {"AsSingle", sdtSingle},   {"AsString", sdtString},   {"AsTime", sdtTime},         {"Value", sdtVariant}};

}  // namespace

// --- TscTrpDBCalcRTTI ----------------------------------------------------------------------------

TClass TscTrpDBCalcRTTI::RefClass() const { return TrpDBCalc::StaticClass(); }

// Adds to the names the inherited description lists. DBCalcType and the two events have records in
// GetPropRec but are not added here.
void TscTrpDBCalcRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "Divisor");
  AddPropName(Names, "Value");
  AddMethodName(Names, "Clear");
  AddMethodName(Names, "GetLookAheadKey");
  AddMethodName(Names, "GetLookAheadValue");
}

// The record takes the spelling given here, not the script's, since SameText ignores case. The
// flag passed to EventToRec and MethodToRec is true exactly for the names GetParams builds a list
// for: the two look-ahead methods, but not Clear or the events. Change both methods together.
bool TscTrpDBCalcRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "Divisor")) PropToRec("Divisor", sdtDouble, false, Rec);
  else if (SameText(Name, "Value")) PropToRec("Value", sdtVariant, true, Rec);
  else if (SameText(Name, "DBCalcType")) EnumPropToRec("DBCalcType", "TrpDBCalcType", false, Rec);
  else if (SameText(Name, "OnCalc")) EventToRec("OnCalc", kEventCalcDone, false, Rec);
  else if (SameText(Name, "OnGroupBreak")) EventToRec("OnGroupBreak", kEventGroupBreakCalc, false, Rec);
  else if (SameText(Name, "Clear")) MethodToRec("Clear", false, Rec);
  else if (SameText(Name, "GetLookAheadKey")) MethodToRec("GetLookAheadKey", true, Rec);
  else if (SameText(Name, "GetLookAheadValue")) MethodToRec("GetLookAheadValue", true, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  // Reached only when a branch above filled Rec; an unknown name has already returned the
  // inherited answer.
  return true;
}

// Builds a new list at each call, owned by the caller. A function's result is a parameter too,
// named "Result" and placed last, where ScSetResult delivers the value.
std::unique_ptr<TscParamList> TscTrpDBCalcRTTI::GetParams(std::string_view MethodName) const {
  if (SameText(MethodName, "GetLookAheadKey")) {
    auto params = std::make_unique<TscParamList>();
    params->AddParam("Result", sdtString);
    return params;
  }
  if (SameText(MethodName, "GetLookAheadValue")) {
    auto params = std::make_unique<TscParamList>();
    // Must stay first: CallMethod reads the key at index 0.
    params->AddParam("aLookAheadKey", sdtString);
    params->AddParam("Result", sdtString);
    return params;
  }
  return inherited::GetParams(MethodName);
}

// Fills the one member of Value that belongs to the type GetPropRec reports, so the two must
// agree. The cast also gives null for a null Object, which then goes to the inherited description
// like an object of another class.
bool TscTrpDBCalcRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* calc = dynamic_cast<TrpDBCalc*>(Object);
  if (calc == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // The count is what an average is divided by: with a sum of 30 and a count of 4 the total prints
  // 7.5.
  if (SameText(Name, "Divisor")) Value.DoubleValue = calc->Count();
  else if (SameText(Name, "Value")) Value.VariantValue = Variant(calc->Value());
  else if (SameText(Name, "DBCalcType")) Value.EnumValue = static_cast<Byte>(calc->DBCalcType());
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Mirrors GetPropValue and reads the same member of Value for each name. The writes go through the
// component's setters, so their side effects apply: a new DBCalcType also resets the report.
bool TscTrpDBCalcRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* calc = dynamic_cast<TrpDBCalc*>(Object);
  if (calc == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "Divisor")) calc->SetCount(Value.DoubleValue);
  else if (SameText(Name, "Value")) calc->SetValue(Value.VariantValue.AsDouble());
  else if (SameText(Name, "DBCalcType")) calc->SetDBCalcType(static_cast<TrpDBCalcType>(Value.EnumValue));
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

// Flag is not used for the methods handled here, only passed on. The arguments are read from
// Params by index, so their order in GetParams is binding.
bool TscTrpDBCalcRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                  Byte Flag) const {
  auto* calc = dynamic_cast<TrpDBCalc*>(Object);
  if (calc == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  // Runs the same Reset as a page or group break: the running value and count go, and with them
  // the previous pair that Rollback would put back.
  if (SameText(MethodName, "Clear")) calc->Reset();
  else if (SameText(MethodName, "GetLookAheadKey")) ScSetResult(Params, calc->GetLookAheadKey());
  else if (SameText(MethodName, "GetLookAheadValue"))
    ScSetResult(Params, calc->GetLookAheadValue(ScParam<std::string>(Params, 0)));
  else return inherited::CallMethod(Object, MethodName, Params, Flag);
  return true;
}

// --- TscTrpVariableRTTI --------------------------------------------------------------------------

TClass TscTrpVariableRTTI::RefClass() const { return TrpVariable::StaticClass(); }

// The typed values come from the table, so a row added there is listed without a change here.
void TscTrpVariableRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddMethodName(Names, "SaveToCache");
  for (const CalcTypedProp& prop : kVariableTypedProps) AddPropName(Names, prop.name);
}

// The removal has to follow the inherited call, which is what can put the name into the list.
void TscTrpVariableRTTI::GetEventList(TClass Class, TStrings* Names) const {
  inherited::GetEventList(Class, Names);
  RemovePropName(Names, "OldOnCalc");
}

// Searches the table first, then the names that need an event, method, class or enum record. A
// script's "asinteger" matches the row "AsInteger" and is described as sdtInteger, read-write.
bool TscTrpVariableRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  for (const CalcTypedProp& prop : kVariableTypedProps) {
    if (!SameText(Name, prop.name)) continue;
    PropToRec(prop.name, prop.type, false, Rec);
    return true;
  }
  // True for both events because, unlike those of TrpDBCalc, their handlers take a parameter,
  // described in GetParams. Where one branch below serves two names, the name is tested again to
  // pick the right spelling for the record.
  if (SameText(Name, "OnCalc")) EventToRec("OnCalc", kEventVariableCalc, true, Rec);
  else if (SameText(Name, "OnReset")) EventToRec("OnReset", kEventVariableReset, true, Rec);
  else if (SameText(Name, "SaveToCache")) MethodToRec("SaveToCache", true, Rec);
  else if (SameText(Name, "CalcOrder")) PropToRec("CalcOrder", sdtInteger, false, Rec);
  else if (SameText(Name, "CalcComponent") || SameText(Name, "ResetComponent"))
    ClassPropToRec(SameText(Name, "CalcComponent") ? "CalcComponent" : "ResetComponent",
                   TrpCommunicator::StaticClass(), false, Rec);
  else if (SameText(Name, "CalcType") || SameText(Name, "ResetType"))
    EnumPropToRec(SameText(Name, "CalcType") ? "CalcType" : "ResetType", "TrpVarEventType", false, Rec);
  else if (SameText(Name, "DataType")) EnumPropToRec("DataType", "TrpDataType", false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// The list is created before the name is tested; for a name that is not handled it is simply freed
// and the inherited list returned.
std::unique_ptr<TscParamList> TscTrpVariableRTTI::GetParams(std::string_view MethodName) const {
  auto params = std::make_unique<TscParamList>();
  if (SameText(MethodName, "OnCalc") || SameText(MethodName, "OnReset")) {
    // The closing true makes the parameter by-reference, so that what a handler assigns to Value
    // gets back to the variable.
    params->AddParam("Value", sdtVariant, nullptr, {}, false, true);
    return params;
  }
  if (SameText(MethodName, "SaveToCache")) {
    params->AddParam("aCachePageNo", sdtInteger);
    return params;
  }
  return inherited::GetParams(MethodName);
}

// Currency travels as its raw scaled integer and is rebuilt with FromRaw in SetPropValue, so no
// rounding through a double takes place. AsDateTime, AsDate and AsTime share one accessor and one
// double: its whole part is the day and its fraction the time, and neither is cut off here.
bool TscTrpVariableRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* variable = dynamic_cast<TrpVariable*>(Object);
  if (variable == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "AsBoolean")) Value.BooleanValue = variable->AsBoolean();
  else if (SameText(Name, "AsChar")) Value.CharValue = variable->AsChar();
  else if (SameText(Name, "AsCurrency")) Value.CurrencyValue = variable->AsCurrency().Raw();
  else if (ScNameIn(Name, {"AsDateTime", "AsDate", "AsTime"})) Value.DoubleValue = variable->AsDateTime();
  else if (SameText(Name, "AsDouble")) Value.DoubleValue = variable->AsDouble();
  else if (SameText(Name, "AsExtended")) Value.ExtendedValue = variable->AsExtended();
  else if (SameText(Name, "AsInteger")) Value.IntegerValue = variable->AsInteger();
  else if (SameText(Name, "AsSingle")) Value.SingleValue = variable->AsSingle();
  else if (SameText(Name, "AsString")) Value.StringValue = variable->AsString();
  else if (SameText(Name, "Value")) Value.VariantValue = variable->GetValue();
  else if (SameText(Name, "CalcOrder")) Value.IntegerValue = variable->GetCalcOrder();
  else if (SameText(Name, "CalcComponent")) Value.ObjectValue = variable->CalcComponent();
  else if (SameText(Name, "ResetComponent")) Value.ObjectValue = variable->ResetComponent();
  else if (SameText(Name, "CalcType")) Value.EnumValue = static_cast<Byte>(variable->CalcType());
  else if (SameText(Name, "ResetType")) Value.EnumValue = static_cast<Byte>(variable->ResetType());
  else if (SameText(Name, "DataType")) Value.EnumValue = static_cast<Byte>(variable->DataType());
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Each branch reads the member of Value that GetPropValue fills for the same name. CalcComponent
// and ResetComponent are cast first: an object that is no TrpCommunicator reaches the setter as
// null, just as a null reference does.
bool TscTrpVariableRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* variable = dynamic_cast<TrpVariable*>(Object);
  if (variable == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "AsBoolean")) variable->SetAsBoolean(Value.BooleanValue);
  else if (SameText(Name, "AsChar")) variable->SetAsChar(Value.CharValue);
  else if (SameText(Name, "AsCurrency")) variable->SetAsCurrency(Currency::FromRaw(Value.CurrencyValue));
  else if (ScNameIn(Name, {"AsDateTime", "AsDate", "AsTime"})) variable->SetAsDateTime(Value.DoubleValue);
  else if (SameText(Name, "AsDouble")) variable->SetAsDouble(Value.DoubleValue);
  else if (SameText(Name, "AsExtended")) variable->SetAsExtended(Value.ExtendedValue);
  else if (SameText(Name, "AsInteger")) variable->SetAsInteger(Value.IntegerValue);
  else if (SameText(Name, "AsSingle")) variable->SetAsSingle(Value.SingleValue);
  else if (SameText(Name, "AsString")) variable->SetAsString(Value.StringValue);
  else if (SameText(Name, "Value")) variable->SetValue(Value.VariantValue);
  else if (SameText(Name, "CalcOrder")) variable->SetCalcOrder(Value.IntegerValue);
  else if (SameText(Name, "CalcComponent"))
    variable->SetCalcComponent(dynamic_cast<TrpCommunicator*>(Value.ObjectValue));
  else if (SameText(Name, "ResetComponent"))
    variable->SetResetComponent(dynamic_cast<TrpCommunicator*>(Value.ObjectValue));
  else if (SameText(Name, "CalcType")) variable->SetCalcType(static_cast<TrpVarEventType>(Value.EnumValue));
  else if (SameText(Name, "ResetType")) variable->SetResetType(static_cast<TrpVarEventType>(Value.EnumValue));
  else if (SameText(Name, "DataType")) variable->SetDataType(static_cast<TrpDataType>(Value.EnumValue));
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

// One test covers both reasons to pass the call on, an object of another class and a name other
// than SaveToCache, since this is the only method added here.
bool TscTrpVariableRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                    Byte Flag) const {
  auto* variable = dynamic_cast<TrpVariable*>(Object);
  if (variable == nullptr || !SameText(MethodName, "SaveToCache"))
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  // Index 0 is aCachePageNo, the only parameter GetParams lists; the method has no result to set.
  variable->SaveToCache(ScParam<Integer>(Params, 0));
  return true;
}

// --- TscTrpSystemVariableRTTI --------------------------------------------------------------------

TClass TscTrpSystemVariableRTTI::RefClass() const { return TrpSystemVariable::StaticClass(); }

// VarType is not added here although GetPropRec describes it.
void TscTrpSystemVariableRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "DataType");
}

// Both are enums, so their values travel as a byte in EnumValue. The flag is true for VarType,
// which marks it read-only.
bool TscTrpSystemVariableRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "VarType")) EnumPropToRec("VarType", "TrpVarType", true, Rec);
  else if (SameText(Name, "DataType")) EnumPropToRec("DataType", "TrpDataType", false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// The same pattern as in the other two descriptions: cast, own names, then the inherited
// description.
bool TscTrpSystemVariableRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* variable = dynamic_cast<TrpSystemVariable*>(Object);
  if (variable == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "VarType")) Value.EnumValue = static_cast<Byte>(variable->VarType());
  else if (SameText(Name, "DataType")) Value.EnumValue = static_cast<Byte>(variable->GetDataType());
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Only VarType is stored here; a write to DataType goes to the inherited description.
bool TscTrpSystemVariableRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* variable = dynamic_cast<TrpSystemVariable*>(Object);
  if (variable == nullptr || !SameText(Name, "VarType")) return inherited::SetPropValue(Object, Name, Value);
  variable->SetVarType(static_cast<TrpVarType>(Value.EnumValue));
  return true;
}

// --- start-up ------------------------------------------------------------------------------------

const Unit rpCalcUnit = {
    "rpCalc",
    [] {
      // TrpCalc is registered as a class only and, unlike the three below, gets no toolbar
      // position or palette hint.
      RegisterClasses({TrpCalc::StaticClass()});
      RegisterReportComponent(TrpDBCalc::StaticClass(), "Data Components", kDBCalcToolbarPosition, kDBCalcPaletteHint,
                              {}, 0);
      RegisterReportComponent(TrpSystemVariable::StaticClass(), "Standard Components", kSystemVariableToolbarPosition,
                              kSystemVariablePaletteHint, {}, 0);
      RegisterReportComponent(TrpVariable::StaticClass(), "Standard Components", kVariableToolbarPosition,
                              kVariablePaletteHint, {}, 0);
      // The descriptions follow the components whose classes their RefClass methods return.
      RegisterRTTIClass(&TscTrpDBCalcRTTI::Class());
      RegisterRTTIClass(&TscTrpVariableRTTI::Class());
      RegisterRTTIClass(&TscTrpSystemVariableRTTI::Class());
    },
    [] {
      // The exact reverse of the start-up order, so a description is gone before the component it
      // describes. A registration added above needs its counterpart at the mirrored place here.
      UnregisterRTTIClass(&TscTrpSystemVariableRTTI::Class());
      UnregisterRTTIClass(&TscTrpVariableRTTI::Class());
      UnregisterRTTIClass(&TscTrpDBCalcRTTI::Class());
      UnregisterReportComponent(TrpVariable::StaticClass());
      UnregisterReportComponent(TrpSystemVariable::StaticClass());
      UnregisterReportComponent(TrpDBCalc::StaticClass());
      UnRegisterClasses({TrpCalc::StaticClass()});
    }};
