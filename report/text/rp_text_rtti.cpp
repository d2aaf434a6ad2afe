/*
 * Lets scripts describe, read and write the properties of the report's text components by name,
 * and registers those components at start-up. A name is matched without regard to case, first
 * against the class at hand and then up through inherited: "Text" asked of a data-bound text is
 * not known to TscTrpDBTextRTTI, so TscTrpCustomTextRTTI answers it. The tables supply
 * descriptions and stop writes to properties without a setter, while the if chains do the reading
 * and writing. A new property therefore has to be entered in its table and in the chains alike.
 */
#include "report/text/rp_text_rtti.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/text/rp_custom_text.h"
#include "report/text/rp_db_text.h"
#include "report/core/scripting/sc_param_list.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/printables/rp_component_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCustomTextRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTrpDBTextRTTI)

namespace {

// One row describes one property; the spelling in name is the one handed on to PropToRec, however
// the script wrote it.
struct TextPropName {
  const char* name;
  TscScriptDataType type;
  // Goes into the description made by GetPropRec. Neither SetPropValue looks at it: a write is
  // accepted when the name has a setter branch there.
  bool readOnly;
};

// The type in a row must agree with the member of Value that GetPropValue fills for the same name,
// for example sdtInteger for Color and IntegerValue in its branch.
constexpr TextPropName kCustomTextProps[] = {
    {"AutoSize", sdtBoolean, true},         {"CharWrap", sdtBoolean, false},     {"Color", sdtInteger, false},
    {"Description", sdtString, true},       {"RotatedOriginLeft", sdtInteger, true},
    {"RotatedOriginTop", sdtInteger, true}, {"SaveOrder", sdtInteger, false},    {"Save", sdtBoolean, false},
    {"SaveLength", sdtInteger, false},      {"Text", sdtString, false},          {"Transparent", sdtBoolean, false}};

// Holds just what the data-bound text adds; names from kCustomTextProps are reached through
// inherited and need no second row.
constexpr TextPropName kDBTextProps[] = {
    {"AlreadyPrinted", sdtBoolean, true},       {"BlankWhenZero", sdtBoolean, false}, {"FieldValue", sdtVariant, true},
    {"FirstPage", sdtInteger, true},            {"PriorValue", sdtString, true},      {"PriorValueSame", sdtBoolean, true},
    {"ReprintOnSubsequent", sdtBoolean, false}, {"SuppressRepeatedValues", sdtBoolean, false}};

// Searches from the first row and answers a pointer into the table itself, or nullptr when no row
// matches. Both tables have static storage, so the pointer stays valid after the call. N is
// deduced from the array, so rows can be added without keeping a count.
template <std::size_t N>
const TextPropName* FindTextProp(const TextPropName (&Props)[N], std::string_view Name) {
  for (const TextPropName& prop : Props)
    if (SameText(Name, prop.name)) return &prop;
  return nullptr;
}

}  // namespace

// --- TscTrpCustomTextRTTI ------------------------------------------------------------------------

TClass TscTrpCustomTextRTTI::RefClass() const { return TrpCustomText::StaticClass(); }

// Adds two names to those the parent lists. The other rows of kCustomTextProps are not added here,
// though GetPropRec resolves them when asked by name.
void TscTrpCustomTextRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "RotatedOriginLeft");
  AddPropName(Names, "RotatedOriginTop");
}

void TscTrpCustomTextRTTI::GetEventList(TClass Class, TStrings* Names) const {
  inherited::GetEventList(Class, Names);
  AddPropName(Names, "OnFormat");
}

// Answers true once Rec is filled. OnGetText is an event and has no row in the table, so it is
// tested first and described through EventToRec; a name found in neither place is left to the
// parent.
bool TscTrpCustomTextRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "OnGetText")) {
    EventToRec("OnGetText", kEventGetText, true, Rec);
    return true;
  }
  if (const TextPropName* prop = FindTextProp(kCustomTextProps, Name)) {
    PropToRec(prop->name, prop->type, prop->readOnly, Rec);
    return true;
  }
  return inherited::GetPropRec(Class, Name, Rec);
}

// Makes a fresh list on each call for OnGetText, which the caller then owns. Other method names,
// OnFormat among them, go to the parent.
std::unique_ptr<TscParamList> TscTrpCustomTextRTTI::GetParams(std::string_view MethodName) const {
  if (!SameText(MethodName, "OnGetText")) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  params->AddParam("Text", sdtString, nullptr, {}, false, true);
  return params;
}

// The cast gives nullptr for a null Object as well as for one of another class, and the parent
// then decides. Otherwise one member of Value is written, the one for the property's type, and the
// others are left as they were.
bool TscTrpCustomTextRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* text = dynamic_cast<TrpCustomText*>(Object);
  if (text == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "AutoSize")) Value.BooleanValue = text->AutoSize();
  else if (SameText(Name, "CharWrap")) Value.BooleanValue = text->CharWrap();
  else if (SameText(Name, "Color")) Value.IntegerValue = static_cast<Integer>(text->Color());
  else if (SameText(Name, "Description")) Value.StringValue = text->GetDescription();
  else if (SameText(Name, "RotatedOriginLeft")) Value.IntegerValue = text->RotatedOriginLeft();
  else if (SameText(Name, "RotatedOriginTop")) Value.IntegerValue = text->RotatedOriginTop();
  else if (SameText(Name, "SaveOrder")) Value.IntegerValue = text->GetSaveOrder();
  else if (SameText(Name, "Save")) Value.BooleanValue = text->Save();
  else if (SameText(Name, "SaveLength")) Value.IntegerValue = text->SaveLength();
  else if (SameText(Name, "Text")) Value.StringValue = text->GetText();
  else if (SameText(Name, "Transparent")) Value.BooleanValue = text->Transparent();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Names with a setter are tried first. What is left falls in two groups: "Description" has a table
