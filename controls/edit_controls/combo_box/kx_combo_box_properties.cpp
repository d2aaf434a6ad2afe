/*
 * Publishes the combo box's settings, stores their values and names the classes an editor with
 * these settings is built from: view info, view data, lookup and popup window. The setters defined
 * here call Changed only when a value really differs, and Assign wraps its copying in one update.
 * The filter helper uses the same setters to bring a filter editor's combo box to a fixed state.
 */
#include "controls/edit_controls/combo_box/kx_combo_box_properties.h"

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/combo_box/kx_combo_box_list.h"
#include "controls/edit_controls/combo_box/kx_combo_box_publishing.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/scope_exit.h"

PR_IMPLEMENT_CLASS(TkxCustomComboBoxProperties)
PR_IMPLEMENT_CLASS(TkxFilterComboBoxHelper)

PR_PUBLISH(TkxComboBoxProperties) {
  using P = TkxComboBoxProperties;
  PublishDropDownTextHead(p);
  PublishComboBoxDropDownSettings(p);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true);
  // The default repeats the initial value of itemHeight_ in the class; change both together.
  p.Property("ItemHeight", &P::ItemHeight, &P::SetItemHeight).Default(0);
  p.Property("Items", &P::Items, &P::SetItems);
  p.Property("MaskKind", &P::MaskKind, &P::SetMaskKind).Default(emkStandard);
  p.Property("EditMask", &P::EditMask, &P::SetEditMask);
  PublishComboBoxPopupSettings(p);
  p.Property("Sorted", &P::Sorted, &P::SetSorted).Default(false);
  // Has no fixed default: IsUseLeftAlignmentOnEditingStored decides whether the value is stored.
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseUp", &P::OnCloseUp);
  PublishComboBoxEvents(p);
}

void TkxCustomComboBoxProperties::Assign(TPersistent* Source) {
  // Settings of another kind go to the inherited Assign alone, outside the update opened below.
  auto* source = dynamic_cast<TkxCustomComboBoxProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  // The guard ends the update on each way out, an exception included; otherwise BeginUpdate would
  // be left without its EndUpdate.
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  SetDropDownListStyle(source->dropDownListStyle_);
  SetDropDownRows(source->dropDownRows_);
  SetItemHeight(source->itemHeight_);
  // Copied directly, as SetRevertable does no more than store the value.
  revertable_ = source->revertable_;
  OnDrawItem = source->OnDrawItem;
  OnMeasureItem = source->OnMeasureItem;
}

TClass TkxCustomComboBoxProperties::GetEditClass() const { return ClassOf<TkxComboBox>(); }

TkxEditViewInfoClass TkxCustomComboBoxProperties::GetViewInfoClass() const {
  return &TkxCustomComboBoxViewInfo::Create;
}

TkxCustomEditViewDataClass TkxCustomComboBoxProperties::GetViewDataClass() const {
  return &TkxCustomComboBoxViewData::Create;
}

TkxTextEditLookupDataClass TkxCustomComboBoxProperties::GetLookupDataClass() const {
  return &TkxComboBoxLookupData::Create;
}

TkxCustomEditPopupWindowClass TkxCustomComboBoxProperties::GetPopupWindowClass() const {
  return &TkxComboBoxPopupWindow::Create;
}

TkxTextEntryStyle TkxCustomComboBoxProperties::GetEditingStyle() const {
  switch (dropDownListStyle_) {
    case lsEditFixedList: return tesListAssisted;
    case lsFixedList: return tesListOnly;
    case lsEditList: break;
  }
  // lsEditList arrives here, as would a value outside the enumeration.
  return tesFreeText;
}

void TkxCustomComboBoxProperties::SetDropDownListStyle(TkxEditDropDownListStyle Value) {
  if (Value == dropDownListStyle_) return;
  dropDownListStyle_ = Value;
  Changed();
}

void TkxCustomComboBoxProperties::SetDropDownRows(Integer Value) {
  // Values of 0 or less are dropped silently: setting 0 leaves 8 rows at 8. The field thus stays
  // at 1 or more, so a list with items has at least one row to show.
  if (Value <= 0 || Value == dropDownRows_) return;
  dropDownRows_ = Value;
  Changed();
}

void TkxCustomComboBoxProperties::SetItemHeight(Integer Value) {
  // Unlike the row count, 0 and negative values are stored; the list then falls back to its own
  // row height.
  if (Value == itemHeight_) return;
  itemHeight_ = Value;
  Changed();
}

// --- TkxFilterComboBoxHelper ---

TClass TkxFilterComboBoxHelper::GetFilterEditorClass() const { return ClassOf<TkxComboBox>(); }

void TkxFilterComboBoxHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                   TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  // The inherited setup runs first so that the values below win: whatever it leaves, say 20 rows
  // and lsFixedList, ends as 8 rows and lsEditList.
  inherited::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* properties = dynamic_cast<TkxCustomComboBoxProperties*>(AProperties);
  // Settings that are not a combo box's keep just the inherited setup.
  if (properties == nullptr) return;
  properties->SetButtonGlyph(nullptr);
  properties->SetDropDownRows(8);
  properties->SetDropDownListStyle(lsEditList);
  properties->SetImmediateDropDown(false);
  properties->SetPopupAlignment(taLeftJustify);
  properties->SetRevertable(false);
}
