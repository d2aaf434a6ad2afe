/*
 * Keeps the live outline tree and derives from it the frozen copies that pages carry. Changes that
 * a copy would show clear the copied mark up the tree, and ActiveCopy builds new entries for
 * cleared nodes. The settling methods move finished leading children out of the tree into a shared
 * vector that later copies begin with. The count of children with a creator is kept apart, in step
 * through SetNodeCreator, ChildJoined and RemoveChild.
 */
#include "report/output/outline/rp_outline_node.h"

#include <algorithm>
#include <unordered_set>

#include "platform/classes/type_info/publisher.h"
#include "report/output/outline/rp_outline.h"
#include "report/output/outline/rp_outline_draw_command.h"
#include "report/output/outline/rp_outline_entry.h"

PR_PUBLISH(TrpOutlineNode) {
  p.Property("Caption", &TrpOutlineNode::Caption, &TrpOutlineNode::SetCaption);
  p.Property("NodeType", &TrpOutlineNode::NodeType, &TrpOutlineNode::SetNodeType).Default(ntOther);
  p.Property("PageReference", &TrpOutlineNode::PageReference, &TrpOutlineNode::SetPageReference).Default(0);
}

TrpOutlineNode::~TrpOutlineNode() {
  // The parent counts this node as waiting until it is told otherwise, while this is still a node.
  TrpOutlineNodeCreator* creator = nodeCreator_;
  SetNodeCreator(nullptr);
  if (creator != nullptr) creator->NodeDestroyed(this);
}

void TrpOutlineNode::SetCaption(const std::string& Value) {
  caption_ = Value;
  Changed();
}

void TrpOutlineNode::SetNodeType(TrpOutlineNodeType Value) {
  nodeType_ = Value;
  Changed();
}

void TrpOutlineNode::SetPageReference(Integer Value) {
  pageReference_ = Value;
  Changed();
}

void TrpOutlineNode::SetActive(bool Value) {
  active_ = Value;
  Changed();
}

void TrpOutlineNode::SetNodeCreator(TrpOutlineNodeCreator* Value) {
  // Only a step between nil and a creator moves the parent's count; swapping one creator for
  // another leaves it. Copies do not carry the creator, so nothing is marked changed.
  if ((nodeCreator_ != nullptr) != (Value != nullptr))
    if (TrpOutlineNode* parent = OutlineParent()) parent->waitingChildren_ += Value != nullptr ? 1 : -1;
  nodeCreator_ = Value;
}

TrpOutlineNode* TrpOutlineNode::OutlineParent() const { return dynamic_cast<TrpOutlineNode*>(Parent()); }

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

void TrpOutlineNode::AddChild(TrpRelative* Child) {
  TrpTreeNode::AddChild(Child);
  ChildJoined(Child);
}

void TrpOutlineNode::InsertChild(Integer Index, TrpRelative* Child) {
  TrpTreeNode::InsertChild(Index, Child);
  ChildJoined(Child);
}

void TrpOutlineNode::ChildJoined(TrpRelative* Child) {
  if (const auto* node = dynamic_cast<const TrpOutlineNode*>(Child); node != nullptr && node->nodeCreator_ != nullptr)
    ++waitingChildren_;
  Changed();
}

void TrpOutlineNode::RemoveChild(TrpRelative* Child) {
  const Integer before = ChildCount();
  TrpTreeNode::RemoveChild(Child);
  // An unchanged count means Child was not in this list, so the waiting count and the copy must
  // stay as they are.
  if (ChildCount() == before) return;
  // A child being freed is no node any more here; it stopped waiting before.
  if (const auto* node = dynamic_cast<const TrpOutlineNode*>(Child); node != nullptr && node->nodeCreator_ != nullptr)
    --waitingChildren_;
  Changed();
}

void TrpOutlineNode::Changed() {
  // The climb ends at the first node already cleared. With a copied page entry under a group under
  // the root, a first edit of the page entry clears three marks, and a second edit before the next
  // copy clears none.
  for (TrpOutlineNode* node = this; node != nullptr && node->copied_; node = node->OutlineParent())
    node->copied_ = false;
}

