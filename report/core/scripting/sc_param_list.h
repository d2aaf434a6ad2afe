// TscParamList: the parameter list that travels with a report event or a scripted method call.
//
// Each parameter has a name, a scripting data type and, once the sender points it there, the
// address of the sender's variable (or, for data type 13, the object itself).  A listener reads
// and writes the values through the list; the sender reads its by-reference variables back after
// the call.  The list owns its records, not the values they point at.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/core/runtime/exceptions.h"

// Scripting data types: 0 = not supported.
enum TscScriptDataType : Byte {
  sdtNone, sdtInteger, sdtSingle, sdtDouble, sdtExtended, sdtCurrency, sdtChar, sdtString, sdtDateTime, sdtDate,
  sdtTime, sdtBoolean, sdtVariant, sdtObject, sdtClass, sdtEnum, sdtMethod
};

struct TscParamRec {
  std::string Name;
  TscScriptDataType DataType = sdtNone;
  TClass ClassType = nullptr;
  std::string EnumTypeName;
  bool IsConst = false;
  bool IsVar = false;           // by reference: the callee may change the caller's variable
  void* ValuePointer = nullptr;
};

class TscParamList {
 public:
  TscParamList() = default;
  TscParamList(const TscParamList&) = delete;
  TscParamList& operator=(const TscParamList&) = delete;

  // Appends a parameter without a value pointer; answers its index.
  Integer AddParam(const std::string& Name, TscScriptDataType DataType, TClass ClassType = nullptr,
                   const std::string& EnumTypeName = {}, bool IsConst = false, bool IsVar = false);
  Integer Count() const { return static_cast<Integer>(params_.size()); }
  // The index of the parameter of that name (letter case ignored), -1 when none.
  Integer IndexOf(const std::string& Name) const;
  // EListError out of range, as a list's index.
  const TscParamRec& GetParamRec(Integer Index) const;
  void SetValuePointer(Integer Index, void* Variable);
  void SetObjectPointer(Integer Index, TObject* Object);
  TObject* GetObjectPointer(Integer Index) const;

  // Copy Value into / out of the variable a parameter points at.  T is the parameter's type:
  // Integer, float, double (also date-time, date and time), Extended80, Currency, char,
  // std::string, bool, Variant, Byte (enumerations), TObject* (classes).  Parameters of data
  // types 13 and 16, and those without a value pointer, are not copied.  A T that does not fit
  // the data type raises EInvalidCast.
  template <class T>
  void SetParamValue(Integer Index, const T& Value) {
    if (T* variable = Variable<T>(Index)) *variable = Value;
  }
  template <class T>
  void GetParamValue(Integer Index, T& Value) const {
    if (T* variable = Variable<T>(Index)) Value = *variable;
  }

 private:
  template <class T>
  T* Variable(Integer Index) const;
  static bool Fits(TscScriptDataType DataType, const std::type_info& Type);

  std::vector<std::unique_ptr<TscParamRec>> params_;
};

template <class T>
T* TscParamList::Variable(Integer Index) const {
  const TscParamRec& rec = GetParamRec(Index);
  if (rec.DataType == sdtObject || rec.DataType == sdtMethod || rec.ValuePointer == nullptr) return nullptr;
  if (!Fits(rec.DataType, typeid(T))) throw EInvalidCast("Invalid class typecast");
  return static_cast<T*>(rec.ValuePointer);
}
