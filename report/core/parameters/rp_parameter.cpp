/*
 * Holds the values of report parameters in the variant type each one declares, and looks them up
 * by name in a list. SetValue and SetDataType keep value and type in step by converting, except
 * while streaming. The list keeps one spare parameter outside its children: GetItemForName lends
 * it out for an unknown name, the first non-null write reaches AdoptNullParameter through
 * DoOnChange, and the list then takes it in as a child and makes a new spare. The unit at the end
 * registers both classes and the scripting description.
 */
#include "report/core/parameters/rp_parameter.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/strings/format.h"
#include "platform/os/locale/collation.h"
#include "report/core/scripting/sc_rtti_registry.h"
#include "report/core/parameters/rp_parameter_rtti.h"
#include "report/core/types/rp_exceptions.h"

PR_PUBLISH(TrpParameter) {
  // The default repeats the initial value of dataType_; the two must change together.
  p.Property("DataType", &TrpParameter::DataType, &TrpParameter::SetDataType).Default(dtString);
  p.Property("PickList", &TrpParameter::PickList, &TrpParameter::SetPickList);
  p.Property("Value", &TrpParameter::Value, &TrpParameter::SetValue);
}

PR_IMPLEMENT_CLASS(TrpParameterList)

namespace {

// Marks a data type that no parameter can hold; SetDataType refuses whatever maps to it.
constexpr TVarType kParameterNoVarType = 13;

// A value that cannot be compared with a number raises an exception, which counts here as not
// zero.
bool ParameterIsZero(const Variant& Value) {
  try {
    return VarCompareValue(Value, Variant(0)) == vrEqual;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

TrpParameter::TrpParameter(TComponent* AOwner) : TrpRelative(AOwner) {}

TrpParameter::~TrpParameter() = default;

void TrpParameter::DoOnChange() { OnChange(this); }

// Not an exact inverse of DataTypeToVarType: varByte gives dtInteger, which leads back to
// varInteger.
TrpDataType TrpParameter::VarTypeToDataType(TVarType VarType) const {
  switch (VarType) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
      return dtInteger;
    case varSingle:
      return dtSingle;
    case varDouble:
      return dtDouble;
    case varCurrency:
      return dtCurrency;
    case varDate:
      return dtDateTime;
    case varOleStr:
    case varString:
      return dtString;
    case varBoolean:
      return dtBoolean;
    case varInt64:
      return dtLargeInt;
    default:
      return dtNotKnown;
  }
}

TVarType TrpParameter::DataTypeToVarType(TrpDataType DataType) const {
  switch (DataType) {
    case dtBoolean:
      return varBoolean;
    case dtDateTime:
      return varDate;
    case dtInteger:
      return varInteger;
    case dtSingle:
      return varSingle;
    case dtDouble:
      return varDouble;
    case dtCurrency:
      return varCurrency;
    case dtString:
      return varString;
    case dtLargeInt:
      return varInt64;
    default:
      return kParameterNoVarType;
  }
}

bool TrpParameter::IsStreaming() const {
  return ComponentState().Contains(csReading) || ComponentState().Contains(csLoading);
}

void TrpParameter::SetValue(const Variant& Value) {
  isNull_ = Value.IsEmpty() || Value.IsNull();
  if (isNull_) return;
  // Outside streaming the value takes the declared type, so the text "42" written to a dtInteger
  // parameter is held as the integer 42.
  value_ = IsStreaming() ? Value : VarAsType(Value, DataTypeToVarType(dataType_));
  DoOnChange();
}

void TrpParameter::SetDataType(TrpDataType Value) {
  // Checked before anything changes, and during streaming too, so a refused type leaves the
  // parameter as it was.
  if (DataTypeToVarType(Value) == kParameterNoVarType)
    throw EParameterError(Format("TrpParameter.SetDataType: %s data type is not supported",
                                 {GetEnumName(TypeInfo<TrpDataType>(), Value)}));
  if (Value != dataType_ && !IsStreaming()) {
    const TVarType target = DataTypeToVarType(Value);
    // Empty text has no number to convert, so it becomes 0 in the new type; in the other direction
    // a zero becomes empty text instead of "0". Any other value is converted as it stands, for
    // example 42 to "42".
    if (dataType_ == dtString && VarIsStr(value_) && value_.AsString().empty())
      value_ = VarAsType(Variant(0), target);
    else if (Value == dtString && ParameterIsZero(value_))
      value_ = Variant(std::string());
    else
      value_ = VarAsType(value_, target);
  }
  // Set after the conversion: if that throws, the old type and the old value still belong
  // together.
  dataType_ = Value;
}

TStrings* TrpParameter::PickList() const {
  if (pickList_ == nullptr) pickList_ = std::make_unique<TStringList>();
  return pickList_.get();
}

void TrpParameter::SetPickList(TStrings* Value) { PickList()->Assign(Value); }

void TrpParameter::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TrpParameter*>(Source);
  if (source == nullptr) {
    TrpRelative::Assign(Source);
    return;
  }
  SetName(source->Name());
  // Written directly, because SetDataType would convert the old value that is about to be
  // replaced. It must precede SetValue, which converts to this type.
  dataType_ = source->dataType_;
  isNull_ = source->isNull_;
  SetValue(source->value_);
  // A pick list is created only if the source has one; otherwise an existing list is just emptied.
  if (source->pickList_ != nullptr)
    PickList()->Assign(source->pickList_.get());
  else if (pickList_ != nullptr)
    pickList_->Clear();
}

TrpParameterList::TrpParameterList(TComponent* AOwner) : TrpRelative(AOwner) { NewNullParameter(); }

TrpParameterList::~TrpParameterList() = default;

// The spare has no owner and no parent, so nullParameter_ alone frees it until it is adopted.
void TrpParameterList::NewNullParameter() {
  nullParameter_ = std::make_unique<TrpParameter>(nullptr);
  nullParameter_->OnChange = [this](TObject* Sender) { AdoptNullParameter(Sender); };
}

void TrpParameterList::AdoptNullParameter(TObject* Sender) {
  if (Sender != nullParameter_.get()) return;
  // Ownership passes from the smart pointer to the list as parent; the object stays the same, so a
  // pointer the caller got from GetItemForName remains valid.
  TrpParameter* adopted = nullParameter_.release();
  // Later writes to the adopted parameter must not come back here.
  adopted->OnChange = nullptr;
  adopted->SetParent(this);
  NewNullParameter();
}

Integer TrpParameterList::IndexOfName(const std::string& Name) const {
  for (Integer i = 0; i < ChildCount(); ++i)
    if (AnsiSameText(Children(i)->Name(), Name)) return i;
  return -1;
}

TrpParameter* TrpParameterList::GetItemForName(const std::string& Name) {
  const Integer index = IndexOfName(Name);
  if (index >= 0) return ItemsByIndex(index);
  if (!insertMode_)
    throw EParameterError(Format("TrpParameterList.GetItemForName: No parameter named, %s, exists", {Name}));
  // Every unknown name gets the same object. Asking for "A" and then "B" without a write in
  // between leaves both pointers on one parameter named "B", so write the value before the next
  // lookup.
  nullParameter_->SetName(Name);
  return nullParameter_.get();
}

// In insert mode an unknown name yields the value of the spare, which is empty text unless its
// data type was changed.
Variant TrpParameterList::GetValueForName(const std::string& Name) { return GetItemForName(Name)->Value(); }

// The cast is unchecked and relies on the list having no children but parameters.
TrpParameter* TrpParameterList::ItemsByIndex(Integer Index) const {
  return static_cast<TrpParameter*>(Children(Index));
}

TrpParameter* TrpParameterList::AddName(const std::string& Name) {
  // The lookup ignores letter case, so "region" is refused when "Region" exists.
  if (InList(Name))
    throw EParameterError(Format("TrpParameterList.Add: a Parameter named, %s, already exists.", {Name}));
  // Owned by the list's owner, as a parameter read from a stream is; named before it joins, so
  // that a refused name leaves nothing behind.
  auto parameter = std::make_unique<TrpParameter>(Owner());
  parameter->SetName(Name);
  parameter->SetUserName(Name);
  parameter->SetParent(this);
  // The smart pointer lets go only after the parent has taken the parameter, so an earlier
  // exception frees it.
  return parameter.release();
}

TrpParameter* TrpParameterList::Add(const std::string& Name, TrpDataType DataType, const Variant& Value) {
  TrpParameter* parameter = AddName(Name);
  // The type comes first so that the value is converted to it. With dtInteger and a null value the
  // parameter holds 0, made from its initial empty text, and IsNull is set.
  parameter->SetDataType(DataType);
  parameter->SetValue(Value);
  return parameter;
}

bool TrpParameterList::InList(const std::string& Name) const { return IndexOfName(Name) >= 0; }

// An unknown name is ignored; for a known one, pointers to the parameter end here.
void TrpParameterList::Remove(const std::string& Name) {
  const Integer index = IndexOfName(Name);
  if (index >= 0) FreeObject(Children(index));
}

void TrpParameterList::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    Clear();
    return;
  }
  auto* source = dynamic_cast<TrpParameterList*>(Source);
  if (source == nullptr) {
    TrpRelative::Assign(Source);
    return;
  }
  // The old parameters are freed, not matched by name, so pointers to them end here. The list's
  // own insert mode is kept.
  Clear();
  for (Integer i = 0; i < source->Count(); ++i) {
    auto parameter = std::make_unique<TrpParameter>(Owner());
    // Filled before it joins the list, so a failed copy is freed and never becomes a child.
    parameter->Assign(source->ItemsByIndex(i));
    parameter->SetParent(this);
    parameter.release();
  }
}

namespace {

void InitializeParameters() {
  RegisterClasses({TrpParameter::StaticClass(), TrpParameterList::StaticClass()});
  RegisterRTTIClass(&TscTrpParameterListRTTI::Class());
}

// Undoes the registration in reverse order.
void FinalizeParameters() {
  UnregisterRTTIClass(&TscTrpParameterListRTTI::Class());
  UnRegisterClasses({TrpParameter::StaticClass(), TrpParameterList::StaticClass()});
}

}  // namespace

const Unit rpParameterUnit = {"rpParameter", InitializeParameters, FinalizeParameters};
