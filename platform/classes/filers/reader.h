// TReader: reads binary component streams ("TPF0") into components.
//
// ReadRootComponent reads the signature, the root and everything it holds: published properties
// by name (dotted paths reach sub-objects: "Font.Name"), DefineProperties data, collections and
// child components, created by class name (the root's published field classes first, then the
// class registry, then OnFindComponentClass).  Component references are resolved after the whole
// stream (reference_fixups.h); event properties are bound to the root's published methods.  When
// everything is read, Loaded runs on every component read, in reading order.
//
// Errors raise EReadError (properties: "Error reading Comp.Prop: Property Prop does not exist"),
// EClassNotFound "Class TX not found", or the stream's errors.  OnError may handle an error in a
// property or in creating a component: the bad value (or the whole component) is skipped and
// reading goes on.  OnWarning hears of a value read that could not be kept as the stream holds it
// (a text with characters code page 874 lacks, read with '?' in their place), the reading going on.
// OnSetName may rename a component as it is read; references in the stream that name it follow the
// new name.  The reader buffers; when it is destroyed the stream is left just
// after the last byte it used.
//
// Nesting is bounded, so that no stream exhausts the stack: components nest at most
// kMaxStreamObjectNesting deep (EReadError "Sub9: a TrpSubReport nested deeper than 200 objects"),
// values inside values (lists, collections) kMaxStreamValueNesting deep ("Values nested deeper than
// 200 levels").  ItemPosition after an error is where the component or property it concerns began;
// an error of a component's Loaded concerns that component.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/classes/components/event.h"
#include "platform/classes/filers/filer.h"
#include "platform/core/runtime/types.h"

// Deep enough for any real form or report; shallow enough that hostile input cannot exhaust the
// stack.  The text form's converter (object_text.h) keeps the same bounds.
inline constexpr int kMaxStreamObjectNesting = 200;
inline constexpr int kMaxStreamValueNesting = 200;

class Currency;
class TCollection;
class Variant;
struct TMethodEntry;
struct TPropInfo;
struct Extended80;

class TReader : public TFiler {
  PR_CLASS(TReader, TFiler)

 public:
  TReader(TStream* Stream, Integer BufSize);
  ~TReader() override;

  Event<void(TReader* Reader, const std::string& Message, bool& Handled)> OnError;
  Event<void(TReader* Reader, const std::string& Message)> OnWarning;
  Event<void(TReader* Reader, const std::string& MethodName, const TMethodEntry*& Address, bool& Error)> OnFindMethod;
  Event<void(TReader* Reader, TComponent* Component, std::string& Name)> OnSetName;
  Event<void(TReader* Reader, std::string& Name)> OnReferenceName;
  Event<void(TReader* Reader, const std::string& ComponentName, TClass ComponentClass, TComponent*& Component)>
      OnAncestorNotFound;
  Event<void(TReader* Reader, const std::string& ClassName, TClass& ComponentClass)> OnFindComponentClass;
  Event<void(TReader* Reader, TClass ComponentClass, TComponent*& Component)> OnCreateComponent;

  void DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;
  void FlushBuffer() override;

  // Components.
  TComponent* ReadRootComponent(TComponent* Root);
  // Reads components, each after its own signature, until the end-of-list marker: owned by
  // AOwner (also the root that names in the stream are looked up in), children of AParent; Proc
  // (when given) sees each top-level component as it is read.  References are resolved and Loaded
  // runs on every component read when all are read.  On an error the components read whole stay
  // with AOwner (Proc has seen them); the one being read is freed.
  void ReadComponents(TComponent* AOwner, TComponent* AParent, const std::function<void(TComponent*)>& Proc);
  TComponent* ReadComponent(TComponent* Component);
  void ReadData(TComponent* Instance);
  void ReadProperty(TPersistent* AInstance);
  void ReadCollection(TCollection* Collection);
  void ReadSignature();
  void ReadPrefix(TFilerFlags& Flags, Integer& AChildPos);
  TClass FindComponentClass(const std::string& ClassName);

