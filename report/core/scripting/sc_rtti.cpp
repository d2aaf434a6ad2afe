/*
 * Gives access by name to the published properties of a class through the platform's type
 * information. A name is resolved to its TPropInfo, GetDataTypeOfProp maps that property's kind to
 * a script data type, and the type decides which TscValue member GetPropValue fills and
 * SetPropValue reads. GetPropText combines the record with the value. The record builders are
 * layered on PropToRec, which resets the record, so each sets its own fields only after calling
 * the builder below it.
 */
#include "report/core/scripting/sc_rtti.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/classes/type_info/property_table.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/curr_text.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"

namespace {

// Significant digits of the float texts of GetPropText.
constexpr Integer kSingleTextDigits = 8;
constexpr Integer kDoubleTextDigits = 15;
constexpr Integer kExtendedTextDigits = 18;

// Being listed does not promise a readable value: tkInt64 and tkDynArray pass here, but
// GetDataTypeOfProp maps them to sdtNone, which GetPropValue refuses.
bool IsScriptableKind(const TPropInfo& Prop) {
  switch (Prop.Kind()) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkFloat:
    case tkString:
    case tkLString:
    case tkWString:
    case tkClass:
    case tkVariant:
    case tkInt64:
    case tkDynArray: return true;
    default: return false;
  }
}

bool IsEventKind(const TPropInfo& Prop) { return Prop.Kind() == tkMethod; }

// Currency travels as its count of ten-thousandths: exact through the ordinal accessor when the
// property has it, else from the float value rounded to the nearest count.
Int64 ReadCurrencyProp(const TObject* Object, const TPropInfo* Prop) {
  if (Prop->Thunks.GetOrd != nullptr) return GetOrdProp(Object, Prop);
  // An amount of 12.34 becomes 123400. Rounding comes before the cast because the product can land
  // just below the whole count, and the cast alone would cut it down by one.
  return static_cast<Int64>(std::nearbyint(GetFloatProp(Object, Prop) * 10000.0));
}

void WriteCurrencyProp(TObject* Object, const TPropInfo* Prop, Int64 Raw) {
  // The reverse of ReadCurrencyProp: 123400 goes unchanged to an ordinal setter, or as 12.34 to a
  // float setter.
  if (Prop->Thunks.SetOrd != nullptr) SetOrdProp(Object, Prop, Raw);
  else SetFloatProp(Object, Prop, static_cast<double>(Raw) / 10000.0);
}

// Covers the types GetPropText does not format itself; others, such as sdtClass, give an empty
// text. GetDataTypeOfProp never yields the date and time types, so those cases serve records
// filled in another way, for instance by an overriding GetPropRec.
std::string NumberOrDateText(TscScriptDataType DataType, const TscValue& Value) {
  switch (DataType) {
    case sdtSingle: return FloatToStrF(Value.SingleValue, ffGeneral, kSingleTextDigits, 0);
    case sdtDouble: return FloatToStrF(Value.DoubleValue, ffGeneral, kDoubleTextDigits, 0);
    case sdtExtended: return FloatToStrF(Extended80ToDouble(Value.ExtendedValue), ffGeneral, kExtendedTextDigits, 0);
    case sdtCurrency: return CurrToStrF(Currency::FromRaw(Value.CurrencyValue), ffCurrency, 2);
    case sdtDateTime: return DateTimeToStr(Value.DoubleValue);
    case sdtDate: return DateToStr(Value.DoubleValue);
    case sdtTime: return TimeToStr(Value.DoubleValue);
    default: return {};
  }
}

}  // namespace

const TscRTTI& TscRTTI::Class() {
  // Built on the first call, so it can be used during start-up whatever the order of static
  // initialization. There must be just one instance, as descriptions are compared by address.
  static const TscRTTI instance;
  return instance;
}

bool TscRTTI::InheritsFrom(TscRTTIClass Ancestor) const {
  // The walk begins at this description, so a description counts as its own ancestor. A null
  // Ancestor gives false, since the loop ends before comparing against null.
  for (TscRTTIClass description = this; description != nullptr; description = description->ParentDescription()) {
    if (description == Ancestor) return true;
  }
  return false;
}

void TscRTTI::GetPropList(TClass Class, TStrings* Names) const { AddPublishedNames(Class, Names, IsScriptableKind); }

void TscRTTI::GetEventList(TClass Class, TStrings* Names) const { AddPublishedNames(Class, Names, IsEventKind); }

TClass TscRTTI::RefClass() const { return TObject::StaticClass(); }

bool TscRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  const TPropInfo* prop = Class == nullptr ? nullptr : GetPropInfo(Class, Name);
  if (prop == nullptr) return false;
  // This call resets Rec, so the class, enumeration and published fields must be set after it. The
  // name is taken from the type information and therefore has its declared spelling.
  PropToRec(prop->Name, GetDataTypeOfProp(prop), !prop->Writable, Rec);
  if (Rec.DataType == sdtClass) Rec.ClassType = prop->PropType->ClassType();
  // Boolean is an enumeration in the type information, so its type name is recorded as well.
  if (Rec.DataType == sdtEnum || Rec.DataType == sdtBoolean) Rec.EnumTypeName = prop->PropType->Name;
  Rec.IsPublished = true;
  return true;
}

