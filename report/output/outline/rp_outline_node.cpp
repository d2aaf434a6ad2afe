#include "report/output/outline/rp_outline_node.h"

#include "platform/classes/type_info/publisher.h"
#include "report/output/outline/rp_outline.h"
#include "report/output/outline/rp_outline_draw_command.h"

PR_PUBLISH(TrpOutlineNode) {
  p.Property("Caption", &TrpOutlineNode::Caption, &TrpOutlineNode::SetCaption);
  p.Property("NodeType", &TrpOutlineNode::NodeType, &TrpOutlineNode::SetNodeType).Default(ntOther);
  p.Property("PageReference", &TrpOutlineNode::PageReference, &TrpOutlineNode::SetPageReference).Default(0);
}

TrpOutlineNode::~TrpOutlineNode() {
  if (nodeCreator_ != nullptr) nodeCreator_->NodeDestroyed(this);
}

TrpOutlineNode* TrpOutlineNode::OutlineChild(Integer Index) const {
  return static_cast<TrpOutlineNode*>(ChildNodes(Index));
}

TrpOutlineNode* TrpOutlineNode::Make(TrpOutlineNode* Parent, const std::string& Caption, TrpOutlineNodeType NodeType,
                                     Integer PageReference) {
  auto* node = new TrpOutlineNode(nullptr);
  node->caption_ = Caption;
  node->nodeType_ = NodeType;
  node->pageReference_ = PageReference;
  if (Parent != nullptr) node->SetParentNode(Parent);
  return node;
}

void TrpOutlineNode::SetParentComponent(TComponent* Value) {
  // The parent frees what the stream made, not the stream's root.
  if (Owner() != nullptr) Owner()->RemoveComponent(this);
  if (auto* command = dynamic_cast<TrpOutlineDrawCommand*>(Value)) command->SetOutlineTree(this);
  else TrpTreeNode::SetParentComponent(Value);
}

namespace {

bool HasPageEntryFor(const TrpOutlineNode* Target, Integer Page) {
  for (Integer i = 0; i < Target->ChildNodeCount(); ++i) {
    const TrpOutlineNode* child = Target->OutlineChild(i);
    if (child->NodeType() == ntPage && child->PageReference() == Page) return true;
  }
  return false;
}

void CopyOutlineChildren(const TrpOutlineNode* Source, TrpOutlineNode* Target) {
  for (Integer i = 0; i < Source->ChildNodeCount(); ++i) {
    const TrpOutlineNode* child = Source->OutlineChild(i);
    if (!child->Active()) {
      CopyOutlineChildren(child, Target);
      continue;
    }
    if (child->NodeType() == ntPage && HasPageEntryFor(Target, child->PageReference())) continue;
    CopyOutlineChildren(child, TrpOutlineNode::Make(Target, child->Caption(), child->NodeType(), child->PageReference()));
  }
}

}  // namespace

TrpOutlineNodePtr CopyOutlineTree(const TrpOutlineNode* Root) {
  if (Root == nullptr || Root->NodeType() != ntRoot) return nullptr;
  TrpOutlineNodePtr copy(TrpOutlineNode::Make(nullptr, Root->Caption(), ntRoot, Root->PageReference()));
  CopyOutlineChildren(Root, copy.get());
  return copy;
}

bool OutlineTreesEqual(const TrpOutlineNode* A, const TrpOutlineNode* B) {
  if (A == nullptr || B == nullptr) return A == B;
  if (A->Caption() != B->Caption() || A->PageReference() != B->PageReference() || A->NodeType() != B->NodeType() ||
      A->ChildNodeCount() != B->ChildNodeCount())
    return false;
  for (Integer i = 0; i < A->ChildNodeCount(); ++i)
    if (!OutlineTreesEqual(A->OutlineChild(i), B->OutlineChild(i))) return false;
  return true;
}
