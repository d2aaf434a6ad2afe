/*
 * Describes the root classes to scripts in three layers, each handling a few names and handing the
 * rest to the one below. The layers share one convention for "Create": GetParams declares just the
 * constructor's own parameters, and CallMethod expects the class to build and the result variable
 * after them. The class is taken from a parameter's record, whereas objects are read and written
 * through the variables the list points at.
 */
#include "report/core/scripting/sc_base_descriptions.h"

#include "platform/classes/components/component.h"
#include "platform/classes/components/persistent.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"

SC_IMPLEMENT_DESCRIPTION(TscTObjectRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTPersistentRTTI)
SC_IMPLEMENT_DESCRIPTION(TscTComponentRTTI)

namespace {

// The object a class-typed parameter's variable holds (nil when the list is too short).
TObject* ObjectParam(const TscParamList* Params, Integer Index) {
  // The null start value matters: GetParamValue leaves its target untouched when the parameter has
  // no variable yet, so that case answers null as well.
  TObject* object = nullptr;
  if (Params != nullptr && Index < Params->Count()) Params->GetParamValue(Index, object);
  return object;
}

// The class a constructor's "Class" parameter at Index names; nil when the list lacks it or the
// "Result" after it, so that a call with a wrong list answers false instead of creating nothing.
TClass ConstructedClass(const TscParamList* Params, Integer Index) {
  // For TObject the class is at 0, so two parameters are needed; for TComponent it is at 1, behind
  // the owner, so three are needed (1 + 1 < 3). Only the record's ClassType is read, so the class
  // parameter needs no value pointer.
  return Params != nullptr && Index + 1 < Params->Count() ? Params->GetParamRec(Index).ClassType : nullptr;
}

}  // namespace

void TscTObjectRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddMethodName(Names, "ClassName");
  AddMethodName(Names, "Create");
  AddMethodName(Names, "Free");
}

bool TscTObjectRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "ClassName")) MethodToRec(Name, true, Rec);
  else if (SameText(Name, "Create")) ConstructorToRec(Name, Class, Rec);
  else if (SameText(Name, "Free")) MethodToRec(Name, false, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTObjectRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const {
  if (SameText(MethodName, "Create")) {
    // Object is not used for "Create", so a call without an instance works.
    const TClass created = ConstructedClass(Params, 0);
    if (created == nullptr) return false;
    // The new instance reaches the caller only through the variable of parameter 1, which must
    // therefore be set before the call.
    Params->SetParamValue(1, created->Create());
  } else if (SameText(MethodName, "Free")) {
    // Only the instance is freed. Script variables that still refer to it are not cleared here and
    // must not be used afterwards.
    FreeObject(Object);
  } else if (SameText(MethodName, "ClassName")) {
    // Checking the count first turns an empty list into a false answer; SetParamValue would raise
    // EListError for index 0.
    if (Object == nullptr || Params == nullptr || Params->Count() < 1) return false;
    Params->SetParamValue(0, Object->ClassName());
  } else {
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  }
  return true;
}

std::unique_ptr<TscParamList> TscTObjectRTTI::GetParams(std::string_view MethodName) const {
  // The list is empty because a plain constructor has no parameters of its own. CallMethod needs
  // two more entries, the class at 0 and the result at 1, appended before the call.
  if (SameText(MethodName, "Create")) return std::make_unique<TscParamList>();
  if (SameText(MethodName, "ClassName")) {
    auto params = std::make_unique<TscParamList>();
    params->AddParam("Result", sdtString);
    return params;
  }
  return inherited::GetParams(MethodName);
}

TClass TscTPersistentRTTI::RefClass() const { return TPersistent::StaticClass(); }

void TscTPersistentRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddMethodName(Names, "Assign");
}

bool TscTPersistentRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (!SameText(Name, "Assign")) return inherited::GetPropRec(Class, Name, Rec);
  MethodToRec(Name, true, Rec);
  return true;
}

bool TscTPersistentRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                    Byte Flag) const {
  auto* persistent = dynamic_cast<TPersistent*>(Object);
  // The cast also gives null for a null Object, so such a call goes on to the inherited
  // description even when the name is "Assign".
  if (persistent == nullptr || !SameText(MethodName, "Assign"))
    return inherited::CallMethod(Object, MethodName, Params, Flag);
  // A source that is missing or not persistent arrives at Assign as null; the call is still made.
  persistent->Assign(dynamic_cast<TPersistent*>(ObjectParam(Params, 0)));
  return true;
}

std::unique_ptr<TscParamList> TscTPersistentRTTI::GetParams(std::string_view MethodName) const {
  if (!SameText(MethodName, "Assign")) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  params->AddParam("Source", sdtClass, TPersistent::StaticClass());
  return params;
}

TClass TscTComponentRTTI::RefClass() const { return TComponent::StaticClass(); }

void TscTComponentRTTI::GetPropList(TClass Class, TStrings* Names) const {
  inherited::GetPropList(Class, Names);
  AddPropName(Names, "Owner");
}

bool TscTComponentRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "Create")) ConstructorToRec(Name, Class, Rec);
  else if (SameText(Name, "Owner")) ClassPropToRec(Name, TComponent::StaticClass(), true, Rec);
  else return inherited::GetPropRec(Class, Name, Rec);
  return true;
}

bool TscTComponentRTTI::CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params,
                                   Byte Flag) const {
  // "Create" must be caught before the inherited version, which takes the class from parameter 0.
  // Here that is the owner, declared with class TComponent, so the inherited code would build a
  // plain TComponent instead of the requested class.
  if (!SameText(MethodName, "Create")) return inherited::CallMethod(Object, MethodName, Params, Flag);
  const TClass created = ConstructedClass(Params, 1);
  if (created == nullptr) return false;
  // The layout is owner 0, class 1, result 2. An owner that is null or not a component gives a
  // component without an owner, which the caller then has to free.
  Params->SetParamValue(2, created->Create(dynamic_cast<TComponent*>(ObjectParam(Params, 0))));
  return true;
}

std::unique_ptr<TscParamList> TscTComponentRTTI::GetParams(std::string_view MethodName) const {
  if (!SameText(MethodName, "Create")) return inherited::GetParams(MethodName);
  auto params = std::make_unique<TscParamList>();
  params->AddParam("Owner", sdtClass, TComponent::StaticClass());
  return params;
}

bool TscTComponentRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* component = dynamic_cast<TComponent*>(Object);
  if (component == nullptr) return inherited::GetPropValue(Object, Name, Value);
  // Each property fills the Value field of its own type, an object for "Owner" and an integer for
  // "Tag", so the reader must pick the field by the property's type.
  if (SameText(Name, "Owner")) Value.ObjectValue = component->Owner();
  else if (SameText(Name, "Tag")) Value.IntegerValue = component->Tag();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

bool TscTComponentRTTI::SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const {
  auto* component = dynamic_cast<TComponent*>(Object);
  // Only "Tag" is written at this level; a write to "Owner" goes on to the inherited description.
  if (component == nullptr || !SameText(Name, "Tag")) return inherited::SetPropValue(Object, Name, Value);
  component->SetTag(Value.IntegerValue);
  return true;
}
