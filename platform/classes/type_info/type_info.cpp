// Built-in type information and the enumeration and set conversions.
#include "platform/classes/type_info/type_info.h"

#include <limits>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/int_text.h"

namespace {

// Both bounds are inclusive, and fields not set here keep the defaults of TTypeInfo.
TTypeInfo Ordinal(TTypeKind kind, const char* name, TOrdType ordType, Int64 minValue, Int64 maxValue) {
  TTypeInfo info;
  info.Kind = kind;
  info.Name = name;
  info.OrdType = ordType;
  info.MinValue = minValue;
  info.MaxValue = maxValue;
  return info;
}

template <class T>
TTypeInfo Integral(const char* name, TOrdType ordType) {
  return Ordinal(tkInteger, name, ordType, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
}

TTypeInfo Simple(TTypeKind kind, const char* name) {
  TTypeInfo info;
  info.Kind = kind;
  info.Name = name;
  return info;
}

TTypeInfo Float(const char* name, TFloatType floatType) {
  TTypeInfo info = Simple(tkFloat, name);
  info.FloatType = floatType;
  return info;
}

// Control characters count as blanks too. The cast matters where char is signed: a byte of 0x80 or
// above would otherwise be negative and get trimmed as a blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

const TTypeInfo* TypeInfoOf(TTypeTag<bool>) {
  // Built as an enumeration, so the kind is tkEnumeration with False = 0 and True = 1, and
  // GetEnumValue finds "true" in any case. The static is built on the first call, and its address
  // stays the same afterwards.
  static const TTypeInfo info = MakeEnumTypeInfo("Boolean", "False, True");
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<char>) {
  static const TTypeInfo info = Ordinal(tkChar, "Char", otUByte, 0, 255);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<char16_t>) {
  static const TTypeInfo info = Ordinal(tkWChar, "WideChar", otUWord, 0, 65535);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<ShortInt>) {
  static const TTypeInfo info = Integral<ShortInt>("ShortInt", otSByte);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Byte>) {
  static const TTypeInfo info = Integral<Byte>("Byte", otUByte);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<SmallInt>) {
  static const TTypeInfo info = Integral<SmallInt>("SmallInt", otSWord);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Word>) {
  static const TTypeInfo info = Integral<Word>("Word", otUWord);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Integer>) {
  static const TTypeInfo info = Integral<Integer>("Integer", otSLong);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Cardinal>) {
  static const TTypeInfo info = Integral<Cardinal>("Cardinal", otULong);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Int64>) {
  // TOrdType has no 64-bit member, so only the kind and the range show the full width.
  static const TTypeInfo info = Ordinal(tkInt64, "Int64", otSLong, std::numeric_limits<Int64>::min(),
                                        std::numeric_limits<Int64>::max());
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<float>) {
  static const TTypeInfo info = Float("Single", ftSingle);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<double>) {
  static const TTypeInfo info = Float("Double", ftDouble);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Currency>) {
  static const TTypeInfo info = Float("Currency", ftCurr);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<Variant>) {
  static const TTypeInfo info = Simple(tkVariant, "Variant");
  return &info;
}
// Differs from the info of double only in its name and address; kind and float type are the same.
const TTypeInfo* DateTimeTypeInfo() {
  static const TTypeInfo info = Float("TDateTime", ftDouble);
  return &info;
}
const TTypeInfo* ExtendedTypeInfo() {
  static const TTypeInfo info = Float("Extended", ftExtended);
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<std::string>) {
  static const TTypeInfo info = Simple(tkLString, "string");
  return &info;
}
const TTypeInfo* TypeInfoOf(TTypeTag<std::u16string>) {
  static const TTypeInfo info = Simple(tkWString, "WideString");
  return &info;
}

TTypeInfo MakeEnumTypeInfo(std::string_view name, std::string_view identifiers) {
  // The range starts out empty (0 .. -1), which is also what an empty identifier list ends with.
  TTypeInfo info = Ordinal(tkEnumeration, "", otUByte, 0, -1);
  info.Name = std::string(name);
  while (!identifiers.empty()) {
    const std::size_t comma = identifiers.find(',');
    // Without a comma, find gives npos and substr takes the whole rest. "False, True" yields
    // "False", then " True", trimmed to "True". A name's position becomes its value, so the list
    // must be in value order.
    info.Names.emplace_back(TrimView(identifiers.substr(0, comma)));
    identifiers = comma == std::string_view::npos ? std::string_view{} : identifiers.substr(comma + 1);
  }
  info.MaxValue = static_cast<Int64>(info.Names.size()) - 1;
  // With 256 names the highest value is 255 and still fits a byte; the 257th needs a word.
  if (info.Names.size() > 256) info.OrdType = otUWord;
  return info;
}

// Reads compType at once for the name and keeps the pointer, so it must not be null and must
// outlive the result.
TTypeInfo MakeSetTypeInfo(const TTypeInfo* compType) {
  TTypeInfo info = Simple(tkSet, "");
  info.Name = "set of " + compType->Name;
  info.OrdType = otULong;
  info.CompType = compType;
  return info;
}

std::string GetEnumName(const TTypeInfo* typeInfo, Integer value) {
  if (typeInfo->Kind != tkEnumeration) return IntToStr(value);
  // Both ends are checked before the value is used as an index.
  if (value < 0 || value >= static_cast<Integer>(typeInfo->Names.size())) return {};
  return typeInfo->Names[value];
}

Integer GetEnumValue(const TTypeInfo* typeInfo, std::string_view name) {
  if (typeInfo->Kind != tkEnumeration) return StrToIntDef(name, -1);
  // The index found is the value; should two names differ only in case, the lower value wins.
  for (std::size_t i = 0; i < typeInfo->Names.size(); ++i)
    if (SameText(typeInfo->Names[i], name)) return static_cast<Integer>(i);
  return -1;
}

std::string SetToString(const TTypeInfo* setType, UInt64 mask, bool brackets) {
  std::string text;
  const auto& names = setType->CompType->Names;
  // Bits without a name are left out, and the limit of 64 keeps the shift below the width of the
  // mask. For names a, b, c, mask 5 gives "[a,c]" and mask 0 gives "[]".
  for (std::size_t i = 0; i < names.size() && i < 64; ++i) {
    if ((mask & (UInt64{1} << i)) == 0) continue;
    if (!text.empty()) text += ',';
    text += names[i];
  }
  return brackets ? "[" + text + "]" : text;
}

UInt64 StringToSet(const TTypeInfo* setType, std::string_view text) {
  text = TrimView(text);
  // Each bracket is optional by itself; blanks are trimmed first so that they cannot hide one.
  if (!text.empty() && text.front() == '[') text.remove_prefix(1);
  if (!text.empty() && text.back() == ']') text.remove_suffix(1);
  UInt64 mask = 0;
  // Blank text gives 0 and a trailing comma is accepted, but an empty item between two commas is
  // looked up like any other name. With names a, b, c, "[a, c]" gives 1 | 4 = 5; a repeated name
  // changes nothing.
  while (!TrimView(text).empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = TrimView(text.substr(0, comma));
    const Integer value = GetEnumValue(setType->CompType, item);
    // Rejects unknown names (-1) and values with no bit in the mask before the shift below.
    if (value < 0 || value >= 64)
      throw EPropertyConvertError(Format(classes_text::kInvalidPropertyElement, {item}));
    mask |= UInt64{1} << value;
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return mask;
}
