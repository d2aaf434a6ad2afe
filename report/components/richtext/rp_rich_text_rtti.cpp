/*
 * Describes the rich text components to the script layer, which asks for members by name.
 * GetPropRec tells what kind of member a name is, GetParams lists the parameters of a method or
 * event, and CallMethod, GetPropValue and SetPropValue carry the request over to the live
 * component. Three name tables feed the lookups, but calls and value accesses are spelled out
 * branch by branch, so tables and branches have to be kept in step. Names and objects that a
 * description does not handle go to its parent class. The unit at the end registers the components
 * and their descriptions.
 */
#include "report/components/richtext/rp_rich_text_rtti.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/stream.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/ui/edit/rich_edit.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rich_text.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCustomRichTextRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpDBRichTextRTTI)

namespace {

constexpr Integer kRichTextHint = 351, kDBRichTextHint = 352;

// One row per plain property, from which GetPropRec makes the property record. The type must agree
// with the TscValue member that GetPropValue fills for the name, and readOnly with a refusal in
// SetPropValue, because neither of those methods reads this table.
struct RichTextPropName {
  const char* name;
  TscScriptDataType type;
  bool readOnly;
};

constexpr RichTextPropName kRichTextProps[] = {
    {"StartCharPos", sdtInteger, true}, {"EndCharPos", sdtInteger, true}, {"PlainText", sdtString, true},
    {"RichText", sdtString, false},     {"SelText", sdtString, false},    {"SelStart", sdtInteger, false},
    {"SelLength", sdtInteger, false}};

// One row per object property. The class is kept as a function and asked for only when GetPropRec
// finds the name, so building the table does not need the class objects yet.
struct RichTextObjectName {
  const char* name;
  TClass (*type)();
};

const RichTextObjectName kRichTextObjects[] = {{"RichTextStream", &TMemoryStream::StaticClass},
                                               {"RichTextStrings", &TStrings::StaticClass},
                                               {"Paragraph", &TParaAttributes::StaticClass},
                                               {"SelAttributes", &TTextAttributes::StaticClass}};

// Shared by GetPropList, GetPropRec and CallMethod. A name added here also needs its parameters in
// GetParams and its own branch in CallMethod, where a method not recognised earlier is taken for
// one of the two stream methods.
constexpr const char* kRichTextMethods[] = {"FindText", "LoadFromFile", "LoadFromRTFStream", "SaveToFile",
                                            "SaveToRTFStream"};

bool IsRichTextMethod(std::string_view Name) {
  for (const char* method : kRichTextMethods)
    if (SameText(Name, method)) return true;
  return false;
}

// Reads one argument by name, which must be spelled as GetParams declares it; T has to suit the
// declared type, for example Integer for sdtInteger. The value starts as 0, false or an empty
// string, so it is defined even if the read leaves it alone.
template <class T>
T RichTextParam(const TscParamList* Params, const char* Name) {
  T value{};
  Params->GetParamValue(Params->IndexOf(Name), value);
  return value;
}

}  // namespace

// --- TscTrpCustomRichTextRTTI ----------------------------------------------------------------------

TClass TscTrpCustomRichTextRTTI::RefClass() const { return TrpCustomRichText::StaticClass(); }

// The parent's names come first, then PlainText and the methods. The events and the remaining
// properties are not added here, although GetPropRec answers for them.
void TscTrpCustomRichTextRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "PlainText");
  for (const char* method : kRichTextMethods) AddPropName(Names, method);
}

// Tries the events, then the methods, then the two property tables, and leaves a name found in
// none of them to the parent, whose answer is passed on.
bool TscTrpCustomRichTextRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "OnGetRichText")) EventToRec("OnGetRichText", kEventGetRichText, true, Rec);
  else if (SameText(Name, "OnMailMerge")) EventToRec("OnMailMerge", kEventMailMerge, false, Rec);
  else if (IsRichTextMethod(Name)) MethodToRec(Name, true, Rec);
  else {
    for (const RichTextPropName& prop : kRichTextProps)
      if (SameText(Name, prop.name)) {
        // The record gets the table's spelling and not the script's: SameText ignores case, so a
        // lookup of plaintext is recorded as PlainText.
        PropToRec(prop.name, prop.type, prop.readOnly, Rec);
        return true;
      }
    for (const RichTextObjectName& object : kRichTextObjects)
      if (SameText(Name, object.name)) {
        // Read-only concerns the property, not the object: a script can work on the object it
        // gets, but SetPropValue has no branch that would replace it.
        ClassPropToRec(object.name, object.type(), true, Rec);
        return true;
      }
    return inherited::GetPropRec(Class, Name, Rec);
  }
  return true;
}

