// The publisher: how a class fills its published tables, tersely, in its own .cpp.
//
//     PR_PUBLISH(TMyComp) {
//       p.Property("Caption", &TMyComp::Caption, &TMyComp::SetCaption);
//       p.Property("Align", &TMyComp::Align, &TMyComp::SetAlign).Default(alNone);
//       p.Property("Font", &TMyComp::Font, &TMyComp::SetFont);          // a TPersistent: sub-properties
//       p.Property("Count", &TMyComp::count_).Default(0);                   // a field, read and written
//       p.Property("Started", &TMyComp::Started, &TMyComp::SetStarted).Type(DateTimeTypeInfo());
//       p.Property("OnClick", &TMyComp::onClick_);                          // an Event<...> field
//       p.Method("Button1Click", &TMyComp::Button1Click);                  // a handler streams bind
//       p.Field("Button1", &TMyComp::Button1);                              // TButton* set by name
//     }
//
// Getters are `V (B::*)() const`, `V (B::*)()` (a getter that reads state through non-const
// operations; published objects are never const) or a data member `V B::*`; setters `void (B::*)(V)` (by value or
// const reference), a data member, or nullptr for a read-only property.  B may be any base of the
// publishing class.  The value type decides the property's type information: integers, bool,
// char, char16_t, enumerations declared with PR_ENUM, TSet<E>, float, double, Currency,
// std::string, std::u16string, Variant, pointers to TObject descendants, and Event<Sig>.  Each builder call
// returns a TPropBuilder for Default / NoDefault / Stored / Type.
//
// Only .cpp files that define classes include this header: it holds the templates.
#pragma once

#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/variant/variant.h"