// The end of the parent chain: a method name that no description recognized on the way up gets
// false here, and null from GetParams.
bool TscRTTI::CallMethod(TObject*, std::string_view, TscParamList*, Byte) const { return false; }

std::unique_ptr<TscParamList> TscRTTI::GetParams(std::string_view) const { return nullptr; }

// Fills only the member that belongs to the property's data type; the others keep their earlier
// contents, so the caller must choose the member by type. When the answer is false, Value has not
// been touched.
bool TscRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  const TPropInfo* prop = Object == nullptr ? nullptr : GetPropInfo(Object, Name);
  if (prop == nullptr) return false;
  switch (GetDataTypeOfProp(prop)) {
    case sdtInteger: Value.IntegerValue = static_cast<Integer>(GetOrdProp(Object, prop)); return true;
    case sdtChar: Value.CharValue = static_cast<char>(GetOrdProp(Object, prop)); return true;
    case sdtEnum: Value.EnumValue = static_cast<Byte>(GetOrdProp(Object, prop)); return true;
    case sdtBoolean: Value.BooleanValue = GetOrdProp(Object, prop) != 0; return true;
    case sdtClass: Value.ObjectValue = GetObjectProp(Object, prop); return true;
    case sdtSingle: Value.SingleValue = static_cast<float>(GetFloatProp(Object, prop)); return true;
    case sdtDouble: Value.DoubleValue = GetFloatProp(Object, prop); return true;
    case sdtExtended: Value.ExtendedValue = DoubleToExtended80(GetFloatProp(Object, prop)); return true;
    case sdtCurrency: Value.CurrencyValue = ReadCurrencyProp(Object, prop); return true;
    case sdtString:
      // A string kind alone is not enough: without a string getter the property is reported as
      // unreadable and GetStrProp is not called.
      if (prop->Thunks.GetStr == nullptr) return false;
      Value.StringValue = GetStrProp(Object, prop);
      return true;
    default: return false;
  }
}

std::string TscRTTI::GetPropText(TObject* Object, std::string_view Name) const {
  TscPropRec rec;
  TscValue value;
  // Both calls are virtual, so a description that overrides them also gets texts for its own
  // names. An empty result may mean a failed lookup or a string that is really empty.
  if (Object == nullptr || !GetPropRec(Object->ClassType(), Name, rec) || !GetPropValue(Object, Name, value)) return {};
  switch (rec.DataType) {
    case sdtInteger: return IntToStr(value.IntegerValue);
    // A character is shown as its code, so 'A' gives "65". Going through Byte keeps codes above
    // 127 positive where char is signed.
    case sdtChar: return IntToStr(static_cast<Byte>(value.CharValue));
    case sdtString: return value.StringValue;
    case sdtBoolean: return value.BooleanValue ? "True" : "False";
    case sdtVariant: return value.VariantValue.AsString();
    case sdtEnum: {
      // The value's name comes from the published type information, so an enumeration that a
      // description answers for without its being published gives an empty text.
      const TPropInfo* prop = GetPropInfo(Object, Name);
      return prop == nullptr ? std::string() : GetEnumName(prop->PropType, value.EnumValue);
    }
    default: return NumberOrDateText(rec.DataType, value);
  }
}

bool TscRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  const TPropInfo* prop = Object == nullptr ? nullptr : GetPropInfo(Object, Name);
  if (prop == nullptr || !prop->Writable) return false;
  switch (GetDataTypeOfProp(prop)) {
    case sdtInteger: SetOrdProp(Object, prop, Value.IntegerValue); return true;
    // Without the Byte step, a character with code 233 would be passed as -23 where char is
    // signed.
    case sdtChar: SetOrdProp(Object, prop, static_cast<Byte>(Value.CharValue)); return true;
    case sdtEnum: SetOrdProp(Object, prop, Value.EnumValue); return true;
    case sdtBoolean: SetOrdProp(Object, prop, Value.BooleanValue ? 1 : 0); return true;
    case sdtClass: SetObjectProp(Object, prop, Value.ObjectValue); return true;
    case sdtSingle: SetFloatProp(Object, prop, Value.SingleValue); return true;
    case sdtDouble: SetFloatProp(Object, prop, Value.DoubleValue); return true;
    case sdtExtended: SetFloatProp(Object, prop, Extended80ToDouble(Value.ExtendedValue)); return true;
    case sdtCurrency: WriteCurrencyProp(Object, prop, Value.CurrencyValue); return true;
    case sdtString:
      if (prop->Thunks.SetStr == nullptr) return false;
      SetStrProp(Object, prop, Value.StringValue);
      return true;
    default: return false;
  }
}

