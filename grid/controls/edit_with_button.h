// The embedded-button behaviour shared by the 8-bit and the wide edit with a button (TZavEditBtn,
// TZavUniEditBtn): Edit is the edit class it extends (TCustomEdit or TCustomUNIEdit).
//
// A TZavEditButton (18 by 18 at first) stands at the edit's right edge, its click and F4 calling
// DoClickBtn, which fires OnClickBtn.  The window is multi-line (so its formatting rectangle can be
// set) and clips the button; the text is formatted from 1 (with a border; 2 without) to the client
// width less the button, UnitSize pixels kept for a unit text and 3 more (3 more again when
// UnitSize > 0).  A size message raises the height to the font's minimum or places the button
// (embedded_button_edit.h).
// With EditorEnabled off, typing, cut and paste do nothing (cut and paste also need ReadOnly off).
//
// Member definitions live in edit_with_button.cpp, instantiated there for both edit classes.
#pragma once

#include <string>

#include "platform/core/runtime/types.h"
#include "platform/ui/edit/edit.h"

class TBitmap;
class TZavEditButton;

template <class Edit>
class TEditWithButton : public Edit {
 public:
  explicit TEditWithButton(TComponent* AOwner);

  TZavEditButton* EditButton() const { return button_; }
  Integer UnitSize() const { return unitSize_; }
  bool RightAlign() const { return rightAlign_; }
  // Recreates the window.
  void SetRightAlign(bool Value);
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool Value) { editorEnabled_ = Value; }
  // The width last given through this property: 0 until set, while the button starts 18 wide.
  Integer ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(Integer Value);
  bool IsWinXP() const { return isWinXP_; }
  void SetIsWinXP(bool Value);
  // The button's caption and glyph.
  std::string ButtonCaption() const;
  void SetButtonCaption(const std::string& Value);
  TBitmap* Glyph() const;
  void SetGlyph(TBitmap* Value);

  TNotifyEvent OnClickBtn;

 protected:
  // Fires OnClickBtn.
  virtual void DoClickBtn(TObject* Sender);
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;
  // The formatting rectangle: from 1 (with a border; 2 without) to the button and the unit space.
  void SetEditRect();
  void SetUnitSize(Integer Value) { unitSize_ = Value; }

 private:
  Integer GetMinHeight();
  void PlaceButton();

  Integer unitSize_ = 0;
  bool rightAlign_ = false;
  TZavEditButton* button_;   // owned as a child component
  bool editorEnabled_ = true;
  Integer buttonWidth_ = 0;
  bool isWinXP_ = false;
};
