// Published tables: lookup and typed property access.
#include "platform/classes/type_info/property_table.h"

#include <cmath>
#include <limits>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/variant/variant.h"

namespace {

// A null thunk means that the property belongs to another value category. GetStrProp on an integer
// property, for instance, finds GetStr null and raises the error with the type's name.
template <class Thunk>
Thunk Require(Thunk thunk, const TPropInfo* prop) {
  if (thunk == nullptr)
    throw EPropertyError(Format(classes_text::kInvalidPropertyType, {prop->PropType->Name}));
  return thunk;
}

template <class Thunk>
Thunk RequireSetter(Thunk thunk, const TPropInfo* prop) {
  // This test has to come before the null test: MakeThunks fills setter thunks for read-only
  // ordinal, float, string, Variant and object properties too, and those do nothing. Without it a
  // write to such a property would be lost silently.
  if (!prop->Writable) throw EPropertyError(classes_text::kReadOnlyProperty);
  return Require(thunk, prop);
}

}  // namespace

// Keeps NameIndex equal to the position in Props. With Caption at 0 and Align at 1, publishing
// "align" again overwrites entry 1 and answers 1, while a new name is appended at 2. The
// replacement takes over nothing from the old entry, so its Default and Stored settings must be
// given again.
std::size_t PublishPropInfo(TClassTables& tables, TPropInfo info) {
  auto& props = tables.Props;
  for (std::size_t i = 0; i < props.size(); ++i) {
    if (SameText(props[i].Name, info.Name)) {
      info.NameIndex = static_cast<Integer>(i);
      props[i] = std::move(info);
      return i;
    }
  }
  info.NameIndex = static_cast<Integer>(props.size());
  props.push_back(std::move(info));
  return props.size() - 1;
}

void PublishMethodEntry(TClassTables& tables, TMethodEntry entry) { tables.Methods.push_back(std::move(entry)); }

void PublishFieldEntry(TClassTables& tables, TFieldEntry entry) { tables.Fields.push_back(std::move(entry)); }

TPropBuilder& TPropBuilder::Type(const TTypeInfo* typeInfo) {
  Info().PropType = typeInfo;
  return *this;
}

// Searches one table without walking the parents, because Props already begins with the parent's
// properties. Methods and Fields hold a class's own entries, hence the loops over ClassParent in
// the functions below.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
  for (const TPropInfo& p : cls->Tables().Props)
    if (SameText(p.Name, name)) return &p;
  return nullptr;
}

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name) {
  return GetPropInfo(instance->ClassType(), name);
}

const std::vector<TPropInfo>& GetPropInfos(TClass cls) { return cls->Tables().Props; }

bool IsPublishedProp(TClass cls, std::string_view name) { return GetPropInfo(cls, name) != nullptr; }

// Goes from the class towards its ancestors, so a method published again in a descendant hides the
// ancestor's entry of the same name.
const TMethodEntry* FindMethodEntry(TClass cls, std::string_view name) {
  for (TClass c = cls; c != nullptr; c = c->ClassParent())
    for (const TMethodEntry& m : c->Tables().Methods)
      if (SameText(m.Name, name)) return &m;
  return nullptr;
}

// The reverse lookup, by code instead of name. If one method is published under two names in a
// class, the first entry published there is the one found.
const TMethodEntry* FindMethodEntry(TClass cls, const TMethodCode& code) {
  if (code.IsNull()) return nullptr;
  for (TClass c = cls; c != nullptr; c = c->ClassParent())
    for (const TMethodEntry& m : c->Tables().Methods)
      if (m.Code == code) return &m;
  return nullptr;
}

std::string MethodName(TClass cls, const TMethodCode& code) {
  const TMethodEntry* m = FindMethodEntry(cls, code);
  return m != nullptr ? m->Name : std::string();
}

