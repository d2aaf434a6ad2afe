// TrpTreeNode: the ordered parent/child relation of TrpRelative walked as a tree: first and last
// child, siblings, pre-order successor and predecessor, depth, descendant counts and cloning of
// subtrees.  A node's parent node is its relative parent when that is a tree node; a node under
// anything else (or nothing) is a root.
//
// CloneNode builds the whole copy apart and attaches it to the new parent only when it is
// complete: a clone that fails leaves the tree as it was.
#pragma once

#include <memory>

#include "platform/core/runtime/units.h"
#include "report/core/objects/rp_relative.h"

class TrpTreeNode : public TrpRelative {
  PR_CLASS(TrpTreeNode, TrpRelative)

 public:
  explicit TrpTreeNode(TComponent* AOwner) : TrpRelative(AOwner) {}

  // Virtual operations, in the order of the class's slots.
  virtual bool TreeNodeFlag() const { return true; }
  // A new node of this node's class, owned by this node, its last child.
  virtual TrpTreeNode* Add();

  Integer ChildNodeCount() const { return ChildCount(); }
  TrpTreeNode* ChildNodes(Integer Index) const;
  Integer AbsoluteChildNodeCount() const;
  Integer Level() const;
  TrpTreeNode* ParentNode() const;
  void SetParentNode(TrpTreeNode* Value) { SetParent(Value); }
  TrpTreeNode* GetFirstChild() const;
  TrpTreeNode* GetLastChild() const;
  // The last child's last child ... ; nil for a node without children.
  TrpTreeNode* GetLastChildDescendent() const;
  TrpTreeNode* GetNextSibling() const;
  TrpTreeNode* GetPreviousSibling() const;
  // Pre-order successor and predecessor.
  TrpTreeNode* GetNext() const;
  TrpTreeNode* GetPrevious() const;
  // A copy of this node (and with aRecurse of its subtree, in order) under aNewParent.
  TrpTreeNode* CloneNode(TrpTreeNode* aNewParent, bool aRecurse) const;
  // From a node of the same class (a node has no settings of its own); anything else as the
  // relative does.
  void Assign(TPersistent* Source) override;

 private:
  std::unique_ptr<TrpTreeNode> CloneApart(bool aRecurse) const;
};

// Registers the class and its scripting description; unregisters them at exit.
extern const Unit rpTreeNodeUnit;
