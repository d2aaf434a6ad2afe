// VarCompareValue: the run time's comparison of two Variant values (see variant.h).
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/variant/variant.h"
#include "platform/core/variant/variant_access.h"

namespace {

using variant_detail::IsIntegerType;

template <class T>
TVariantRelationship Order(const T& a, const T& b) {
  // Only == and < are used, so T needs nothing else. A NaN fails all three tests and reaches
  // vrNotEqual.
  if (a == b) return vrEqual;
  if (a < b) return vrLessThan;
  if (b < a) return vrGreaterThan;
  return vrNotEqual;   // unordered doubles (a NaN)
}

TVariantRelationship FromSign(Integer sign) { return sign < 0 ? vrLessThan : (sign > 0 ? vrGreaterThan : vrEqual); }

bool IsText(TVarType t) { return t == varString || t == varOleStr; }
// Booleans compare through AsInt64 as -1 and 0, so True is less than the integer 1. Empty gets
// here only when both sides are Empty.
bool IsExactInteger(TVarType t) { return IsIntegerType(t) || t == varBoolean || t == varEmpty; }

// Empty meets a text as "", anything else as 0 (False, 1899-12-30).
Variant EmptyAgainst(const Variant& other) { return IsText(other.VarType()) ? Variant("") : Variant(0); }

// The exact comparisons come first; any other mix falls through to doubles, where an Int64 beyond
// 2^53 may lose its last digits.
TVariantRelationship CompareSameKind(const Variant& a, const Variant& b) {
  const TVarType ta = a.VarType(), tb = b.VarType();
  if (IsText(ta) && IsText(tb)) return FromSign(CompareStr(a.AsString(), b.AsString()));
  if (IsExactInteger(ta) && IsExactInteger(tb)) return Order(a.AsInt64(), b.AsInt64());
  if (ta == varCurrency && tb == varCurrency) return Order(a.AsCurrency(), b.AsCurrency());
  if (ta == varFMTBcd && tb == varFMTBcd) return FromSign(BcdCompare(a.AsBcd(), b.AsBcd()));
  if (ta == varSQLTimeStamp && tb == varSQLTimeStamp)
    return FromSign(CompareSQLTimeStamps(a.AsSQLTimeStamp(), b.AsSQLTimeStamp()));
  return Order(a.AsDouble(), b.AsDouble());
}

}  // namespace

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) throw EVariantInvalidOpError("Invalid variant operation");
  // Null is settled before Empty, otherwise Null against Empty would become a comparison of Null
  // with 0.
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull() ? vrEqual : vrNotEqual;
  // The replacement is never Empty, so the recursion goes one level deep.
  if (a.IsEmpty() && !b.IsEmpty()) return VarCompareValue(EmptyAgainst(b), b);
  if (b.IsEmpty() && !a.IsEmpty()) return VarCompareValue(a, EmptyAgainst(a));
  // A text against a value of another kind takes that value's kind first.
  const TVarType ta = a.VarType(), tb = b.VarType();
  if (IsText(ta) != IsText(tb)) {
    const TVarType target = IsText(ta) ? tb : ta;
    // Currency and FMTBcd take varDouble too, so text is compared with them as a double.
    const TVarType as = target == varDate || target == varSQLTimeStamp ? varDate
                        : target == varBoolean                       ? varBoolean
                                                                     : varDouble;
    // Against a Date or time stamp both sides become Date, which puts them on one scale. Otherwise
    // only the text is converted: "5" against True turns into True and the two are equal.
    if (IsText(ta)) return CompareSameKind(VarAsType(a, as), as == varDate ? VarAsType(b, varDate) : b);
    return CompareSameKind(as == varDate ? VarAsType(a, varDate) : a, VarAsType(b, as));
  }
  return CompareSameKind(a, b);
}