// row but no setter and is refused with false, while a name without a row goes to the parent. The
// order matters, because the table also lists the writable names and would refuse them if it were
// searched first.
bool TscTrpCustomTextRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* text = dynamic_cast<TrpCustomText*>(Object);
  if (text == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "AutoSize")) text->SetAutoSize(Value.BooleanValue);
  else if (SameText(Name, "CharWrap")) text->SetCharWrap(Value.BooleanValue);
  else if (SameText(Name, "Color")) text->SetColor(static_cast<TColor>(Value.IntegerValue));
  else if (SameText(Name, "SaveOrder")) text->SetSaveOrder(Value.IntegerValue);
  else if (SameText(Name, "Save")) text->SetSave(Value.BooleanValue);
  else if (SameText(Name, "SaveLength")) text->SetSaveLength(Value.IntegerValue);
  else if (SameText(Name, "Text")) text->SetText(Value.StringValue);
  else if (SameText(Name, "Transparent")) text->SetTransparent(Value.BooleanValue);
  else if (FindTextProp(kCustomTextProps, Name) != nullptr) return false;  // read-only
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

// --- TscTrpDBTextRTTI ----------------------------------------------------------------------------

TClass TscTrpDBTextRTTI::RefClass() const { return TrpDBText::StaticClass(); }

void TscTrpDBTextRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "FieldValue");
}

// The table of this class is searched before the parent's, so a name present in both would be
// described from here.
bool TscTrpDBTextRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (const TextPropName* prop = FindTextProp(kDBTextProps, Name)) {
    PropToRec(prop->name, prop->type, prop->readOnly, Rec);
    return true;
  }
  return inherited::GetPropRec(Class, Name, Rec);
}

// Works like the parent's reader, with one difference: for FieldValue the component fills
// VariantValue in place instead of returning a value. "Color", for example, matches no branch and
// is read by the parent from the same Object.
bool TscTrpDBTextRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* text = dynamic_cast<TrpDBText*>(Object);
  if (text == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "AlreadyPrinted")) Value.BooleanValue = text->AlreadyPrinted();
  else if (SameText(Name, "BlankWhenZero")) Value.BooleanValue = text->BlankWhenZero();
  else if (SameText(Name, "FieldValue")) text->GetFieldValue(Value.VariantValue);
  else if (SameText(Name, "FirstPage")) Value.IntegerValue = text->FirstPage();
  else if (SameText(Name, "PriorValue")) Value.StringValue = text->PriorValue();
  else if (SameText(Name, "PriorValueSame")) Value.BooleanValue = text->PriorValueSame();
  else if (SameText(Name, "ReprintOnSubsequent")) Value.BooleanValue = text->ReprintOnSubsequent();
  else if (SameText(Name, "SuppressRepeatedValues")) Value.BooleanValue = text->SuppressRepeatedValues();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// Three properties can be written here. The other five rows of kDBTextProps, such as "PriorValue",
// are refused with false and do not reach the parent; "Text" has no row and is set there.
bool TscTrpDBTextRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* text = dynamic_cast<TrpDBText*>(Object);
  if (text == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "BlankWhenZero")) text->SetBlankWhenZero(Value.BooleanValue);
  else if (SameText(Name, "ReprintOnSubsequent")) text->SetReprintOnSubsequent(Value.BooleanValue);
  else if (SameText(Name, "SuppressRepeatedValues")) text->SetSuppressRepeatedValues(Value.BooleanValue);
  else if (FindTextProp(kDBTextProps, Name) != nullptr) return false;  // read-only
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}

// --- start-up ------------------------------------------------------------------------------------

namespace {

// Their palette places: first on the standard and the data page, with their hint messages.
constexpr Integer kTextToolbarPosition = 0;
constexpr Integer kLabelPaletteHint = 172, kDBTextPaletteHint = 167;

}  // namespace

// The first function runs at start-up and the second at exit. The exit steps undo the start-up
// steps in reverse, so a class stays registered until its description and its palette entry are
// gone.
const Unit rpCtrlsUnit = {"rpCtrls",
                          [] {
                            RegisterClasses({TrpLabel::StaticClass(), TrpDBText::StaticClass()});
                            RegisterReportComponent(TrpLabel::StaticClass(), "Standard Components",
                                                    kTextToolbarPosition, kLabelPaletteHint, {}, 0);
                            RegisterReportComponent(TrpDBText::StaticClass(), "Data Components",
                                                    kTextToolbarPosition, kDBTextPaletteHint, {}, 0);
                            // The parent description is registered before the one derived from it,
                            // and at exit the derived one goes first.
                            RegisterRTTIClass(&TscTrpCustomTextRTTI::Class());
                            RegisterRTTIClass(&TscTrpDBTextRTTI::Class());
                          },
                          [] {
                            UnregisterRTTIClass(&TscTrpDBTextRTTI::Class());
                            UnregisterRTTIClass(&TscTrpCustomTextRTTI::Class());
                            UnregisterReportComponent(TrpDBText::StaticClass());
                            UnregisterReportComponent(TrpLabel::StaticClass());
                            UnRegisterClasses({TrpLabel::StaticClass(), TrpDBText::StaticClass()});
                          }};

// The array is static because the span merely points at it; an ordinary local array would be gone
// when the function returns. It is built on the first call and shared by later ones.
std::span<const Unit> ReportComponentsUnits() {
  static const Unit kUnits[] = {rpCtrlsUnit};
  return kUnits;
}
