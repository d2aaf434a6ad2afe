// TkxCustomEditListBox (unit kxTextEdit): the list shown by the drop-down editors in their popup,
// over their lookup object.  Its items are placeholders: the text of item I comes from GetItem,
// which descendants answer from the lookup, so the list never copies the items.  Rows are as high
// as "Wg" in the list's font (owner-draw variable lists ask MeasureItem for each row); the text is
// drawn 2 pixels in from the reading side.  Hot track makes the item under the mouse the item; the
// wheel scrolls by the mouse's wheel lines; every change of the item, by code or by a click, runs
// the item-selected handler after the painter-drawn bars follow.  Once shown, the list draws its
// selection as focused without taking the focus (WM_SETFOCUS to the window class alone), since the
// editor that drops it down keeps the focus.
#pragma once

#include <string>

#include "controls/foundation/container/kx_inner_list_box.h"

class TkxCustomEdit;

class TkxCustomEditListBox : public TkxCustomInnerListBox {
  PR_CLASS(TkxCustomEditListBox, TkxCustomInnerListBox)

 public:
  explicit TkxCustomEditListBox(TComponent* AOwner);

  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool Value) { hotTrack_ = Value; }
  // The lookup object's SyncItemIndexFromList.
  TNotifyEvent OnItemSelected;

  // True skips the default drawing of the item.
  virtual bool CustomDrawItem(Integer AIndex, const TRect& Rect, TOwnerDrawState State);
  virtual void GetItem(Integer AIndex, std::string& Text);
  // Called once the lookup object has set the list up.
  virtual void ListInitialized() {}
  virtual Integer GetHeight(Integer ARowCount);
  virtual Integer GetItemHeight(Integer AIndex);
  virtual Integer GetItemWidth(Integer AIndex);

  void SetItemIndex(Integer Value) override;
  LONG_PTR GetItemData(Integer) const override { return 0; }
  void SetItemData(Integer, LONG_PTR) override {}
  // With the editor's editing style tesListOnly or tesNoTyping.
  bool ShowsFocusRect() override;
  void Dispatch(TMessage& Message) override;

  void DoSelectItem();
  bool IsVisible() const;
  // Appends empty lines or deletes lines from the end until there are N.
  void SetItemCount(Integer N);
  void RecreateWindow() { RecreateWnd(); }
  // The editor whose popup holds the list, else null.
  TkxCustomEdit* GetEdit() const;

 protected:
  void Click() override;
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(Integer Index, Integer& Height) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

 private:
  bool hotTrack_ = true;
};
