#include "controls/edit_controls/radio_group/kx_radio_group.h"

#include <algorithm>

#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/edit_controls/kx_filer_variants.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "platform/classes/filer.h"
#include "platform/classes/publisher.h"
#include "platform/core/scope_exit.h"
#include "platform/core/scoped_value.h"
#include "platform/ui/application.h"
#include "platform/ui/control_messages.h"
#include "platform/ui/control_publishing.h"
#include "platform/user/focus.h"
#include "platform/window_classes/button_window.h"

PR_IMPLEMENT_CLASS(TkxRadioGroupItems)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroupProperties)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroupButton)
PR_IMPLEMENT_CLASS(TkxCustomRadioGroup)
PR_IMPLEMENT_CLASS(TkxFilterRadioGroupHelper)

PR_PUBLISH(TkxRadioGroupItem) {}

PR_PUBLISH(TkxRadioGroupProperties) {
  using P = TkxRadioGroupProperties;
  p.Property("AssignedValues", &P::AssignedValues, &P::SetAssignedValues);
  p.Property("ClearKey", &P::ClearKey, &P::SetClearKey).Default(0);
  p.Property("Columns", &P::Columns, &P::SetColumns).Default(1);
  p.Property("DefaultCaption", &P::DefaultCaption, &P::SetDefaultCaption).Stored(&P::IsDefaultCaptionStored);
  p.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(false);
  p.Property("Items", &P::Items, &P::SetItems);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("WordWrap", &P::WordWrap, &P::SetWordWrap).Default(false);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
}

PR_PUBLISH(TkxRadioGroup) {
  using E = TkxRadioGroup;
  PublishAlign(p);
  p.Property("Alignment", &E::Alignment, &E::SetAlignment).Default(alTopLeft);
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishCaption(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(true);
  PublishParentBiDiMode(p);
  PublishParentColor(p, true);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  p.Property("ItemIndex", &E::ItemIndex, &E::SetItemIndex).Default(-1);
  PublishShowHint(p);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("Transparent", &E::Transparent, &E::SetTransparent).Default(false);
  PublishVisible(p);
  PublishClickEvents(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishDragEvents(p);
  p.Property("OnEditing", &E::OnEditing);
  PublishFocusEvents(p);
}

namespace {

const TkxEditorUnitClasses kRadioGroupUnitClasses = {ClassOf<TkxRadioGroup>(), ClassOf<TkxRadioGroupProperties>(),
                                                     ClassOf<TkxFilterRadioGroupHelper>(), &sRadioGroupRegistryText};

}  // namespace

const Unit kxRadioGroupUnit = {"kxRadioGroup", [] { RegisterEditorUnitClasses(kRadioGroupUnitClasses); },
                               [] { UnregisterEditorUnitClasses(kRadioGroupUnitClasses); }};

// --- TkxRadioGroupItem ---

void TkxRadioGroupItem::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TkxRadioGroupItem*>(Source)) value_ = source->value_;
  TkxButtonGroupItem::Assign(Source);
}

void TkxRadioGroupItem::SetValue(const Variant& Value) {
  if (VarSameTypeAndValue(Value, value_)) return;
  value_ = Value;
  if (auto* items = dynamic_cast<TkxButtonGroupItems*>(Collection())) items->NotifyItem(Index(), 2);
}

void TkxRadioGroupItem::DefineProperties(TFiler* Filer) {
  TkxButtonGroupItem::DefineProperties(Filer);
  Filer->DefineProperty(
      "Value", [this](TReader* Reader) { SetValue(ReadFilerVariant(Reader)); },
      [this](TWriter* Writer) { WriteFilerVariant(Writer, value_); }, !value_.IsNull());
}

// --- TkxCustomRadioGroupProperties ---

TkxCustomRadioGroupProperties::TkxCustomRadioGroupProperties(TPersistent* AOwner)
    : TkxCustomButtonGroupProperties(AOwner),
      defaultCaption_(LoadResStringOrReplacement(&sRadioGroupDefaultCaption)) {
  CreateItems(std::make_unique<TkxRadioGroupItems>(this));
}

bool TkxCustomRadioGroupProperties::IsDefaultCaptionStored() const {
  return defaultCaption_ != LoadResStringOrReplacement(&sRadioGroupDefaultCaption);
}

void TkxCustomRadioGroupProperties::DefineProperties(TFiler* Filer) {
  TkxCustomButtonGroupProperties::DefineProperties(Filer);
  Filer->DefineProperty(
      "DefaultValue", [this](TReader* Reader) { SetDefaultValue(ReadFilerVariant(Reader)); },
      [this](TWriter* Writer) { WriteFilerVariant(Writer, defaultValue_); }, !defaultValue_.IsNull());
}

