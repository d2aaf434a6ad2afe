/*
 * Holds the settings of an edit item and turns changes in its edit control into change
 * notifications. DoBeginEdit sets up the control and then lets the viewer hook it; from there the
 * control's changes arrive in HandleEditChange, which may complete the text and records what it
 * reported. DoTextChanged consults that record, so a text already announced while typing is not
 * announced again when it is committed.
 */
#include "toolbar/themed_bars/rp_tbt_edit_item.h"

#include "platform/core/runtime/scope_exit.h"
#include "toolbar/items/rp_tb_item_publishing.h"
#include "toolbar/themed_bars/rp_tbt_edit.h"
#include "toolbar/themed_bars/rp_tbt_edit_viewer.h"
#include "toolbar/themed_bars/rp_tbt_item_viewer.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"


PR_PUBLISH(TrpTBTEditItem) {
  using I = TrpTBTEditItem;
  p.Property("Alignment", &I::Alignment, &I::SetAlignment).Default(taLeftJustify);
  p.Property("EditorFontSettings", &I::EditorFontSettings, &I::SetEditorFontSettings);
  p.Property("ExtendedAccept", &I::ExtendedAccept).Default(false);
  p.Property("FontSettings", &I::FontSettings, &I::SetFontSettings);
  PublishItemProperties(p, {"Images"});
  p.Property("PasswordChar", &I::PasswordChar, &I::SetPasswordChar).Default('\0');
  p.Property("ReadOnly", &I::ReadOnly).Default(false);
  p.Property("ShowImage", &I::ShowImage, &I::SetShowImage).Default(false);
  p.Property("OnChange", &I::OnChange);
}

TrpTBTEditItem::TrpTBTEditItem(TComponent* AOwner)
    : TrpTBEditItem(AOwner),
      editorFontSettings_(NewObject<TFontSettings>()),
      fontSettings_(NewObject<TFontSettings>()) {
  // Changing a value inside either settings object, or assigning to it, notifies through the item,
  // so the setters in the class need no call of their own.
  editorFontSettings_->OnChange.Bind(this, &TrpTBTEditItem::FontSettingsChanged);
  fontSettings_->OnChange.Bind(this, &TrpTBTEditItem::FontSettingsChanged);
}

void TrpTBTEditItem::FontSettingsChanged(TObject*) { NotifyChange(true); }

void TrpTBTEditItem::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  alignment_ = Value;
  NotifyChange(true);
}

void TrpTBTEditItem::SetPasswordChar(char Value) {
  if (passwordChar_ == Value) return;
  passwordChar_ = Value;
  NotifyChange(true);
}

void TrpTBTEditItem::SetShowImage(bool Value) {
  showImage_ = Value;
  NotifyChange(true);
}

void TrpTBTEditItem::DoBeginEdit(TrpTBEditItemViewer* Viewer) {
  TEdit* edit = Viewer->EditControl();
  // The alignment comes first because it may re-create the control's window, and the selection
  // made below belongs to the final window.
  if (auto* themed = dynamic_cast<TrpTBTEdit*>(edit)) themed->SetAlignment(alignment_);
  edit->SetPasswordChar(passwordChar_);
  edit->SelectAll();
  edit->SetReadOnly(ReadOnly);
  editorFontSettings_->Apply(edit->Font());
  TypedKeyCount = 0;
  TrpTBEditItem::DoBeginEdit(Viewer);
  // Hooked last, so the set-up above does not reach HandleEditChange through this viewer.
  if (auto* viewer = dynamic_cast<TrpTBTEditItemViewer*>(Viewer)) viewer->HookEditControl();
}

void TrpTBTEditItem::DoTextChanged(TrpTBEditItemTextChangeReason Reason) {
  if (Reason != tcrEditControl || Text() != LastEditChange) DoChange(Text());
}

void TrpTBTEditItem::HandleEditChange(TEdit* Edit) {
  // SetText below can raise the control's change event again; the flag makes that nested call
  // return at once.
  if (inEditChange_) return;
  inEditChange_ = true;
  const ScopeExit leave([this] { inEditChange_ = false; });
  std::string text = Edit->Text();
  std::string proposal = text;
  // Completion runs only with a character key down, so Backspace can shorten a text without having
  // it extended again.
  if (!text.empty() && TypedKeyCount > 0 && DoAutoComplete(proposal)) {
    Edit->SetText(proposal);
    // Selects just the added part: "ab" completed to "abcd" selects 2 characters from position 2,
    // and the next key replaces them. The proposal must not be shorter than the typed text, as the
    // sizes are unsigned.
    Edit->SetSelStart(static_cast<Integer>(text.size()));
    Edit->SetSelLength(static_cast<Integer>(proposal.size() - text.size()));
    text = proposal;
  }
  if (text == LastEditChange) return;
  // inEditChange_ is still set here, so a change the handler makes to the control is not reported
  // by a nested call.
  DoChange(text);
  LastEditChange = text;
}

TrpTBItemViewerClass TrpTBTEditItem::EditViewerClass() { return &TrpTBTEditItemViewer::Make; }

// On a vertical bar without tboUseEditWhenVertical the item shows as a themed button.
TrpTBItemViewerClass TrpTBTEditItem::ButtonViewerClass() { return &TrpTBTItemViewer::Make; }

TrpTBPopupWindowClass TrpTBTEditItem::GetPopupWindowClass() { return TrpTBTPopupWindow::Make; }
