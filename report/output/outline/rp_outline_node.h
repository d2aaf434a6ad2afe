// TrpOutlineNode: one entry of a report outline: its caption, kind and the absolute page it points
// to (-1 for the root and the no-outline entry), in a tree of entries (the tree node's children).
//
// Active: the entry shows; copies of the tree keep only active entries (an inactive entry's
// children take its place).  Unfinished: its participant still produces content under it (the
// entry is open).  NodeCreator: the creator that still has to add page entries under it, told
// when the node is freed.
//
// Read from a stream under an outline draw command, a node becomes that command's tree; under a
// node it becomes a child.  Either way its parent frees it, not the stream's root.
//
// ActiveCopy: the frozen copy of the node's tree that pages carry (rp_outline_entry.h), kept until
// the node or a node below it changes.  Invariant: a node changed since its last copy has every
// node above it changed too, so a copy rebuilds only the entries on the paths to the changes and
// shares the rest with the previous copy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/core/objects/rp_tree_node.h"
#include "report/core/types/rp_types.h"

class TrpOutlineNodeCreator;
struct TrpOutlineEntry;
using TrpOutlineEntryPtr = std::shared_ptr<const TrpOutlineEntry>;

class TrpOutlineNode : public TrpTreeNode {
  PR_CLASS(TrpOutlineNode, TrpTreeNode)

 public:
  explicit TrpOutlineNode(TComponent* AOwner) : TrpTreeNode(AOwner) {}
  ~TrpOutlineNode() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  TrpOutlineNodeType NodeType() const { return nodeType_; }
  void SetNodeType(TrpOutlineNodeType Value);
  Integer PageReference() const { return pageReference_; }
  void SetPageReference(Integer Value);
  bool Active() const { return active_; }
  void SetActive(bool Value);
  bool Unfinished() const { return unfinished_; }
  void SetUnfinished(bool Value) { unfinished_ = Value; }
  TrpOutlineNodeCreator* NodeCreator() const { return nodeCreator_; }
  void SetNodeCreator(TrpOutlineNodeCreator* Value);
  // Whether a child still waits for page entries (has a NodeCreator); answered without a walk.
  bool HasWaitingChild() const { return waitingChildren_ > 0; }

  TrpOutlineNode* OutlineChild(Integer Index) const;
  // This node copied with the entries below it as pages carry them (CopyOutlineTree's rules for
  // the children), sharing every entry whose part of the tree did not change since it was made.
  TrpOutlineEntryPtr ActiveCopy() const;
  // Page entries done with leave the tree for their entries: the leading children that are active
  // page entries without children or creator are freed and kept as the entries a copy takes of
  // them, in their place before the children that stay.  A finished page entry then costs its
  // entry instead of a component (the outline settles each page's entries once they are made).
  // The settled entries are shared by every copy made since (each sees those settled before it),
  // so a copy costs the children that stay, not the pages before them; a page entry for a page
  // settled already is freed without an entry (a copy would leave it out).
  void SettlePageEntries();
  // Every entry of the tree below this node that is done with settles the same way, whatever its
  // kind: a leading child that no creator waits on (no NodeCreator, not Unfinished), that Held
  // does not name (a creator still points at it) and whose own children all settled (first
  // settled here, depth first) is freed and kept as what a copy takes of it: its frozen copy
  // when active, its settled entries in its place when not (pages left out as a copy would).
  // The children that stay are walked too, so entries finished under an open one settle.  A
  // group break then costs the same wherever it falls: a page's copy costs the entries still
  // open, not every group made so far.
  void SettleFinishedEntries(const std::function<bool(const TrpOutlineNode*)>& Held);
  Integer SettledCount() const { return settled_ != nullptr ? static_cast<Integer>(settled_->size()) : 0; }
  // A new node of the values given, the last child of Parent (none: a root).
  static TrpOutlineNode* Make(TrpOutlineNode* Parent, const std::string& Caption, TrpOutlineNodeType NodeType,
                              Integer PageReference);

  void SetParentComponent(TComponent* Value) override;
  void AddChild(TrpRelative* Child) override;
  void InsertChild(Integer Index, TrpRelative* Child) override;
  void RemoveChild(TrpRelative* Child) override;

 private:
  TrpOutlineNode* OutlineParent() const;
  // This node and those above it need a new copy.
  void Changed();
  bool PageSettled(Integer Page) const;
  // Adds Entry to the settled entries (a page entry only when its page is not settled yet).
  void AppendSettled(TrpOutlineEntryPtr Entry);
  void ChildJoined(TrpRelative* Child);
  // The copies of this node's children that stay appended to Target: an inactive child's settled
  // entries and children in its place, a page entry only when Take(its page) says Target has none
  // for that page yet (Take then counts it as Target's).
  void AddChildCopies(TrpOutlineEntry& Target, const std::function<bool(Integer Page)>& Take) const;

  std::string caption_;
  TrpOutlineNodeType nodeType_ = ntOther;
  Integer pageReference_ = 0;
  bool active_ = true;
  bool unfinished_ = false;
  TrpOutlineNodeCreator* nodeCreator_ = nullptr;
  Integer waitingChildren_ = 0;
  // The settled entries, before the children (nil until one settles), and the pages of the page
  // entries among them in ascending order (pages settle in their order, so each one mostly goes
  // at the end).
  std::shared_ptr<std::vector<TrpOutlineEntryPtr>> settled_;
  std::vector<Integer> settledPages_;
  mutable TrpOutlineEntryPtr copy_;
  mutable bool copied_ = false;   // nothing changed here or below since copy_ (or the last walk)
};

using TrpOutlineNodePtr = std::unique_ptr<TrpOutlineNode, TObjectDeleter>;

// The tree under Root with only its active entries (nil unless Root is an ntRoot node): an
// inactive entry's children are copied in its place, and a page entry whose target already has a
// page entry for the same page is left out.  OutlineNodesOf(Root->ActiveCopy()).
TrpOutlineNodePtr CopyOutlineTree(const TrpOutlineNode* Root);