namespace publish_detail {

// The bytes carry no record of M, so Load must be given exactly the type stored here. The thunks
// keep to this by being instantiated from the same getter, setter or field type. Bytes beyond the
// member pointer's size stay zero.
template <class M>
TMemberBytes Store(M member) {
  static_assert(sizeof(M) <= sizeof(TMemberBytes::bytes) && std::is_trivially_copyable_v<M>);
  TMemberBytes bytes;
  std::memcpy(bytes.bytes, &member, sizeof(M));
  return bytes;
}
template <class M>
M Load(const TMemberBytes& bytes) {
  M member;
  // Copying the bytes back, instead of casting the buffer's address, keeps within the aliasing
  // rules.
  std::memcpy(&member, bytes.bytes, sizeof(M));
  return member;
}

// Getter forms.
template <class G>
struct GetterOf;
// Value drops const and reference, so a getter returning const std::string& is treated as a
// std::string property. B is the class named in the member pointer, possibly a base of the
// publishing class, and the object is cast to that class.
template <class B, class R>
struct GetterOf<R (B::*)() const> {
  using Value = std::remove_cvref_t<R>;
  static Value Get(const TObject* o, const TMemberBytes& m) {
    return (static_cast<const B*>(o)->*Load<R (B::*)() const>(m))();
  }
  // What the getter answers as it answers it (a reference for an event's getter).
  static R Answer(const TObject* o, const TMemberBytes& m) {
    return (static_cast<const B*>(o)->*Load<R (B::*)() const>(m))();
  }
};
// The thunks receive a const object, so constness is cast away before the non-const getter is
// called. This is valid as long as the object itself was not created const.
template <class B, class R>
struct GetterOf<R (B::*)()> {
  using Value = std::remove_cvref_t<R>;
  static Value Get(const TObject* o, const TMemberBytes& m) {
    return (const_cast<B*>(static_cast<const B*>(o))->*Load<R (B::*)()>(m))();
  }
  static R Answer(const TObject* o, const TMemberBytes& m) {
    return (const_cast<B*>(static_cast<const B*>(o))->*Load<R (B::*)()>(m))();
  }
};
// A member function pointer also has the form V B::*, with V a function type. The constraint keeps
// those out, leaving data members to this form.
template <class B, class V>
  requires(!std::is_function_v<V>)
struct GetterOf<V B::*> {
  using Value = V;
  static const V& Get(const TObject* o, const TMemberBytes& m) { return static_cast<const B*>(o)->*Load<V B::*>(m); }
  static const V& Answer(const TObject* o, const TMemberBytes& m) { return Get(o, m); }
};

// Setter forms.
template <class S>
struct SetterOf;
// Matches setters that return void and take one parameter. P may be a value or a reference, and it
// stays part of the type given to Load.
template <class B, class P>
struct SetterOf<void (B::*)(P)> {
  template <class V>
  static void Set(TObject* o, const TMemberBytes& m, V&& v) {
    (static_cast<B*>(o)->*Load<void (B::*)(P)>(m))(std::forward<V>(v));
  }
};
template <class B, class V>
  requires(!std::is_function_v<V>)
struct SetterOf<V B::*> {
  template <class W>
  static void Set(TObject* o, const TMemberBytes& m, W&& v) {
    static_cast<B*>(o)->*Load<V B::*>(m) = std::forward<W>(v);
  }
};
// Lets MakeThunks compile its setter lambdas for a read-only property. Writable stays false for
// such a property, so RequireSetter raises before this empty function is reached.
template <>
struct SetterOf<std::nullptr_t> {
  template <class W>
  static void Set(TObject*, const TMemberBytes&, W&&) {}
};

template <class T>
inline constexpr bool kIsEvent = false;
template <class Sig>
inline constexpr bool kIsEvent<Event<Sig>> = true;

// Covers bool and the character types too, as they are integral. Currency is missing on purpose:
// MakeThunks tests for it separately because it also gets float thunks.
template <class V>
inline constexpr bool kIsOrdinal = std::is_integral_v<V> || std::is_enum_v<V> || kIsTSet<V>;

// Gives the number that the ordinal accessors carry: a set of elements 0 and 2 becomes 5, and a
// Currency of 1.5 becomes its raw count 15000.
template <class V>
Int64 ToOrd(const V& v) {
  if constexpr (kIsTSet<V>) return static_cast<Int64>(v.ToMask());
  else if constexpr (std::is_same_v<V, Currency>) return v.Raw();
  else return static_cast<Int64>(v);
}
// Has to mirror ToOrd case by case, or a value read and written back would change: 5 becomes the
// set of elements 0 and 2 again, and 15000 the Currency 1.5. For bool, every nonzero number is
// true.
template <class V>
V FromOrd(Int64 o) {
  if constexpr (kIsTSet<V>) return V::FromMask(static_cast<UInt64>(o));
  else if constexpr (std::is_same_v<V, Currency>) return Currency::FromRaw(o);
  else if constexpr (std::is_same_v<V, bool>) return o != 0;
  else return static_cast<V>(o);
}

template <class V>
struct EventSignature;
template <class Sig>
struct EventSignature<Event<Sig>> {
  using Type = Sig;
};

// Its address is stored in type information and field entries, so the class reference is asked for
// when someone needs it, not while the entry is being built.
template <class T>
TClass ClassRefOf() {
  return T::StaticClass();
}

// For object pointers and events the information is built here, once for each V, in a
// function-local static. Its address therefore stays valid until program exit and can be kept in
// TPropInfo. Other value types use TypeInfo<V>().
template <class V>
const TTypeInfo* TypeInfoOfValue() {
  if constexpr (std::is_pointer_v<V>) {
    using T = std::remove_cv_t<std::remove_pointer_t<V>>;
    static_assert(std::is_base_of_v<TObject, T>, "a class property holds a TObject descendant");
    static const TTypeInfo info = [] {
      TTypeInfo t;
      t.Kind = tkClass;
      t.ClassRef = &ClassRefOf<T>;
      return t;
    }();
    return &info;
  } else if constexpr (kIsEvent<V>) {
    static const TTypeInfo info = [] {
      TTypeInfo t;
      t.Kind = tkMethod;
      // SetMethodProp compares this with the signature of a published method, so an
      // Event<void(TObject*)> property accepts methods published as void(TObject*) and no others.
      t.Signature = &typeid(typename EventSignature<V>::Type);
      return t;
    }();
    return &info;
  } else {
    return TypeInfo<V>();
  }
}

// The lambdas capture nothing: each depends on the types G and S alone and takes the actual member
// pointer from the TPropInfo passed to it. Properties with equal getter and setter types share
// thunks, so a thunk must be called with its own entry. Slots outside the value's category stay
// null, which Require reports as a wrong category.
template <class G, class S>
TPropThunks MakeThunks() {
  using Get = GetterOf<G>;
  using Set = SetterOf<S>;
  using V = typename Get::Value;
  TPropThunks t;
  if constexpr (kIsOrdinal<V> || std::is_same_v<V, Currency>) {
    t.GetOrd = [](const TObject* o, const TPropInfo& p) { return ToOrd<V>(Get::Get(o, p.Getter)); };
    t.SetOrd = [](TObject* o, const TPropInfo& p, Int64 v) { Set::Set(o, p.Setter, FromOrd<V>(v)); };
    // Currency can be reached both ways. The ordinal pair moves the raw count exactly, while this
    // pair goes through double.
    if constexpr (std::is_same_v<V, Currency>) {
      t.GetFloat = [](const TObject* o, const TPropInfo& p) { return Get::Get(o, p.Getter).ToDouble(); };
      t.SetFloat = [](TObject* o, const TPropInfo& p, double v) { Set::Set(o, p.Setter, Currency::FromDouble(v)); };
    }
  } else if constexpr (std::is_floating_point_v<V>) {
    t.GetFloat = [](const TObject* o, const TPropInfo& p) { return static_cast<double>(Get::Get(o, p.Getter)); };
    t.SetFloat = [](TObject* o, const TPropInfo& p, double v) {
      // A plain cast of an out-of-range double to float would be undefined, so the range check
      // runs before the setter sees the value.
      if constexpr (std::is_same_v<V, float>) Set::Set(o, p.Setter, SingleFromFloatValue(v));
      else Set::Set(o, p.Setter, static_cast<V>(v));
    };
  } else if constexpr (std::is_same_v<V, std::string>) {
    t.GetStr = [](const TObject* o, const TPropInfo& p) { return std::string(Get::Get(o, p.Getter)); };
    t.SetStr = [](TObject* o, const TPropInfo& p, const std::string& v) { Set::Set(o, p.Setter, v); };
  } else if constexpr (std::is_same_v<V, std::u16string>) {
    t.GetWideStr = [](const TObject* o, const TPropInfo& p) { return std::u16string(Get::Get(o, p.Getter)); };
    t.SetWideStr = [](TObject* o, const TPropInfo& p, const std::u16string& v) { Set::Set(o, p.Setter, v); };
  } else if constexpr (std::is_same_v<V, Variant>) {
    t.GetVariant = [](const TObject* o, const TPropInfo& p) { return Variant(Get::Get(o, p.Getter)); };
    t.SetVariant = [](TObject* o, const TPropInfo& p, const Variant& v) { Set::Set(o, p.Setter, v); };
  } else if constexpr (std::is_pointer_v<V>) {
    using T = std::remove_cv_t<std::remove_pointer_t<V>>;
    t.GetObject = [](const TObject* o, const TPropInfo& p) -> TObject* { return Get::Get(o, p.Getter); };
    // The cast gives nullptr for an object of another class. SetObjectProp checks the class
    // beforehand, so a caller that uses this thunk directly has to do the same.
    t.SetObject = [](TObject* o, const TPropInfo& p, TObject* v) { Set::Set(o, p.Setter, dynamic_cast<T*>(v)); };
  } else {
    static_assert(kIsEvent<V>, "unsupported published property type");
    // Read in place through the getter's reference; written through the setter (EditEvent).
    static_assert(std::is_reference_v<decltype(Get::Answer(nullptr, TMemberBytes{}))>,
                  "an event property's getter answers a reference to the event");
    // Answers the address of the event the getter refers to, not of a copy, so changes made
    // through it reach the object. The const_cast allows for getters that answer a const
    // reference.
    t.EventOf = [](TObject* o, const TPropInfo& p) -> TEventBase* {
      return &const_cast<V&>(Get::Answer(o, p.Getter));
    };
    if constexpr (!std::is_null_pointer_v<S>) {
      // Works on a copy so that the setter receives the complete new event and can compare it with
      // the old one still in the object. The setter is called for a cleared event as well.
      t.EditEvent = [](TObject* o, const TPropInfo& p, void (*change)(TEventBase&, const void*), const void* context) {
        V edited = Get::Get(o, p.Getter);
        change(edited, context);
        Set::Set(o, p.Setter, edited);
      };
    }
  }
  return t;
}

template <class F>
struct FieldOwner;
template <class B, class V>
struct FieldOwner<V B::*> {
  using Class = B;
};

// Used for events published as data members. EditEvent stays null, which makes SetMethodProp
// change the member in place without any setter.
template <class F>
TPropThunks MakeEventThunks() {
  TPropThunks t;
  using B = typename GetterOf<F>::Value;
  static_assert(kIsEvent<B>);
  using Owner = typename FieldOwner<F>::Class;
  t.EventOf = [](TObject* o, const TPropInfo& p) -> TEventBase* {
    return &(static_cast<Owner*>(o)->*Load<F>(p.Getter));
  };
  return t;
}


}  // namespace publish_detail

