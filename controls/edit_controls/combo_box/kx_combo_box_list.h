// The combo box's list (unit kxComboBox): TkxCustomComboBoxListBox and TkxComboBoxListBox are the
// owner-drawn list in the popup (rows of ItemHeight, else the list's own row height, each asked of
// OnMeasureItem when it is assigned; items drawn by OnDrawItem when it is assigned), and
// TkxComboBoxLookupData the lookup that makes it and sizes the popup to whole rows.
//
// A row under the mouse is hot-tracked, except for the first move after the item was set from code
// or the popup opened under the mouse (the editor's IgnoreNextListMove); a left release over an
// item takes it and closes the popup with reason 4.
#pragma once

#include "controls/editors/text_edit/kx_edit_list_box.h"
#include "controls/editors/text_edit/kx_text_edit_lookup_data.h"

class TkxCanvas;
class TkxCustomComboBox;

class TkxCustomComboBoxListBox : public TkxCustomEditListBox {
  PR_CLASS(TkxCustomComboBoxListBox, TkxCustomEditListBox)

 public:
  // Owner-drawn, rows of variable height.
  explicit TkxCustomComboBoxListBox(TComponent* AOwner);

  // The combo box whose popup holds the list; null otherwise.
  TkxCustomComboBox* ComboBox() const;
  // The height of the first ARowCount rows.
  Integer GetHeight(Integer ARowCount) override;
  // ItemHeight when above 0, else the list's own; a row (AIndex >= 0) may be changed by
  // OnMeasureItem.
  Integer GetItemHeight(Integer AIndex) override;
  // The lookup's item text.
  void GetItem(Integer AIndex, std::string& Text) override;
  // OnDrawItem draws the item when assigned (True), else the list does (False).
  bool CustomDrawItem(Integer AIndex, const TRect& Rect, TOwnerDrawState State) override;
  // The row height of the settings; owner-draw variable with OnMeasureItem, else fixed.
  virtual void ApplyItemStyle();
  void ListInitialized() override { ApplyItemStyle(); }
  // The width the horizontal bar scrolls over (the window's horizontal extent, kept across
  // re-creations of the window).
  Integer ScrollWidth() const { return scrollWidth_; }
  void SetScrollWidth(Integer Value);

 protected:
  void CreateWnd() override;
  // CS_HREDRAW with OnDrawItem: a custom item may depend on the list's width.
  void CreateParams(TCreateParams& Params) override;
  void MeasureItem(Integer Index, Integer& Height) override;
  // The first move after IgnoreNextListMove was set is ignored (and clears it).
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;

 private:
  Integer scrollWidth_ = 0;
};

class TkxComboBoxListBox : public TkxCustomComboBoxListBox {
  PR_CLASS(TkxComboBoxListBox, TkxCustomComboBoxListBox)

 public:
  using TkxCustomComboBoxListBox::TkxCustomComboBoxListBox;
  static TkxCustomEditListBox* Create(TComponent* AOwner) { return new TkxComboBoxListBox(AOwner); }

  // An item set from code: the next mouse move does not move it.
  void SetItemIndex(Integer Value) override;
  // In a popup that leaves the focus with the editor, a press selects the row under the mouse and
  // takes the capture without taking the focus, and a move with the button held follows the mouse.
  void Dispatch(TMessage& Message) override;

 protected:
  // A left release over an item takes it and closes the popup with reason 4.
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // With both bars shown in a visible popup, the corner between them is painted again.
  void Resize() override;

 private:
  bool KeepsEditorFocus() const;
  void SelectRowAt(LPARAM Position);
};

class TkxComboBoxLookupData : public TkxCustomTextEditLookupData {
  PR_CLASS(TkxComboBoxLookupData, TkxCustomTextEditLookupData)

 public:
  using TkxCustomTextEditLookupData::TkxCustomTextEditLookupData;
  static TkxCustomTextEditLookupData* Create(TPersistent* AOwner) { return new TkxComboBoxLookupData(AOwner); }

  TkxEditListBoxClass GetListBoxClass() override { return &TkxComboBoxListBox::Create; }
  // The list's look and feel follows the editor's popup look.
  void CreateListBox(TWinControl* AParent) override;
  // Whole rows: see the definition.  Always True.
  bool CanResizeVisualArea(TSize& NewSize, Integer MaxHeight, Integer MaxWidth) override;
  TSize GetVisualAreaPreferredSize() override { return GetVisualAreaPreferredSize(0, 0); }
  // DropDownRows rows (fewer items: all) as high as the list draws them, the widest item + 4 wide
  // (also the list's scroll width), with a vertical bar's width when not every item shows and a
  // horizontal bar's height when AMaxWidth (> 0) is narrower.  0 limits nothing.
  TSize GetVisualAreaPreferredSize(Integer AMaxHeight, Integer AMaxWidth);
  // The widest item text in ACanvas's font.
  virtual Integer MeasureWidestItem(TkxCanvas& ACanvas);
  // The widest item is measured once per opening (the popup is fitted before it is requested and
  // again when it shows); the editor forgets the measure when an opening begins or its settings
  // change.
  void ForgetItemWidths() { widestItemWidth_ = -1; }

 private:
  TkxCustomComboBoxListBox* ComboList() const;

  Integer widestItemWidth_ = -1;
};
