/*
 * Walks and copies a tree whose links are held by TrpRelative: no child list or position is kept
 * here, so the walks read Children, Index and Parent afresh each time. The single steps to a
 * child, sibling or parent are the building blocks of the pre-order walks and of the recursive
 * clone.
 */
#include "report/core/objects/rp_tree_node.h"

#include <memory>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/objects/rp_tree_node_rtti.h"
#include "report/core/scripting/sc_rtti_registry.h"

PR_IMPLEMENT_CLASS(TrpTreeNode)

TrpTreeNode* TrpTreeNode::Add() {
  auto* node = CreateInstance<TrpTreeNode>(ClassType(), this);
  node->SetParent(this);
  return node;
}

// The cast is unchecked, so the children have to be tree nodes; ParentNode tests the type instead.
TrpTreeNode* TrpTreeNode::ChildNodes(Integer Index) const { return static_cast<TrpTreeNode*>(Children(Index)); }

// Direct children plus each child's own total, without the node itself: two children, the first
// with three leaves, give 2 + 3 + 0 = 5.
Integer TrpTreeNode::AbsoluteChildNodeCount() const {
  Integer count = ChildNodeCount();
  for (Integer i = 0; i < ChildNodeCount(); ++i) count += ChildNodes(i)->AbsoluteChildNodeCount();
  return count;
}

Integer TrpTreeNode::Level() const {
  Integer level = 0;
  for (const TrpTreeNode* node = ParentNode(); node != nullptr; node = node->ParentNode()) ++level;
  return level;
}

TrpTreeNode* TrpTreeNode::ParentNode() const { return dynamic_cast<TrpTreeNode*>(Parent()); }

TrpTreeNode* TrpTreeNode::GetFirstChild() const { return ChildNodeCount() > 0 ? ChildNodes(0) : nullptr; }

TrpTreeNode* TrpTreeNode::GetLastChild() const {
  return ChildNodeCount() > 0 ? ChildNodes(ChildNodeCount() - 1) : nullptr;
}

TrpTreeNode* TrpTreeNode::GetLastChildDescendent() const {
  TrpTreeNode* node = GetLastChild();
  while (node != nullptr && node->ChildNodeCount() > 0) node = node->GetLastChild();
  return node;
}

TrpTreeNode* TrpTreeNode::GetNextSibling() const {
  const TrpTreeNode* parent = ParentNode();
  if (parent == nullptr) return nullptr;
  const Integer index = Index();
  return index + 1 < parent->ChildNodeCount() ? parent->ChildNodes(index + 1) : nullptr;
}

TrpTreeNode* TrpTreeNode::GetPreviousSibling() const {
  const TrpTreeNode* parent = ParentNode();
  if (parent == nullptr) return nullptr;
  const Integer index = Index();
  return index > 0 ? parent->ChildNodes(index - 1) : nullptr;
}

TrpTreeNode* TrpTreeNode::GetNext() const {
  if (TrpTreeNode* child = GetFirstChild()) return child;
  // Climbs until the node or an ancestor has a next sibling; a root has none, so the climb ends
  // there. With root A over B and C, and D under B, the successor of D is found from B and is C.
  for (const TrpTreeNode* node = this; node->ParentNode() != nullptr; node = node->ParentNode())
    if (TrpTreeNode* sibling = node->GetNextSibling()) return sibling;
  return nullptr;
}

TrpTreeNode* TrpTreeNode::GetPrevious() const {
  if (TrpTreeNode* sibling = GetPreviousSibling()) {
    // Pre-order visits a sibling's whole subtree before this node, so its deepest last node comes
    // just before; a leaf sibling gives nil here and is itself the answer.
    TrpTreeNode* last = sibling->GetLastChildDescendent();
    return last != nullptr ? last : sibling;
  }
  return ParentNode();
}

std::unique_ptr<TrpTreeNode> TrpTreeNode::CloneApart(bool aRecurse) const {
  // ClassType keeps a descendant's class. The copy gets no owner, so the unique_ptr destroys it if
  // a later step raises.
  std::unique_ptr<TrpTreeNode> clone(CreateInstance<TrpTreeNode>(ClassType(), nullptr));
  clone->Assign(const_cast<TrpTreeNode*>(this));
  if (aRecurse)
    for (const TrpTreeNode* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
      child->CloneApart(true).release()->SetParent(clone.get());
  return clone;
}

TrpTreeNode* TrpTreeNode::CloneNode(TrpTreeNode* aNewParent, bool aRecurse) const {
  std::unique_ptr<TrpTreeNode> clone = CloneApart(aRecurse);
  // Attached before the release, so the copy is still destroyed if SetParent raises. A nil
  // aNewParent leaves it a root.
  clone->SetParent(aNewParent);
  return clone.release();
}

void TrpTreeNode::Assign(TPersistent* Source) {
  if (Source != nullptr && Source->ClassType() == ClassType()) return;
  TrpRelative::Assign(Source);
}

namespace {

void InitializeTreeNodes() {
  RegisterClass(TrpTreeNode::StaticClass());
  RegisterRTTIClass(&TscTrpTreeNodeRTTI::Class());
}

void FinalizeTreeNodes() {
  UnregisterRTTIClass(&TscTrpTreeNodeRTTI::Class());
  UnRegisterClass(TrpTreeNode::StaticClass());
}

}  // namespace

const Unit rpTreeNodeUnit = {"rpTreeNode", InitializeTreeNodes, FinalizeTreeNodes};