TrpOutlineEntryPtr TrpOutlineNode::ActiveCopy() const {
  // An inactive node that was walked has copied_ set but no copy_, so both are tested.
  if (copied_ && copy_ != nullptr) return copy_;
  auto entry = std::make_shared<TrpOutlineEntry>();
  entry->Caption = caption_;
  entry->NodeType = nodeType_;
  entry->PageReference = pageReference_;
  entry->Children.ShareSettled(settled_);
  std::unordered_set<Integer> pages;   // the pages of the entries after the settled ones
  // With pages 1 and 2 settled and live page entries for 2, 3 and 3, only the first 3 is taken.
  AddChildCopies(*entry, [&](Integer Page) { return !PageSettled(Page) && pages.insert(Page).second; });
  copy_ = std::move(entry);
  copied_ = true;
  return copy_;
}

void TrpOutlineNode::SettlePageEntries() {
  while (ChildNodeCount() > 0) {
    TrpOutlineNode* child = OutlineChild(0);
    if (!child->Active() || child->NodeType() != ntPage || child->ChildNodeCount() > 0 ||
        child->NodeCreator() != nullptr || child->SettledCount() > 0)
      return;
    // The entry is made before its node goes. Freeing the node brings the next child to index 0
    // and marks this node changed, so its next copy counts the new entry.
    AppendSettled(child->ActiveCopy());
    FreeObject(child);
  }
}

void TrpOutlineNode::SettleFinishedEntries(const std::function<bool(const TrpOutlineNode*)>& Held) {
  // Depth first: a child settles once everything below it did.  Only the leading children settle
  // (a copy puts the settled entries first); those behind one that stays are walked all the same.
  bool leading = true;
  for (Integer i = 0; i < ChildNodeCount();) {
    TrpOutlineNode* child = OutlineChild(i);
    const bool waits = child->NodeCreator() != nullptr || child->Unfinished() || Held(child);
    child->SettleFinishedEntries(Held);
    // With A finished, B open and C finished, only A goes: settled entries precede the live
    // children, so settling C would put it ahead of B.
    if (!leading || waits || child->ChildNodeCount() > 0) {
      leading = false;
      ++i;
      continue;
    }
    if (child->Active()) {
      AppendSettled(child->ActiveCopy());
    } else if (child->settled_ != nullptr) {
      for (const TrpOutlineEntryPtr& entry : *child->settled_) AppendSettled(entry);
    }
    // The next sibling moves into the freed place, so i does not advance.
    FreeObject(child);
  }
}

void TrpOutlineNode::AppendSettled(TrpOutlineEntryPtr Entry) {
  if (Entry->NodeType == ntPage) {
    // With pages 3 and 5 settled, a second 5 is dropped and a 7 goes at the end. PageSettled's
    // binary search relies on this order.
    const auto at = std::lower_bound(settledPages_.begin(), settledPages_.end(), Entry->PageReference);
    if (at != settledPages_.end() && *at == Entry->PageReference) return;
    settledPages_.insert(at, Entry->PageReference);
  }
  if (settled_ == nullptr) settled_ = std::make_shared<std::vector<TrpOutlineEntryPtr>>();
  // Earlier copies hold this same vector with a fixed count, so they do not see the new entry;
  // removing or reordering entries would alter them.
  settled_->push_back(std::move(Entry));
}

bool TrpOutlineNode::PageSettled(Integer Page) const {
  return std::binary_search(settledPages_.begin(), settledPages_.end(), Page);
}

void TrpOutlineNode::AddChildCopies(TrpOutlineEntry& Target, const std::function<bool(Integer Page)>& Take) const {
  for (Integer i = 0; i < ChildNodeCount(); ++i) {
    const TrpOutlineNode* child = OutlineChild(i);
    if (!child->Active()) {
      if (child->settled_ != nullptr)
        for (const TrpOutlineEntryPtr& settled : *child->settled_)
          if (settled->NodeType != ntPage || Take(settled->PageReference)) Target.Children.push_back(settled);
      // The same Take goes down through inactive children, so a page entry raised from below is
      // checked against those already in Target.
      child->AddChildCopies(Target, Take);
      // Walked as it stands: a later change below it climbs through it again.
      child->copy_.reset();
      child->copied_ = true;
      continue;
    }
    if (child->NodeType() == ntPage && !Take(child->PageReference())) continue;
    Target.Children.push_back(child->ActiveCopy());
  }
}

TrpOutlineNodePtr CopyOutlineTree(const TrpOutlineNode* Root) {
  if (Root == nullptr || Root->NodeType() != ntRoot) return nullptr;
  // The caller owns the new nodes; the source tree keeps only its cached copy.
  return OutlineNodesOf(Root->ActiveCopy().get());
}
