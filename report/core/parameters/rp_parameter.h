// TrpParameter and TrpParameterList: a report's named, typed parameters.  The list is a relative
// whose children are the parameters (it frees them); the report creates it on first use.
//
// A parameter's Value is held in the variant type of its DataType (Boolean, Date, Integer, Single,
// Double, Currency, String, Int64); no other data type is accepted.  Writing an empty or null value
// sets IsNull and keeps the value held.  While a parameter is read from a stream DataType and Value
// are stored as the stream has them.
//
// In InsertMode, asking the list for an unknown name hands out NullParameter under that name; it
// joins the list only when a non-null value is written to it, so that reading unknown names
// creates nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/event.h"
#include "platform/core/runtime/units.h"
#include "platform/core/variant/variant.h"
#include "report/core/objects/rp_relative.h"
#include "report/core/types/rp_types.h"

class TStringList;
class TStrings;

class TrpParameter : public TrpRelative {
  PR_CLASS(TrpParameter, TrpRelative)

 public:
  explicit TrpParameter(TComponent* AOwner);
  ~TrpParameter() override;

  // Virtual operations, in the order of the class's slots.
  virtual void DoOnChange();
  // The data type of a variant type (dtNotKnown for one no parameter holds).
  virtual TrpDataType VarTypeToDataType(TVarType VarType) const;
  // The variant type of a data type; 13 (varUnknown) for an unsupported one.
  virtual TVarType DataTypeToVarType(TrpDataType DataType) const;
  virtual void SetValue(const Variant& Value);

  TrpDataType DataType() const { return dataType_; }
  // EParameterError for an unsupported type; converts the value held (outside streaming).
  void SetDataType(TrpDataType Value);
  const Variant& Value() const { return value_; }
  bool IsNull() const { return isNull_; }
  // Created on first read.
  TStrings* PickList() const;
  void SetPickList(TStrings* Value);
  bool HasPickList() const { return pickList_ != nullptr; }
  void Assign(TPersistent* Source) override;

  // Called after a non-null value was written.
  TNotifyEvent OnChange;

 private:
  bool IsStreaming() const;

  TrpDataType dataType_ = dtString;
  Variant value_{std::string()};
  bool isNull_ = false;
  mutable std::unique_ptr<TStringList> pickList_;
};

class TrpParameterList : public TrpRelative {
  PR_CLASS(TrpParameterList, TrpRelative)

 public:
  explicit TrpParameterList(TComponent* AOwner);
  ~TrpParameterList() override;

  // Virtual operations, in the order of the class's slots.
  // The parameter of Name (letter case ignored); in InsertMode NullParameter under that name for
  // an unknown one, else EParameterError.
  virtual TrpParameter* GetItemForName(const std::string& Name);
  virtual Variant GetValueForName(const std::string& Name);

  TrpParameter* Items(const std::string& Name) { return GetItemForName(Name); }
  Variant Values(const std::string& Name) { return GetValueForName(Name); }
  TrpParameter* ItemsByIndex(Integer Index) const;
  Integer Count() const { return ChildCount(); }
  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool Value) { insertMode_ = Value; }
  TrpParameter* NullParameter() const { return nullParameter_.get(); }

  // A new parameter of that name (checked before anything is made); EParameterError when the list
  // holds the name already.
  TrpParameter* AddName(const std::string& Name);
  TrpParameter* Add(const std::string& Name, TrpDataType DataType, const Variant& Value);
  bool InList(const std::string& Name) const;
  void Remove(const std::string& Name);
  void Clear() { FreeChildren(); }
  void Assign(TPersistent* Source) override;

 private:
  Integer IndexOfName(const std::string& Name) const;
  void AdoptNullParameter(TObject* Sender);
  void NewNullParameter();

  bool insertMode_ = true;
  std::unique_ptr<TrpParameter> nullParameter_;
};

// Registers both classes for streaming and the list's scripting description; unregisters at exit.
extern const Unit rpParameterUnit;