void TkxCustomRadioGroupProperties::SetDefaultValue(const Variant& Value) {
  if (VarSameTypeAndValue(Value, defaultValue_)) return;
  defaultValue_ = Value;
  Changed();
}

Integer TkxCustomRadioGroupProperties::EditValueToItemIndex(const Variant& AValue) const {
  for (Integer i = 0; i < Items()->Count(); ++i) {
    const TkxRadioGroupItem* item = RadioItem(i);
    if (item->Value().IsNull()) {
      if (!AValue.IsNull() && VarToStr(AValue) == item->Caption()) return i;
    } else if (VarSameTypeAndValue(AValue, item->Value())) {
      return i;
    }
  }
  return -1;
}

Variant TkxCustomRadioGroupProperties::ItemIndexToEditValue(Integer AIndex) const {
  if (AIndex < 0 || AIndex >= Items()->Count()) return defaultValue_;
  const TkxRadioGroupItem* item = RadioItem(AIndex);
  return item->Value().IsNull() ? Variant(item->Caption()) : item->Value();
}

Integer TkxCustomRadioGroupProperties::GetColumnCount() const {
  return std::max<Integer>(std::min(Columns(), Items()->Count()), 1);
}

void TkxCustomRadioGroupProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomRadioGroupProperties*>(Source);
  if (source == nullptr) return TkxCustomButtonGroupProperties::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  TkxCustomButtonGroupProperties::Assign(Source);
  defaultCaption_ = source->defaultCaption_;
  SetDefaultValue(source->defaultValue_);
}

TClass TkxCustomRadioGroupProperties::GetEditClass() const { return ClassOf<TkxRadioGroup>(); }

bool TkxCustomRadioGroupProperties::AreEditValuesEqual(const Variant& V1, const Variant& V2) const {
  return EditValueToItemIndex(V1) == EditValueToItemIndex(V2);
}

void TkxCustomRadioGroupProperties::FormatDisplayText(const Variant& Value, bool, bool, std::string& Text) const {
  const Integer index = EditValueToItemIndex(Value);
  Text = index >= 0 ? RadioItem(index)->Caption() : defaultCaption_;
}

void TkxCustomRadioGroupProperties::PrepareValue(const Variant& Source, Variant& Dest, bool) const {
  Dest = Variant(int(EditValueToItemIndex(Source)));
}

// --- TkxCustomRadioGroupButton ---

TkxCustomRadioGroupButton::TkxCustomRadioGroupButton(TComponent* AOwner)
    : TkxRadioButton(AOwner), group_(static_cast<TkxCustomRadioGroup*>(AOwner)) {}

TkxCustomRadioGroupButton::~TkxCustomRadioGroupButton() = default;

bool TkxCustomRadioGroupButton::IsGroupInplace() { return group_->IsInPlaceMode(); }

bool TkxCustomRadioGroupButton::CanFocus() { return group_->CanFocus() && TkxRadioButton::CanFocus(); }

void TkxCustomRadioGroupButton::InternalSetChecked(bool Value) {
  const ScopedValue<bool> internal(internalCheck_, true);
  SetChecked(Value);
}

void TkxCustomRadioGroupButton::SetChecked(bool Value) {
  if (Value == Checked()) return;
  SetClicksDisabled(true);
  TkxRadioButton::SetChecked(Value);
  SetClicksDisabled(false);
  if (Value && !internalCheck_) group_->ButtonChecked(this);
}

void TkxCustomRadioGroupButton::Click() {
  TkxRadioButton::Click();
  if (!group_->ComponentState().Contains(csLoading) && !group_->ComponentState().Contains(csReading))
    group_->Click();
}

void TkxCustomRadioGroupButton::DoEnter() {
  group_->RefreshStateFromCursor(false);
  if (Checked() || group_->IsInPlaceMode() || focusingByMouse_) return TRadioButton::DoEnter();
  TRadioButton::DoEnter();
  if (group_->RequestEditing()) SetChecked(true);
}

void TkxCustomRadioGroupButton::DoExit() {
  TkxRadioButton::DoExit();
  group_->RefreshStateFromCursor(false);
}

void TkxCustomRadioGroupButton::KeyPress(char& Key) {
  TkxRadioButton::KeyPress(Key);
  if ((Key == '\b' || Key == ' ') && !group_->CanModifyValue()) Key = 0;
}

void TkxCustomRadioGroupButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const ScopedValue<bool> byMouse(focusingByMouse_, true);
  TkxRadioButton::MouseDown(Button, Shift, X, Y);
}

