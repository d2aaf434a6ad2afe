// The combo box's settings (unit kxComboBox): TkxCustomComboBoxProperties adds to the drop-down
// editor's settings the list style, the rows the popup shows, the row height, double-click cycling
// (Revertable) and the owner-draw events; the lookup items are the list's items.  The list style
// decides the editing style: lsEditList free text with lookup (0), lsEditFixedList typing restricted
// to the items (1), lsFixedList no typing, the text always an item (2).
//
// TkxComboBoxProperties publishes them, with the drop-down names of the popup settings
// (DropDownAutoWidth = PopupAutoSize, DropDownSizeable = PopupSizeable, DropDownWidth = PopupWidth).
// TkxFilterComboBoxHelper sets up a filter editor's combo settings.
#pragma once

#include "controls/edit_controls/drop_down/kx_drop_down_edit_properties.h"
#include "platform/classes/components/event.h"
#include "platform/ui/standard_controls/owner_draw_item.h"

class TkxCanvas;
class TkxCustomComboBox;

PR_ENUM(TkxEditDropDownListStyle, lsEditFixedList, lsEditList, lsFixedList)

// (AControl, ACanvas, AIndex, ARect, AState): draws item AIndex (-1: none) of the list or, with the
// state odComboBoxEdit, the fixed list's text area.
using TkxEditDrawItemEvent = Event<void(TkxCustomComboBox* AControl, TkxCanvas* ACanvas, Integer AIndex,
                                        const TRect& ARect, TOwnerDrawState AState)>;
// (AControl, AIndex, ACanvas, var AHeight): the height of row AIndex.
using TkxEditMeasureItemEvent =
    Event<void(TkxCustomComboBox* AControl, Integer AIndex, TkxCanvas* ACanvas, Integer& AHeight)>;

class TkxCustomComboBoxProperties : public TkxCustomDropDownEditProperties {
  PR_CLASS(TkxCustomComboBoxProperties, TkxCustomDropDownEditProperties)

 public:
  using TkxCustomDropDownEditProperties::TkxCustomDropDownEditProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxCustomComboBoxProperties(AOwner); }

  // With other combo settings, in one update: the drop-down settings, then the combo's.
  void Assign(TPersistent* Source) override;
  TClass GetEditClass() const override;
  TkxEditViewInfoClass GetViewInfoClass() const override;
  TkxCustomEditViewDataClass GetViewDataClass() const override;
  TkxTextEditLookupDataClass GetLookupDataClass() const override;
  TkxCustomEditPopupWindowClass GetPopupWindowClass() const override;
  TkxTextEntryStyle GetEditingStyle() const override;
  bool UseLookupData() const override { return true; }
  Integer GetDropDownRowCount() const override { return dropDownRows_; }
  bool ClickOpensPopup() const override { return dropDownListStyle_ == lsFixedList; }

  TkxEditDropDownListStyle DropDownListStyle() const { return dropDownListStyle_; }
  void SetDropDownListStyle(TkxEditDropDownListStyle Value);
  // Only values above 0 are taken.
  Integer DropDownRows() const { return dropDownRows_; }
  void SetDropDownRows(Integer Value);
  // 0 or less: the list's own row height.
  Integer ItemHeight() const { return itemHeight_; }
  void SetItemHeight(Integer Value);
  bool Revertable() const { return revertable_; }
  void SetRevertable(bool Value) { revertable_ = Value; }

  TStringList* Items() const { return LookupItems(); }
  void SetItems(TStringList* Value) { SetLookupItems(Value); }
  bool Sorted() const { return LookupItemsSorted(); }
  void SetSorted(bool Value) { SetLookupItemsSorted(Value); }
  bool DropDownAutoWidth() const { return PopupAutoSize(); }
  void SetDropDownAutoWidth(bool Value) { SetPopupAutoSize(Value); }
  bool DropDownSizeable() const { return PopupSizeable(); }
  void SetDropDownSizeable(bool Value) { SetPopupSizeable(Value); }
  Integer DropDownWidth() const { return PopupWidth(); }
  void SetDropDownWidth(Integer Value) { SetPopupWidth(Value); }

  TkxEditDrawItemEvent OnDrawItem;
  TkxEditMeasureItemEvent OnMeasureItem;

 private:
  TkxEditDropDownListStyle dropDownListStyle_ = lsEditList;
  Integer dropDownRows_ = 8;
  Integer itemHeight_ = 0;
  bool revertable_ = false;
};

// The settings of TkxComboBox, published.
class TkxComboBoxProperties : public TkxCustomComboBoxProperties {
  PR_CLASS(TkxComboBoxProperties, TkxCustomComboBoxProperties)

 public:
  using TkxCustomComboBoxProperties::TkxCustomComboBoxProperties;
  static TkxCustomEditProperties* Create(TPersistent* AOwner) { return new TkxComboBoxProperties(AOwner); }

  // The published Alignment (the reader refreshes its proxy).
  TkxEditAlignment* PublishedAlignment() const { return const_cast<TkxComboBoxProperties*>(this)->Alignment(); }
};

// A filter editor's combo box: no glyph, 8 rows, free text with lookup, no drop-down while typing,
// left aligned, no cycling.
class TkxFilterComboBoxHelper : public TkxFilterDropDownEditHelper {
  PR_CLASS(TkxFilterComboBoxHelper, TkxFilterDropDownEditHelper)

 public:
  TClass GetFilterEditorClass() const override;
  void InitializeProperties(TkxCustomEditProperties* AProperties, TkxCustomEditProperties* AEditProperties,
                            bool AHasButtons) const override;
};