// Builds a new list for each call and hands it to the caller. The parameter names are a contract
// with CallMethod, which looks the arguments up by them. OnMailMerge has no branch here and gets
// the parent's answer.
std::unique_ptr<TscParamList> TscTrpCustomRichTextRTTI::GetParams(std::string_view MethodName) const {
  auto params = std::make_unique<TscParamList>();
  if (SameText(MethodName, "OnGetRichText")) {
    params->AddParam("Text", sdtString, nullptr, {}, false, true);
  } else if (SameText(MethodName, "FindText")) {
    params->AddParam("SearchStr", sdtString);
    params->AddParam("StartPos", sdtInteger);
    params->AddParam("Length", sdtInteger);
    params->AddParam("WholeWord", sdtBoolean);
    params->AddParam("MatchCase", sdtBoolean);
    // The return value travels as a parameter too: CallMethod stores FindText's answer in this
    // entry.
    params->AddParam("Result", sdtInteger);
  } else if (SameText(MethodName, "LoadFromFile") || SameText(MethodName, "SaveToFile")) {
    params->AddParam("aFileName", sdtString);
  } else if (SameText(MethodName, "LoadFromRTFStream") || SameText(MethodName, "SaveToRTFStream")) {
    params->AddParam("aStream", sdtObject, TStream::StaticClass());
  } else {
    return inherited::GetParams(MethodName);
  }
  return params;
}

// Runs a script call on the component. Object must be a TrpCustomRichText, Params must exist and
// the name must be in kRichTextMethods; if one of these fails, the parent gets the call unchanged.
bool TscTrpCustomRichTextRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                          Byte Flag) const {
  auto* rich = dynamic_cast<TrpCustomRichText*>(Object);
  if (rich == nullptr || Params == nullptr || !IsRichTextMethod(MethodName))
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  if (SameText(MethodName, "FindText")) {
    // Fetching by name makes the order in which C++ evaluates these arguments, which the language
    // leaves open, irrelevant.
    const Integer found = rich->FindText(
        RichTextParam<std::string>(Params, "SearchStr"), RichTextParam<Integer>(Params, "StartPos"),
        RichTextParam<Integer>(Params, "Length"), RichTextParam<bool>(Params, "WholeWord"),
        RichTextParam<bool>(Params, "MatchCase"));
    Params->SetParamValue(Params->IndexOf("Result"), found);
  } else if (SameText(MethodName, "LoadFromFile")) {
    rich->LoadFromFile(RichTextParam<std::string>(Params, "aFileName"));
  } else if (SameText(MethodName, "SaveToFile")) {
    rich->SaveToFile(RichTextParam<std::string>(Params, "aFileName"));
  } else if (auto* stream = dynamic_cast<TStream*>(Params->GetObjectPointer(Params->IndexOf("aStream")))) {
    // Reached only with a real TStream: the cast in the condition gives null for another kind of
    // object, and then neither call is made. The other methods are ruled out by now, so a name
    // that is not LoadFromRTFStream means SaveToRTFStream.
    if (SameText(MethodName, "LoadFromRTFStream")) rich->LoadFromRTFStream(stream);
    else rich->SaveToRTFStream(stream);
  }
  return true;
}

// Each branch sets one member of Value, the one that fits the type GetPropRec reports:
// IntegerValue, StringValue or ObjectValue. The other members are left as they were, so the reader
// has to pick by that type.
bool TscTrpCustomRichTextRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* rich = dynamic_cast<TrpCustomRichText*>(Object);
  if (rich == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "StartCharPos")) Value.IntegerValue = rich->StartCharPos();
  else if (SameText(Name, "EndCharPos")) Value.IntegerValue = rich->EndCharPos();
  else if (SameText(Name, "PlainText")) Value.StringValue = rich->PlainText();
  else if (SameText(Name, "RichText")) Value.StringValue = rich->GetRichText();
  else if (SameText(Name, "SelText")) Value.StringValue = rich->SelText();
  else if (SameText(Name, "SelStart")) Value.IntegerValue = rich->SelStart();
  else if (SameText(Name, "SelLength")) Value.IntegerValue = rich->SelLength();
  else if (SameText(Name, "RichTextStream")) Value.ObjectValue = rich->GetRichTextStream();
  else if (SameText(Name, "RichTextStrings")) Value.ObjectValue = rich->RichTextStrings();
  else if (SameText(Name, "Paragraph")) Value.ObjectValue = rich->Paragraph();
  else if (SameText(Name, "SelAttributes")) Value.ObjectValue = rich->SelAttributes();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Writes go through the component's setters. The three read-only plain properties answer false at
