// Property tables of the scripting descriptions: a description lists the names it answers for, each
// with what its record tells a script (data type, read-only mark, class or enumeration type) and
// how the description reads it and, when it writes it, how it writes it.  A name the table does not
// hold, an object of another class, and a write to a name without a writer all go to the parent
// description, so the read-only mark is only what the record says: a marked name with a writer is
// still written.
//
// ScRead and ScWrite turn an accessor into a table entry's reader or writer; the value member
// follows the accessor's type (Boolean, Integer, Single, double for date-times, strings,
// enumerations as their ordinal, objects as pointers).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "report/core/scripting/sc_rtti.h"

// Readers and writers answer False for an object that is not of the accessor's class.
using TscPropReader = bool (*)(TObject* Object, TscValue& Value);
using TscPropWriter = bool (*)(TObject* Object, const TscValue& Value);

struct TscPropEntry {
  const char* Name;
  TscScriptDataType DataType;
  bool ReadOnly;  // the record's mark
  TscPropReader Get;
  TscPropWriter Set = nullptr;         // nil: writes go to the parent
  TClass (*ClassOf)() = nullptr;       // sdtClass: the class of the object
  const char* EnumTypeName = nullptr;  // sdtEnum: the enumeration's type name
};

// An event a description names: its communicator event code and whether GetParams has its list.
struct TscEventEntry {
  const char* Name;
  Integer EventID;
  bool WithParams = false;
};

// Fills Rec (through Description, which gives the parameters) for a name of Events; false when
// Events does not hold the name.
bool EventEntryToRec(const TscRTTI& Description, std::span<const TscEventEntry> Events, std::string_view Name,
                     TscPropRec& Rec);
// Whether Names holds Name, letter case ignored.
bool ScNameIn(std::string_view Name, std::span<const char* const> Names);
inline bool ScNameIn(std::string_view Name, std::initializer_list<const char*> Names) {
  return ScNameIn(Name, std::span<const char* const>(Names.begin(), Names.size()));
}
// The value a parameter list holds at Index (T's zero when the list is nil or shorter).
template <class T>
T ScParam(const TscParamList* Params, Integer Index) {
  T value{};
  if (Params != nullptr && Index >= 0 && Index < Params->Count()) Params->GetParamValue(Index, value);
  return value;
}
// Stores Value into the parameter named "Result" when the list has it.
template <class T>
void ScSetResult(TscParamList* Params, const T& Value) {
  if (Params == nullptr) return;
  const Integer index = Params->IndexOf("Result");
  if (index >= 0) Params->SetParamValue(index, Value);
}

// The parameters of an array property: "Index" (integer) and "Result" of the item's type.
std::unique_ptr<TscParamList> ScIndexedParams(TscScriptDataType ResultType, TClass ResultClass = nullptr);
// Calls an array property: the item at the list's "Index" (Item(Index); Empty when the index is
// outside 0..Count-1) into its "Result".
template <class V, class ItemAt>
void ScIndexedCall(TscParamList* Params, Integer Count, ItemAt Item, V Empty = V{}) {
  const Integer index = ScParam<Integer>(Params, 0);
  ScSetResult<V>(Params, index >= 0 && index < Count ? V(Item(index)) : Empty);
}

class TscPropTable {
 public:
  template <std::size_t N>
  constexpr TscPropTable(const TscPropEntry (&Entries)[N]) : entries_(Entries) {}  // NOLINT: a table converts

  const TscPropEntry* Find(std::string_view Name) const;
  // True, with Rec filled, for a name of the table.
  bool ToRec(std::string_view Name, TscPropRec& Rec) const;
  // True when the table reads (writes) Name of Object.
  bool Read(TObject* Object, std::string_view Name, TscValue& Value) const;
  bool Write(TObject* Object, std::string_view Name, const TscValue& Value) const;

 private:
  std::span<const TscPropEntry> entries_;
};

namespace sc_detail {

template <class V>
void StoreValue(TscValue& Value, const V& Read) {
  using D = std::decay_t<V>;
  if constexpr (std::is_same_v<D, bool>) Value.BooleanValue = Read;
  else if constexpr (std::is_same_v<D, float>) Value.SingleValue = Read;
  else if constexpr (std::is_same_v<D, double>) Value.DoubleValue = Read;
  else if constexpr (std::is_enum_v<D>) Value.EnumValue = static_cast<Byte>(Read);
  else if constexpr (std::is_integral_v<D>) Value.IntegerValue = static_cast<Integer>(Read);
  else if constexpr (std::is_pointer_v<D>) Value.ObjectValue = Read;
  else Value.StringValue = Read;
}

template <class A>
std::decay_t<A> LoadValue(const TscValue& Value) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return Value.BooleanValue;
  else if constexpr (std::is_same_v<D, float>) return Value.SingleValue;
  else if constexpr (std::is_same_v<D, double>) return Value.DoubleValue;
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(Value.EnumValue);
  else if constexpr (std::is_integral_v<D>) return static_cast<D>(Value.IntegerValue);
  else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(Value.ObjectValue);
  else return Value.StringValue;
}

template <class M>
struct MemberTraits;
template <class C, class R>
struct MemberTraits<R (C::*)()> {
  using Class = C;
};
template <class C, class R>
struct MemberTraits<R (C::*)() const> {
  using Class = C;
};
template <class C, class A>
struct MemberTraits<void (C::*)(A)> {
  using Class = C;
  using Arg = A;
};

}  // namespace sc_detail

// A reader (writer) through an accessor of a class: ScRead<&TrpBand::Caption>.
template <auto Getter>
bool ScRead(TObject* Object, TscValue& Value) {
  auto* described = dynamic_cast<typename sc_detail::MemberTraits<decltype(Getter)>::Class*>(Object);
  if (described == nullptr) return false;
  sc_detail::StoreValue(Value, (described->*Getter)());
  return true;
}

template <auto Setter>
bool ScWrite(TObject* Object, const TscValue& Value) {
  using Traits = sc_detail::MemberTraits<decltype(Setter)>;
  auto* described = dynamic_cast<typename Traits::Class*>(Object);
  if (described == nullptr) return false;
  (described->*Setter)(sc_detail::LoadValue<typename Traits::Arg>(Value));
  return true;
}

// A reader (writer) through a function of the class: ScReadBy<TrpGroup, ReadGroupPosition>, with
// void ReadGroupPosition(TrpGroup& Group, TscValue& Value).
template <class C, void (*Read)(C&, TscValue&)>
bool ScReadBy(TObject* Object, TscValue& Value) {
  auto* described = dynamic_cast<C*>(Object);
  if (described == nullptr) return false;
  Read(*described, Value);
  return true;
}

template <class C, void (*Write)(C&, const TscValue&)>
bool ScWriteBy(TObject* Object, const TscValue& Value) {
  auto* described = dynamic_cast<C*>(Object);
  if (described == nullptr) return false;
  Write(*described, Value);
  return true;
}