void TkxCustomRadioGroupButton::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_LBUTTONDOWN) {
    const ScopedValue<bool> byMouse(focusingByMouse_, true);
    return TkxRadioButton::Dispatch(Message);
  }
  if (Message.Msg != CN_COMMAND) return TkxRadioButton::Dispatch(Message);
  if (clickLock_) return;
  const Word code = HIWORD(Message.WParam);
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return TkxRadioButton::Dispatch(Message);
  const ScopedValue<bool> locked(clickLock_, true);
  try {
    if (Checked() || (group_->CanModifyValue() && group_->RequestEditing())) TkxRadioButton::Dispatch(Message);
  } catch (...) {
    if (Application != nullptr) Application->HandleException(this);
  }
}

// --- TkxCustomRadioGroup ---

TkxCustomRadioGroup::TkxCustomRadioGroup(TComponent* AOwner, bool AIsInplace,
                                         TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomButtonGroup(AOwner, AIsInplace, APropertiesClass) {
  TControlStyle style = ControlStyle();
  const bool parentBackground = style.Contains(csParentBackground);
  style = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
  if (parentBackground) style.Include(csParentBackground);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 185, 105);
}

TWinControl* TkxCustomRadioGroup::CreateButton() {
  auto* button = new TkxCustomRadioGroupButton(this);
  button->LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
  return button;
}

void TkxCustomRadioGroup::GetButtonMetrics(Integer& ALeftOffset, Integer& AWidthAdjust, Integer& AColumnGap) const {
  const bool inplace = const_cast<TkxCustomRadioGroup*>(this)->IsInPlaceMode();
  ALeftOffset = inplace ? 1 : 6;
  AWidthAdjust = inplace ? -2 : -6;
  AColumnGap = 0;
}

bool TkxCustomRadioGroup::IsLoadingOrUpdating() const {
  const TComponentState state = ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csUpdating) ||
         state.Contains(csDesigning);
}

Integer TkxCustomRadioGroup::ItemIndex() const {
  if (IsLoadingOrUpdating()) return storedItemIndex_;
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (RadioButton(i)->Checked()) return i;
  return -1;
}

void TkxCustomRadioGroup::SetItemIndex(Integer Value) {
  if (IsLoadingOrUpdating()) {
    storedItemIndex_ = Value;
    return;
  }
  Value = std::clamp<Integer>(Value, -1, ButtonCount() - 1);
  Variant value;
  DisplayValueToEditValue(Variant(int(Value)), value, false);
  ApplyEditValue(value, false);
}

void TkxCustomRadioGroup::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  EditValue = ActiveProperties()->ItemIndexToEditValue(DisplayValue.IsNull() ? -1 : DisplayValue.AsInteger());
}

void TkxCustomRadioGroup::InternalSetEditValue(const Variant& Value) { ApplyEditValue(Value, false); }

void TkxCustomRadioGroup::ApplyEditValue(const Variant& Value, bool AForced) {
  LockChangeEvents(true);
  const ScopeExit unlock([this] {
    LockChangeEvents(false);
    RefreshStateFromCursor(false);
  });
  TkxCustomButtonGroup::InternalSetEditValue(Value);
  const Integer index = ActiveProperties()->EditValueToItemIndex(Value);
  if (AForced || index != ItemIndex()) {
    CheckButton(index, AForced);
    SetEditModified(true);
    Click();
    NotifyChange();
  } else if (!UserAction()) {
    SetModifiedAfterEnter(false);
  }
}

void TkxCustomRadioGroup::CheckButton(Integer AIndex, bool AForced) {
  const bool focusWithin = Focused() && HandleAllocated() && GetFocus() != WindowHandle();
  if (!AForced) {
    if (AIndex < 0) {
      const Integer checked = ItemIndex();
      if (checked >= 0) RadioButton(checked)->InternalSetChecked(false);
    } else if (AIndex < ButtonCount()) {
      RadioButton(AIndex)->InternalSetChecked(true);
    }
  }
  if (AIndex >= 0 && AIndex < ButtonCount() && focusWithin && RadioButton(AIndex)->CanFocus())
    RadioButton(AIndex)->SetFocus();
  if (IsLoadingOrUpdating()) storedItemIndex_ = AIndex;
}