const TFieldEntry* FindFieldEntry(TClass cls, std::string_view name) {
  for (TClass c = cls; c != nullptr; c = c->ClassParent())
    for (const TFieldEntry& f : c->Tables().Fields)
      if (SameText(f.Name, name)) return &f;
  return nullptr;
}

TClass FindFieldClass(TClass cls, std::string_view className) {
  for (TClass c = cls; c != nullptr; c = c->ClassParent()) {
    for (const TFieldEntry& f : c->Tables().Fields) {
      // Compares the field's class and then its ancestors, so the answer may be an ancestor of the
      // declared class. A field of class TB derived from TA matches the name of TA and yields TA,
      // not TB.
      for (TClass fc = f.ClassRef(); fc != nullptr; fc = fc->ClassParent())
        if (fc->ClassNameIs(className)) return fc;
    }
  }
  return nullptr;
}

Int64 GetOrdProp(const TObject* instance, const TPropInfo* prop) {
  return Require(prop->Thunks.GetOrd, prop)(instance, *prop);
}
void SetOrdProp(TObject* instance, const TPropInfo* prop, Int64 value) {
  RequireSetter(prop->Thunks.SetOrd, prop)(instance, *prop, value);
}
double GetFloatProp(const TObject* instance, const TPropInfo* prop) {
  return Require(prop->Thunks.GetFloat, prop)(instance, *prop);
}
// A finite double outside a float's range has no defined conversion, so it is refused before the
// cast: 1e39 raises, since the limit is about 3.4e38. Infinities pass and stay infinite. A NaN
// fails both comparisons and passes as well.
float SingleFromFloatValue(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax || value < -kMax) {
    if (!std::isinf(value)) throw EPropertyConvertError(classes_text::kInvalidPropertyValue);
  }
  return static_cast<float>(value);
}

void SetFloatProp(TObject* instance, const TPropInfo* prop, double value) {
  RequireSetter(prop->Thunks.SetFloat, prop)(instance, *prop, value);
}
std::string GetStrProp(const TObject* instance, const TPropInfo* prop) {
  return Require(prop->Thunks.GetStr, prop)(instance, *prop);
}
void SetStrProp(TObject* instance, const TPropInfo* prop, const std::string& value) {
  RequireSetter(prop->Thunks.SetStr, prop)(instance, *prop, value);
}
std::u16string GetWideStrProp(const TObject* instance, const TPropInfo* prop) {
  return Require(prop->Thunks.GetWideStr, prop)(instance, *prop);
}
void SetWideStrProp(TObject* instance, const TPropInfo* prop, const std::u16string& value) {
  RequireSetter(prop->Thunks.SetWideStr, prop)(instance, *prop, value);
}
Variant GetVariantProp(const TObject* instance, const TPropInfo* prop) {
  return Require(prop->Thunks.GetVariant, prop)(instance, *prop);
}
void SetVariantProp(TObject* instance, const TPropInfo* prop, const Variant& value) {
  RequireSetter(prop->Thunks.SetVariant, prop)(instance, *prop, value);
}
TObject* GetObjectProp(const TObject* instance, const TPropInfo* prop) {
  return Require(prop->Thunks.GetObject, prop)(instance, *prop);
}

void SetObjectProp(TObject* instance, const TPropInfo* prop, TObject* value) {
  auto set = RequireSetter(prop->Thunks.SetObject, prop);
  // The setter thunk casts with dynamic_cast, which turns an object of the wrong class into
  // nullptr. Checking here makes a mismatch an error instead of clearing the property. A nullptr
  // value skips the check and is passed to the setter.
  if (value != nullptr && !value->InheritsFrom(prop->PropType->ClassType()))
    throw EPropertyConvertError(classes_text::kInvalidPropertyValue);
  set(instance, *prop, value);
}

TMethod GetMethodProp(const TObject* instance, const TPropInfo* prop) {
  // EventOf takes a non-const object because SetMethodProp also edits through it; here the event
  // is just read.
  return Require(prop->Thunks.EventOf, prop)(const_cast<TObject*>(instance), *prop)->Method();
}

