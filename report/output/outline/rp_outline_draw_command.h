// TrpOutlineDrawCommand: the outline of a report as it stood at the end of one page, carried by
// that page (at most one per page) for viewers and archives; devices draw nothing for it.
// Completed: the outline will not grow any more (the report ended, or is in its second pass).
//
// The tree is held either as frozen entries shared with other pages (rp_outline_entry.h; what the
// outline puts on each page) or as nodes the command owns (read from a stream, set by someone, or
// made from the entries the first time someone asks for nodes; from then on the nodes are the
// tree).  In a component stream the tree's root is the command's child.  A tree freed by someone else (a stream reader freeing the node it failed to read after the node had
// already become the tree) is forgotten through its free notification, never freed again.
#pragma once

#include "report/core/pages/rp_draw_command.h"
#include "report/output/outline/rp_outline_entry.h"
#include "report/output/outline/rp_outline_node.h"

class TrpOutlineDrawCommand : public TrpDrawCommand {
  PR_CLASS(TrpOutlineDrawCommand, TrpDrawCommand)

 public:
  explicit TrpOutlineDrawCommand(TComponent* AOwner) : TrpDrawCommand(AOwner) {}
  ~TrpOutlineDrawCommand() override;
  // From another outline command also Completed and a copy of its tree (the old tree goes).
  void Assign(TPersistent* Source) override;
  // The base's, then Completed and the trees.
  bool IsEqual(const TrpDrawCommand* Other) const override;

  bool Completed() const { return completed_; }
  void SetCompleted(bool Value) { completed_ = Value; }
  // The tree as nodes (nil when there is none), made from the entries the first time it is asked for.
  TrpOutlineNode* OutlineTree() const;
  // Takes Value over (the old tree is freed).
  void SetOutlineTree(TrpOutlineNode* Value);
  // The tree as entries: the shared ones, or those of the nodes as they stand.
  TrpOutlineEntryPtr OutlineEntries() const;
  // Shares Value (the old tree is freed).
  void SetOutlineEntries(TrpOutlineEntryPtr Value);

  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // The nodes made from entries_, which are then let go.
  void MakeNodes() const;

  bool completed_ = false;
  mutable TrpOutlineNodePtr tree_;
  mutable TrpOutlineEntryPtr entries_;   // only while tree_ is nil
};
