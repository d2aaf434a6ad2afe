/*
 * Gives a new printer setup its locale-dependent page, and copies and compares setups. Each setup
 * has its own page definition, copied by value.
 */
#include "report/core/seams/rp_printer_setup.h"

#include "platform/classes/component.h"
#include "platform/classes/publisher.h"
#include "platform/core/format_settings.h"

PR_IMPLEMENT_CLASS(TrpPrinterSetup)

TrpPrinterSetup::TrpPrinterSetup(TComponent* AOwner) : owner_(AOwner), pageDef_(std::make_unique<TrpPageDef>()) {
  // Sizes are in thousandths of a millimetre: 8.5 inches x 25400 gives 215900.
  const bool letter = FormatSettings.DecimalSeparator == '.';
  pageDef_->SetmmWidth(letter ? 215900 : 210000);
  pageDef_->SetmmHeight(letter ? 279401 : 297000);
  pageDef_->SetmmMarginLeft(6350);
  pageDef_->SetmmMarginRight(6350);
  pageDef_->SetmmMarginTop(6350);
  pageDef_->SetmmMarginBottom(6350);
}

TrpPrinterSetup::~TrpPrinterSetup() = default;

// The owner is not copied; the setup keeps the one it was constructed with.
void TrpPrinterSetup::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpPrinterSetup*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  documentName_ = other->documentName_;
  orientation_ = other->orientation_;
  pageDef_->Assign(other->pageDef_.get());
  units_ = other->units_;
}

// Units are left out, although Assign copies them: setups differing only in units compare equal.
bool TrpPrinterSetup::IsEqual(const TrpPrinterSetup* Other) const {
  return Other != nullptr && documentName_ == Other->documentName_ && orientation_ == Other->orientation_ &&
         pageDef_->IsEqual(*Other->pageDef_);
}
