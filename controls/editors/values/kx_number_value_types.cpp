/*
 * Implements the fixed-size value types by combining one macro with a small struct of static
 * functions for each kind. A value enters the buffer from a stream through Read or from a Variant
 * through FromVariant, and leaves it through Write or ToVariant. The macro's Load and Store calls
 * use the kind's T, which also sets the buffer size, so the layout is decided in one place. The
 * structs differ mainly in how they convert and in whether a plain subtraction is enough to
 * compare.
 */
#include "controls/editors/values/kx_number_value_types.h"

#include "controls/editors/values/value_buffer.h"
#include "controls/foundation/classes/kx_variant_stream.h"

using namespace value_buffer;

namespace {

// What each fixed-size kind is made of: its C++ type, its Variant type, its conversions, its
// comparison and its stream format.
struct SmallintKind {
  using T = SmallInt;
  static constexpr TVarType kType = varSmallint;
  static Variant ToVariant(T v) { return Variant::FromInteger(kType, v); }
  // The Variant is converted to the 16-bit type first; the cast then only narrows the Integer that
  // carries the result.
  static T FromVariant(const Variant& v) { return T(VarAsType(v, kType).AsInteger()); }
  // The difference fits an Integer: the extreme case is -32768 - 32767 = -65535. Callers can rely
  // on the sign only, not on -1 or 1.
  static Integer Compare(T a, T b) { return Integer(a) - Integer(b); }
  static void Write(TStream* s, T v) { WriteStreamSmallInt(s, v); }
  static T Read(TStream* s) { return ReadStreamSmallInt(s); }
};

struct IntegerKind {
  using T = Integer;
  static constexpr TVarType kType = varInteger;
  static Variant ToVariant(T v) { return Variant(v); }
  static T FromVariant(const Variant& v) { return VarAsType(v, kType).AsInteger(); }
  // Subtraction could overflow here, as in 2147483647 - (-1), so the operands are compared
  // instead.
  static Integer Compare(T a, T b) { return Sign(a, b); }
  static void Write(TStream* s, T v) { WriteStreamInteger(s, v); }
  static T Read(TStream* s) { return ReadStreamInteger(s); }
};

struct WordKind {
  using T = Word;
  static constexpr TVarType kType = varWord;
  static Variant ToVariant(T v) { return Variant::FromInteger(kType, v); }
  static T FromVariant(const Variant& v) { return T(VarAsType(v, kType).AsInteger()); }
  // Both operands are widened before subtracting, so 0 - 65535 gives -65535 and does not wrap
  // round to a positive number.
  static Integer Compare(T a, T b) { return Integer(a) - Integer(b); }
  static void Write(TStream* s, T v) { WriteStreamWord(s, v); }
  static T Read(TStream* s) { return ReadStreamWord(s); }
};

struct BooleanKind {
  using T = Byte;
  static constexpr TVarType kType = varBoolean;
  // Any nonzero byte reads as True, while FromVariant stores just 0 or 1.
  static Variant ToVariant(T v) { return Variant(v != 0); }
  static T FromVariant(const Variant& v) { return v.AsBoolean() ? 1 : 0; }
  static Integer Compare(T a, T b) { return Integer(a) - Integer(b); }
  static void Write(TStream* s, T v) { WriteStreamByte(s, v); }
  // The byte is taken from the stream as it is. Compare works on the raw bytes, so 1 and 2 would
  // differ although both read as True.
  static T Read(TStream* s) { return ReadStreamByte(s); }
};

struct FloatKind {
  using T = double;
  static constexpr TVarType kType = varDouble;
  static Variant ToVariant(T v) { return Variant(v); }
  static T FromVariant(const Variant& v) { return v.AsDouble(); }
  static Integer Compare(T a, T b) { return Sign(a, b); }
  // The stream format is wider than the buffer. An extended holds every finite double exactly, so
  // writing and reading back loses no digits.
  static void Write(TStream* s, T v) { WriteStreamExtended(s, v); }
  static T Read(TStream* s) { return ReadStreamExtended(s); }
};

struct CurrencyKind {
  using T = Int64;   // ten-thousandths
  // The buffer keeps the scaled integer, so 1.5 is held as 15000. Conversions must go through
  // FromRaw and Raw; passing the integer as an ordinary number would make it ten thousand times
  // too large.
  static constexpr TVarType kType = varCurrency;
  static Variant ToVariant(T v) { return Variant(Currency::FromRaw(v)); }
  static T FromVariant(const Variant& v) { return v.AsCurrency().Raw(); }
  // Comparing the scaled integers gives the order of the amounts without any rounding.
  static Integer Compare(T a, T b) { return Sign(a, b); }
  static void Write(TStream* s, T v) { WriteStreamCurrency(s, Currency::FromRaw(v)); }
  static T Read(TStream* s) { return ReadStreamCurrency(s).Raw(); }
};

struct DateTimeKind {
  using T = TDateTime;
  // The buffer is a floating-point number as in FloatKind, but the Variant is marked as a date and
  // the stream uses the date-time routines, so the two kinds can't replace each other.
  static constexpr TVarType kType = varDate;
  static Variant ToVariant(T v) { return Variant::FromDateTime(v); }
  static T FromVariant(const Variant& v) { return v.AsDateTime(); }
  static Integer Compare(T a, T b) { return Sign(a, b); }
  static void Write(TStream* s, T v) { WriteStreamDateTime(s, v); }
  static T Read(TStream* s) { return ReadStreamDateTime(s); }
};

struct LargeIntKind {
  using T = Int64;
  static constexpr TVarType kType = varInt64;
  static Variant ToVariant(T v) { return Variant::FromInteger(kType, v); }
  static T FromVariant(const Variant& v) { return v.AsInt64(); }
  // A 64-bit difference may overflow, and cutting it to an Integer could lose it: 4294967296 - 0
  // has 32 zero low bits and would look equal.
  static Integer Compare(T a, T b) { return Sign(a, b); }
  static void Write(TStream* s, T v) { WriteStreamInt64(s, v); }
  static T Read(TStream* s) { return ReadStreamInt64(s); }
};

}  // namespace

