/*
 * Lets report scripts look up, read and write the properties of a bar code component by name. A
 * constant table gives each name its script type, while reading and writing each walk their own
 * chain of name tests, so a new property has to be added in all three places. A name found in none
 * of them, or an object of another class, passes to the inherited description. The methods keep no
 * state between calls.
 */
#include "report/components/barcode/rp_barcode_rtti.h"

#include "platform/core/strings/ansi_strings.h"
#include "report/components/barcode/rp_barcode.h"
#include "report/core/scripting/sc_param_list.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpBarCodeRTTI)

namespace {

struct BarCodeScriptProp {
  const char* name;
  TscScriptDataType type;
  const char* enumType;  // for sdtEnum
};

// enumType is set exactly where the type is sdtEnum; GetPropRec passes it on in that case without
// testing it for null.
constexpr BarCodeScriptProp kBarCodeScriptProps[] = {
    {"AddOnCode", sdtString, nullptr},          {"AutoEncode", sdtBoolean, nullptr},
    {"AutoSizeFont", sdtBoolean, nullptr},      {"BarCodeType", sdtEnum, "TrpBarCodeType"},
    {"BarColor", sdtEnum, "TColor"},            {"BarWidth", sdtSingle, nullptr},
    {"BearerBars", sdtBoolean, nullptr},        {"CalcCheckDigit", sdtBoolean, nullptr},
    {"Data", sdtString, nullptr},               {"Orientation", sdtEnum, "TrpBarCodeOrientation"},
    {"PrintHumanReadable", sdtBoolean, nullptr}, {"WideBarRatio", sdtSingle, nullptr}};

// The result points into the constant table, so it stays valid for the whole run; null means the
// name is not a bar code property. SameText ignores case, so "barwidth" finds "BarWidth".
const BarCodeScriptProp* FindBarCodeScriptProp(std::string_view Name) {
  for (const BarCodeScriptProp& prop : kBarCodeScriptProps)
    if (SameText(Name, prop.name)) return &prop;
  return nullptr;
}

}  // namespace

TClass TscTrpBarCodeRTTI::RefClass() const { return TrpBarCode::StaticClass(); }

// For a name in the table Class plays no part; it matters only when the call goes on to the
// inherited description.
bool TscTrpBarCodeRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  const BarCodeScriptProp* prop = FindBarCodeScriptProp(Name);
  if (prop == nullptr) return inherited::GetPropRec(Class, Name, Rec);
  if (prop->type == sdtEnum) EnumPropToRec(prop->name, prop->enumType, false, Rec);
  else PropToRec(prop->name, prop->type, false, Rec);
  return true;
}

bool TscTrpBarCodeRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  // The cast also yields null for a null Object, so that case takes the inherited path too.
  auto* code = dynamic_cast<TrpCustomBarCode*>(Object);
  if (code == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Each branch fills the one member of Value that suits its property; the other members are left
  // as the caller had them.
  if (SameText(Name, "AddOnCode")) Value.StringValue = code->AddOnCode();
  else if (SameText(Name, "AutoEncode")) Value.BooleanValue = code->AutoEncode();
  else if (SameText(Name, "AutoSizeFont")) Value.BooleanValue = code->AutoSizeFont();
  else if (SameText(Name, "BarCodeType")) Value.EnumValue = static_cast<Byte>(code->BarCodeType());
  else if (SameText(Name, "BarColor")) Value.IntegerValue = static_cast<Integer>(code->BarColor());
  else if (SameText(Name, "BarWidth")) Value.SingleValue = code->BarWidth();
  else if (SameText(Name, "BearerBars")) Value.BooleanValue = code->BearerBars();
  else if (SameText(Name, "CalcCheckDigit")) Value.BooleanValue = code->CalcCheckDigit();
  else if (SameText(Name, "Data")) Value.StringValue = code->GetData();
  else if (SameText(Name, "Orientation")) Value.EnumValue = static_cast<Byte>(code->Orientation());
  else if (SameText(Name, "PrintHumanReadable")) Value.BooleanValue = code->PrintHumanReadable();
  else if (SameText(Name, "WideBarRatio")) Value.SingleValue = code->WideBarRatio();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

// True means that a branch took the name. What the component's setter made of the value is not
// looked at, so a script learns of a refusal here only for an ordinal out of range.
bool TscTrpBarCodeRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* code = dynamic_cast<TrpCustomBarCode*>(Object);
  if (code == nullptr) return inherited::SetPropValue(Object, Name, Value);
  if (SameText(Name, "AddOnCode")) code->SetAddOnCode(Value.StringValue);
  else if (SameText(Name, "AutoEncode")) code->SetAutoEncode(Value.BooleanValue);
  else if (SameText(Name, "AutoSizeFont")) code->SetAutoSizeFont(Value.BooleanValue);
  else if (SameText(Name, "BarCodeType")) {
    // An ordinal beyond the enumeration names no symbology.
    if (Value.EnumValue > static_cast<Byte>(bcMSI)) return false;
    // C++ does not check this cast, so the range test has to come before it.
    code->SetBarCodeType(static_cast<TrpBarCodeType>(Value.EnumValue));
  } else if (SameText(Name, "BarColor")) code->SetBarColor(static_cast<TColor>(Value.IntegerValue));
  else if (SameText(Name, "BarWidth")) code->SetBarWidth(Value.SingleValue);
  else if (SameText(Name, "BearerBars")) code->SetBearerBars(Value.BooleanValue);
  else if (SameText(Name, "CalcCheckDigit")) code->SetCalcCheckDigit(Value.BooleanValue);
  else if (SameText(Name, "Data")) code->SetData(Value.StringValue);
  else if (SameText(Name, "Orientation")) {
    // The draw command uses an orientation as an index into a table of four angles, so a larger
    // ordinal must not become one.
    if (Value.EnumValue > static_cast<Byte>(orBottomToTop)) return false;
    code->SetOrientation(static_cast<TrpBarCodeOrientation>(Value.EnumValue));
  } else if (SameText(Name, "PrintHumanReadable")) code->SetPrintHumanReadable(Value.BooleanValue);
  else if (SameText(Name, "WideBarRatio")) code->SetWideBarRatio(Value.SingleValue);
  else return inherited::SetPropValue(Object, Name, Value);
  return true;
}
