// The themed edit item: an edit item drawn through the current theme (rp_tbt_edit_viewer.h), with
// alignment, a password character, read-only editing, an image inside the box, and live change
// notification.
//
// OnChange reports every text the user sees, once: each change typed into the box while editing
// (LastEditChange remembers the last one reported), and after edit mode the item's final text
// when it differs from what was last reported (so Escape reports the old text again).  A text set
// from outside is reported as well.  DoAutoComplete may extend a typed text; nothing here does.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/controls/control_types.h"
#include "toolbar/items/rp_tb_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_font_settings.h"

using TrpTBTEditChange = Event<void(TObject* Sender, const std::string& Text)>;

class TrpTBTEditItem : public TrpTBEditItem {
  PR_CLASS(TrpTBTEditItem, TrpTBEditItem)

 public:
  explicit TrpTBTEditItem(TComponent* AOwner);

  // The caption's font over the view's item font; the edited text's font likewise.
  TFontSettings* FontSettings() const { return fontSettings_.get(); }
  void SetFontSettings(TFontSettings* Value) { fontSettings_->Assign(Value); }
  TFontSettings* EditorFontSettings() const { return editorFontSettings_.get(); }
  void SetEditorFontSettings(TFontSettings* Value) { editorFontSettings_->Assign(Value); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char Value);
  bool ShowImage() const { return showImage_; }
  void SetShowImage(bool Value);
  // Written directly: the box looks the same either way.
  bool ReadOnly = false;
  // Character keys pressed and not yet released while editing.
  Integer TypedKeyCount = 0;
  // The text last reported through OnChange during an edit.
  std::string LastEditChange;
  TrpTBTEditChange OnChange;

  void DoBeginEdit(TrpTBEditItemViewer* Viewer) override;
  void DoTextChanged(TrpTBEditItemTextChangeReason Reason) override;
  // May replace Text by a longer proposal; true when it did (never here).
  virtual bool DoAutoComplete(std::string&) { return false; }
  virtual void DoChange(const std::string& Text) { OnChange(this, Text); }
  virtual Integer GetImageIndex() { return ImageIndex(); }
  // The edit control's text changed: auto-completion while keys are typed, then OnChange.
  virtual void HandleEditChange(TEdit* Edit);
  TrpTBPopupWindowClass GetPopupWindowClass() override;

 protected:
  TrpTBItemViewerClass EditViewerClass() override;
  TrpTBItemViewerClass ButtonViewerClass() override;
  void FontSettingsChanged(TObject* Sender);

 private:
  TAlignment alignment_ = taLeftJustify;
  char passwordChar_ = 0;
  bool showImage_ = false;
  bool inEditChange_ = false;
  std::unique_ptr<TFontSettings, TObjectDeleter> editorFontSettings_, fontSettings_;
};
