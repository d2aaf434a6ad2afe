// Construction, copying, arrays and type names of Variant (see variant.h).
#include "platform/core/variant/variant.h"

#include <utility>

#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/variant/variant_access.h"

namespace variant_detail {

// Boolean and Currency also live in integer_ but are not integer types here, because their stored
// number is not the value that conversions give.
bool IsIntegerType(TVarType type) {
  switch (type) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64:
      return true;
    default:
      return false;
  }
}

void RaiseCastError(TVarType from, TVarType to) {
  throw EVariantTypeCastError(
      Format("Could not convert variant of type (%s) into type (%s)", {VarTypeAsText(from), VarTypeAsText(to)}));
}

void RaiseOverflow() { throw EVariantOverflowError("Arithmetic overflow error"); }

}  // namespace variant_detail

namespace {

using variant_detail::IsIntegerType;

// Types not listed pass as in range, Int64 rightly so; callers must rule out non-integer types
// first, as FromInteger does.
bool InRange(TVarType type, Int64 value) {
  switch (type) {
    case varSmallint: return value >= -32768 && value <= 32767;
    case varInteger: return value >= INT32_MIN && value <= INT32_MAX;
    case varShortInt: return value >= -128 && value <= 127;
    case varByte: return value >= 0 && value <= 255;
    case varWord: return value >= 0 && value <= 65535;
    case varLongWord: return value >= 0 && value <= Int64(UINT32_MAX);
    default: return true;
  }
}

[[noreturn]] void RaiseBadIndex() { throw EVariantBadIndexError("Variant or safe array index out of bounds"); }
[[noreturn]] void RaiseNotArray() { throw EVariantInvalidOpError("Invalid variant operation"); }

}  // namespace

Variant::Variant() = default;
// True is stored as 1, but the conversions and comparisons read it as -1.
Variant::Variant(bool value) : type_(varBoolean), integer_(value ? 1 : 0) {}
Variant::Variant(int value) : type_(varInteger), integer_(value) {}
Variant::Variant(unsigned value) : type_(varLongWord), integer_(value) {}
Variant::Variant(long value) : type_(varInt64), integer_(value) {}
Variant::Variant(long long value) : type_(varInt64), integer_(value) {}
Variant::Variant(float value) : type_(varSingle), float_(value) {}
Variant::Variant(double value) : type_(varDouble), float_(value) {}
// Only the raw count of ten-thousandths is kept, so 1.5 is held as 15000 and no precision is lost.
Variant::Variant(Currency value) : type_(varCurrency), integer_(value.Raw()) {}
// A null pointer makes an empty String, not an Empty variant.
Variant::Variant(const char* text) : type_(varString), text_(text ? text : "") {}
Variant::Variant(std::string text) : type_(varString), text_(std::move(text)) {}
Variant::Variant(std::string_view text) : type_(varString), text_(text) {}
Variant::Variant(std::u16string text) : type_(varOleStr), wide_(std::move(text)) {}
Variant::Variant(const char16_t* text) : type_(varOleStr), wide_(text ? text : u"") {}
Variant::Variant(const TBcd& value) : type_(varFMTBcd), bcd_(value) {}
Variant::Variant(const TSQLTimeStamp& value) : type_(varSQLTimeStamp), stamp_(value) {}
Variant::Variant(std::shared_ptr<IDispatch> object)
    : type_(object ? varDispatch : varEmpty), dispatch_(std::move(object)) {}

// Written out because array_ is a unique_ptr, which cannot be copied. The array is duplicated, and
// arrays nested in its elements are duplicated in turn through this same constructor, while an
// automation object stays shared between the copies.
Variant::Variant(const Variant& other)
    : type_(other.type_),
      integer_(other.integer_),
      float_(other.float_),
      text_(other.text_),
      wide_(other.wide_),
      bcd_(other.bcd_),
      stamp_(other.stamp_),
      dispatch_(other.dispatch_),
      array_(other.array_ ? std::make_unique<ArrayData>(*other.array_) : nullptr) {}

// Defaulted here and not in the header because ArrayData is complete only in this file, and
// unique_ptr needs the full type to delete it. A moved-from variant keeps its type_ while its
// array and object pointers are gone, so assign to it before reading it.
Variant::Variant(Variant&& other) noexcept = default;

