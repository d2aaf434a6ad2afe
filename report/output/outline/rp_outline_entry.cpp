/*
 * Converts an outline between frozen entries and live nodes, and compares two frozen trees. Both
 * conversions recurse from the root down and keep the order of children; the nodes come out active
 * and without a creator, since entries carry neither state.
 */
#include "report/output/outline/rp_outline_entry.h"

namespace {

void AddOutlineNodesOf(const TrpOutlineEntry& Entry, TrpOutlineNode* Parent) {
  for (const TrpOutlineEntryPtr& child : Entry.Children)
    AddOutlineNodesOf(*child, TrpOutlineNode::Make(Parent, child->Caption, child->NodeType, child->PageReference));
}

}  // namespace

TrpOutlineNodePtr OutlineNodesOf(const TrpOutlineEntry* Entry) {
  if (Entry == nullptr) return nullptr;
  // The root is held here while its descendants are made; each becomes its parent's last child, so
  // walking the entries in order keeps their order.
  TrpOutlineNodePtr root(TrpOutlineNode::Make(nullptr, Entry->Caption, Entry->NodeType, Entry->PageReference));
  AddOutlineNodesOf(*Entry, root.get());
  return root;
}

TrpOutlineEntryPtr OutlineEntriesOf(const TrpOutlineNode* Node) {
  if (Node == nullptr) return nullptr;
  auto entry = std::make_shared<TrpOutlineEntry>();
  entry->Caption = Node->Caption();
  entry->NodeType = Node->NodeType();
  entry->PageReference = Node->PageReference();
  entry->Children.reserve(static_cast<std::size_t>(Node->ChildNodeCount()));
  for (Integer i = 0; i < Node->ChildNodeCount(); ++i) entry->Children.push_back(OutlineEntriesOf(Node->OutlineChild(i)));
  return entry;
}

bool OutlineEntriesEqual(const TrpOutlineEntry* A, const TrpOutlineEntry* B) {
  if (A == B) return true;
  if (A == nullptr || B == nullptr) return false;
  // The size test also keeps the loop below in range for B, whose children are indexed by A's
  // count.
  if (A->Caption != B->Caption || A->PageReference != B->PageReference || A->NodeType != B->NodeType ||
      A->Children.size() != B->Children.size())
    return false;
  for (std::size_t i = 0; i < A->Children.size(); ++i)
    if (!OutlineEntriesEqual(A->Children[i].get(), B->Children[i].get())) return false;
  return true;
}
