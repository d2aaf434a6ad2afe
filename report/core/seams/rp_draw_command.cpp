/*
 * Creates, copies and places draw commands. A command owns its border, while its page is simply
 * its parent in the relative tree, so no separate page pointer has to be kept in step.
 */
#include "report/core/seams/rp_draw_command.h"

#include "platform/classes/publisher.h"
#include "report/core/printables/rp_border.h"
#include "report/core/seams/rp_page.h"

PR_IMPLEMENT_CLASS(TrpDrawCommand)

TrpDrawCommand::TrpDrawCommand(TComponent* AOwner)
    : TrpRelative(AOwner), border_(std::make_unique<TrpBorder>(nullptr)) {}

TrpDrawCommand::~TrpDrawCommand() = default;

void TrpDrawCommand::SetBorder(TrpBorder* Value) {
  if (Value != nullptr) border_->Assign(Value);
}

// Null when the command has no parent or its parent is not a page.
TrpPage* TrpDrawCommand::Page() const { return dynamic_cast<TrpPage*>(Parent()); }

void TrpDrawCommand::SetPage(TrpPage* Value) { SetParent(Value); }

void TrpDrawCommand::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpDrawCommand*>(Source);
  if (other == nullptr) {
    // A null source or one of another type is left to the base class.
    TrpRelative::Assign(Source);
    return;
  }
  border_->Assign(other->border_.get());
  clickable_ = other->clickable_;
  dataType_ = other->dataType_;
  printableArea_ = other->printableArea_;
  OnClick = other->OnClick;
  // Component and band are copied as bare pointers, so both commands refer to the same objects.
  component_ = other->component_;
  band_ = other->band_;
  left_ = other->left_;
  top_ = other->top_;
  redrawPage_ = other->redrawPage_;
  expansionKey_ = other->expansionKey_;
}
