// TrpRelative: one parent and an ordered list of children for every object of the report tree.
//
// Invariants: an object is in the child list of exactly the object its Parent names (in none when
// Parent is nil), and only SetParent changes Parent, keeping both sides in step; Index and Position
// are derived from the parent's list, -1 without parent; a parent frees the children still in its
// list when it is freed, last first, detaching each first.  While a stream is read, Position writes
// only record the stored position; once the parent has read all its children, RestoreChildOrder
// puts them there when OrderedChildren is set.  Changes climb to the root (Change).
//
// The report and the data pipeline keep no parent (HasParent False); bands and groups are kept in
// lists of the report's own, not in this child list.
#pragma once

#include <vector>

#include "report/core/objects/rp_communicator.h"

class TrpRelative : public TrpCommunicator {
  PR_CLASS(TrpRelative, TrpCommunicator)

 public:
  explicit TrpRelative(TComponent* AOwner);
  ~TrpRelative() override;

  // Whether DefineProperties streams the component's design position.
  virtual bool StreamsDesignInfo() const { return false; }
  virtual void AfterChange() {}
  virtual void SetParent(TrpRelative* Value);
  virtual Integer GetAllChildCount() const { return ChildCount(); }
  virtual TrpRelative* GetAllChild(Integer Index) const { return Children(Index); }
  // Run at the end of the streaming enumeration, for further owned objects a descendant streams.
  virtual void GetChildrenExtra(TGetChildProc /*Proc*/, TComponent* /*Root*/) {}
  virtual void AddChild(TrpRelative* Child);
  virtual void InsertChild(Integer Index, TrpRelative* Child);   // EListError for a bad index
  virtual Integer IndexOfChild(TrpRelative* Child) const;
  virtual void RemoveChild(TrpRelative* Child);
  // Takes over the content of Source (a relative; anything else is ignored): its children in their
  // order, with the owner of those that shared Source's owner, and its child-order setting.
  virtual void Transfer(TObject* Source);

  Integer ChildCount() const { return static_cast<Integer>(children_.size()); }
  TrpRelative* Children(Integer Index) const;   // EListError out of range
  TrpRelative* Parent() const { return parent_; }
  Integer Index() const { return parent_ != nullptr ? parent_->IndexOfChild(const_cast<TrpRelative*>(this)) : -1; }
  Integer Position() const { return Index(); }
  void SetPosition(Integer Value);
  Integer ChildType() const { return childType_; }
  void SetChildType(Integer Value);
  bool FreeingChildren() const { return freeingChildren_; }
  bool OrderedChildren() const { return orderedChildren_; }
  void SetOrderedChildren(bool Value) { orderedChildren_ = Value; }
  Integer GetStoredPosition() const { return storedPosition_; }

  void FreeChildren();
  // Moves the object within its parent's list, the index clamped to the list.
  void ChangePosition(Integer NewIndex);
  void RestoreChildOrder();

  void Change() override;
  void ChangeOwner(TComponent* NewOwner) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* Value) override;
  void ReadState(TReader* Reader) override;

 protected:
  void DefineProperties(TFiler* Filer) override;

 private:
  std::vector<TrpRelative*> children_;
  Integer childType_ = 0;
  bool freeingChildren_ = false;
  bool orderedChildren_ = false;
  TrpRelative* parent_ = nullptr;
  Integer storedPosition_ = -1;
};
