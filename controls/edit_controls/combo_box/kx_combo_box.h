// The combo box (unit kxComboBox): the drop-down editor whose popup is the list of its items
// (Properties.Items).  The lookup (TkxComboBoxLookupData) holds the current item and the
// incremental search; the popup shows DropDownRows rows of the list, as wide as the widest item
// with DropDownAutoWidth, and a sizeable popup snaps to whole rows while the user drags its grip.
//
// - Mouse: a click in a fixed list's text area opens the popup; pressing on the editor and dragging
//   into the open list selects the row under the mouse; a release over a row takes it (reason 4);
//   a double-click on a closed Revertable combo takes the next item (after the last the first).
//   The editor makes no click events of the mouse: a button-up never fires OnClick.
// - Text: after each change of the text the lookup follows it (SyncsLookupOnTextChange says when);
//   a changed current item marks the editor modified by the user.
// - Owner drawing: OnDrawItem draws the list's rows and, for lsFixedList, the text area (state
//   odComboBoxEdit, with odSelected and odFocused when focused); OnMeasureItem gives row heights.
//
// The unit kxComboBox registers TkxComboBoxProperties ("ComboBox|Represents the combo box editor")
// and TkxPopupEditProperties ("PopupEdit|Represents an edit control with a dropdown list") in the
// editor-properties registry, and pairs TkxComboBoxProperties with TkxFilterComboBoxHelper; its end
// removes the pair only.
#pragma once

#include "controls/edit_controls/combo_box/kx_combo_box_list.h"
#include "controls/edit_controls/combo_box/kx_combo_box_properties.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit_view_data.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/editors/text_edit/kx_text_edit_view_info.h"
#include "platform/core/runtime/units.h"

// The popup: its size from the list's preferred size, the user's size or the editor's width.
class TkxComboBoxPopupWindow : public TkxCustomEditPopupWindow {
  PR_CLASS(TkxComboBoxPopupWindow, TkxCustomEditPopupWindow)

 public:
  using TkxCustomEditPopupWindow::TkxCustomEditPopupWindow;
  static TkxCustomEditPopupWindow* Create(TkxCustomDropDownEdit* AEdit) { return new TkxComboBoxPopupWindow(AEdit); }

  // Width: the preferred width when the user sized the popup (sizeable) or one is set without
  // FitToContent; else with FitToContent the larger of the editor's and the content's; else the
  // editor's.  Height: the preferred height when the user sized it or one is set (sizeable or not
  // FitToContent); else the content's.  Then the minimum sizes.
  void FitSizeToControls() override;
};

// The text area of a fixed list drawn by OnDrawItem: ItemIndex the item drawn (-1: none).
class TkxCustomComboBoxViewInfo : public TkxCustomTextEditViewInfo {
  PR_CLASS(TkxCustomComboBoxViewInfo, TkxCustomTextEditViewInfo)

 public:
  static TkxContainerViewInfo* Create() { return new TkxCustomComboBoxViewInfo(); }

  // The state, colours and font of the text area, then OnDrawItem through the editor (or, drawn
  // without one, the settings' handler with a nil control).
  void DrawItemInTextArea(TkxCanvas& Canvas, const TRect& R);

  Integer ItemIndex = -1;
  const TkxCustomComboBoxProperties* ComboProperties = nullptr;
};

class TkxCustomComboBoxViewData : public TkxCustomDropDownEditViewData {
  PR_CLASS(TkxCustomComboBoxViewData, TkxCustomDropDownEditViewData)

 public:
  using TkxCustomDropDownEditViewData::TkxCustomDropDownEditViewData;
  static TkxCustomEditViewData* Create(TkxCustomEditProperties* AProperties, TkxContainerStyle* AStyle,
                                       bool AIsInplace) {
    return new TkxCustomComboBoxViewData(AProperties, AStyle, AIsInplace);
  }