// once instead of reaching the parent, while the object properties and unknown names are passed
// on.
bool TscTrpCustomRichTextRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* rich = dynamic_cast<TrpCustomRichText*>(Object);
  if (rich == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "RichText")) rich->SetRichText(Value.StringValue);
  else if (SameText(Name, "SelText")) rich->SetSelText(Value.StringValue);
  else if (SameText(Name, "SelStart")) rich->SetSelStart(Value.IntegerValue);
  else if (SameText(Name, "SelLength")) rich->SetSelLength(Value.IntegerValue);
  else if (SameText(Name, "StartCharPos") || SameText(Name, "EndCharPos") || SameText(Name, "PlainText")) return false;
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

// --- TscTrpDBRichTextRTTI --------------------------------------------------------------------------

TClass TscTrpDBRichTextRTTI::RefClass() const { return TrpDBRichText::StaticClass(); }

// Other names run through the lookup of TscTrpCustomRichTextRTTI and from there to its parent.
// This class does not override GetPropList, so it answers for AutoDisplay without adding it to the
// list of names.
bool TscTrpDBRichTextRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (!SameText(Name, "AutoDisplay")) return inherited::GetPropRec(Class, Name, Rec);
  PropToRec("AutoDisplay", sdtBoolean, false, Rec);
  return true;
}

// Needs both the right name and a TrpDBRichText: AutoDisplay asked of a plain rich text component
// fails the cast and is left to the parent.
bool TscTrpDBRichTextRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* rich = dynamic_cast<TrpDBRichText*>(Object);
  if (rich == nullptr || !SameText(Name, "AutoDisplay")) return inherited::GetPropValue(Object, Name, Value);
  Value.BooleanValue = rich->AutoDisplay();
  return true;
}

// Makes the same test as GetPropValue and reads BooleanValue, in line with the sdtBoolean that
// GetPropRec reports.
bool TscTrpDBRichTextRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* rich = dynamic_cast<TrpDBRichText*>(Object);
  if (rich == nullptr || !SameText(Name, "AutoDisplay")) return inherited::SetPropValue(Object, Name, Value);
  rich->SetAutoDisplay(Value.BooleanValue);
  return true;
}

// --- start-up --------------------------------------------------------------------------------------

const Unit rpRichTextUnit = {"rpRichText",
                             [] {
                               RegisterReportComponent(TrpRichText::StaticClass(), "Standard Components", 2,
                                                       kRichTextHint, "", 0);
                               RegisterReportComponent(TrpDBRichText::StaticClass(), "Data Components", 2,
                                                       kDBRichTextHint, "", 0);
                               RegisterRTTIClass(&TscTrpCustomRichTextRTTI::Class());
                               RegisterRTTIClass(&TscTrpDBRichTextRTTI::Class());
                             },
                             [] {
                               // Takes everything back in the reverse order of the start-up, so
                               // the derived description leaves before the one it builds on, and
                               // the components go last.
                               UnregisterRTTIClass(&TscTrpDBRichTextRTTI::Class());
                               UnregisterRTTIClass(&TscTrpCustomRichTextRTTI::Class());
                               UnregisterReportComponent(TrpDBRichText::StaticClass());
                               UnregisterReportComponent(TrpRichText::StaticClass());
                             }};

std::span<const Unit> RichTextUnits() {
  // Filled on the first call and not during static initialisation, because rpDrawRichTextUnit
  // comes from another source file and the order of initialisation between files is not fixed.
  // Being static, the array stays alive behind the returned span.
  static const Unit kUnits[] = {rpDrawRichTextUnit, rpRichTextUnit};
  return kUnits;
}
