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

TrpPage* TrpDrawCommand::Page() const { return dynamic_cast<TrpPage*>(Parent()); }

void TrpDrawCommand::SetPage(TrpPage* Value) { SetParent(Value); }
