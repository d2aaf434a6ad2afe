#include "report/output/outline/rp_outline_draw_command.h"

#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TrpOutlineDrawCommand) {
  p.Property("Completed", &TrpOutlineDrawCommand::Completed, &TrpOutlineDrawCommand::SetCompleted).Default(false);
}

TrpOutlineDrawCommand::~TrpOutlineDrawCommand() { SetOutlineTree(nullptr); }

void TrpOutlineDrawCommand::Assign(TPersistent* Source) {
  TrpDrawCommand::Assign(Source);
  const auto* source = dynamic_cast<const TrpOutlineDrawCommand*>(Source);
  if (source == nullptr) return;
  completed_ = source->completed_;
  SetOutlineTree(CopyOutlineTree(source->tree_.get()).release());
}

bool TrpOutlineDrawCommand::IsEqual(const TrpDrawCommand* Other) const {
  const auto* other = dynamic_cast<const TrpOutlineDrawCommand*>(Other);
  return other != nullptr && TrpDrawCommand::IsEqual(Other) && completed_ == other->completed_ &&
         OutlineTreesEqual(tree_.get(), other->tree_.get());
}

void TrpOutlineDrawCommand::SetOutlineTree(TrpOutlineNode* Value) {
  if (Value == tree_.get()) return;
  if (tree_ != nullptr) tree_->RemoveFreeNotification(this);
  tree_.reset(Value);
  if (tree_ != nullptr) tree_->FreeNotification(this);
}

void TrpOutlineDrawCommand::Notification(TComponent* AComponent, TOperation Operation) {
  TrpDrawCommand::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent != nullptr && AComponent == tree_.get()) static_cast<void>(tree_.release());
}

void TrpOutlineDrawCommand::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TrpDrawCommand::GetChildren(Proc, Root);
  if (tree_ != nullptr) Proc(tree_.get());
}
