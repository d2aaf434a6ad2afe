// The wide-text combo box: TCustomUNIComboBox owns a wide COMBOBOX window (through the wide-text
// window layer, zav_uni.h), so that its Text and Items hold text code page 874 lacks;
// TPSGUniCustomCombo / TPSGUniComboBox give it the grid library's flat look.
//
// Items are a TComboBoxStrings: while the window is wide, reading, adding, inserting and finding
// items are the window's wide CB_ messages (a refused insertion raises EOutOfResources "Unable to
// insert a line"); counting, objects, deleting and updates go through the class library's 8-bit
// Items.  A combo box with a parent makes its window for them; without one they wait as wide
// texts with their objects, and so do a window's items while it is recreated (Style, Sorted): the
// new window takes them and the item index, losing no character.  Clearing keeps the text of the
// edit part.
//
// The edit part's procedure is set again as wide once the window exists.  Its messages: a text
// message goes straight to the edit; a character passes EditCharHook and the key-press handling as
// 255 when it is U+0100 or above (zav_uni.h's stash) and, when nothing consumed it, reaches the edit
// as itself; Return or Escape while the list is dropped down only closes the list; a finished
// input-method composition arrives as one character per UTF-16 unit; every other message takes
// the combo box's own handling.  An exception there goes to the application's handler.  A new
// selection sets Text from the wide item, then Click and Change run.
//
// The flat look (Flat, on at creation): the client is filled with the control's colour and the
// drop-down button drawn ButtonWidth (14..32; the vertical scroll bar's width + 4 at creation)
// pixels wide at the right, a flat scroll-bar combo arrow, or the visual style's "combobox"
// drop-down button (pressed while a mouse button is held) when IsWinXP is set and the style's
// functions are bound and active; the window paints its field around it.  Then the borders: a
// frame in the parent's colour (the button face's, turning into a sunken edge, while the focus
// border shows: FocusBorder, and the mouse over the control or the control active) and one in the
// control's colour; the button's edge is raised (Etched: etched; flat while dropped down) while the
// control is hot or focused, else the button area is plain button face.  A disabled flat combo
// shows its parent's colour and gets its own back when enabled.  DropWidth above 0 is the dropped
// list's width.
#pragma once

#include <utility>
#include <vector>

#include "grid/zav_uni.h"
#include "platform/classes/wide_strings.h"
#include "platform/ui/combo_box.h"

class TCustomUNIComboBox;

class TComboBoxStrings : public TWideStrings {
  PR_CLASS(TComboBoxStrings, TWideStrings)

 public:
  explicit TComboBoxStrings(TCustomUNIComboBox* ComboBox) : comboBox_(ComboBox) {}
  Integer Add(const WideString& S) override;
  void Clear() override;
  void Delete(Integer Index) override;
  Integer IndexOf(const WideString& S) const override;
  void Insert(Integer Index, const WideString& S) override;

  // The window's items kept before it is destroyed; handed to the new window after its creation.
  void SaveItems();
  void TakeSavedItems();

 protected:
  WideString Get(Integer Index) const override;
  Integer GetCount() const override;
  TObject* GetObject(Integer Index) const override;
  void PutObject(Integer Index, TObject* AObject) override;
  void SetUpdateState(bool Updating) override;

 private:
  // The combo box's window when it is a wide one, else null.
  HWND WideWindow() const;
  TStrings* AnsiItems() const;
  // Sends an add- or insert-string message with S; a negative answer raises.
  Integer SendItem(UINT Msg, WPARAM WParam, const WideString& S);

  TCustomUNIComboBox* comboBox_;
  std::vector<std::pair<WideString, TObject*>> saved_;   // the items while there is no window
  bool savedFromWindow_ = false;
};

class TCustomUNIComboBox : public TCustomComboBox {
  PR_CLASS(TCustomUNIComboBox, TCustomComboBox)

 public:
  explicit TCustomUNIComboBox(TComponent* AOwner);
  ~TCustomUNIComboBox() override;

  TComboBoxStrings* Items() const { return items_.get(); }
  void SetItems(TWideStrings* Value) { items_->Assign(Value); }
  // The class library's 8-bit view of the items.
  TStrings* AnsiItems() const { return TCustomComboBox::Items(); }
  WideString Text() { return GetWideText(this); }
  void SetText(const WideString& Value) { SetWideText(this, Value); }

  void Dispatch(TMessage& Message) override;

 protected:
  // Every character message of the edit part before it is handled (U+0100 and above as 255).
  virtual void EditCharHook(TMessage&) {}
  void CreateWindowHandle(const TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void EditWndProc(TMessage& Message) override;

 private:
  void WideEditMessage(TMessage& Message);
  void WideEditChar(TMessage& Message);

  std::unique_ptr<TComboBoxStrings> items_;
};

class TPSGUniCustomCombo : public TCustomUNIComboBox {
  PR_CLASS(TPSGUniCustomCombo, TCustomUNIComboBox)

 public:
  explicit TPSGUniCustomCombo(TComponent* AOwner);

  bool AutoFocus() const { return autoFocus_; }
  void SetAutoFocus(bool Value) { autoFocus_ = Value; }
  // Taken only from 14 to 32.
  Integer ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(Integer Value);
  // Writing it also sets Ctl3D to its opposite.
  bool Flat() const { return flat_; }
  void SetFlat(bool Value);
  bool Etched() const { return etched_; }
  void SetEtched(bool Value);
  bool FocusBorder() const { return focusBorder_; }
  void SetFocusBorder(bool Value) { focusBorder_ = Value; }
  // The dropped list's width; 0 or less keeps the window's.
  Integer DropWidth() const { return dropWidth_; }
  void SetDropWidth(Integer Value);
  // Draw the drop-down button in the visual style (set by the owner).
  bool IsWinXP() const { return isWinXP_; }
  void SetIsWinXP(bool Value) { isWinXP_ = Value; }
  bool MouseInControl() const { return mouseInControl_; }

  void Dispatch(TMessage& Message) override;

 private:
  void WMPaint(TMessage& Message);
  void DrawButton(HDC DC);
  bool DrawThemedButton(HDC DC, const TRect& Button);
  void RedrawBorders();
  void DrawButtonBorder(HDC DC, Integer ClientWidth, Integer ClientHeight);
  void MouseChanged(bool Inside);
  void EnabledChanged();
  bool IsHot() const;
  bool ShowsFocusBorder() const;
  bool ShowsButtonEdge() const;

  bool autoFocus_ = false;
  bool flat_ = true;
  bool etched_ = false;
  TColor oldColor_;
  bool oldParentColor_;
  Integer buttonWidth_;
  bool focusBorder_ = false;
  bool mouseInControl_ = false;
  Integer dropWidth_ = 0;
  bool isWinXP_ = false;
};

class TPSGUniComboBox : public TPSGUniCustomCombo {
  PR_CLASS(TPSGUniComboBox, TPSGUniCustomCombo)

 public:
  using TPSGUniCustomCombo::TPSGUniCustomCombo;
};