// Refers to its property by index instead of by pointer, because publishing another property may
// reallocate Props and move the entries. The tables must outlive the builder.
class TPropBuilder {
 public:
  TPropBuilder(TClassTables& tables, std::size_t index) : tables_(tables), index_(index) {}
  template <class V>
  TPropBuilder& Default(V value) {
    // Goes through ToOrd so that the default has the same form as a value from GetOrdProp: an
    // enumerator with ordinal 2 is kept as 2, and a set of elements 0 and 2 as 5.
    Info().Default = static_cast<Integer>(publish_detail::ToOrd(value));
    return *this;
  }
  TPropBuilder& NoDefault() {
    // The method hides the constant of the same name, hence the global qualifier.
    Info().Default = ::NoDefault;
    return *this;
  }
  // Fixes the answer for every instance, in contrast to the overloads below, which ask the object
  // each time.
  TPropBuilder& Stored(bool stored) {
    Info().Stored = stored ? TStoredKind::Always : TStoredKind::Never;
    return *this;
  }
  template <class B>
  TPropBuilder& Stored(bool (B::*isStored)() const) {
    TPropInfo& info = Info();
    // The kind, the member bytes and the thunk belong together: IsStoredProp calls the thunk for
    // ByMethod without testing it for null.
    info.Stored = TStoredKind::ByMethod;
    info.StoredMethod = publish_detail::Store(isStored);
    info.Thunks.IsStored = [](const TObject* o, const TPropInfo& p) {
      return (static_cast<const B*>(o)->*publish_detail::Load<bool (B::*)() const>(p.StoredMethod))();
    };
    return *this;
  }
  // The same for a non-const method. It needs its own overload because Load must name the exact
  // member type that was stored.
  template <class B>
  TPropBuilder& Stored(bool (B::*isStored)()) {
    TPropInfo& info = Info();
    info.Stored = TStoredKind::ByMethod;
    info.StoredMethod = publish_detail::Store(isStored);
    info.Thunks.IsStored = [](const TObject* o, const TPropInfo& p) {
      return (const_cast<B*>(static_cast<const B*>(o))->*publish_detail::Load<bool (B::*)()>(p.StoredMethod))();
    };
    return *this;
  }
  // Replaces the type information (same value category), e.g. DateTimeTypeInfo() for a double.
  TPropBuilder& Type(const TTypeInfo* typeInfo);

