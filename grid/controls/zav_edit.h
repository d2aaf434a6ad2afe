// One-line edits with an embedded button, the base of the grid's edit-with-button editors:
// - TProSpeedButton: a speed button with hot tracking; IsWinXP draws the themed push button while
//   visual styles are active (else the classic or flat face of the speed button);
// - TZavEditButton: a small windowed control holding one such button that always fills it; a left
//   press fires OnClick and gives the focus to FocusControl (or takes it itself);
// - TZavEditBtn: an edit with a TZavEditButton at its right edge; the button and F4 fire OnClickBtn
//   (the behaviour it shares with the wide edit with a button is in edit_with_button.h);
// - TZavUnitEditBtn: the button offers Units in a popup menu; the chosen one becomes UnitID, drawn
//   between the text and the button.
#pragma once

#include <memory>
#include <string>

#include "grid/controls/edit_with_button.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/bars/speed_button.h"

class TStringList;
class TStrings;

class TProSpeedButton : public TSpeedButton {
  PR_CLASS(TProSpeedButton, TSpeedButton)

 public:
  explicit TProSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

  bool IsWinXP() const { return isWinXP_; }
  void SetIsWinXP(bool Value);
  bool Hot() const { return hot_; }

 protected:
  void Paint() override;
  void Dispatch(TMessage& Message) override;

 private:
  bool isWinXP_ = false;
  bool hot_ = false;
};

class TZavEditButton : public TWinControl {
  PR_CLASS(TZavEditButton, TWinControl)

 public:
  explicit TZavEditButton(TComponent* AOwner);

  TProSpeedButton* Button() const { return button_; }
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* Value);
  bool Flat() const { return flat_; }
  void SetFlat(bool Value);
  // The inner button's glyph (drawn whole: NumGlyphs is kept, not used for drawing) and caption.
  TBitmap* Glyph() const { return button_->Glyph(); }
  void SetGlyph(TBitmap* Value) { button_->SetGlyph(Value); }
  Integer NumGlyphs() const { return button_->NumGlyphs(); }
  void SetNumGlyphs(Integer Value) { button_->SetNumGlyphs(Value); }
  std::string ButtonCaption() const { return button_->Caption(); }
  void SetButtonCaption(const std::string& Value) { button_->SetCaption(Value); }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

  TNotifyEvent OnClick;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

 private:
  void BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void FitButton();

  TProSpeedButton* button_;   // owned as a child component
  TWinControl* focusControl_ = nullptr;
  bool flat_ = false;
};

// The 8-bit edit with a button (edit_with_button.h); a new one shows the text "0".
class TZavEditBtn : public TEditWithButton<TCustomEdit> {
  PR_CLASS(TZavEditBtn, TCustomEdit)

 public:
  explicit TZavEditBtn(TComponent* AOwner);
};

class TZavUnitEditBtn : public TZavEditBtn {
  PR_CLASS(TZavUnitEditBtn, TZavEditBtn)

 public:
  explicit TZavUnitEditBtn(TComponent* AOwner);
  ~TZavUnitEditBtn() override;

  const std::string& UnitID() const { return unitID_; }
  void SetUnitID(const std::string& Value);
  TStrings* Units() const;
  // Copies the list; nullptr is ignored.
  void SetUnits(TStrings* Value);
  Integer UnitSpace() const { return UnitSize(); }
  void SetUnitSpace(Integer Value);

 protected:
  // Offers the units in a popup menu at the client's bottom right; entry n chooses the n-th unit.
  void DoClickBtn(TObject* Sender) override;
  void WndProc(TMessage& Message) override;

 private:
  void PaintUnit();

  std::string unitID_;
  std::unique_ptr<TStringList> units_;
};