Variant& Variant::operator=(const Variant& other) {
  // The copy is finished before the target changes. An exception while copying therefore leaves
  // the old value intact, and an array variant can be assigned one of its own elements, which
  // would otherwise be destroyed along with the array.
  if (this != &other) *this = Variant(other);
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept = default;
Variant::~Variant() = default;

Variant Variant::FromDateTime(TDateTime value) {
  Variant v(value);
  v.type_ = varDate;
  return v;
}

Variant Variant::FromInteger(TVarType type, Int64 value) {
  // This test must come before InRange, which accepts any type it does not list. With varByte, 255
  // is kept and 256 raises the overflow error.
  if (!IsIntegerType(type)) variant_detail::RaiseCastError(varInt64, type);
  if (!InRange(type, value)) variant_detail::RaiseOverflow();
  Variant v;
  v.type_ = type;
  v.integer_ = value;
  return v;
}

// array_ decides before type_, since an array keeps type_ at varEmpty; code that tells arrays from
// Empty has to go through VarType or IsArray.
TVarType Variant::VarType() const { return array_ ? TVarType(varArray | varVariant) : type_; }

Integer Variant::DimCount() const { return array_ ? Integer(array_->bounds.size()) : 0; }

TVarArrayBound Variant::Bounds(Integer dimension) const {
  if (!array_) RaiseNotArray();
  if (dimension < 1 || dimension > DimCount()) RaiseBadIndex();
  return array_->bounds[std::size_t(dimension - 1)];
}

namespace {

std::size_t ElementOffset(const std::vector<TVarArrayBound>& bounds, std::initializer_list<Integer> indexes) {
  // The count must match exactly, as the loop advances through bounds once per index and has no
  // end check of its own.
  if (indexes.size() != bounds.size()) RaiseBadIndex();
  std::size_t offset = 0;
  auto bound = bounds.begin();
  for (Integer index : indexes) {
    if (index < bound->LowBound || index > bound->HighBound) RaiseBadIndex();
    // Row-major position: scale what has been gathered by this dimension's length, then add the
    // index from its low bound. With bounds 0..1 and 1..3, the indexes {1, 2} give 1, then 1 * 3 +
    // (2 - 1) = 4.
    offset = offset * std::size_t(bound->HighBound - bound->LowBound + 1) + std::size_t(index - bound->LowBound);
    ++bound;
  }
  return offset;
}

}  // namespace

// The reference points into the array itself: a later Put to the same element shows through it,
// and it dangles once the variant is destroyed or given another value.
const Variant& Variant::Get(std::initializer_list<Integer> indexes) const {
  if (!array_) RaiseNotArray();
  return array_->elements[ElementOffset(array_->bounds, indexes)];
}

// The value arrives as a separate copy, so an array can be put into one of its own elements
// without forming a cycle.
void Variant::Put(std::initializer_list<Integer> indexes, Variant value) {
  if (!array_) RaiseNotArray();
  array_->elements[ElementOffset(array_->bounds, indexes)] = std::move(value);
}

Variant Null() {
  Variant v;
  v.type_ = varNull;
  return v;
}

Variant Unassigned() { return Variant(); }

// The code goes into integer_, where VarIsError reads it back; the conversions do not list
// varError, so they end in a cast error.
Variant VarAsError(Integer code) {
  Variant v;
  v.type_ = varError;
  v.integer_ = code;
  return v;
}

bool VarIsError(const Variant& v) { return v.VarType() == varError; }

// code is written only when the answer is true.
bool VarIsError(const Variant& v, Integer& code) {
  if (!VarIsError(v)) return false;
  code = Integer(VariantAccess::Integer(v));
  return true;
}

Variant VarArrayCreate(std::initializer_list<TVarArrayBound> bounds, TVarType elementType) {
  if (bounds.size() == 0 || elementType != varVariant) throw EVariantArrayCreateError("Error creating variant or safe array");
  Int64 count = 1;
  for (const TVarArrayBound& bound : bounds) {
    // Computed in 64 bits, since the bounds -2147483648..2147483647 give 4294967296. A high bound
    // one below the low bound gives length 0, which makes a valid array without elements.
    const Int64 length = Int64(bound.HighBound) - bound.LowBound + 1;
    if (length < 0) throw EVariantArrayCreateError("Error creating variant or safe array");
    count *= length;
    // Checked after each factor, not once at the end: count never exceeds INT32_MAX before the
    // next multiplication and a length is at most 2^32, so the product stays within Int64.
    if (count > INT32_MAX) throw EVariantArrayCreateError("Error creating variant or safe array");
  }
  Variant v;
  v.array_ = std::make_unique<Variant::ArrayData>();
  v.array_->bounds.assign(bounds.begin(), bounds.end());
  // The new elements are default-constructed, so each starts as Empty.
  v.array_->elements.resize(std::size_t(count));
  return v;
}

std::string VarTypeAsText(TVarType type) {
  // The mask drops the array bit, so the recursion goes one level deep: 0x200C becomes 0x000C and
  // gives "Array Variant".
  if (type & varArray) return "Array " + VarTypeAsText(TVarType(type & varTypeMask));
  switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varDispatch: return "Dispatch";
    case varError: return "Error";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varString: return "String";
    case varSQLTimeStamp: return "SQLTimeStamp";
    case varFMTBcd: return "FMTBcd";
    default: return "$" + IntToHex(Integer(type), 4);
  }
}

bool VarIsOrdinal(const Variant& v) { return v.VarType() == varBoolean || IsIntegerType(v.VarType()); }

// Date is left out although it shares float_ with Single and Double, and Currency is included
// although it is stored in integer_. FMTBcd counts as neither ordinal nor float, so VarIsNumeric
// is false for it.
bool VarIsFloat(const Variant& v) {
  const TVarType t = v.VarType();
  return t == varSingle || t == varDouble || t == varCurrency;
}

bool VarIsNumeric(const Variant& v) { return VarIsOrdinal(v) || VarIsFloat(v); }

bool VarIsStr(const Variant& v) { return v.VarType() == varString || v.VarType() == varOleStr; }