 private:
  TPropInfo& Info() { return tables_.Props[index_]; }
  TClassTables& tables_;
  std::size_t index_;
};

// Adds or replaces (same name) a property entry; answers its index.
std::size_t PublishPropInfo(TClassTables& tables, TPropInfo info);
void PublishMethodEntry(TClassTables& tables, TMethodEntry entry);
void PublishFieldEntry(TClassTables& tables, TFieldEntry entry);

// Passed to a class's Publish function to collect its entries. C is the publishing class; members
// may be declared in C or in any of its bases, which the casts in the thunks allow for.
template <class C>
class TPublisher {
 public:
  explicit TPublisher(TClassTables& tables) : tables_(tables) {}

  template <class G, class S>
  TPropBuilder Property(std::string_view name, G getter, S setter) {
    using namespace publish_detail;
    using V = typename GetterOf<G>::Value;
    TPropInfo info;
    info.Name = std::string(name);
    info.PropType = TypeInfoOfValue<V>();
    info.Getter = Store(getter);
    // With nullptr as setter, Setter stays zeroed and Writable false, which is what marks the
    // property as read-only.
    if constexpr (!std::is_null_pointer_v<S>) {
      info.Setter = Store(setter);
      info.Writable = true;
    }
    info.Thunks = MakeThunks<G, S>();
    // The entry is added first, and the builder then edits it inside the table. If the name was
    // already published, the index is that of the replaced entry.
    return TPropBuilder(tables_, PublishPropInfo(tables_, std::move(info)));
  }

  // A data member read and written directly; an Event<Sig> member is an event property.
  template <class F>
  TPropBuilder Property(std::string_view name, F field) {
    using namespace publish_detail;
    using V = typename GetterOf<F>::Value;
    if constexpr (kIsEvent<V>) {
      TPropInfo info;
      info.Name = std::string(name);
      info.PropType = TypeInfoOfValue<V>();
      info.Getter = Store(field);
      // An event field counts as writable although Setter is empty, since it is written through
      // the address that EventOf derives from Getter.
      info.Writable = true;
      info.Thunks = MakeEventThunks<F>();
      return TPropBuilder(tables_, PublishPropInfo(tables_, std::move(info)));
    } else {
      // The same member pointer serves as getter and setter: GetterOf reads the member and
      // SetterOf assigns to it.
      return Property(name, field, field);
    }
  }

