#include "controls/editors/mask_edit/kx_mask_edit_mode.h"

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "platform/core/variant/variant.h"
#include "platform/user/system/message_beep.h"

TkxMaskEditCustomMode::TkxMaskEditCustomMode(TkxCustomMaskEdit* AEdit, TkxCustomMaskEditProperties* AProperties)
    : ownProperties_(AEdit == nullptr ? AProperties : nullptr), edit_(AEdit) {}

TkxCustomMaskEditProperties* TkxMaskEditCustomMode::GetActiveProperties() const {
  return edit_ != nullptr ? edit_->ActiveProperties() : ownProperties_;
}

bool TkxMaskEditCustomMode::HasUsableEdit() const { return edit_ != nullptr && !edit_->IsInnerEditUnavailable(); }

void TkxMaskEditCustomMode::BeepIfAllowed() const {
  if (GetActiveProperties()->BeepOnError()) MessageBeep(0);
}

void TkxMaskEditCustomMode::UpdateEditValueFromMask() {
  if (!HasUsableEdit()) return;
  if (edit_->EditModified()) return edit_->WriteDisplayedText(GetFormattedText(edit_->GetDisplayedText(), true));
  Variant display;
  GetActiveProperties()->PrepareValue(edit_->GetEditValue(), display, edit_->InternalFocused());
  edit_->WriteDisplayedText(VarToStr(display));
}
