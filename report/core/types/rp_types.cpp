#include "report/core/types/rp_types.h"

bool IsNumberDataType(TrpDataType DataType) {
  switch (DataType) {
    case dtInteger:
    case dtSingle:
    case dtDouble:
    case dtExtended:
    case dtCurrency:
    case dtLongint:
    case dtLargeInt: return true;
    default: return false;
  }
}

TrpVarType CalcTypeToVarType(TrpCalcType CalcType) {
  // Matched by name: the two enumerations do not share their order (vtDocumentName has no
  // calculation type).
  const std::string name = "vt" + GetEnumName(TypeInfo<TrpCalcType>(), CalcType).substr(2);
  const Integer value = GetEnumValue(TypeInfo<TrpVarType>(), name);
  return value < 0 ? vtDate : static_cast<TrpVarType>(value);
}
