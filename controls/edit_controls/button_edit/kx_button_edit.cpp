/*
 * Provides a masked text editor with embedded buttons, its published settings and its
 * registration. A new properties object starts with one default ellipsis button, so an editor made
 * in code has a button at once. When an editor is loaded from a stream, ReadState removes that
 * button before the inherited reading begins, so it does not add to the buttons being read. The
 * unit's start-up function enters the properties class in the registry of edit properties.
 */
#include "controls/edit_controls/button_edit/kx_button_edit.h"

#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/res_string.h"

PR_IMPLEMENT_CLASS(TkxCustomButtonEditProperties)
PR_IMPLEMENT_CLASS(TkxCustomButtonEdit)

PR_PUBLISH(TkxButtonEditProperties) {
  using P = TkxButtonEditProperties;
  PublishEditAlignment(p);
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("AutoSelect", &P::AutoSelect, &P::SetAutoSelect).Default(true);
  p.Property("BeepOnError", &P::BeepOnError, &P::SetBeepOnError).Default(false);
  // Published here, so the button collection is part of the saved settings; this is why ReadState
  // has to deal with the button added by the constructor.
  p.Property("Buttons", &P::Buttons, &P::SetButtons);
  p.Property("CaseInsensitive", &P::CaseInsensitive, &P::SetCaseInsensitive).Default(true);
  p.Property("CharCase", &P::CharCase, &P::SetCharCase).Default(ecNormal);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("ClickKey", &P::ClickKey, &P::SetClickKey).Default(16397);
  p.Property("EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal);
  p.Property("HideCursor", &P::HideCursor, &P::SetHideCursor).Default(false);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("IgnoreMaskBlank", &P::IgnoreMaskBlank, &P::SetIgnoreMaskBlank).Default(false);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true);
  p.Property("LookupItems", &P::LookupItems, &P::SetLookupItems);
  p.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::SetLookupItemsSorted).Default(false);
  p.Property("MaskKind", &P::MaskKind, &P::SetMaskKind).Default(emkStandard);
  p.Property("EditMask", &P::EditMask, &P::SetEditMask);
  // Whether this is saved is decided by a method instead of a fixed default; ReadOnly and
  // UseLeftAlignmentOnEditing work the same way.
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false);
  p.Property("PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(0);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("ViewStyle", &P::ViewStyle, &P::SetViewStyle).Default(vsNormal);
  p.Property("OnButtonClick", &P::OnButtonClick);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxButtonEdit) { PublishTextEditMembers(p); }

namespace {

// One string holds two parts, a short name and a description, with a bar between them; keep the
// bar when changing the text.
inline constexpr TResStringRec sButtonEditRegistryText = {65100,
                                                          "ButtonEdit|Represents an edit control with embedded buttons"};

}  // namespace

const Unit kxButtonEditUnit = {"kxButtonEdit",
                               [] {
                                 // The text is loaded when this function runs, not during static
                                 // initialisation of the constants above.
                                 GetEditPropertiesRegistry().RegisterClassWithText(
                                     ClassOf<TkxButtonEditProperties>(),
                                     LoadResStringOrReplacement(&sButtonEditRegistryText));
                               },
                               nullptr};

// --- TkxCustomButtonEditProperties ---

TkxCustomButtonEditProperties::TkxCustomButtonEditProperties(TPersistent* AOwner)
    : TkxCustomMaskEditProperties(AOwner) {
  // Each new properties object gets this button, including one about to be loaded. Code that wants
  // other buttons must change or clear the collection first.
  TkxEditButton* button = Buttons()->Add();
  button->SetKind(bkEllipsis);
  button->SetDefault(true);
}

TClass TkxCustomButtonEditProperties::GetEditClass() const { return ClassOf<TkxButtonEdit>(); }

// --- TkxCustomButtonEdit ---

TkxContainerStyleValues TkxCustomButtonEdit::GetUnsupportedStyleValues() {
  // Clearing the three bits in the inherited mask makes button style, button transparency and
  // gradient buttons supported here; all other bits stay as the mask editor set them.
  return TkxCustomMaskEdit::GetUnsupportedStyleValues() &
         ~(StyleValueBit(esvButtonStyle) | StyleValueBit(esvButtonTransparency) | StyleValueBit(esvGradientButtons));
}

// --- TkxButtonEdit ---

void TkxButtonEdit::ReadState(TReader* Reader) {
  // ReadState can run more than once for one component, as with inherited forms. The flag limits
  // the clearing to the first pass, so buttons read from an ancestor survive the next one.
  if (!defaultButtonsCleared_) {
    // Must come before the inherited ReadState, or it would delete the buttons just read. If the
    // stream brings no buttons, the editor ends up with none.
    Properties()->Buttons()->Clear();
    defaultButtonsCleared_ = true;
  }
  TkxCustomButtonEdit::ReadState(Reader);
}
