// Conversions of Variant values (see variant.h; docs/platform-variant.md has the rules as a table).
#include <cfloat>
#include <cmath>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/curr_text.h"
#include "platform/core/dates/date_text.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/variant/variant.h"
#include "platform/core/variant/variant_access.h"

namespace {

using variant_detail::IsIntegerType;
using variant_detail::RaiseCastError;
using variant_detail::RaiseOverflow;

// 2^63, the first double above the Int64 range; the largest Int64 itself has no exact double.
constexpr double kVariantTwoTo63 = 9223372036854775808.0;

// The text a String or OleStr holds, as code page 874 bytes.
std::string TextOf(const Variant& v) {
  return v.VarType() == varOleStr ? Utf16ToCp874(VariantAccess::Wide(v)) : VariantAccess::Text(v);
}

Int64 RoundToInt64(double value) {
  // The test is negated so that a NaN, for which every comparison is false, raises the error too.
  if (!(std::fabs(value) < kVariantTwoTo63)) RaiseOverflow();   // NaN included
  return Round(value);
}

// Currency's count of ten-thousandths to whole units, halves to even.
Int64 RoundCurrency(Int64 raw) {
  Int64 whole = raw / Currency::kScale, rest = raw % Currency::kScale;
  // C++ division truncates toward zero, so a negative rest is shifted to make whole the floor and
  // rest 0 or more. For -2.5, raw -25000 gives -2 and -5000, then -3 and 5000; the tie finds -3
  // odd and steps up to -2.
  if (rest < 0) {
    rest += Currency::kScale;
    --whole;
  }
  // The parity test is != 0 because an odd negative whole leaves -1, not 1. 2.5 stays at 2 and 3.5
  // goes to 4.
  if (rest > Currency::kScale / 2 || (rest == Currency::kScale / 2 && whole % 2 != 0)) ++whole;
  return whole;
}

// The target only names the type in the error that a stamp with fields out of range raises.
TDateTime StampToDateTime(const Variant& v, TVarType target) {
  TDateTime result;
  if (!TrySQLTimeStampToDateTime(VariantAccess::Stamp(v), result)) RaiseCastError(v.VarType(), target);
  return result;
}

double TextToDouble(const Variant& v, TVarType target) {
  double value;
  if (!TryStrToFloat(TextOf(v), value)) RaiseCastError(v.VarType(), target);
  return value;
}

Int64 TextToInt64(const Variant& v, TVarType target) {
  const std::string text = TextOf(v);
  Int64 value;
  // Integer text is tried first to keep all its digits: 9007199254740993 would become
  // 9007199254740992 by way of a double. Text with a fraction takes the slower path and is
  // rounded, and integer text too large for Int64 ends there in the overflow error.
  if (TryStrToInt64(text, value)) return value;
  double number;
  if (!TryStrToFloat(text, number)) RaiseCastError(v.VarType(), target);
  return RoundToInt64(number);
}

// Every conversion to a number starts here; the target names the type in a cast error.
Int64 VariantToInt64(const Variant& v, TVarType target) {
  const TVarType type = v.VarType();
  if (IsIntegerType(type)) return VariantAccess::Integer(v);
  switch (type) {
    case varEmpty: return 0;
    case varBoolean: return VariantAccess::Integer(v) ? -1 : 0;
    case varSingle: case varDouble: case varDate: return RoundToInt64(VariantAccess::Float(v));
    case varCurrency: return RoundCurrency(VariantAccess::Integer(v));
    case varString: case varOleStr: return TextToInt64(v, target);
    case varFMTBcd: return RoundToInt64(BcdToDouble(VariantAccess::Bcd(v)));
    // The result is the day number, with the time of day rounded into it.
    case varSQLTimeStamp: return RoundToInt64(StampToDateTime(v, target));
    // Null, Error, Dispatch and arrays end here.
    default: RaiseCastError(type, target);
  }
}

// Follows the same cases as VariantToInt64 but keeps fractions. Integers beyond 2^53 and long
// FMTBcd values become a nearby double, so callers that need them exact must branch off earlier.
double ToDouble(const Variant& v, TVarType target) {
  const TVarType type = v.VarType();
  if (IsIntegerType(type)) return double(VariantAccess::Integer(v));
  switch (type) {
    case varEmpty: return 0;
    case varBoolean: return VariantAccess::Integer(v) ? -1 : 0;
    case varSingle: case varDouble: case varDate: return VariantAccess::Float(v);
    case varCurrency: return Currency::FromRaw(VariantAccess::Integer(v)).ToDouble();
    case varString: case varOleStr: return TextToDouble(v, target);
    case varFMTBcd: return BcdToDouble(VariantAccess::Bcd(v));
    case varSQLTimeStamp: return StampToDateTime(v, target);
    default: RaiseCastError(type, target);
  }
}

std::string BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace

Int64 Variant::AsInt64() const { return VariantToInt64(*this, varInt64); }

Integer Variant::AsInteger() const {
  // Converted in 64 bits and then checked, so 3000000000 raises the overflow error and is not cut
  // down to 32 bits. Passing varInteger makes a cast error name the type the caller asked for.
  const Int64 value = VariantToInt64(*this, varInteger);
  if (value < INT32_MIN || value > INT32_MAX) RaiseOverflow();
  return static_cast<Integer>(value);
}

double Variant::AsDouble() const { return ToDouble(*this, varDouble); }

Currency Variant::AsCurrency() const {
  const TVarType type = VarType();
  if (type == varCurrency) return Currency::FromRaw(integer_);
  // Text is parsed directly as Currency, so its decimals do not pass through a double.
  if (type == varString || type == varOleStr) {
    Currency value;
    if (!TryStrToCurr(TextOf(*this), value)) RaiseCastError(type, varCurrency);
    return value;
  }
  try {
    if (IsIntegerType(type) || type == varBoolean) return Currency::FromInteger(VariantToInt64(*this, varCurrency));
    return Currency::FromDouble(ToDouble(*this, varCurrency));
  } catch (const EMathError&) {
    RaiseOverflow();
  }
}

TDateTime Variant::AsDateTime() const {
  // Text must read as a date or time; there is no fallback to a number. Other kinds are taken as a
  // day count, so Integer 2 is 1900-01-01 and True is 1899-12-29.
  if (VarType() == varString || VarType() == varOleStr) {
    TDateTime value;
    if (!TryStrToDateTime(TextOf(*this), value)) RaiseCastError(VarType(), varDate);
    return value;
  }
  return ToDouble(*this, varDate);
}

bool Variant::AsBoolean() const {
  const TVarType type = VarType();
  if (type == varString || type == varOleStr) {
    const std::string text = TextOf(*this);
    // The words are tried first, in any letter case; other text must be a number, where nonzero
    // means True.
    if (SameText(text, "True")) return true;
    if (SameText(text, "False")) return false;
    return TextToDouble(*this, varBoolean) != 0;
  }
  if (type == varSQLTimeStamp) RaiseCastError(type, varBoolean);
  if (type == varCurrency) return integer_ != 0;
  // A default TBcd is zero, and comparing by value makes zeros of any precision or sign False.
  if (type == varFMTBcd) return BcdCompare(bcd_, TBcd{}) != 0;
  return ToDouble(*this, varBoolean) != 0;
}

std::string Variant::AsString() const {
  const TVarType type = VarType();
  if (IsIntegerType(type)) return IntToStr(integer_);
  switch (type) {
    case varEmpty: return "";
    case varBoolean: return BooleanText(integer_ != 0);
    // A Single is held widened to double, so 0.1 is stored as about 0.100000001; seven significant
    // digits hide that tail and give 0.1.
    case varSingle: return FloatToStrF(float_, ffGeneral, 7, 0);
    case varDouble: return FloatToStr(float_);
    case varDate: return DateTimeToStr(float_);
    case varCurrency: return CurrToStr(Currency::FromRaw(integer_));
    case varString: return text_;
    case varOleStr: return Utf16ToCp874(wide_);
    case varFMTBcd: return BcdToStr(bcd_);
    case varSQLTimeStamp: return DateTimeToStr(StampToDateTime(*this, varString));
    default: RaiseCastError(type, varString);
  }
}

std::u16string Variant::AsWideString() const {
  // Returned directly, since a trip through AsString would lose the characters that code page 874
  // does not have.
  if (VarType() == varOleStr) return wide_;
  // Caught here so that the error names OleStr; AsString would name String.
  if (VarType() == varNull || IsArray()) RaiseCastError(VarType(), varOleStr);
  return Cp874ToUtf16(AsString());
}

TBcd Variant::AsBcd() const {
  const TVarType type = VarType();
  if (type == varFMTBcd) return bcd_;
  TBcd value;
  switch (type) {
    case varString: case varOleStr:
      if (!TryStrToBcd(TextOf(*this), value)) RaiseCastError(type, varFMTBcd);
      return value;
    case varCurrency:
      // Goes through text and not a double, so all the decimals arrive exactly.
      if (!TryStrToBcd(CurrToStr(Currency::FromRaw(integer_)), value)) RaiseCastError(type, varFMTBcd);
      return value;
    case varSQLTimeStamp:
      // Refused here because the default branch would turn the stamp into its day number.
      RaiseCastError(type, varFMTBcd);
    default:
      // Integers skip the double path and keep every digit; True becomes -1 and Empty 0.
      if (IsIntegerType(type) || type == varBoolean || type == varEmpty) return IntegerToBcd(VariantToInt64(*this, varFMTBcd));
      // Infinities, NaNs and values needing more than 64 digits raise a BCD exception, which is
      // not an EVariantError, so it is translated. Text that does not fit is reported as a cast
      // error instead, as TryStrToBcd only answers false.
      try {
        return DoubleToBcd(ToDouble(*this, varFMTBcd));
      } catch (const EBcdException&) {
        RaiseOverflow();
      }
  }
}

// Other kinds go through a date-time, so Empty becomes 0 and then the empty time stamp.
TSQLTimeStamp Variant::AsSQLTimeStamp() const {
  if (VarType() == varSQLTimeStamp) return stamp_;
  return DateTimeToSQLTimeStamp(AsDateTime());
}

// The reference is to the member itself, so copy the pointer if it must outlive this Variant or a
// change to it. For Empty it is a null pointer.
const std::shared_ptr<IDispatch>& Variant::AsDispatch() const {
  if (VarType() != varDispatch && VarType() != varEmpty) RaiseCastError(VarType(), varDispatch);
  return dispatch_;
}

Variant VarAsType(const Variant& v, TVarType type) {
  const TVarType from = v.VarType();
  // Must come before the next test, which refuses arrays and Null: this is how an array passes
  // unchanged to its own type, and how any value passes to varVariant.
  if (type == from || type == varVariant) return v;
  // Null converts to Empty and to nothing else but itself and varVariant.
  if (v.IsArray() || (type & varArray) != 0 || (from == varNull && type != varEmpty)) RaiseCastError(from, type);
  // FromInteger adds the range check of the narrower types: True converts to -1, which varByte
  // refuses with the overflow error.
  if (IsIntegerType(type)) return Variant::FromInteger(type, VariantToInt64(v, type));
  switch (type) {
    case varEmpty: return Unassigned();
    case varNull: return Null();
    case varBoolean: return Variant(v.AsBoolean());
    case varSingle: {
      const double value = ToDouble(v, varSingle);
      // Infinities and NaNs have a float form and pass; only a finite value too large for a float
      // raises the error, before a cast that would be undefined for it.
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) RaiseOverflow();
      return Variant(static_cast<float>(value));
    }
    case varDouble: return Variant(ToDouble(v, varDouble));
    case varCurrency: return Variant(v.AsCurrency());
    case varDate: return Variant::FromDateTime(v.AsDateTime());
    case varString: return Variant(v.AsString());
    case varOleStr: return Variant(v.AsWideString());
    case varFMTBcd: return Variant(v.AsBcd());
    case varSQLTimeStamp: return Variant(v.AsSQLTimeStamp());
    // Error, Dispatch and unknown type codes cannot be made from another type.
    default: RaiseCastError(from, type);
  }
}

// Only Null is special here; arrays, Error and Dispatch still raise the cast error of AsString.
std::string VarToStr(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }
