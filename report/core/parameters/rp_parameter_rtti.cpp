/*
 * Describes the parameter list to the scripting layer and carries out script access to it.
 * GetPropList offers the names, GetPropRec tells what kind each one is, GetParams lays out the
 * arguments, and CallMethod reads them by position and puts the result in the last slot. Plain
 * properties go through GetPropValue and SetPropValue instead. Names and objects not handled here
 * are passed to the inherited description, so a new member needs its branch in each method that
 * concerns it.
 */
#include "report/core/parameters/rp_parameter_rtti.h"

#include "platform/core/strings/ansi_strings.h"
#include "report/core/scripting/sc_property_table.h"
#include "report/core/parameters/rp_parameter.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpParameterListRTTI)

namespace {

// The empty name stands for Values, the way GetParams and CallMethod treat it too.
bool ParameterListArrayName(std::string_view Name) {
  return SameText(Name, "Items") || SameText(Name, "ItemsByIndex") || SameText(Name, "Values") || Name.empty();
}

// Repeats the method names that GetPropList publishes; the two lists must stay alike.
bool ParameterListMethodName(std::string_view Name) {
  return ScNameIn(Name, {"EqualTo", "AddName", "Add", "Clear", "InList", "Remove"});
}

// Relies on GetParams placing Result last: Items has Name at 0 and Result at 1, so slot 1 is
// written. Without a parameter list the result is dropped.
template <class T>
void ParameterListResult(TscParamList* Params, const T& Value) {
  if (Params != nullptr && Params->Count() > 0) Params->SetParamValue(Params->Count() - 1, Value);
}

}  // namespace

TClass TscTrpParameterListRTTI::RefClass() const { return TrpParameterList::StaticClass(); }

void TscTrpParameterListRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  for (const char* name : {"Count", "InsertMode", "Items", "ItemsByIndex", "Values"}) AddPropName(Names, name);
  for (const char* name : {"EqualTo", "AddName", "Add", "Clear", "InList", "Remove"}) AddMethodName(Names, name);
}

bool TscTrpParameterListRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  // Count passes true and InsertMode false, in line with SetPropValue, which writes only
  // InsertMode. For methods the flag is false for Clear alone, the one that takes no arguments.
  if (SameText(Name, "Count")) PropToRec(Name, sdtInteger, true, Rec);
  else if (SameText(Name, "InsertMode")) PropToRec(Name, sdtBoolean, false, Rec);
  else if (ParameterListArrayName(Name)) ArrayPropToRec(Name, Rec);
  else if (ParameterListMethodName(Name)) MethodToRec(Name, !SameText(Name, "Clear"), Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

// The order of the parameters is a contract with CallMethod, which fetches them by index and not
// by name.
std::unique_ptr<TscParamList> TscTrpParameterListRTTI::GetParams(std::string_view MethodName) const {
  auto params = std::make_unique<TscParamList>();
  const TClass parameter = TrpParameter::StaticClass();
  if (SameText(MethodName, "Items") || SameText(MethodName, "AddName")) {
    params->AddParam("Name", sdtString);
    params->AddParam("Result", sdtClass, parameter);
  } else if (SameText(MethodName, "ItemsByIndex")) {
    params->AddParam("Index", sdtInteger);
    params->AddParam("Result", sdtClass, parameter);
  } else if (SameText(MethodName, "Values") || MethodName.empty()) {
    params->AddParam("Name", sdtString);
    params->AddParam("Result", sdtVariant);
  } else if (SameText(MethodName, "EqualTo")) {
    params->AddParam("Source", sdtClass, TrpParameterList::StaticClass());
    params->AddParam("Result", sdtBoolean);
  } else if (SameText(MethodName, "Add")) {
    params->AddParam("Name", sdtString);
    // Described as an enumeration, but CallMethod reads this slot as a Byte and casts it to
    // TrpDataType.
    params->AddParam("DataType", sdtEnum, nullptr, "TrpDataType");
    params->AddParam("Value", sdtVariant);
    params->AddParam("Result", sdtClass, parameter);
  } else if (SameText(MethodName, "InList")) {
    params->AddParam("Name", sdtString);
    params->AddParam("Result", sdtBoolean);
  } else if (SameText(MethodName, "Remove")) {
    // No Result is declared, so CallMethod must not store one: the last slot here is the Name
    // argument.
    params->AddParam("Name", sdtString);
  } else {
    // Clear also ends up here, as it has no parameters to describe.
    return inherited::GetParams(MethodName);
  }
  return params;
}

bool TscTrpParameterListRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                         Byte Flag) const {
  auto* list = dynamic_cast<TrpParameterList*>(Object);
  if (list == nullptr) return inherited::CallMethod(Object, MethodName, Params, Flag);
  // Evaluated only in the branches that call it, so Clear and ItemsByIndex never read slot 0 as
  // text.
  const auto name = [&] { return ScParam<std::string>(Params, 0); };
  // Follows the list's own lookup rules: in insert mode a script asking for an unknown name
  // receives the spare parameter, otherwise the lookup throws.
  if (SameText(MethodName, "Items")) ParameterListResult<TObject*>(Params, list->Items(name()));
  else if (SameText(MethodName, "ItemsByIndex"))
    ParameterListResult<TObject*>(Params, list->ItemsByIndex(ScParam<Integer>(Params, 0)));
  else if (SameText(MethodName, "Values") || MethodName.empty()) ParameterListResult(Params, list->Values(name()));
  else if (SameText(MethodName, "AddName")) ParameterListResult<TObject*>(Params, list->AddName(name()));
  else if (SameText(MethodName, "Add"))
    ParameterListResult<TObject*>(
        Params, list->Add(name(), static_cast<TrpDataType>(ScParam<Byte>(Params, 1)), ScParam<Variant>(Params, 2)));
  else if (SameText(MethodName, "Clear")) list->Clear();
  else if (SameText(MethodName, "InList")) ParameterListResult(Params, list->InList(name()));
  else if (SameText(MethodName, "Remove")) list->Remove(name());
  else if (SameText(MethodName, "EqualTo")) return false;
  else return inherited::CallMethod(Object, MethodName, Params, Flag);
  // Reached only when one of the branches above has carried out the call.
  return true;
}

bool TscTrpParameterListRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* list = dynamic_cast<TrpParameterList*>(Object);
  if (list == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Only the plain properties are answered here; Items, ItemsByIndex and Values need an argument
  // and run through CallMethod.
  if (SameText(Name, "Count")) Value.IntegerValue = list->Count();
  else if (SameText(Name, "InsertMode")) Value.BooleanValue = list->InsertMode();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTrpParameterListRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* list = dynamic_cast<TrpParameterList*>(Object);
  // An attempt to write Count or another name falls through to the inherited description.
  if (list == nullptr || !SameText(Name, "InsertMode")) return inherited::SetPropValue(Object, Name, Value);
  list->SetInsertMode(Value.BooleanValue);
  return true;
}
