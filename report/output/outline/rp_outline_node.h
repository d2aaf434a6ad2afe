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
#pragma once

#include <memory>
#include <string>

#include "report/core/objects/rp_tree_node.h"
#include "report/core/types/rp_types.h"

class TrpOutlineNodeCreator;

class TrpOutlineNode : public TrpTreeNode {
  PR_CLASS(TrpOutlineNode, TrpTreeNode)

 public:
  explicit TrpOutlineNode(TComponent* AOwner) : TrpTreeNode(AOwner) {}
  ~TrpOutlineNode() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value) { caption_ = Value; }
  TrpOutlineNodeType NodeType() const { return nodeType_; }
  void SetNodeType(TrpOutlineNodeType Value) { nodeType_ = Value; }
  Integer PageReference() const { return pageReference_; }
  void SetPageReference(Integer Value) { pageReference_ = Value; }
  bool Active() const { return active_; }
  void SetActive(bool Value) { active_ = Value; }
  bool Unfinished() const { return unfinished_; }
  void SetUnfinished(bool Value) { unfinished_ = Value; }
  TrpOutlineNodeCreator* NodeCreator() const { return nodeCreator_; }
  void SetNodeCreator(TrpOutlineNodeCreator* Value) { nodeCreator_ = Value; }

  TrpOutlineNode* OutlineChild(Integer Index) const;
  // A new node of the values given, the last child of Parent (none: a root).
  static TrpOutlineNode* Make(TrpOutlineNode* Parent, const std::string& Caption, TrpOutlineNodeType NodeType,
                              Integer PageReference);

  void SetParentComponent(TComponent* Value) override;

 private:
  std::string caption_;
  TrpOutlineNodeType nodeType_ = ntOther;
  Integer pageReference_ = 0;
  bool active_ = true;
  bool unfinished_ = false;
  TrpOutlineNodeCreator* nodeCreator_ = nullptr;
};

using TrpOutlineNodePtr = std::unique_ptr<TrpOutlineNode, TObjectDeleter>;

// The tree under Root with only its active entries (nil unless Root is an ntRoot node): an
// inactive entry's children are copied in its place, and a page entry whose target already has a
// page entry for the same page is left out.
TrpOutlineNodePtr CopyOutlineTree(const TrpOutlineNode* Root);
// Same caption, page, kind and number of children, and the children equal pairwise in order; two
// nils are equal.
bool OutlineTreesEqual(const TrpOutlineNode* A, const TrpOutlineNode* B);
