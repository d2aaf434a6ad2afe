// TComponent: named, owned, streamable objects.
//
// Ownership: a component owns the components whose Owner it is and frees them (last first) when it
// is destroyed; a component freed on its own leaves its owner's list.  Names: empty or a valid
// identifier, unique (ignoring ASCII case) among the owner's components, else EComponentError.
// When a named component joins an owner whose class publishes a field of that name, the field
// points at it until the component leaves or is renamed.  Free notification: FreeNotification(A)
// makes this component hear Notification(A, opRemove) when A is destroyed (and A hear it of this
// one), so references to freed components can be cleared; components of one owner always hear of
// each other's removal.  Notification(A, opInsert) reaches the owner that takes A in, not the
// components it owns.  FindComponent looks a name up in a table of the owned components' names.
// State: csLoading from creation by a reader until Loaded, csReading/csWriting while a filer works
// on it, csDestroying from Destroying on, csDesigning, csUpdating, csInline, ...
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/classes/type_info/enum_set.h"
#include "platform/classes/components/persistent.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/core/runtime/function_ref.h"
#include "platform/core/strings/text_hash.h"

PR_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
        csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateItem>;
PR_ENUM(TComponentStyleItem, csInheritable, csCheckPropAvail, csSubComponent, csTransient)
using TComponentStyle = TSet<TComponentStyleItem>;
PR_ENUM(TOperation, opInsert, opRemove)

class TComponent;
using TGetChildProc = TFunctionRef<void(TComponent* Child)>;

class TComponent : public TPersistent {
  PR_CLASS(TComponent, TPersistent)

 public:
  using TCreateArg = TComponent*;

  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  Integer ComponentCount() const { return static_cast<Integer>(components_.size()); }
  TComponent* Components(Integer Index) const;   // EListError out of range
  Integer ComponentIndex() const;
  void SetComponentIndex(Integer Value);
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& NewName);
  Integer Tag() const { return tag_; }
  void SetTag(Integer Value) { tag_ = Value; }
  Integer DesignInfo() const { return designInfo_; }
  void SetDesignInfo(Integer Value) { designInfo_ = Value; }
  TComponentState ComponentState() const { return state_; }
  TComponentStyle ComponentStyle() const { return style_; }

  // How many components have left this owner's list so far (freed, or taken by another owner): one
  // who keeps what it found in the list knows from this count whether anything left it since,
  // without asking each component it keeps to tell of its freeing.
  UInt64 ComponentsRemoved() const { return removed_; }
  TComponent* FindComponent(std::string_view AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();
  // Frees the components from the one at Index to the last, the last first, as DestroyComponents
  // frees them all: each leaves the list before it is freed, the components before Index hear of
  // it (Notification(opRemove)), and those still to be freed too when it asked to be heard of
  // (csFreeNotification).  So N components freed of an owner that keeps M others cost N x M
  // notifications, not N x (N + M) as N frees of one at a time would: what a failed read made is
  // freed this way.  Nothing happens for an Index out of the list.  A BeforeDestruction that
  // raises leaves that component and those before it in the list, and its exception passes on.
  void DestroyComponentsFrom(Integer Index);
  void Destroying();
  void BeforeDestruction() override;
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // True while the component's code has called a handler and goes on with the component once it
  // returns (a string grid's edit handlers, a timer's OnTimer): a form that holds it waits with
  // its own freeing.
  virtual bool InsideOwnHandler() const { return false; }
  // True while the component handles a message (a control: a click, a key, a notification) whose
  // code may go on with it after a handler returns: what holds it waits with its freeing, but not
  // the component itself (the code of its own messages expects it may be freed there).
  virtual bool HandlingMessage() const { return false; }
  // A handler of the component runs, or a handler or a message of a component it owns at any
  // depth (a windowed control: or of a control lying on it).
  virtual bool HandlerRunsWithin() const;
  // A component inside one being freed is busy: it handles a message or a handler runs within it.
  bool BusyWithin() const { return HandlingMessage() || HandlerRunsWithin(); }
  // A component without a window has no message to wait for: freed (FreeObject, an owner's
  // DestroyComponents) while a component it owns is busy (BusyWithin), it refuses with
  // EComponentError naming it ("... cannot be freed while a handler of a component it owns runs
  // ..."); its own handler does not count (its code goes on without it).  Never while it or its
  // owner is being destroyed.  Windowed controls wait instead (TWinControl::DefersFree).
  bool DefersFree() override;

  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  std::string GetNamePath() const override { return name_; }

  void SetDesigning(bool Value, bool SetChildren = true);
  void SetInline(bool Value);
  void SetSubComponent(bool Value);
  void SetAncestor(bool Value);

  // Streaming hooks (see reader.h / writer.h for when they run).
  virtual void GetChildren(TGetChildProc Proc, TComponent* Root);
  virtual TComponent* GetChildOwner() { return nullptr; }
  virtual TComponent* GetChildParent() { return this; }
  virtual void SetChildOrder(TComponent* Child, Integer Order);
  virtual void SetParentComponent(TComponent* Value);
  virtual void ReadState(TReader* Reader);
  virtual void WriteState(TWriter* Writer);
  virtual void Loaded();
  virtual void Updating();
  virtual void Updated();

  // Used by the reader and writer to mark what they are doing.
  void IncludeState(TComponentStateItem Item) { state_.Include(Item); }
  void ExcludeState(TComponentStateItem Item) { state_.Exclude(Item); }

 protected:
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);
  virtual void ValidateContainer(TComponent*) {}
  void ChangeName(const std::string& NewName) { name_ = NewName; }
  void DefineProperties(TFiler* Filer) override;
  TPersistent* GetOwner() const override { return owner_; }
  void SetComponentStyle(TComponentStyle Value) { style_ = Value; }

 private:
  void Insert(TComponent* AComponent);
  std::unique_ptr<TComponent> Remove(TComponent* AComponent);
  // The named components owned here, by name, for FindComponent.
  void IndexName(TComponent* AComponent);
  void UnindexName(TComponent* AComponent);
  void SetReference(bool Enable);
  void RemoveNotification(TComponent* AComponent);

  TComponent* owner_ = nullptr;
  std::string name_;
  Integer tag_ = 0;
  Integer designInfo_ = 0;   // design-time position: Left in the low 16 bits, Top in the high
  std::vector<std::unique_ptr<TComponent>> components_;
  // While DestroyComponentsFrom runs: the components it has still to free, out of components_ (a
  // destructor freeing one of them finds it here).
  std::vector<std::unique_ptr<TComponent>>* leaving_ = nullptr;
  // components_' named components by name, letter case aside (a name may be held twice when a
  // component is taken in under a name the owner held: FindComponent answers the first in the list).
  std::unordered_multimap<std::string, TComponent*, TTextHash, TTextEqual> named_;
  std::vector<TComponent*> freeNotifies_;
  UInt64 removed_ = 0;
  TComponentState state_;
  TComponentStyle style_{csInheritable};
};

// Letters, digits and '_' (ASCII), not starting with a digit, not empty.
bool IsValidIdent(std::string_view Ident);
