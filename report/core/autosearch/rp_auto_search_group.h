// TrpAutoSearchGroup: the auto-search criteria of one data view, shown together on one page of the
// auto-search dialog.  Its children are criteria of two kinds: criteria of someone else (listed by
// AddField; their Parent stays what it was, typically the report) and criteria it owns (copies made
// by AssignGroup, whose Parent is the group).
//
// Invariants: the group is linked (AddNotify) with every criterion it lists, so a listed criterion
// that is freed leaves the list; a group frees only the criteria whose Parent it is: releasing,
// re-assigning or freeing it unlinks the others and leaves them alive.  When freed, the group
// writes its TabOrder back into its data view (the first criterion's).
#pragma once

#include <string>

#include "report/core/objects/rp_relative.h"

class TrpAutoSearchField;

class TrpAutoSearchGroup : public TrpRelative {
  PR_CLASS(TrpAutoSearchGroup, TrpRelative)

 public:
  explicit TrpAutoSearchGroup(TComponent* AOwner) : TrpRelative(AOwner) {}
  ~TrpAutoSearchGroup() override;

  // Virtual operations added, in the order of the class's slots.
  // Lists Field without changing its Parent and links the two.
  virtual void AddField(TrpAutoSearchField* Field);
  // Takes Source's Description and TabOrder and owns a copy of each of its criteria, in order, in
  // place of the criteria it had (released as by ReleaseFields).
  virtual void AssignGroup(const TrpAutoSearchGroup* Source);
  // Empties the list, last first: frees the criteria it owns, unlinks the others.
  virtual void ReleaseFields();

  // From another group AssignGroup; any other source: the inherited assignment.
  void Assign(TPersistent* Source) override;
  void Notify(TrpCommunicator* Sender, Byte Operation) override;
  // Every criterion that joins the list is linked with the group, and unlinked when it leaves.
  void AddChild(TrpRelative* Child) override;
  void InsertChild(Integer Index, TrpRelative* Child) override;
  void RemoveChild(TrpRelative* Child) override;

  Integer FieldCount() const { return ChildCount(); }
  // The criterion at Index (nil for another kind of child a stream put there); EListError out of
  // range.
  TrpAutoSearchField* GetField(Integer Index) const;
  // The first criterion's data view; nil for an empty group.
  TComponent* GetDataView() const;

  // Published.
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& Value) { description_ = Value; }
  Integer TabOrder() const { return tabOrder_; }
  void SetTabOrder(Integer Value) { tabOrder_ = Value; }

 private:
  std::string description_;
  Integer tabOrder_ = 0;
};