void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethodEntry* method, TObject* data) {
  // Either pointer being null clears the event, and the signature check is then skipped. Otherwise
  // the check must precede Bind, which casts the event to the method's signature without testing
  // it.
  const bool clear = method == nullptr || data == nullptr;
  if (!clear && *method->Signature != *prop->PropType->Signature)
    throw EPropertyConvertError(classes_text::kInvalidPropertyValue);
  // The change function is passed as a plain function pointer and cannot capture anything, so the
  // method and its object travel through the context pointer. This local stays alive because the
  // change is applied before the call returns.
  struct Handler {
    const TMethodEntry* method;
    TObject* data;
  } const handler{clear ? nullptr : method, data};
  const auto change = [](TEventBase& event, const void* context) {
    const auto* h = static_cast<const Handler*>(context);
    if (h->method == nullptr) event.Clear();
    else h->method->Bind(h->data, h->method->Code, event);
  };
  // With EditEvent, a copy is changed and handed to the property's setter. An event field has no
  // EditEvent and is changed in place.
  if (prop->Thunks.EditEvent != nullptr) prop->Thunks.EditEvent(instance, *prop, change, &handler);
  else change(*Require(prop->Thunks.EventOf, prop)(instance, *prop), &handler);
}

void SetMethodProp(TObject* instance, const TPropInfo* prop, const TMethod& value) {
  if (value.Code.IsNull() || value.Data == nullptr) {
    SetMethodProp(instance, prop, nullptr, nullptr);
    return;
  }
  // A TMethod carries no signature, so the entry published by the object's own class or its
  // ancestors supplies it. Code that none of them publishes cannot be bound.
  const TMethodEntry* method = FindMethodEntry(value.Data->ClassType(), value.Code);
  if (method == nullptr) throw EPropertyConvertError(classes_text::kInvalidPropertyValue);
  SetMethodProp(instance, prop, method, value.Data);
}

std::string GetEnumProp(const TObject* instance, const TPropInfo* prop) {
  return GetEnumName(prop->PropType, static_cast<Integer>(GetOrdProp(instance, prop)));
}

void SetEnumProp(TObject* instance, const TPropInfo* prop, std::string_view identifier) {
  const Integer value = GetEnumValue(prop->PropType, identifier);
  // A negative result stands for an unknown identifier and must not reach the setter as an
  // ordinal.
  if (value < 0)
    throw EPropertyConvertError(Format(classes_text::kInvalidPropertyElement, {identifier}));
  SetOrdProp(instance, prop, value);
}

std::string GetSetProp(const TObject* instance, const TPropInfo* prop, bool brackets) {
  // A set travels as an ordinal whose bits are its elements: elements 0 and 2 give mask 5, which
  // SetToString turns into text.
  return SetToString(prop->PropType, static_cast<UInt64>(GetOrdProp(instance, prop)), brackets);
}

void SetSetProp(TObject* instance, const TPropInfo* prop, std::string_view text) {
  SetOrdProp(instance, prop, static_cast<Int64>(StringToSet(prop->PropType, text)));
}

bool IsStoredProp(const TObject* instance, const TPropInfo* prop) {
  switch (prop->Stored) {
    case TStoredKind::Always: return true;
    case TStoredKind::Never: return false;
    // Called without a null test; the builder's Stored overloads set ByMethod and the IsStored
    // thunk together. The property's Default plays no part in this answer.
    case TStoredKind::ByMethod: return prop->Thunks.IsStored(instance, *prop);
  }
  return true;
}

const TPropInfo* FindPropInfo(const TObject* instance, std::string_view name) {
  const TPropInfo* prop = GetPropInfo(instance, name);
  if (prop == nullptr)
    throw EPropertyError(Format(classes_text::kUnknownProperty, {name}));
  return prop;
}
