// The wide-text combo box: TCustomUNIComboBox owns a wide COMBOBOX window (through the wide-text
// window layer, zav_uni.h), so that its Text and Items hold text code page 874 lacks;
// TPSGUniCustomCombo / TPSGUniComboBox give it the grid library's flat look (flat_combo.h).
//
// Items are a TComboBoxStrings: while the window is wide, reading, adding, inserting and finding
// items are the window's wide CB_ messages (a refused insertion raises EOutOfResources "Unable to
// insert a line"); counting, objects, deleting and updates go through the class library's 8-bit
// Items.  A combo box with a parent makes its window for them; without one they wait as wide
// texts with their objects, and so do a window's items while it is recreated (Style, Sorted): the
// new window takes them, the item index and the edit part's text, losing no character.  Clearing
// keeps the text of the edit part.
//
// The edit part's procedure is set again as wide once the window exists.  Its messages: a text
// message goes straight to the edit; a character passes EditCharHook and the key-press handling as
// 255 when it is U+0100 or above (zav_uni.h's stash) and, when nothing consumed it, reaches the edit
// as itself; Return or Escape while the list is dropped down only closes the list; a finished
// input-method composition arrives as one character per UTF-16 unit; every other message takes
// the combo box's own handling.  An exception there goes to the application's handler.  A new
// selection sets Text from the wide item, then Click and Change run.

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid/controls/flat_combo.h"
#include "grid/controls/zav_uni.h"
#include "platform/classes/lists/wide_strings.h"
#include "platform/ui/standard_controls/combo_box.h"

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
  // Empties the window's list, keeping the text of the edit part.
  void ResetKeepingText(HWND Window);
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
  WideString Text() const { return GetWideText(this); }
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

// The wide combo box with the grid library's flat look (flat_combo.h).
class TPSGUniCustomCombo : public TFlatCombo<TCustomUNIComboBox> {
  PR_CLASS(TPSGUniCustomCombo, TCustomUNIComboBox)

 public:
  using TFlatCombo::TFlatCombo;
};

class TPSGUniComboBox : public TPSGUniCustomCombo {
  PR_CLASS(TPSGUniComboBox, TPSGUniCustomCombo)

 public:
  using TPSGUniCustomCombo::TPSGUniCustomCombo;
};