// Generates the members that the header's macro declares. In LoadValue and StoreValue the new
// value is an argument of Store, so it is complete before the buffer is written; a read or
// conversion that throws leaves the old value in place.
#define PR_DEFINE_FIXED_SIZE_VALUE_TYPE(Name, Kind)                                                        \
  Integer Name::GetBufferSize() const { return Integer(sizeof(Kind::T)); }                                 \
  void Name::ReadBufferValue(const void* Buffer, Variant& Value) const {                                   \
    Value = Kind::ToVariant(Load<Kind::T>(Buffer));                                                        \
  }                                                                                                        \
  void Name::LoadValue(void* Buffer, TStream* Stream) const { Store(Buffer, Kind::Read(Stream)); }         \
  void Name::StoreValue(void* Buffer, const Variant& Value) const { Store(Buffer, Kind::FromVariant(Value)); } \
  void Name::SaveValue(const void* Buffer, TStream* Stream) const { Kind::Write(Stream, Load<Kind::T>(Buffer)); } \
  Integer Name::CompareData(const void* Data1, const void* Data2) const {                                  \
    return Kind::Compare(Load<Kind::T>(Data1), Load<Kind::T>(Data2));                                      \
  }                                                                                                        \
  TVarType Name::GetVariantType() const { return Kind::kType; }

// Each class must be paired with the kind that matches its documented buffer. A wrong pair can
// still compile, for example the float and date-time kinds swapped, and would change the Variant
// type and the stream format.
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxSmallintValueType, SmallintKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxIntegerValueType, IntegerKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxWordValueType, WordKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxBooleanValueType, BooleanKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxFloatValueType, FloatKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxCurrencyValueType, CurrencyKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxDateTimeValueType, DateTimeKind)
PR_DEFINE_FIXED_SIZE_VALUE_TYPE(TkxLargeIntValueType, LargeIntKind)
