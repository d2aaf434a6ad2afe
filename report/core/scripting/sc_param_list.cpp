/*
 * Keeps the parameter records and guards access to them: indexes are checked in one place, and
 * value types are matched before the header's templates cast an untyped pointer. A parameter is
 * added first and gets its pointer afterwards; until then copying its value does nothing.
 */
#include "report/core/scripting/sc_param_list.h"

#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/strings/format.h"
#include "platform/core/variant/variant.h"

Integer TscParamList::AddParam(const std::string& Name, TscScriptDataType DataType, TClass ClassType,
                               const std::string& EnumTypeName, bool IsConst, bool IsVar) {
  // Each record is allocated separately, so a reference from GetParamRec stays valid when later
  // additions make the vector grow.
  auto rec = std::make_unique<TscParamRec>();
  rec->Name = Name;
  rec->DataType = DataType;
  rec->ClassType = ClassType;
  rec->EnumTypeName = EnumTypeName;
  rec->IsConst = IsConst;
  rec->IsVar = IsVar;
  params_.push_back(std::move(rec));
  return Count() - 1;
}

Integer TscParamList::IndexOf(const std::string& Name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (SameText(params_[i]->Name, Name)) return i;
  return -1;
}

const TscParamRec& TscParamList::GetParamRec(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(Format(classes_text::kListIndexError, {Index}));
  return *params_[Index];
}

void TscParamList::SetValuePointer(Integer Index, void* Variable) {
  // Called only for its range check, without which a bad index would write outside the vector.
  GetParamRec(Index);
  params_[Index]->ValuePointer = Variable;
}

void TscParamList::SetObjectPointer(Integer Index, TObject* Object) {
  GetParamRec(Index);
  // This stores the object itself, not the address of a variable; GetObjectPointer returns it only
  // for sdtObject.
  params_[Index]->ValuePointer = Object;
}

TObject* TscParamList::GetObjectPointer(Integer Index) const {
  const TscParamRec& rec = GetParamRec(Index);
  return rec.DataType == sdtObject ? static_cast<TObject*>(rec.ValuePointer) : nullptr;
}

// Types must match exactly, with no conversion: an Integer offered for sdtDouble is refused, and a
// class parameter takes TObject* but not TComponent*.
bool TscParamList::Fits(TscScriptDataType DataType, const std::type_info& Type) {
  switch (DataType) {
    case sdtInteger: return Type == typeid(Integer);
    case sdtSingle: return Type == typeid(float);
    case sdtDouble:
    case sdtDateTime:
    case sdtDate:
    case sdtTime: return Type == typeid(double);
    case sdtExtended: return Type == typeid(Extended80);
    case sdtCurrency: return Type == typeid(Currency);
    case sdtChar: return Type == typeid(char);
    case sdtString: return Type == typeid(std::string);
    case sdtBoolean: return Type == typeid(bool);
    case sdtEnum: return Type == typeid(Byte);
    case sdtVariant: return Type == typeid(Variant);
    case sdtClass: return Type == typeid(TObject*);
    default: return false;
  }
}
