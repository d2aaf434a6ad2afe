/*
 * Gives edit modes their shared footing: whose properties to read, when to beep, and how the text
 * shown is rebuilt after a mask change, fitted if the mask holds it and handed over marked if not.
 */
#include "controls/editors/mask_edit/kx_mask_edit_mode.h"

#include "controls/editors/mask_edit/kx_mask_edit.h"
#include "controls/editors/mask_edit/kx_mask_edit_properties.h"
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
  TkxCustomMaskEditProperties* properties = GetActiveProperties();
  if (edit_->EditModified()) {
    // A typed text the new mask cannot hold stays as typed, marked, rather than cut.
    const std::string typed = edit_->GetDisplayedText();
    // Text on screen carries the mask's literals, hence true here; the edit value below is tested
    // as value text. PrepareValue leaves a value that does not fit unformatted, so text and mark
    // agree.
    const bool outside = !properties->TextFitsMask(typed, true);
    return edit_->ShowText(outside ? typed : GetFormattedText(typed, true), outside);
  }
  Variant display;
  properties->PrepareValue(edit_->GetEditValue(), display, edit_->InternalFocused());
  edit_->ShowText(VarToStr(display), !properties->ValueFitsMask(edit_->GetEditValue()));
}