void TscRTTI::PropToRec(std::string_view Name, TscScriptDataType DataType, bool ReadOnly, TscPropRec& Rec) {
  // The reset also frees any parameter list Rec owned and puts EventID back to -1. Name must not
  // be a view of Rec.Name, because it is copied only after the reset.
  Rec = TscPropRec{};
  Rec.Name = std::string(Name);
  Rec.DataType = DataType;
  Rec.ReadOnly = ReadOnly;
}

void TscRTTI::ClassPropToRec(std::string_view Name, TClass Class, bool ReadOnly, TscPropRec& Rec) {
  PropToRec(Name, sdtClass, ReadOnly, Rec);
  Rec.ClassType = Class;
}

void TscRTTI::EnumPropToRec(std::string_view Name, std::string_view EnumTypeName, bool ReadOnly, TscPropRec& Rec) {
  PropToRec(Name, sdtEnum, ReadOnly, Rec);
  Rec.EnumTypeName = std::string(EnumTypeName);
}

void TscRTTI::MethodToRec(std::string_view Name, bool WithParams, TscPropRec& Rec) const {
  PropToRec(Name, sdtMethod, true, Rec);
  if (!WithParams) return;
  // GetParams is virtual, so the list comes from the description on which the builder was called.
  Rec.Params = GetParams(Name);
  if (Rec.Params == nullptr || Rec.Params->Count() == 0) return;
  // Only the last parameter is examined. With "Index" (sdtInteger) followed by "Result"
  // (sdtClass), the record takes the class of "Result" while its DataType stays sdtMethod.
  const TscParamRec& last = Rec.Params->GetParamRec(Rec.Params->Count() - 1);
  if (SameText(last.Name, "Result") && last.DataType == sdtClass) Rec.ClassType = last.ClassType;
}

void TscRTTI::EventToRec(std::string_view Name, Integer EventID, bool WithParams, TscPropRec& Rec) const {
  MethodToRec(Name, WithParams, Rec);
  // Set after MethodToRec, whose reset would otherwise put it back to -1.
  Rec.EventID = EventID;
}

void TscRTTI::ArrayPropToRec(std::string_view Name, TscPropRec& Rec) const {
  MethodToRec(Name, true, Rec);
  Rec.IsArrayProp = true;
}

void TscRTTI::ConstructorToRec(std::string_view Name, TClass Class, TscPropRec& Rec) const {
  MethodToRec(Name, true, Rec);
  // Replaces any class MethodToRec took from a "Result" parameter.
  Rec.ClassType = Class;
  // A constructor without parameters of its own may have no list yet, and the two entries below
  // need one. They then stand at positions 0 and 1; after two own parameters they would stand at 2
  // and 3.
  if (Rec.Params == nullptr) Rec.Params = std::make_unique<TscParamList>();
  Rec.Params->AddParam("Class", sdtClass, Class);
  Rec.Params->AddParam("Result", sdtClass);
  Rec.IsConstructor = true;
}

TscScriptDataType TscRTTI::GetDataTypeOfProp(const TPropInfo* PropInfo) {
  const TTypeInfo* type = PropInfo->PropType;
  switch (type->Kind) {
    case tkInteger: return sdtInteger;
    case tkChar: return sdtChar;
    // Boolean is told from other enumerations by its type name alone, so an enumeration with
    // another name is handled by its ordinal as sdtEnum.
    case tkEnumeration: return SameText(type->Name, "Boolean") ? sdtBoolean : sdtEnum;
    case tkFloat:
      switch (type->FloatType) {
        case ftSingle: return sdtSingle;
        case ftDouble: return sdtDouble;
        case ftCurr: return sdtCurrency;
        default: return sdtExtended;
      }
    case tkString:
    case tkLString:
    case tkWString: return sdtString;
    case tkClass: return sdtClass;
    case tkVariant: return sdtVariant;
    // sdtNone matches no case in GetPropValue or SetPropValue, so both answer false for these
    // kinds.
    default: return sdtNone;
  }
}

// Collects the names first so that they can be sorted ignoring case before they are added. Entries
// already in Names are neither sorted nor checked for duplicates here.
void TscRTTI::AddPublishedNames(TClass Class, TStrings* Names, bool (*Accept)(const TPropInfo&)) {
  if (Class == nullptr) return;
  std::vector<std::string> names;
  for (const TPropInfo& prop : GetPropInfos(Class)) {
    if (Accept(prop)) names.push_back(prop.Name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  for (const std::string& name : names) Names->Add(name);
}

void AddPropName(TStrings* Names, std::string_view Name) { Names->Add(std::string(Name)); }

void AddMethodName(TStrings* Names, std::string_view Name) { Names->Add(std::string(Name)); }

void RemovePropName(TStrings* Names, std::string_view Name) {
  for (Integer i = 0; i < Names->Count(); ++i) {
    if (SameText(Names->Strings(i), Name)) {
      // Only the first match is deleted. Returning at once also means the loop never continues
      // with indexes shifted by the deletion.
      Names->Delete(i);
      return;
    }
  }
}
