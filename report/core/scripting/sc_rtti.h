// TscRTTI: the base of the scripting descriptions, which tell scripts (and any code that works
// with report objects by name) which properties, events and methods a class offers, and read,
// write and call them by name.
//
// A description is a class whose operations are all class-level: it holds no state, and one
// instance stands for the class (Class()); a "description class" is a pointer to that instance.
// Each description describes one class (RefClass) and passes every name it does not know to its
// parent description (inherited::).  Names compare ignoring ASCII case.  Chain: TscRTTI ->
// TscTObjectRTTI -> TscTPersistentRTTI -> TscTComponentRTTI -> TscTrpCommunicatorRTTI -> ...
//
// Values travel in a TscValue, one member per data type (not a byte buffer): Extended as its 10
// bytes, Currency as its count of ten-thousandths, an object as a whole pointer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/components/object.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/runtime/types.h"
#include "platform/core/variant/variant.h"
#include "report/core/scripting/sc_param_list.h"

class TStrings;
struct TPropInfo;

// A scripted value: the member of the data type in question holds it.
struct TscValue {
  Integer IntegerValue = 0;        // sdtInteger
  float SingleValue = 0;           // sdtSingle
  double DoubleValue = 0;          // sdtDouble, sdtDateTime, sdtDate, sdtTime
  Extended80 ExtendedValue;        // sdtExtended
  Int64 CurrencyValue = 0;         // sdtCurrency: the amount times 10000
  char CharValue = 0;              // sdtChar
  std::string StringValue;         // sdtString
  bool BooleanValue = false;       // sdtBoolean
  Variant VariantValue;            // sdtVariant
  TObject* ObjectValue = nullptr;  // sdtObject, sdtClass
  Byte EnumValue = 0;              // sdtEnum: the ordinal
};

// What a description tells of one property, event or method.
struct TscPropRec {
  std::string Name;
  TClass ClassType = nullptr;  // sdtClass: the property's class; a method: the class of a class-typed
                               // Result; a constructor: the class it creates
  std::string EnumTypeName;    // sdtEnum: the enumeration's type name
  TscScriptDataType DataType = sdtNone;
  bool IsPublished = false;  // filled from the class's published tables
  bool ReadOnly = false;     // no writer; always for methods
  bool IsConstructor = false;
  bool IsArrayProp = false;              // an indexed property described as a method with parameters
  Integer EventID = -1;                  // the communicator event that carries an event; -1 otherwise
  std::unique_ptr<TscParamList> Params;  // a method's or event's parameters, owned by the asker
};

class TscRTTI;
using TscRTTIClass = const TscRTTI*;

class TscRTTI {
 public:
  TscRTTI() = default;
  TscRTTI(const TscRTTI&) = delete;
  TscRTTI& operator=(const TscRTTI&) = delete;
  virtual ~TscRTTI() = default;

  static const TscRTTI& Class();
  // The description class's own name ("TscTObjectRTTI") and its parent description (nil here).
  virtual std::string DescriptionName() const { return "TscRTTI"; }
  virtual TscRTTIClass ParentDescription() const { return nullptr; }
  // Whether this description class is Ancestor or descends from it.
  bool InheritsFrom(TscRTTIClass Ancestor) const;

  // Adds Class's published properties of the kinds a script can hold (integers, characters,
  // enumerations, floats, strings, classes, variants, 64-bit integers, dynamic arrays; no sets,
  // events, arrays, records or interfaces), in alphabetical order.
  virtual void GetPropList(TClass Class, TStrings* Names) const;
  // Adds Class's published events, in alphabetical order.
  virtual void GetEventList(TClass Class, TStrings* Names) const;
  virtual TClass RefClass() const;
  // True, with Rec filled, when Class publishes a property Name.
  virtual bool GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const;
  virtual bool CallMethod(TObject* Object, std::string_view MethodName, TscParamList* Params, Byte Flag) const;
  // A new list (the caller owns it) for names with parameters; nil otherwise.
  virtual std::unique_ptr<TscParamList> GetParams(std::string_view MethodName) const;
  // Reads a published property into the member of its data type; false for no such property or
  // a type a script cannot hold.
  virtual bool GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const;
  // The value as text ("" when it cannot be read): numbers with 8 (Single), 15 (Double) or 18
  // (Extended) digits, Currency in the regional currency layout with 2 decimals, dates and times
  // in the regional formats, Boolean "True"/"False", an enumeration value's name.
  virtual std::string GetPropText(TObject* Object, std::string_view Name) const;
  // Writes a published property from the member of its data type; false for no such property, a
  // read-only one or a type a script cannot hold.
  virtual bool SetPropValue(TObject* Object, std::string_view Name, const TscValue& Value) const;

  // Record builders for descriptions.
  static void PropToRec(std::string_view Name, TscScriptDataType DataType, bool ReadOnly, TscPropRec& Rec);
  static void ClassPropToRec(std::string_view Name, TClass Class, bool ReadOnly, TscPropRec& Rec);
  static void EnumPropToRec(std::string_view Name, std::string_view EnumTypeName, bool ReadOnly, TscPropRec& Rec);
  // A method (read-only, data type 16); WithParams takes this description's GetParams (Name),
  // and a class-typed "Result" last gives the record its ClassType.
  void MethodToRec(std::string_view Name, bool WithParams, TscPropRec& Rec) const;
  void EventToRec(std::string_view Name, Integer EventID, bool WithParams, TscPropRec& Rec) const;
  void ArrayPropToRec(std::string_view Name, TscPropRec& Rec) const;
  // A constructor of Class: its parameters, then "Class" and "Result".
  void ConstructorToRec(std::string_view Name, TClass Class, TscPropRec& Rec) const;
  // The data type of a published property: integer 1, character 6, enumeration 15 (Boolean 11),
  // Single 2, Double 3, Extended and Comp 4, Currency 5, strings 7, class 14, variant 12, any
  // other kind (sets, events, Int64, ...) 0.
  static TscScriptDataType GetDataTypeOfProp(const TPropInfo* PropInfo);
  // Adds the names of Class's published properties whose kind Accept takes, alphabetically.
  static void AddPublishedNames(TClass Class, TStrings* Names, bool (*Accept)(const TPropInfo&));
};

// Defines Class() (the one instance) of a description class declared with SC_DESCRIPTION.
#define SC_IMPLEMENT_DESCRIPTION(Name) \
  const Name& Name::Class() {          \
    static const Name instance;        \
    return instance;                   \
  }

// Inside a description class's body, first thing.
#define SC_DESCRIPTION(Name, Parent)                             \
 public:                                                         \
  using inherited = Parent;                                      \
  static const Name& Class();                                    \
  std::string DescriptionName() const override { return #Name; } \
  TscRTTIClass ParentDescription() const override { return &Parent::Class(); }

// Name lists of descriptions: append a name; delete one when present (to hide an inherited entry).
void AddPropName(TStrings* Names, std::string_view Name);
void AddMethodName(TStrings* Names, std::string_view Name);
void RemovePropName(TStrings* Names, std::string_view Name);