  // A fixed list with OnDrawItem draws the editor's item in its text area.
  void Calculate(TCanvas* Canvas, const TRect& Bounds, TPoint P, Integer Button, TShiftState Shift,
                 TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) override;
  // Without an editor: the item whose text the value has.
  void EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue, TkxCustomEditViewInfo& AViewInfo) override;
  bool IsComboBoxLook() const override { return true; }

 private:
  const TkxCustomComboBoxProperties* ComboProperties() const {
    return static_cast<const TkxCustomComboBoxProperties*>(Properties());
  }
  void SetTextAreaItem(TkxCustomEditViewInfo& AViewInfo, Integer AIndex) const;
};

// The inner edit of a combo box: a button-up never makes a click.
class TkxCustomComboBoxInnerEdit : public TkxCustomDropDownInnerEdit {
  PR_CLASS(TkxCustomComboBoxInnerEdit, TkxCustomDropDownInnerEdit)

 public:
  using TkxCustomDropDownInnerEdit::TkxCustomDropDownInnerEdit;
  static TWinControl* Create(TkxCustomEdit* AOwner) { return new TkxCustomComboBoxInnerEdit(AOwner); }

 protected:
  void Dispatch(TMessage& Message) override;
};

class TkxCustomComboBox : public TkxCustomDropDownEdit {
  PR_CLASS(TkxCustomComboBox, TkxCustomDropDownEdit)

 public:
  explicit TkxCustomComboBox(TComponent* AOwner) : TkxCustomComboBox(AOwner, false) {}
  TkxCustomComboBox(TComponent* AOwner, bool AIsInplace)
      : TkxCustomComboBox(AOwner, AIsInplace, &TkxCustomComboBoxProperties::Create) {}

  TkxCustomComboBoxProperties* ActiveProperties() const {
    return static_cast<TkxCustomComboBoxProperties*>(GetActiveProperties());
  }
  TkxCustomComboBoxProperties* Properties() const {
    return static_cast<TkxCustomComboBoxProperties*>(TkxCustomEdit::Properties());
  }
  TkxComboBoxLookupData* ComboLookupData() const;
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxCustomComboBoxProperties::Create; }

  // OnDrawItem / OnMeasureItem of the own settings, then of a linked repository item's.
  void FireDrawItem(TkxCanvas* ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState);
  void FireMeasureItem(Integer AIndex, TkxCanvas* ACanvas, Integer& AHeight);
  bool HasCustomDraw() const;
  bool HasCustomMeasure() const;
  // Whether the lookup follows a change of the text: never while its update is locked; always
  // while the popup shows, or a show is queued without incremental search, or for the list
  // styles; never unfocused; else when the text differs (ignoring case) from the current item's.
  virtual bool SyncsLookupOnTextChange();

  // Items: with items (or without a lookup).
  bool CanShowPopup() override;
  TSize GetPopupContentSize() override;
  // Each opening measures the items anew (after OnInitPopup, which may change them).
  void PreparePopupContent() override;
  void PropertiesChanged(TObject* Sender) override;
  void PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) override;
  void HandlePopupShown(TObject* Sender) override;
  void HandleTextChanged() override;
  void RefreshAfterFocusChange() override;
  void DblClick() override;
  void Dispatch(TMessage& Message) override;

 protected:
  TkxCustomComboBox(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass);

  // A sizeable list always has the system panel with its grip.
  void ConfigurePopupWindow() override;
  // Dragging from the editor into the open list presses on the row under the mouse.
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
};

class TkxComboBox : public TkxCustomComboBox {
  PR_CLASS(TkxComboBox, TkxCustomComboBox)

 public:
  explicit TkxComboBox(TComponent* AOwner) : TkxCustomComboBox(AOwner, false, &TkxComboBoxProperties::Create) {}

  TkxComboBoxProperties* Properties() const { return static_cast<TkxComboBoxProperties*>(TkxCustomEdit::Properties()); }
  void SetProperties(TkxComboBoxProperties* Value) { Properties()->Assign(Value); }
  TkxCustomEditPropertiesClass GetPropertiesClass() const override { return &TkxComboBoxProperties::Create; }
};

extern const Unit kxComboBoxUnit;
