/*
 * Holds one page's outline either as shared frozen entries or as owned nodes, and switches form on
 * demand. SetOutlineTree is where the forms change over: it drops the entries, frees the old nodes
 * and moves the free notification, and the other setter, the lazy conversion and the destructor go
 * through it. Comparing works on entries and leaves the form alone, while streaming asks for
 * nodes.
 */
#include "report/output/outline/rp_outline_draw_command.h"

#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TrpOutlineDrawCommand) {
  p.Property("Completed", &TrpOutlineDrawCommand::Completed, &TrpOutlineDrawCommand::SetCompleted).Default(false);
}

TrpOutlineDrawCommand::~TrpOutlineDrawCommand() { SetOutlineTree(nullptr); }

// A source holding nodes passes on only its active ones, and no tree at all if its root is not an
// ntRoot node.
void TrpOutlineDrawCommand::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* source = dynamic_cast<const TrpOutlineDrawCommand*>(Source);
  if (source == nullptr) return;
  completed_ = source->completed_;
  // The shared entries are a copy already; nodes may have been changed since they were made.
  if (source->tree_ != nullptr) SetOutlineTree(CopyOutlineTree(source->tree_.get()).release());
  else SetOutlineEntries(source->entries_);
}

bool TrpOutlineDrawCommand::IsEqual(const TrpDrawCommand* Other) const {
  const auto* other = dynamic_cast<const TrpOutlineDrawCommand*>(Other);
  return other != nullptr && TrpDrawCommand::IsEqual(Other) && completed_ == other->completed_ &&
         OutlineEntriesEqual(OutlineEntries().get(), other->OutlineEntries().get());
}

TrpOutlineNode* TrpOutlineDrawCommand::OutlineTree() const {
  if (tree_ == nullptr && entries_ != nullptr) MakeNodes();
  return tree_.get();
}

// The nodes are complete before SetOutlineTree runs, whose first act is to let go of the entries
// they are read from.
void TrpOutlineDrawCommand::MakeNodes() const {
  auto* self = const_cast<TrpOutlineDrawCommand*>(this);
  self->SetOutlineTree(OutlineNodesOf(entries_.get()).release());
}

void TrpOutlineDrawCommand::SetOutlineTree(TrpOutlineNode* Value) {
  entries_.reset();
  if (Value == tree_.get()) return;
  if (tree_ != nullptr) tree_->RemoveFreeNotification(this);
  tree_.reset(Value);
  if (tree_ != nullptr) tree_->FreeNotification(this);
}

TrpOutlineEntryPtr TrpOutlineDrawCommand::OutlineEntries() const {
  return tree_ != nullptr ? OutlineEntriesOf(tree_.get()) : entries_;
}

void TrpOutlineDrawCommand::SetOutlineEntries(TrpOutlineEntryPtr Value) {
  SetOutlineTree(nullptr);
  entries_ = std::move(Value);
}

void TrpOutlineDrawCommand::Notification(TComponent* AComponent, TOperation Operation) {
  TrpDrawCommand::Notification(AComponent, Operation);
  // The node is already being destroyed, so the pointer is given up without deleting it a second
  // time.
  if (Operation == opRemove && AComponent != nullptr && AComponent == tree_.get()) static_cast<void>(tree_.release());
}

void TrpOutlineDrawCommand::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TrpDrawCommand::GetChildren(Proc, Root);
  if (TrpOutlineNode* tree = OutlineTree()) Proc(tree);
}