  // The parameter type matches non-const member functions. The recorded signature leaves out the
  // class, so handlers of different classes with equal parameters and result fit the same event.
  template <class B, class R, class... A>
  void Method(std::string_view name, R (B::*method)(A...)) {
    using namespace publish_detail;
    static_assert(std::is_base_of_v<B, C>);
    TMethodEntry entry;
    entry.Name = std::string(name);
    entry.Code = EraseMethod(method);
    entry.Signature = &typeid(R(A...));
    entry.Bind = [](TObject* data, const TMethodCode& code, TEventBase& event) {
      // Neither cast is checked at run time. The event must have signature R(A...), which
      // SetMethodProp verifies, and data must really be a B.
      static_cast<Event<R(A...)>&>(event).Bind(static_cast<B*>(data), RestoreMethod<R (B::*)(A...)>(code));
    };
    PublishMethodEntry(tables_, std::move(entry));
  }

  template <class B, class T>
  void Field(std::string_view name, T* B::*field) {
    static_assert(std::is_base_of_v<TObject, T> && std::is_base_of_v<B, C>);
    TFieldEntry entry;
    entry.Name = std::string(name);
    entry.ClassRef = &publish_detail::ClassRefOf<T>;
    entry.Member = publish_detail::Store(field);
    entry.Set = [](TObject* owner, const TFieldEntry& self, TObject* value) {
      // The dynamic_cast leaves the field null when the component of that name has another class
      // than the field declares. Passing nullptr as value clears the field in the same way.
      static_cast<B*>(owner)->*publish_detail::Load<T* B::*>(self.Member) = dynamic_cast<T*>(value);
    };
    PublishFieldEntry(tables_, std::move(entry));
  }

 private:
  TClassTables& tables_;
};

namespace publish_detail {

[[noreturn]] void RaiseCreateArgMismatch();

// The class's "virtual constructor": with its TCreateArg when it declares one, else default.
template <class T>
TObject* NewInstance(TObject* createArg) {
  if constexpr (requires { typename T::TCreateArg; }) {
    using Arg = typename T::TCreateArg;
    using ArgClass = std::remove_pointer_t<Arg>;
    ArgClass* arg = nullptr;
    // A missing argument is passed on as nullptr, whereas an argument of the wrong class raises.
    // The constructor can thus take a null argument to mean that none was given.
    if (createArg != nullptr) {
      arg = dynamic_cast<ArgClass*>(createArg);
      if (arg == nullptr) RaiseCreateArgMismatch();
    }
    return new T(arg);
  } else {
    return new T();
  }
}

// Chooses at compile time whether a class can be created through its class reference; nullptr
// means it cannot. TCreateArg is also found when inherited, so a class that inherits it without
// declaring a constructor that accepts it gets nullptr, even if it has a default constructor.
template <class T>
constexpr TMetaClass::Factory FactoryOf() {
  // Tested first because NewInstance contains a new T, which would not compile for an abstract
  // class.
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else if constexpr (requires { typename T::TCreateArg; }) {
    if constexpr (std::is_constructible_v<T, typename T::TCreateArg>) return &NewInstance<T>;
    else return nullptr;
  } else if constexpr (std::is_default_constructible_v<T>) {
    return &NewInstance<T>;
  } else {
    return nullptr;
  }
}

}  // namespace publish_detail

// In the class's .cpp: defines the class reference and opens the body of its publisher, whose
// parameter is `p`.
#define PR_PUBLISH(Name)                                                                        \
  TClass Name::StaticClass() {                                                                  \
    static const TMetaClass meta(#Name, Name::inherited::StaticClass(),                         \
                                 publish_detail::FactoryOf<Name>(), [](TClassTables& tables) {  \
                                   TPublisher<Name> publisher(tables);                          \
                                   Name::Publish(publisher);                                    \
                                 });                                                            \
    return &meta;                                                                               \
  }                                                                                             \
  void Name::Publish([[maybe_unused]] TPublisher<Name>& p)

// For a class that publishes nothing of its own.
#define PR_IMPLEMENT_CLASS(Name) \
  PR_PUBLISH(Name) {}