  // Values.
  bool EndOfList();
  TValueType NextValue();
  TValueType ReadValue();
  void CheckValue(TValueType Value);
  void ReadListBegin() { CheckValue(vaList); }
  void ReadListEnd() { CheckValue(vaNull); }
  bool ReadBoolean();
  char ReadChar();
  char16_t ReadWideChar();
  Integer ReadInteger();
  Int64 ReadInt64();
  double ReadFloat();
  Extended80 ReadExtended();   // any float or integer value as the 10-byte float
  float ReadSingle();
  Currency ReadCurrency();
  TDateTime ReadDate();
  std::string ReadIdent();
  std::string ReadStr();
  std::string ReadString();
  std::u16string ReadWideString();
  // A value of any simple kind as a Variant: nil Empty, Null, False/True Boolean, vaInt8 ..
  // vaInt32 Integer, vaInt64 Int64, vaExtended Double, vaSingle, vaCurrency, vaDate, 8-bit strings
  // String, vaWString and vaUTF8String OleStr; "Invalid property value" for any other.
  Variant ReadVariant();
  UInt64 ReadSet(const TTypeInfo* SetType);
  void SkipValue();
  void Read(void* Buf, Integer Count);
  Int64 Position() const;
  void SetPosition(Int64 Value);

  TComponent* Owner() const { return owner_; }
  void SetOwner(TComponent* Value) { owner_ = Value; }
  TComponent* Parent() const { return parent_; }
  void SetParent(TComponent* Value) { parent_ = Value; }
  // The name of the property being read, for DefineProperties.
  const std::string& PropName() const { return propName_; }
  // Where the property or component read last began: after an error, the place it concerns.
  Int64 ItemPosition() const { return itemPosition_; }
  // Tells OnWarning that the property being read did not keep the value the stream holds, what
  // became of it being Text: "Reading Comp.Prop: Text", once per property and text.  The objects
  // read call it too, from a setter that changes a value read.
  void Warning(const std::string& Text);

 protected:
  // Answers whether OnError handled the error.
  virtual bool Error(const std::string& Message);
  virtual const TMethodEntry* FindMethod(TComponent* ARoot, const std::string& MethodName);
  virtual void SetName(TComponent* Component, std::string& Name);
  virtual void ReferenceName(std::string& Name);

 private:
  struct Fixup {
    TPersistent* instance;
    const TPropInfo* prop;
    TComponent* component;
    TComponent* lookupRoot;
    std::string reference;
  };
  class Nesting;
  // The component's header read, a component too deep is refused by its name and class.
  void CheckObjectNesting(const std::string& Name, const std::string& ClassName) const;

  Byte PeekByte();
  void FillBuffer();
  void EnsureAvailable(Int64 count);
  void ReadPropValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadReference(TPersistent* Instance, const TPropInfo* Prop);
  void ReadMethodValue(TPersistent* Instance, const TPropInfo* Prop);
  void ReadBinaryValue(const TStreamProc& ReadData);
  void ReadDataInner(TComponent* Instance);
  void SkipSetBody();
  void SkipProperty();
  void SkipComponent(bool SkipHeader);
  bool Recover(const std::string& Message);
  // Frees the component that failed, created_[Mark], after forgetting it and every component
  // read inside it (created_ after Mark) with everything they own.  With an owner, what that owner
  // took in since the component (all made while it was read) goes with it, as an owner frees its
  // own (TComponent::DestroyComponentsFrom): in time growing with what is freed, not its square.
  void DiscardCreated(std::size_t Mark);
  void DoFixupReferences();
  // Calls Loaded of every component read, then resolves the references left across roots.
  void FinishLoading();
  std::string RenamedReference(const std::string& Reference) const;
  // How errors and warnings name the object whose property is read: a component by the name the
  // stream gives it (before OnSetName renamed it), anything else by its class.
  std::string InstanceName(TPersistent* Instance) const;
  [[noreturn]] void PropValueError();
  [[noreturn]] void PropertyError(const std::string& Name);

  TComponent* owner_ = nullptr;
  TComponent* parent_ = nullptr;
  TComponent* currentComponent_ = nullptr;
  std::string propName_;
  Int64 itemPosition_ = 0;
  // The object and the property path being read, while ReadProperty reads them.
  TPersistent* propInstance_ = nullptr;
  const std::string* propPath_ = nullptr;
  std::vector<std::string> warnings_;   // said already
  bool canHandleExcepts_ = false;
  bool readingFixups_ = false;
  int objectNesting_ = 0;
  int valueNesting_ = 0;
  std::vector<Fixup> fixups_;
  // The components read, each with the place its header began, for Loaded in reading order.
  struct LoadedComponent {
    TComponent* component;
    Int64 position;
  };
  std::vector<LoadedComponent> loaded_;
  std::vector<TComponent*> created_;   // by this reader, in creation order, until the read ends
  std::vector<std::pair<std::string, std::string>> renames_;   // stream name -> name given
};