void TkxCustomRadioGroup::ButtonChecked(TkxCustomRadioGroupButton* AButton) {
  if (IsLoadingOrUpdating()) return;
  LockChangeEvents(true);
  const ScopeExit unlock([this] { LockChangeEvents(false); });
  const bool focused = Focused();
  if (focused) SetUserAction(true);
  Variant value;
  DisplayValueToEditValue(Variant(int(IndexOfButton(AButton))), value, false);
  ApplyEditValue(value, true);
  SetUserAction(false);
  if (focused && ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(false))
    InternalPostEditValue(false);
}

void TkxCustomRadioGroup::Loaded() {
  TkxCustomButtonGroup::Loaded();
  LockChangeEvents(true);
  LockClick(true);
  if (!HasDataStorage()) AssignEditValueQuietly(ActiveProperties()->DefaultValue());
  SetItemIndex(storedItemIndex_);
  LockClick(false);
  LockChangeEvents(false, false);
  UpdateButtons();
}

void TkxCustomRadioGroup::UpdateButtons() {
  const Integer remembered = IsLoadingOrUpdating() ? storedItemIndex_ : ItemIndex();
  TkxCustomButtonGroup::UpdateButtons();
  if (IsLoadingOrUpdating()) return;
  if (ItemIndex() != remembered && remembered < ButtonCount()) SetItemIndex(remembered);
  const bool wordWrap = ActiveProperties()->WordWrap();
  for (Integer i = 0; i < ButtonCount(); ++i) {
    RadioButton(i)->SetCaption(ActiveProperties()->RadioItem(i)->Caption());
    RadioButton(i)->SetWordWrap(wordWrap);
    RadioButton(i)->SetTransparent(Transparent());
  }
}

void TkxCustomRadioGroup::GetTabOrderList(std::vector<TWinControl*>& List) {
  TkxCustomButtonGroup::GetTabOrderList(List);
  List.erase(std::remove(List.begin(), List.end(), static_cast<TWinControl*>(this)), List.end());
  if ((TabStop() || Focused()) && ItemIndex() >= 0)
    for (Integer i = 0; i < ButtonCount(); ++i)
      if (RadioButton(i)->Enabled()) List.push_back(RadioButton(i));
}

void TkxCustomRadioGroup::SetFocus() {
  const Integer checked = ItemIndex();
  if (checked >= 0 && RadioButton(checked)->CanFocus()) return RadioButton(checked)->SetFocus();
  TkxCustomButtonGroup::SetFocus();
}

bool TkxCustomRadioGroup::IsContainerFocused() {
  for (Integer i = 0; i < ButtonCount(); ++i)
    if (RadioButton(i)->Focused()) return false;
  return TkxCustomButtonGroup::IsContainerFocused();
}

// --- TkxFilterRadioGroupHelper ---

void TkxFilterRadioGroupHelper::InitializeProperties(TkxCustomEditProperties* AProperties,
                                                     TkxCustomEditProperties* AEditProperties, bool AHasButtons) const {
  TkxFilterComboBoxHelper::InitializeProperties(AProperties, AEditProperties, AHasButtons);
  auto* combo = dynamic_cast<TkxCustomComboBoxProperties*>(AProperties);
  auto* group = dynamic_cast<TkxCustomRadioGroupProperties*>(AEditProperties);
  if (combo == nullptr || group == nullptr) return;
  combo->SetDropDownListStyle(lsFixedList);
  combo->SetDefaultValuesProvider(nullptr);
  combo->Items()->Clear();
  for (Integer i = 0; i < group->Items()->Count(); ++i) combo->Items()->Add(group->RadioItem(i)->Caption());
}

void TkxFilterRadioGroupHelper::GetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                               std::string& DisplayText, Variant& Value) const {
  auto* combo = dynamic_cast<TkxCustomComboBox*>(AEdit);
  auto* group = dynamic_cast<TkxCustomRadioGroupProperties*>(AEditProperties);
  if (group == nullptr) return;
  const Integer index = combo != nullptr ? combo->GetItemIndex() : -1;
  if (index < 0 || index >= group->Items()->Count()) {
    Value = group->DefaultValue();
    DisplayText = group->DefaultCaption();
    return;
  }
  Value = group->RadioItem(index)->Value();
  DisplayText = group->RadioItem(index)->Caption();
}

void TkxFilterRadioGroupHelper::SetFilterValue(TkxCustomEdit* AEdit, TkxCustomEditProperties* AEditProperties,
                                               const Variant& AValue) const {
  auto* combo = dynamic_cast<TkxCustomComboBox*>(AEdit);
  auto* group = dynamic_cast<TkxCustomRadioGroupProperties*>(AEditProperties);
  if (combo == nullptr || group == nullptr) return;
  Variant index;
  group->PrepareValue(AValue, index, false);
  combo->SetItemIndex(index.AsInteger());
}
