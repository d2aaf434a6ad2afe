/*
 * Builds, copies and frees a page together with its printer setup and draw commands. Assign
 * recreates the commands of the other page one by one and hands each to this page through SetPage.
 */
#include "report/core/seams/rp_page.h"

#include "platform/classes/publisher.h"
#include "report/core/seams/rp_draw_command.h"
#include "report/core/seams/rp_printer_setup.h"

PR_IMPLEMENT_CLASS(TrpPage)

TrpPage::TrpPage(TComponent* AOwner) : TrpRelative(AOwner), printerSetup_(std::make_unique<TrpPrinterSetup>(this)) {}

// The draw commands go before the printer setup they were laid out on.
TrpPage::~TrpPage() { FreeChildren(); }

void TrpPage::SetPrinterSetup(TrpPrinterSetup* Value) {
  if (Value != nullptr) printerSetup_->Assign(Value);
}

TrpPageDef* TrpPage::GetPageDef() const { return printerSetup_->PageDef(); }

// Null when the child at Index is not a draw command.
TrpDrawCommand* TrpPage::GetDrawCommands(Integer Index) const { return dynamic_cast<TrpDrawCommand*>(Children(Index)); }

void TrpPage::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpPage*>(Source);
  if (other == nullptr) {
    TrpRelative::Assign(Source);
    return;
  }
  // Without this test, copying a page onto itself would free its commands before the loop could
  // copy them.
  if (other == this) return;
  printerSetup_->Assign(other->printerSetup_.get());
  report_ = other->report_;
  FreeChildren();
  for (Integer i = 0; i < other->GetDrawCommandCount(); ++i) {
    TrpDrawCommand* command = other->GetDrawCommands(i);
    if (command == nullptr) continue;
    // Creating from the command's own class keeps its derived kind; the copy has no owner, and
    // SetPage then attaches it here.
    auto* copy = CreateInstance<TrpDrawCommand>(command->ClassType(), nullptr);
    copy->Assign(command);
    copy->SetPage(this);
  }
}
