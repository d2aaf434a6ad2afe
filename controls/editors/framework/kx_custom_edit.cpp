/*
 * Implements the base editor control, which holds an edit value, shows it as text directly or
 * through an inner control, and exchanges it with a data binding. A value set by code or by the
 * user passes through the edit lock and the permission check, replaces the stored value, refreshes
 * the display and raises the change events. Typed text travels the other way: it stays pending
 * until validation turns it into a value, which posting then hands to the binding or to the host
 * of an in-place editor. Settings are read from the active properties, which are those of a linked
 * repository item when there is one. The modified, validated and user-action flags and the lock
 * counters are shared by nearly all of these steps, so their order matters.
 */
#include "controls/editors/framework/kx_custom_edit.h"

#include <algorithm>

#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/framework/kx_edit_repository.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/classes/kx_free_notificator.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/classes/kx_variants.h"
#include "controls/foundation/container/kx_container_routines.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_timer.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/user/input/cursor.h"
#include "platform/user/input/focus.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/module_instance.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

#include "KXEDIT_MOUSEWHEEL.res.inc"

PR_PUBLISH(TkxCustomEdit) {
  using E = TkxCustomEdit;
  // Height and Width are marked as not stored because DefineProperties writes them itself, under
  // conditions that depend on auto size and on the ancestor.
  p.Property("Height", &E::GetHeight, &E::SetHeight).Stored(false);
  p.Property("Width", &E::Width, &E::SetWidth).Stored(false);
  p.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Stored(false);
  p.Property("RepositoryItem", &E::RepositoryItem, &E::SetRepositoryItem);
}

const Unit kxEditUnit = {"kxEdit",
                         [] {
                           // Without a Screen object there is nowhere to register the wheel
                           // cursor, so the step is skipped.
                           if (Screen != nullptr)
                             Screen->SetCursors(crKxEditMouseWheel, LoadCursorA(HInstance, "KXEDIT_MOUSEWHEEL"));
                         },
                         [] {}};

// The types must match as well as the values: an integer 1 and a double 1.0 differ here whatever
// VariantsEqual says, so replacing one by the other counts as a change.
bool VarSameTypeAndValue(const Variant& A, const Variant& B) {
  return A.VarType() == B.VarType() && VariantsEqual(A, B);
}

// A button other than left or right is reported as the middle one.
TShiftState MouseButtonToShift(TMouseButton Button) {
  switch (Button) {
    case mbLeft: return {ssLeft};
    case mbRight: return {ssRight};
    default: return {ssMiddle};
  }
}

TShiftState EditMouseButtonToShift(TkxMouseButton Button) {
  switch (Button) {
    case kxmbNone: return {};
    case kxmbLeft: return {ssLeft};
    case kxmbRight: return {ssRight};
    case kxmbMiddle: return {ssMiddle};
  }
  return {};
}

// Takes the larger value of each dimension separately: 10 x 40 enlarged by 30 x 20 gives 30 x 40.
void EnlargeSize(TSize& A, const TSize& B) {
  A.cx = std::max(A.cx, B.cx);
  A.cy = std::max(A.cy, B.cy);
}

bool IsBlankChar(char Ch) { return Ch == 0 || Ch == 9 || Ch == 10 || Ch == 12 || Ch == 13 || Ch == 32; }

// GetRgnBox returns ERROR for an invalid handle, which is not NULLREGION, so such a region is
// reported as not empty.
bool IsRegionEmpty(HRGN Region) {
  TRect box{};
  return GetRgnBox(Region, &box) == NULLREGION;
}

// CombineRgn may write into one of its sources, so Target both takes part and receives the union;
// it must already be an existing region.
void AddRegion(HRGN Target, HRGN Source) { CombineRgn(Target, Target, Source, RGN_OR); }

// An in-place editor follows its style; a standalone one follows the style of its first button,
// and counts as lfStandard when it has no buttons.
TkxLookAndFeelKind GetButtonsLookAndFeelKind(TkxCustomEdit* Edit) {
  if (Edit->IsInPlaceMode()) return Edit->GetStyle()->LookAndFeel()->Kind();
  const TkxCustomEditViewInfo* info = Edit->GetViewInfo();
  return info->ButtonCount() == 0 ? lfStandard : ButtonStyleLookAndFeelKind(info->Button(0).Data.Style);
}

// SendMessageA returns after the key has been handled, so the caller sees its effects at once. The
// last argument of 0 carries no repeat count or scan code.
void SendKeyDownMessage(TkxCustomEdit* Edit, Word Key) { SendMessageA(Edit->Handle(), WM_KEYDOWN, WPARAM(Key), 0); }

void SendCharMessage(TkxCustomEdit* Edit, char Ch) {
  // The cast through unsigned char keeps codes above 127 intact: a signed char of -23 arrives as
  // 233 instead of being sign-extended to a huge WPARAM.
  SendMessageA(Edit->Handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(Ch)), 0);
}

// --- Life cycle ---

TkxCustomEdit::TkxCustomEdit(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass,
                             TkxInnerEditClass AInnerEditClass, TkxEditDataBindingClass ADataBindingClass)
    : TkxContainer(AOwner),
      propertiesClass_(APropertiesClass),
      innerEditClass_(AInnerEditClass),
      dataBindingClass_(ADataBindingClass),
      inplace_(AIsInplace) {
  // The properties come first because the style and view info classes are asked from them in the
  // next step. The factories arrive as constructor arguments, since a virtual call made here would
  // not yet reach the override of a derived class.
  properties_.reset(propertiesClass_(this));
  RecreateStylesAndViewInfo();
  CacheViewDataMetrics();
  TControlStyle style = ControlStyle();
  style.Include(csCaptureMouse);
  style.Include(csSetCaption);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetTabStop(true);
  innerEdit_ = CreateInnerEdit();
  if (innerEdit_ != nullptr) {
    InitializeInnerEdit();
    SetInnerControl(innerEdit_->GetInnerControlOwnControl());
  }
  dataBinding_.reset(GetDataBindingClass()(this));
  autoSize_ = !inplace_;
  editValue_ = Null();
  // Connected after the data binding exists: PropertiesChanged asks IsValueReadOnly, which reads
  // dataBinding_.
  properties_->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
  // An in-place editor claims the keys its host would otherwise treat as dialog keys; it claims
  // Tab only when there is no inner edit.
  if (inplace_) {
    TkxDialogKeys keys = DialogKeys();
    keys.Include(dkAll);
    keys.Include(dkArrows);
    if (GetInnerEditClass() == nullptr) keys.Include(dkTab);
    SetDialogKeys(keys);
  }
  // The timer stands for the first click of a double click that SimulateMouseClick passed on;
  // MouseDown looks at it to recognise the second one.
  doubleClickTimer_ = std::make_unique<TkxTimer>(nullptr);
  doubleClickTimer_->SetEnabled(false);
  doubleClickTimer_->SetInterval(GetDoubleClickTime());
  TNotifyEvent tick;
  tick = [this](TObject* Sender) { DoubleClickTimerTick(Sender); };
  doubleClickTimer_->SetOnTimer(tick);
  // The commas join these calls into one statement under the if. The provider is exchanged with
  // changes locked, so the exchange itself is not announced as a change of the properties.
  if (!inplace_) properties_->ReleaseDefaultValuesProvider(), properties_->SetChangesLocked(true),
      properties_->SetDefaultValuesProvider(dataBinding_->GetDefaultValuesProvider()),
      properties_->SetChangesLocked(false);
  GetViewInfo()->Edit = this;
  // Until this point RefreshContainer returns without doing anything, so no layout is calculated
  // for a half-built editor.
  creating_ = false;
}

TkxCustomEdit::~TkxCustomEdit() {
  repositoryItemLink_.reset();   // the item hears of this editor no more
  doubleClickTimer_.reset();
  // Must precede clearing innerEdit_, because the inner control is reached through it to get its
  // own window procedure back.
  UnhookInnerEditWndProc();
  innerEdit_ = nullptr;
  // The properties object is destroyed after this body ends; with the handler gone it cannot call
  // back into an editor that is being torn down.
  properties_->OnPropertiesChanged = nullptr;
  // The provider was obtained from the data binding, so the properties let go of it before the
  // binding is destroyed.
  if (!inplace_) properties_->ReleaseDefaultValuesProvider();
  dataBinding_.reset();
}

TkxEditDataBindingClass TkxCustomEdit::GetDataBindingClass() const {
  return dataBindingClass_ != nullptr ? dataBindingClass_ : &TkxEditDataBinding::Create;
}

TkxCustomEditProperties* TkxCustomEdit::GetActiveProperties() const {
  // While a repository item is linked its properties replace the editor's own. The editor holds
  // them by plain pointer and does not delete them.
  return repositoryProperties_ != nullptr ? repositoryProperties_ : properties_.get();
}

void TkxCustomEdit::CacheViewDataMetrics() {
  // Measured once with the in-place flag set; CreateViewData copies the result into the view data
  // of an in-place editor instead of measuring again.
  inplaceMetrics_ = properties_->CreateViewData(GetStyle(), true)->EditorMetrics;
}

bool TkxCustomEdit::AcceptsRepositoryProperties(const TkxCustomEditProperties* ItemProperties) const {
  // The item's class must be that of the editor's own properties or a descendant of it. Derived
  // editors rely on this when they cast the active properties to their own class without a check.
  // Null is accepted because it means unlinking.
  return ItemProperties == nullptr || ItemProperties->InheritsFrom(properties_->ClassType());
}

bool TkxCustomEdit::CanAcceptRepositoryItem(TkxEditRepositoryItem* Item) const {
  return Item == nullptr || AcceptsRepositoryProperties(Item->Properties());
}

void TkxCustomEdit::LinkRepositoryProperties(TkxCustomEditProperties* ItemProperties) {
  if (ItemProperties == repositoryProperties_) return;
  // Checked before anything is changed, so a refused item leaves the current link as it was.
  if (!AcceptsRepositoryProperties(ItemProperties))
    throw EkxEditError(LoadResStringOrReplacement(&sEditRepositoryItemNotAcceptable));
  RepositoryItemChanging();
  repositoryProperties_ = ItemProperties;
  if (repositoryProperties_ != nullptr) {
    // Both property objects drop their provider first, then the item's properties receive this
    // editor's one with changes locked. The single announcement is the explicit
    // ItemPropertiesChanged below.
    properties_->ReleaseDefaultValuesProvider();
    repositoryProperties_->ReleaseDefaultValuesProvider();
    repositoryProperties_->SetChangesLocked(true);
    repositoryProperties_->SetDefaultValuesProvider(dataBinding_->GetDefaultValuesProvider());
    repositoryProperties_->SetChangesLocked(false);
    ItemPropertiesChanged();
    // The editor's own properties are no longer the active ones, so their changes stop refreshing
    // it until the item is unlinked.
    properties_->OnPropertiesChanged = nullptr;
  } else if (!ComponentState().Contains(csLoading) && !IsDestroying()) {
    // On unlinking, the editor's own properties get back the handler and the provider they lost
    // when the item was linked.
    properties_->OnPropertiesChanged = [this](TObject* Sender) { PropertiesChanged(Sender); };
    properties_->SetDefaultValuesProvider(dataBinding_->GetDefaultValuesProvider());
  }
  RepositoryItemChanged();
}

TkxEditRepositoryItem* TkxCustomEdit::RepositoryItem() const {
  return repositoryItemLink_ != nullptr ? repositoryItemLink_->Item() : nullptr;
}

void TkxCustomEdit::SetRepositoryItem(TkxEditRepositoryItem* Value) {
  // The link object is made on first use; until then RepositoryItem answers null.
  if (repositoryItemLink_ == nullptr) repositoryItemLink_ = std::make_unique<TkxEditRepositoryItemLink>(this);
  repositoryItemLink_->SetItem(Value);
}

void TkxCustomEdit::ItemPropertiesChanged() {
  // Changes that arrive during loading are not lost: Loaded runs PropertiesChanged with the active
  // properties at the end.
  if (repositoryProperties_ == nullptr || ComponentState().Contains(csLoading) || IsDestroying()) return;
  PropertiesChanged(repositoryProperties_);
}

TkxContainerStyleClass TkxCustomEdit::GetContainerStyleClass() const {
  return properties_ != nullptr ? properties_->GetStyleClass() : TkxContainer::GetContainerStyleClass();
}

TkxContainerViewInfoClass TkxCustomEdit::GetViewInfoClass() const {
  return properties_ != nullptr ? properties_->GetViewInfoClass() : TkxContainer::GetViewInfoClass();
}

bool TkxCustomEdit::IsNativeStyle() {
  return properties_->CreateViewData(GetStyle(), inplace_)->UsesNativeStyle(GetStyle()->LookAndFeel());
}

void TkxCustomEdit::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  RefreshStateFromCursor(false);
}

void TkxCustomEdit::PropertiesChanged(TObject*) {
  // A text that passed validation under the old settings may fail under the new ones, so it has to
  // be checked again.
  editValidated_ = false;
  UpdateInnerEditReadOnly();
  // Pending typing is given up when the value has just become read-only, because it could no
  // longer be committed.
  if (editModified_ && IsValueReadOnly()) SetEditModified(false);
  if (GetActiveProperties()->Transparent()) SetTransparent(true);
  RefreshStateFromCursor(false);
}

bool TkxCustomEdit::IsValueReadOnly() { return GetActiveProperties()->ReadOnly() || !dataBinding_->DataAvailable(); }

// Without FormatsByFocus the editor counts as focused all the time, so its formatting does not
// switch on entry and exit.
bool TkxCustomEdit::InternalFocused() const { return !GetActiveProperties()->FormatsByFocus() || Focused(); }

bool TkxCustomEdit::HasDataStorage() const { return dataBinding_->GetDefaultValuesProvider()->IsStorageBacked(); }

// Besides the real focus, the form's active control is looked at. An editor therefore still counts
// when its form is not the active window, and also when its inner control is the active one.
bool TkxCustomEdit::HasFocusWithinForm() {
  if (Focused()) return true;
  const TCustomForm* form = GetParentForm(this);
  if (form == nullptr || form->ActiveControl() == nullptr) return false;
  const TWinControl* active = form->ActiveControl();
  return active == this || (innerEdit_ != nullptr && active == innerEdit_->GetInnerControlOwnControl());
}

bool TkxCustomEdit::IsOwnChildWindow(HWND Wnd) { return ControlOwnsWindow(this, Wnd, true); }

// --- The inner edit ---

IkxCustomInnerEdit* TkxCustomEdit::CreateInnerEdit() {
  // The control made by the factory either hands out the inner edit through IkxInnerEditProvider
  // or implements the interface itself. If it does neither, the result is null and the editor
  // works as one without an inner edit.
  const TkxInnerEditClass innerEditClass = GetInnerEditClass();
  if (innerEditClass == nullptr) return nullptr;
  TWinControl* control = innerEditClass(this);
  if (auto* provider = dynamic_cast<IkxInnerEditProvider*>(control)) return provider->GetInnerEdit();
  return dynamic_cast<IkxCustomInnerEdit*>(control);
}

void TkxCustomEdit::InitializeInnerEdit() {
  innerEdit_->SetParent(this);
  // With split notifications the inner control's text change raises OnChange; without them
  // ReportEditValueSet does. Attaching the handler in both cases would announce one change twice.
  if (GetActiveProperties()->SplitsChangeNotifications()) {
    TNotifyEvent onChange;
    onChange = [this](TObject*) { HandleTextChanged(); };
    innerEdit_->SetOnChange(onChange);
  }
  innerEdit_->GetInnerControlOwnControl()->SetParentShowHint(false);
}

bool TkxCustomEdit::IsInnerEditUnavailable() const {
  // True during destruction, and also when an inner edit is expected but not yet created or
  // already removed. An editor whose class has no inner edit is not affected.
  return IsDestroying() || (innerEditClass_ != nullptr && innerEdit_ == nullptr);
}

void TkxCustomEdit::Notification(TComponent* AComponent, TOperation Operation) {
  // The inner edit's helper goes before its control announces the removal: compare with the
  // container's own reference instead of asking the helper.
  if (Operation == opRemove && innerEdit_ != nullptr && AComponent == InnerControl()) {
    innerWndProcHooked_ = false;   // the control goes with its window procedure
    innerEdit_ = nullptr;
  }
  if (Operation == opRemove && AComponent != nullptr && AComponent == RepositoryItem()) SetRepositoryItem(nullptr);
  TkxContainer::Notification(AComponent, Operation);
}

void TkxCustomEdit::SetParent(TWinControl* AParent) {
  // Runs for the first parent only: the link, the settings and the displayed value are brought up
  // to date before the container takes the parent. Later moves to another parent leave the value
  // alone.
  if (AParent != nullptr && !hadParent_) {
    hadParent_ = true;
    dataBinding_->RefreshLink();
    PropertiesChanged(properties_.get());
    dataBinding_->UpdateDisplayValue();
  }
  TkxContainer::SetParent(AParent);
}

void TkxCustomEdit::GetTabOrderList(std::vector<TWinControl*>& List) {
  TkxContainer::GetTabOrderList(List);
  // The host is taken out of the tab order while its in-place editor is visible, so that Tab does
  // not stop at both.
  if (inplace_ && Visible() && Parent() != nullptr)
    List.erase(std::remove(List.begin(), List.end(), Parent()), List.end());
}

void TkxCustomEdit::DefaultHandler(TMessage& Message) {
  // Default handling would pass the context menu message on to the parent window, so it ends here
  // for an in-place editor.
  if (inplace_ && Message.Msg == WM_CONTEXTMENU) return;
  TkxContainer::DefaultHandler(Message);
}

void TkxCustomEdit::HandleTextChanged() {
  // A change under focus counts as the user's typing. One made without focus is reported to the
  // binding instead, unless it comes from within a change handler of the properties.
  if (Focused()) SetEditModified(true);
  else if (!GetActiveProperties()->IsInChangeHandler()) dataBinding_->SetModifiedIfFocused();
  NotifyChange();
}

void TkxCustomEdit::AdjustInnerEditPosition() {
  if (innerEdit_ == nullptr) return;
  TWinControl* control = innerEdit_->GetInnerControlOwnControl();
  // SetBounds wants a width and a height: a client rectangle of 2, 2, 102, 20 gives a control at
  // 2, 2 of size 100 x 18.
  const TRect r = GetViewInfo()->ClientRect;
  control->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  control->Realign();
}

void TkxCustomEdit::UpdateInnerEditReadOnly() {
  if (innerEdit_ != nullptr && !IsInnerEditUnavailable()) innerEdit_->SetReadOnly(IsValueReadOnly());
}

void TkxCustomEdit::HookInnerEditWndProc() {
  // Hooking twice would save the hook itself as the original procedure, and InnerEditWndProc would
  // then call itself without end.
  if (innerEdit_ == nullptr || innerWndProcHooked_) return;
  TWinControl* control = innerEdit_->GetInnerControlOwnControl();
  savedInnerWndProc_ = control->WindowProc;
  control->WindowProc = [this](TMessage& Message) { InnerEditWndProc(Message); };
  innerWndProcHooked_ = true;
}

void TkxCustomEdit::UnhookInnerEditWndProc() {
  // Notification clears this flag when the inner control is removed, so a control that is already
  // gone is not touched here.
  if (!innerWndProcHooked_) return;
  innerWndProcHooked_ = false;
  if (innerEdit_ != nullptr) innerEdit_->GetInnerControlOwnControl()->WindowProc = savedInnerWndProc_;
  savedInnerWndProc_ = nullptr;
}

// Valid only while hooked, since unhooking empties the saved procedure.
void TkxCustomEdit::InnerEditWndProc(TMessage& Message) { savedInnerWndProc_(Message); }

void TkxCustomEdit::FocusInnerControl() {
  if (innerEdit_ != nullptr) innerEdit_->SafelySetFocus();
}

// --- Modified flags ---

void TkxCustomEdit::SetEditModified(bool Value) {
  // Setting the flag also marks the whole visit as modified and asks for a new validation.
  // Clearing it leaves modifiedAfterEnter_ alone, so the editor still remembers that something was
  // changed since entry.
  editModified_ = Value;
  if (Value) {
    modifiedAfterEnter_ = true;
    editValidated_ = false;
  }
}

void TkxCustomEdit::SetModifiedAfterEnter(bool Value) {
  modifiedAfterEnter_ = Value;
  // Clearing the wider flag clears the narrower one too; otherwise a text could be pending in a
  // visit that counts as unmodified.
  if (!Value) editModified_ = false;
}

// The states form a stack, so brackets may nest; each save needs its own restore, which brings
// back the most recent pair.
void TkxCustomEdit::SaveModifiedState() { modifiedStates_.emplace_back(modifiedAfterEnter_, editModified_); }

void TkxCustomEdit::RestoreModifiedState() {
  if (modifiedStates_.empty()) return;
  std::tie(modifiedAfterEnter_, editModified_) = modifiedStates_.back();
  modifiedStates_.pop_back();
}

// --- Values ---

void TkxCustomEdit::AssignEditValue(const Variant& Value) {
  // While the lock is held a new value is dropped, not queued. The click lock keeps the assignment
  // from being answered with Click through MarkUserModified.
  if (editValueChangingLock_ > 0) return;
  LockClick(true);
  const ScopeExit unlockClick([&] { LockClick(false); });
  if (!userAction_ || RequestEditing()) InternalSetEditValue(Value);
}

void TkxCustomEdit::AssignEditValueQuietly(const Variant& Value) {
  if (editValueChangingLock_ > 0) return;
  if (!userAction_ || RequestEditing()) InternalSetEditValue(Value);
}

void TkxCustomEdit::InternalSetEditValue(const Variant& Value) {
  // A user's change needs permission to edit; a value set by code does not.
  if (userAction_ && !RequestEditing()) return;
  TkxCustomEditProperties* properties = GetActiveProperties();
  const bool compares = properties->ComparesOnValueSet();
  // Decided before editValue_ is overwritten. When the properties do not compare, setting an equal
  // value is a change as well.
  const bool changed = !compares || !VarSameTypeAndValue(editValue_, Value);
  editValue_ = Value;
  SynchronizeDisplayValue();
  // The flags are set after the display was refreshed: a user's value stays pending for
  // validation, while a value from code leaves the editor unmodified.
  if (userAction_) SetEditModified(true);
  else SetModifiedAfterEnter(false);
  ReportEditValueSet(changed);
}

void TkxCustomEdit::ReportEditValueSet(bool AChanged) {
  if (!AChanged) return;
  // Without comparing, every value set is a change, and NotifyChange raises edit-value-changed.
  TkxCustomEditProperties* properties = GetActiveProperties();
  if (properties->ComparesOnValueSet()) DoEditValueChanged();
  if (!properties->SplitsChangeNotifications()) NotifyChange();
}

void TkxCustomEdit::InternalSetDisplayValue(const Variant& Value) {
  // Whatever setting the display value does to the modified flags is undone, so a validated text
  // does not lose its mark of being the user's.
  SaveModifiedState();
  SetDisplayValueCore(Value);
  RestoreModifiedState();
}

void TkxCustomEdit::ClearValue() { AssignEditValue(GetClearValue()); }

void TkxCustomEdit::RevertValue() {
  if (!editModified_ || !GetActiveProperties()->AllowsTyping()) return;
  // The events are held until the function ends, so handlers run after the value, the selection
  // and any immediate post are settled.
  LockChangeEvents(true);
  const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false); });
  editModified_ = false;
  // With storage behind the editor its stored value comes back; otherwise the one HandleEnter kept
  // on entry does.
  AssignEditValueQuietly(HasDataStorage() ? dataBinding_->GetStoredValue() : valueAtEntry_);
  SetModifiedAfterEnter(true);
  SelectAllText();
  // With immediate posting the abandoned value may already be in the binding, so the restored one
  // is posted over it.
  if (GetActiveProperties()->ImmediatePost() && IsEditingActive()) InternalPostEditValue(false);
}

Variant TkxCustomEdit::GetValueToValidate() {
  // Pending text is converted on the spot, without being committed; in other cases the edit value
  // already holds what is shown.
  return Focused() && editModified_ && !editValidated_ ? DisplayToEditValue() : GetEditValue();
}

void TkxCustomEdit::PrepareComparableValue(const Variant& Source, Variant& Dest, bool AEditFocused) {
  GetActiveProperties()->PrepareValue(Source, Dest, AEditFocused);
}

// --- Editing ---

bool TkxCustomEdit::CanModifyValue() {
  TkxCustomEditProperties* properties = GetActiveProperties();
  // An in-place editor asks only its properties. A standalone one lets an explicitly assigned
  // ReadOnly decide, and asks the provider of the binding only when none was assigned.
  if (inplace_) return properties->IsModifiable();
  const TkxCustomEditPropertiesValues* assigned = properties->AssignedValues();
  if (assigned->ReadOnly()) return !properties->ReadOnly();
  IkxEditDefaultValuesProvider* provider = dataBinding_->GetDefaultValuesProvider();
  return provider->AllowsModification() && provider->CanEnterEditMode();
}

bool TkxCustomEdit::RequestEditing() {
  if (!CanStartEditing()) return false;
  // Permission was obtained when the first change was made, so OnEditing is not raised again for
  // each further key.
  if (editModified_) return true;
  bool result = CanModifyValue();
  const ScopedValue<bool> request(editingRequest_, true);
  if (result && OnEditing) {
    // For an in-place editor a value assigned by the OnEditing handler is dropped, so the handler
    // can refuse the edit by its result but not replace the value.
    if (inplace_) LockEditValueChanging(true);
    const ScopeExit atEnd([&] {
      if (inplace_) LockEditValueChanging(false);
    });
    OnEditing(this, result);
  }
  // Reached only if the handler agreed. Assignments that come back while the binding enters edit
  // mode are dropped, which protects what the user is changing.
  if (!inplace_ && result) {
    LockEditValueChanging(true);
    result = dataBinding_->SetEditMode();
    LockEditValueChanging(false);
  }
  return result;
}

bool TkxCustomEdit::ValidateInput(bool AShowError) {
  // Nothing is pending or the text was already checked, so the stored value stands.
  if (!editModified_ || editValidated_) return true;
  // Tells code called during the check that a validation is running; the old setting returns even
  // if an exception leaves the function.
  const ScopedValue<bool> validating(validating_, true);
  Variant displayValue(ReadDisplayText());
  std::string errorText;
  bool error = false;
  TkxCustomEditProperties* properties = GetActiveProperties();
  if (properties->CanValidate()) properties->ValidateDisplayValue(displayValue, errorText, error, this);
  if (error) {
    // Validation may replace the display value as well as report an error. If it did, the
    // replacement is shown and selected; an unchanged text is not written again.
    const auto repair = [&] {
      const std::string shown = VarToStr(displayValue);
      if (ReadDisplayText() != shown) {
        ApplyDisplayValue(displayValue);
        if (Visible()) SelectAllText();
        if (!UsesInnerEditBounds()) UpdateDisplayText();
      }
    };
    {
      // ShowValidationError normally leaves by an exception, so the repair hangs on the scope and
      // takes place after the editor was focused but before the exception gets out.
      const ScopeExit atEnd([&] { repair(); });
      if (AShowError) ShowValidationError(errorText, true);
    }
    return false;
  }
  if (userAction_ && !RequestEditing()) return true;
  InternalSetDisplayValue(displayValue);
  // A standalone editor without focus has no typing session in progress, so nothing stays marked
  // as pending after the commit.
  if (!inplace_ && !Focused()) SetEditModified(false);
  editValidated_ = true;
  return true;
}

void TkxCustomEdit::ValidateValue() {
  doubleClickTimer_->SetEnabled(false);
  // Validation started this way commits the text as code would, so ValidateInput does not ask for
  // permission to edit.
  userAction_ = false;
  if (!ValidateInput(true)) return;
  SynchronizeDisplayValue();
  editValidated_ = true;
}

void TkxCustomEdit::ShowValidationError(const std::string& AText, bool AAbort) {
  // The user cannot be brought back to an editor that cannot take focus. Marking the text as
  // validated keeps the same error from coming up at the next check.
  if (!CanFocus()) {
    editValidated_ = true;
  } else if (Visible()) {
    if (!Focused()) {
      // While this flag is set, entering and leaving skip their usual work. Otherwise HandleEnter
      // would take a new entry value and clear editModified_, and the faulty text would no longer
      // count as pending.
      const ScopedValue<bool> focusing(focusingForError_, true);
      SetFocus();
    }
    SelectAllText();
  }
  if (GetActiveProperties()->BeepOnError()) MessageBeep(0);
  // A message takes precedence, so AAbort matters only for an empty text. With neither, the
  // function returns normally, which InternalPostEditValue relies on.
  if (!AText.empty()) throw EkxEditValidationError(AText);
  if (AAbort) Abort();
}

void TkxCustomEdit::InternalPostEditValue(bool AValidateEdit) {
  if (AValidateEdit) {
    // The post is not a user's change, so validation here does not go through RequestEditing.
    const ScopedValue<bool> user(userAction_, false);
    if (!ValidateInput(true)) return;
  }
  try {
    BeginValuePosting();
    // Tied to the scope so that posting also ends when the handler or the binding throws.
    const ScopeExit endPosting([&] { EndValuePosting(); });
    if (inplace_) {
      if (OnPostEditValue) OnPostEditValue(this);
      // The host has received the value, so the editor starts again as unmodified. This is skipped
      // if the handler throws.
      SetModifiedAfterEnter(false);
    } else if (dataBinding_->IsEditing()) {
      dataBinding_->SetStoredValue(GetEditValue());
    }
  } catch (...) {
    if (inplace_) return;
    // Called with no text and no abort, this only beeps if wanted and brings the editor forward.
    // The original exception then goes on to the caller.
    ShowValidationError(std::string(), false);
    throw;
  }
}

bool TkxCustomEdit::IsEditingActive() { return !IsDesigning() && dataBinding_->IsEditing(); }

// --- Change events ---

bool TkxCustomEdit::HasChangeHandlers() const {
  // The editor's own handlers keep firing while a repository item is linked, so both sets are
  // looked at.
  return static_cast<bool>(properties_->OnChange) ||
         (repositoryProperties_ != nullptr && static_cast<bool>(repositoryProperties_->OnChange));
}

bool TkxCustomEdit::HasEditValueChangedHandlers() const {
  return static_cast<bool>(properties_->OnEditValueChanged) ||
         (repositoryProperties_ != nullptr && static_cast<bool>(repositoryProperties_->OnEditValueChanged));
}

// While its handlers run, an in-place editor shows itself as modified, even if the flags are not
// set yet. Both flags then return to their former state, also after an exception. A standalone
// editor fires without the bracket.
template <class F>
void TkxCustomEdit::FireWithModifiedBracket(F Fire) {
  if (!inplace_) return Fire();
  const ScopedValue<bool> after(modifiedAfterEnter_, true);
  const ScopedValue<bool> modified(editModified_, true);
  Fire();
}

void TkxCustomEdit::FireChange() {
  if (properties_->OnChange) properties_->OnChange(this);
  if (repositoryProperties_ != nullptr && repositoryProperties_->OnChange) repositoryProperties_->OnChange(this);
}

void TkxCustomEdit::FireEditValueChanged() {
  if (properties_->OnEditValueChanged) properties_->OnEditValueChanged(this);
  if (repositoryProperties_ != nullptr && repositoryProperties_->OnEditValueChanged)
    repositoryProperties_->OnEditValueChanged(this);
}

void TkxCustomEdit::NotifyChange() {
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (HasChangeHandlers()) {
    // A locked change is only noted, so several changes under one lock end up as a single event.
    if (AreChangeEventsLocked()) catcher_.PendingChange = true;
    else FireWithModifiedBracket([this] { FireChange(); });
  }
  TkxCustomEditProperties* properties = GetActiveProperties();
  // This is where the value-changed event comes from when values are not compared; when they are,
  // ReportEditValueSet raises it itself.
  if (!properties->SplitsChangeNotifications() && !properties->ComparesOnValueSet()) DoEditValueChanged();
}

void TkxCustomEdit::DoEditValueChanged() {
  if (ComponentState().Contains(csLoading) || IsDestroying() || !HasEditValueChangedHandlers()) return;
  if (AreChangeEventsLocked()) catcher_.PendingEditValueChanged = true;
  else FireWithModifiedBracket([this] { FireEditValueChanged(); });
}

void TkxCustomEdit::LockChangeEvents(bool ALock, bool AInvokeChangedOnUnlock) {
  if (ALock) {
    // Only the outermost lock clears the notes, so an inner one does not lose what was already
    // recorded. With two nested locks and three changes the count goes 1, 2, 1, 0 and OnChange
    // fires once, at 0.
    if (catcher_.LockCount == 0) catcher_.PendingChange = catcher_.PendingEditValueChanged = false;
    ++catcher_.LockCount;
    return;
  }
  if (catcher_.LockCount == 0) return;
  // The argument of the outermost unlock decides whether the noted events are raised or discarded.
  if (--catcher_.LockCount > 0 || !AInvokeChangedOnUnlock) return;
  if (ComponentState().Contains(csLoading) || IsDestroying()) return;
  if (catcher_.PendingChange && HasChangeHandlers()) FireChange();
  if (catcher_.PendingEditValueChanged && HasEditValueChangedHandlers()) FireEditValueChanged();
}

// Locks are counted: from 2 one unlock leaves 1 and Click stays silent. An unlock too many stops
// at 0, so the next lock still works.
void TkxCustomEdit::LockClick(bool ALock) { clickLock_ = ALock ? clickLock_ + 1 : std::max(clickLock_ - 1, 0); }

void TkxCustomEdit::LockEditValueChanging(bool ALock) {
  editValueChangingLock_ = ALock ? editValueChangingLock_ + 1 : std::max(editValueChangingLock_ - 1, 0);
}

void TkxCustomEdit::DoClosePopup(Byte AReason) {
  if (properties_->OnClosePopup) properties_->OnClosePopup(this, AReason);
  if (repositoryProperties_ != nullptr && repositoryProperties_->OnClosePopup)
    repositoryProperties_->OnClosePopup(this, AReason);
}

void TkxCustomEdit::MarkUserModified() {
  SetEditModified(true);
  // A change made by the user is announced as a click, except under a click lock.
  if (clickLock_ == 0) Click();
}

void TkxCustomEdit::Click() {
  if (IsDestroying() || clickLock_ > 0) return;
  if (ComponentState().Contains(csLoading) && !ClicksWhileLoading()) return;
  TkxContainer::Click();
}

// --- Entering and leaving ---

void TkxCustomEdit::DoEnter() {
  if (IsDestroying()) return;
  // Focus that is moved here only to show a validation error is not a new entry.
  if (!focusingForError_) HandleEnter();
  RefreshStateFromCursor(false);
}

void TkxCustomEdit::HandleEnter() {
  // The reloads below may alter the modified flags, so they are saved and put back afterwards.
  SaveModifiedState();
  TkxContainer::DoEnter();
  if (ReloadsOnFocusChange()) dataBinding_->UpdateDisplayValue();
  // Taken after the reload from the binding, so RevertValue returns to the current value and not
  // to an outdated one.
  if (GetActiveProperties()->AllowsTyping()) valueAtEntry_ = GetEditValue();
  if (ReloadsOnFocusChange()) SynchronizeDisplayValue();
  RestoreModifiedState();
  // Has to follow the restore, which may bring back an old true. A visit begins without pending
  // typing, while modifiedAfterEnter_ keeps its earlier state.
  editModified_ = false;
}

void TkxCustomEdit::DoExit() {
  if (IsDestroying() || focusingForError_) return;
  // Leaving validates and posts as code, so no permission to edit is asked for on the way out.
  const ScopedValue<bool> user(userAction_, false);
  ExitEditing(true);
}

void TkxCustomEdit::DoFocusChanged() {
  if (IsDestroying() || focusingForError_) return;
  // Focus in an inactive application counts as no focus, so switching to another program refreshes
  // the editor as leaving it would.
  const bool focused = Focused() && Application != nullptr && Application->Active();
  if (focused == isFocusedAndActive_) return;
  isFocusedAndActive_ = focused;
  TkxContainer::DoFocusChanged();
  RefreshAfterFocusChange();
}

void TkxCustomEdit::RefreshAfterFocusChange() {
  UpdateDisplayText();
  if (ShouldValidateOnFocusChange()) ValidateInput(false);
}

bool TkxCustomEdit::ShouldValidateOnFocusChange() {
  if (TCustomForm* form = GetParentForm(this)) {
    // A modal form that has been hidden with a result other than none or cancel is closing with
    // its input accepted, so the pending text has to be checked now.
    if (!form->Visible() && form->FormState().Contains(fsModal) && form->ModalResult() != mrNone &&
        form->ModalResult() != mrCancel)
      return true;
  }
  if (isFocusedAndActive_ || !HandleAllocated()) return false;
  const auto* parentForm = dynamic_cast<TCustomForm*>(Parent());
  // An editor that is alone on its form has no neighbour to take the focus. If the focus went to
  // another window under the same root, the text is validated here.
  const HWND focus = GetFocus();
  return parentForm != nullptr && parentForm->ControlCount() == 1 && focus != nullptr &&
         GetAncestor(WindowHandle(), GA_ROOT) == GetAncestor(focus, GA_ROOT);
}

void TkxCustomEdit::ExitEditing(bool ACallDoExit) {
  SaveModifiedState();
  {
    const ScopeExit restoreModified([&] { RestoreModifiedState(); });
    {
      // Validation and posting run with events held, so handlers see the final state. The lock
      // ends with this inner scope, before the display is refreshed.
      LockChangeEvents(true);
      const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false); });
      // An invalid text leaves by an exception: the flags are restored, but the container's DoExit
      // and the final clearing below do not run.
      ValidateInput(true);
      if (!inplace_ && IsEditingActive()) InternalPostEditValue(false);
    }
    if (ReloadsOnFocusChange()) dataBinding_->UpdateDisplayValue();
    UpdateDisplayText();
    RefreshStateFromCursor(false);
  }
  // The flags are back by now, so an exit handler can still tell whether the value was modified.
  // They are cleared only after it.
  if (ACallDoExit) TkxContainer::DoExit();
  SetEditModified(false);
}

// --- Keys ---

void TkxCustomEdit::RunAfterKeyDownHandler(Word& Key, TShiftState Shift) {
  if (OnAfterKeyDown) OnAfterKeyDown(this, Key, Shift);
}

bool TkxCustomEdit::IsClickKey(Word Key, TShiftState Shift) {
  // A click key means something only if there is a default button to click.
  return GetDefaultButtonIndex() != -1 && ShortCut(Key, Shift) == GetActiveProperties()->ClickKey();
}

// The key events may free the editor: once they did, the key is spent (0) and nothing of the
// editor is touched again.
void TkxCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
  // Each key press starts anew; only an Escape that reverts the value sets the flag again for
  // KeyPress.
  escapeHandled_ = false;
  const TkxScopedObjectLink self(this);
  // The click key bypasses the container's key handling and goes straight to DoEditKeyDown.
  if (!IsClickKey(Key, Shift)) TkxContainer::KeyDown(Key, Shift);
  if (!self.Alive()) Key = 0;
  if (Key == 0) return;
  DoEditKeyDown(Key, Shift);
  if (!self.Alive()) Key = 0;
  if (Key != 0 && WantsAfterKeyDown(Key, Shift)) RunAfterKeyDownHandler(Key, Shift);
}

void TkxCustomEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  TkxCustomEditProperties* properties = GetActiveProperties();
  const TShortCut shortCut = ShortCut(Key, Shift);
  // A combination that yields no shortcut is 0, and so may be an unassigned clear key; without the
  // first test the two would match.
  if (shortCut != 0 && shortCut == properties->ClearKey()) {
    LockChangeEvents(true);
    {
      // Clearing by key is the user's change, so it needs permission and marks the editor as
      // modified.
      const ScopedValue<bool> user(userAction_, true);
      AssignEditValueQuietly(GetClearValue());
    }
    LockChangeEvents(false);
    // The modification has just reset this flag. Setting it again spares the cleared value a
    // validation of its text.
    editValidated_ = true;
    Key = 0;
    return;
  }
  if (GetDefaultButtonIndex() != -1 && shortCut == properties->ClickKey()) {
    // The character message belonging to the click key may already be waiting; left in the queue,
    // it would be typed into the editor.
    if (HandleAllocated()) RemovePendingMessages(WindowHandle(), WM_CHAR, WM_CHAR, true);
    ClickDefaultButton();
    Key = 0;
    return;
  }
  // Editing was refused, so the key is spent, though the after-key handler still gets to see it.
  if (!CanKeyDownProceed(Key, Shift)) {
    RunAfterKeyDownHandler(Key, Shift);
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_TAB:
      if (Focused() && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && !properties->KeepsTabKey()) {
        BeforeTabExit(Shift);
        RunAfterKeyDownHandler(Key, Shift);
        // The handler can cancel the move to the next control by setting the key to 0.
        if (Key == 0) return;
        Key = 0;
        if (TCustomForm* form = GetParentForm(this)) form->SelectNext(form->ActiveControl(), !Shift.Contains(ssShift), true);
        // If the editor's own window has the focus after the move, it is handed on to the inner
        // control, where typing takes place.
        if (HandleAllocated() && GetFocus() == WindowHandle()) FocusInnerControl();
      }
      return;
    case VK_RETURN:
      if (!properties->ValidateOnEnter()) return;
      // Spent before validating, because ValidateInput may leave by an exception and the key must
      // not act any further then.
      Key = 0;
      LockChangeEvents(true);
      {
        const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false); });
        if (ValidateInput(true) && IsEditingActive()) InternalPostEditValue(false);
      }
      return;
    case VK_ESCAPE:
      if (editModified_ && CanRevertValue()) {
        LockChangeEvents(true);
        {
          const ScopeExit unlockChangeEvents([&] { LockChangeEvents(false); });
          dataBinding_->Reset();
          SetModifiedAfterEnter(true);
        }
        // Windows sends a character message for Escape after the key down; this flag lets KeyPress
        // swallow it.
        escapeHandled_ = true;
        Key = 0;
      }
      return;
    default:
      // The codes from VK_PRIOR to VK_DOWN, 33 to 40, are Page Up, Page Down, End, Home and the
      // four arrows.
      if (!HandlesNavigationKeys() && Key >= VK_PRIOR && Key <= VK_DOWN) {
        RunAfterKeyDownHandler(Key, Shift);
        Key = 0;
      }
  }
}

// There must be something to go back to: either stored data or the value that HandleEnter keeps
// for editors that allow typing.
bool TkxCustomEdit::CanRevertValue() { return HasDataStorage() || GetActiveProperties()->AllowsTyping(); }

bool TkxCustomEdit::CanKeyDownProceed(Word Key, TShiftState Shift) {
  // RequestEditing comes last because it has effects: it raises OnEditing and may put the binding
  // into edit mode. Keys that do not change the value must not trigger it.
  return dataBinding_->IsValueModified() || !IsValueChangingKey(Key, Shift) || RequestEditing();
}

bool TkxCustomEdit::IsValidChar(char Key) {
  IkxEditDefaultValuesProvider* provider = GetActiveProperties()->GetDefaultValuesProvider();
  // A provider with a set-text handler accepts any character, since the handler interprets the
  // text itself.
  return provider == nullptr || provider->AcceptsChar(Key) || provider->HasSetTextHandler();
}

bool TkxCustomEdit::CanKeyPressProceed(char& Key) {
  // The cast matters for codes above 127, which would be negative as a signed char and slip past
  // the check. Control characters such as backspace (8) skip it, but still need permission to edit
  // below.
  if (static_cast<unsigned char>(Key) >= 32 && !IsValidChar(Key)) {
    Key = 0;
    MessageBeep(0);
    return false;
  }
  if (!editModified_ && IsValueChangingChar(Key) && !RequestEditing()) Key = 0;
  return Key != 0;
}

void TkxCustomEdit::KeyPress(char& Key) {
  if (Key == char(VK_ESCAPE) && escapeHandled_) {
    escapeHandled_ = false;
    Key = 0;
    return;
  }
  const TkxScopedObjectLink self(this);
  TkxContainer::KeyPress(Key);
  if (!self.Alive()) Key = 0;
  if (Key != 0) DoEditKeyPress(Key);
  if (!self.Alive()) Key = 0;
}

void TkxCustomEdit::KeyUp(Word& Key, TShiftState Shift) {
  const TkxScopedObjectLink self(this);
  TkxContainer::KeyUp(Key, Shift);
  if (!self.Alive()) {
    Key = 0;
    return;
  }
  DoEditKeyUp(Key, Shift);
  if (!self.Alive()) Key = 0;
}

// --- Buttons and mouse ---

Integer TkxCustomEdit::GetButtonAt(TPoint P) const {
  const TkxCustomEditViewInfo* info = GetViewInfo();
  // PtInRect leaves out the right and bottom edges: for bounds from 80 to 100, x = 99 hits the
  // button and x = 100 does not.
  for (Integer i = 0; i < info->ButtonCount(); ++i)
    if (PtInRect(&info->Button(i).Bounds, P)) return i;
  return -1;
}

Integer TkxCustomEdit::GetDefaultButtonIndex() const {
  const TkxCustomEditViewInfo* info = GetViewInfo();
  for (Integer i = 0; i < info->ButtonCount(); ++i)
    if (info->Button(i).Data.Default) return i;
  return -1;
}

void TkxCustomEdit::ClickDefaultButton() {
  const Integer index = GetDefaultButtonIndex();
  if (index != -1) ButtonClicked(index);
}

void TkxCustomEdit::ButtonClicked(Integer AButtonIndex) {
  // The argument counts the buttons of the view info, while handlers receive the index in the
  // Buttons collection. The two need not agree, so keep them apart.
  const Integer index = GetViewInfo()->Button(AButtonIndex).ButtonIndex;
  if (properties_->OnButtonClick) properties_->OnButtonClick(this, index);
  if (repositoryProperties_ != nullptr && repositoryProperties_->OnButtonClick)
    repositoryProperties_->OnButtonClick(this, index);
}

void TkxCustomEdit::UpdateButtonStates(const TkxCustomEditViewInfo& Previous) {
  const TkxCustomEditViewInfo* info = GetViewInfo();
  if (info->PressedButton == Previous.PressedButton && info->HotButton == Previous.HotButton) return;
  const Integer pressed = Previous.PressedButton;
  // A press turns into a click only if the mouse is still over the same button. With button 0
  // pressed before and none now, a hot button of 0 gives a release and a click; a hot button of -1
  // gives just the release.
  if (pressed != -1) {
    ButtonReleased(pressed);
    if (pressed == info->HotButton) ButtonClicked(pressed);
  }
  if (info->PressedButton != -1 && pressed == -1) ButtonPressed(info->PressedButton);
}

bool TkxCustomEdit::DoubleClickTimerRunning() const { return doubleClickTimer_->Enabled(); }

void TkxCustomEdit::DoubleClickTimerTick(TObject*) { doubleClickTimer_->SetEnabled(false); }

void TkxCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The first click went to the host and was passed on by SimulateMouseClick, so Windows may not
  // report a double click to this window. It is recognised here by the running timer.
  if (Button == mbLeft && doubleClickTimer_->Enabled()) {
    doubleClickTimer_->SetEnabled(false);
    if (GetButtonAt(TPoint{X, Y}) == -1) DblClick();
  }
  TkxContainer::MouseDown(Button, Shift, X, Y);
  if (Button == mbLeft && MouseCapture()) {
    const Integer index = GetButtonAt(TPoint{X, Y});
    if (index != -1 && GetViewInfo()->Button(index).Data.State == ebsPressed) pressedCaptureIndex_ = index;
  }
}

void TkxCustomEdit::DblClick() {
  const TPoint p = ScreenToClient(ReadCursorScreenPos());
  // Over a button, the second press of a double click is handled as an ordinary press, so fast
  // clicking on a button loses no clicks.
  if (GetButtonAt(p) == -1) return TkxContainer::DblClick();
  TShiftState shift = GetCurrentShiftState();
  shift.Include(ssLeft);
  MouseDown(mbLeft, shift, p.X, p.Y);
  Click();
}

void TkxCustomEdit::PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) {
  // The data belongs to the caller's pointer and is made at the first activation; the editor keeps
  // only a reference to it.
  if (EditData == nullptr && GetEditDataClass() != nullptr) EditData.reset(GetEditDataClass()(this));
  AttachEditData(EditData.get());
  // The editor has to be visible before it can take the focus.
  SetVisible(true);
  if (HandleAllocated() && CanFocus()) {
    SetFocus();
    if (GetActiveProperties()->AutoSelect()) SelectAllText();
  }
  SynchronizeDisplayValue();
  // Showing the value and selecting it are not changes, so activation ends with an unmodified
  // editor.
  SetModifiedAfterEnter(false);
  activated_ = true;
}

void TkxCustomEdit::SimulateMouseClick(TShiftState Shift, Integer X, Integer Y,
                                       std::unique_ptr<TkxCustomEditData>& EditData) {
  PrepareForClick(EditData);
  // The point arrives in the coordinates of the parent.
  const TPoint p = ParentToClient(TPoint{X, Y});
  if (!HandleAllocated()) return;
  // The WORD casts keep negative coordinates readable: -5 is packed as 0xFFFB, and a receiver that
  // takes the half as a signed 16-bit number gets -5 back.
  const LPARAM position = MAKELPARAM(WORD(p.X), WORD(p.Y));
  if (Shift.Contains(ssLeft)) {
    WPARAM keys = MK_LBUTTON;
    if (Shift.Contains(ssShift)) keys |= MK_SHIFT;
    if (Shift.Contains(ssCtrl)) keys |= MK_CONTROL;
    SendMessageA(WindowHandle(), WM_LBUTTONDOWN, keys, position);
    // The real button may have been released before this simulated press; without letting go of
    // the capture, the editor would go on receiving all mouse input.
    if (MouseCapture() && !GetCurrentShiftState().Contains(ssLeft)) SetMouseCapture(false);
  } else {
    SendMessageA(WindowHandle(), WM_LBUTTONUP, 0, position);
  }
  doubleClickTimer_->SetEnabled(true);
}

bool TkxCustomEdit::CanProcessMouseWheel(TShiftState Shift) const {
  // An in-place editor leaves the wheel to its host unless the properties claim it or Ctrl is
  // held.
  return !inplace_ || GetActiveProperties()->UseMouseWheel() || Shift.Contains(ssCtrl);
}

void TkxCustomEdit::CMDialogChar(TMessage& Message) {
  TkxCustomEditProperties* properties = GetActiveProperties();
  const TkxCustomEditViewInfo* info = GetViewInfo();
  for (Integer i = 0; i < info->ButtonCount(); ++i) {
    const TkxEditButtonViewInfo& button = info->Button(i);
    if (button.Data.State == ebsDisabled || button.Data.Kind != bkText) continue;
    // The caption is looked up by the index in the collection, whereas ButtonClicked expects the
    // position in the view info.
    if (IsAccel(MessageCharCode(Message), properties->Buttons()->Items(button.ButtonIndex)->Caption())) {
      ButtonClicked(i);
      // A result of 1 tells the sender that the accelerator has been found, so the search ends
      // here.
      Message.Result = 1;
      return;
    }
  }
  TkxContainer::Dispatch(Message);
}

void TkxCustomEdit::ClipboardMessage(UINT Msg) {
  const bool readOnly = GetActiveProperties()->ReadOnly() || !dataBinding_->DataAvailable();
  // Copying changes nothing, so it is allowed for a read-only value and does not count as a user's
  // edit.
  if (Msg == WM_COPY) return CopyToClipboard();
  const ScopedValue<bool> user(userAction_, true);
  if (Msg == WM_CUT) {
    // Cutting from a read-only editor still copies; pasting into one does nothing.
    if (readOnly) CopyToClipboard();
    else CutToClipboard();
  } else if (!readOnly) {
    PasteFromClipboard();
  }
}

void TkxCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE: return ClipboardMessage(Message.Msg);
    default: TkxContainer::Dispatch(Message);
  }
}

void TkxCustomEdit::ActivateByKey(char Key, std::unique_ptr<TkxCustomEditData>& EditData) {
  HookInnerEditWndProc();
  // The hook lasts for the activation only, and is also removed when an exception leaves the
  // function.
  const ScopeExit unhook([&] { UnhookInnerEditWndProc(); });
  PrepareForClick(EditData);
  // The character goes where typing goes: the inner control when there is one.
  TWinControl* target = innerEdit_ != nullptr ? innerEdit_->GetInnerControlOwnControl() : this;
  if (ForwardsActivationChar(Key) && target->HandleAllocated())
    SendMessageA(target->WindowHandle(), WM_CHAR, WPARAM(static_cast<unsigned char>(Key)), 0);
}

void TkxCustomEdit::AttachEditData(TkxCustomEditData* Data) {
  if (Data != nullptr && Data->edit_ != this) {   // data made for another editor now serves this one
    Data->editWatcher_->Unwatch(Data->edit_);
    Data->edit_ = this;
    Data->editWatcher_->Watch(this);
  }
  editData_ = Data;
  ResetEditData(Data);
}

void TkxCustomEdit::ResetEditData(TkxCustomEditData* Data) {
  // Resets only data that is attached and still waiting. TkxCustomEditData::Clear therefore takes
  // effect at once for the attached data, and for other data as soon as AttachEditData runs.
  if (Data == nullptr || Data != editData_ || !Data->needsReset_) return;
  ClearEditData();
  Data->needsReset_ = false;
}

TkxCustomEditData::TkxCustomEditData(TkxCustomEdit* AEdit)
    : edit_(AEdit), editWatcher_(std::make_unique<TkxFreeNotificator>(nullptr)) {
  // The data may outlive its editor; the watcher sets the pointer to null then, which the
  // destructor and Clear check.
  editWatcher_->OnFreeNotification = [this](TComponent*) { edit_ = nullptr; };
  editWatcher_->Watch(edit_);
  // The new data is not attached yet, so this only leaves the reset pending for AttachEditData.
  Clear();
}

TkxCustomEditData::~TkxCustomEditData() {
  // Data that was replaced in the meantime must not clear the reference to its successor.
  if (edit_ != nullptr && edit_->editData_ == this) edit_->editData_ = nullptr;
}

void TkxCustomEditData::Clear() {
  needsReset_ = true;
  if (edit_ != nullptr) edit_->ResetEditData(this);
}

PR_IMPLEMENT_CLASS(TkxCustomEditData)

// --- Actions ---

bool TkxCustomEdit::ExecuteAction(TBasicAction* Action) {
  // The binding is asked only if the container did not handle the action.
  return TkxContainer::ExecuteAction(Action) || dataBinding_->ExecuteEditAction(Action);
}

bool TkxCustomEdit::UpdateAction(TBasicAction* Action) {
  return TkxContainer::UpdateAction(Action) || dataBinding_->UpdateEditAction(Action);
}

// --- Layout ---

std::unique_ptr<TkxCustomEditViewData> TkxCustomEdit::CreateViewData() {
  std::unique_ptr<TkxCustomEditViewData> viewData = GetActiveProperties()->CreateViewData(GetActiveStyle(), inplace_);
  if (inplace_) viewData->EditorMetrics = inplaceMetrics_;
  // View data must not reach into an editor whose inner edit is missing, for example during
  // construction or destruction.
  viewData->Edit = IsInnerEditUnavailable() ? nullptr : this;
  if (HandleAllocated()) viewData->WindowHandle = WindowHandle();
  FillViewDataState(*viewData);
  return viewData;
}

void TkxCustomEdit::FillViewDataState(TkxCustomEditViewData& ViewData) {
  ViewData.Enabled = Enabled();
  ViewData.Focused = Focused();
  ViewData.InnerEdit = InnerControl();
  ViewData.Designing = IsDesigning();
}

void TkxCustomEdit::CalculateViewInfoAt(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  std::unique_ptr<TkxCustomEditViewData> viewData = CreateViewData();
  // Measuring uses the shared screen canvas, so a layout can be calculated outside of painting.
  TCanvas* canvas = GetSharedScreenCanvas()->Canvas();
  viewData->Calculate(canvas, GetControlLocalRect(this), P, Button, Shift, *GetViewInfo(), IsMouseEvent);
}

// The csPaintCopy state marks a replicated drawing, where one control paints the data of several
// records.
bool TkxCustomEdit::PaintsFromData() { return HasDataStorage() && ControlState().Contains(csPaintCopy); }

void TkxCustomEdit::PaintFromData() {
  TkxCanvas& canvas = *KxCanvas();
  // A separate view info takes the result, so the layout and button states of the live editor stay
  // as they are. The value comes from the binding and not from editValue_.
  std::unique_ptr<TkxCustomEditViewInfo> viewInfo(
      static_cast<TkxCustomEditViewInfo*>(GetActiveProperties()->GetViewInfoClass()()));
  viewInfo->Edit = this;
  std::unique_ptr<TkxCustomEditViewData> viewData = CreateViewData();
  const TRect client = ClientRect();
  viewData->EditValueToDrawValue(canvas.Canvas(), dataBinding_->GetDisplayValue(), *viewInfo);
  // No mouse takes part in a copy: the point lies outside, no button, no shift.
  viewData->Calculate(canvas.Canvas(), client, TPoint{-1, -1}, 0, TShiftState{}, *viewInfo, false);
  viewInfo->PaintTo(canvas);
  // What is painted afterwards must not cover the finished copy.
  canvas.ExcludeClipRect(client);
}

void TkxCustomEdit::Paint() {
  if (PaintsFromData()) PaintFromData();
  else TkxContainer::Paint();
}

void TkxCustomEdit::RecalcViewInfoAtCursor() {
  CalculateViewInfoAt(ScreenToClient(GetCursorPosSafe()), 0, CurrentShiftState(), false);
}

void TkxCustomEdit::CalculateViewInfo(TPoint P, bool) {
  // The container passes only the point; button, shift state and kind of event were put into these
  // members by RefreshContainer.
  CalculateViewInfoAt(P, refreshButton_, refreshShift_, refreshIsMouseEvent_);
}

bool TkxCustomEdit::RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  if (!HandleAllocated() || creating_ || ControlState().Contains(csDestroyingHandle) || IsDestroying()) return false;
  std::unique_ptr<TkxCustomEditViewInfo> previous;
  // The old state is copied before the recalculation overwrites it; UpdateButtonStates finds
  // presses and clicks by comparing the two.
  if (IsMouseEvent) {
    previous.reset(static_cast<TkxCustomEditViewInfo*>(GetViewInfoClass()()));
    previous->Assign(GetViewInfo());
  }
  refreshButton_ = Button;
  refreshShift_ = Shift;
  refreshIsMouseEvent_ = IsMouseEvent;
  TkxContainer::RefreshContainer(P, Button, Shift, IsMouseEvent);
  // Reset so that a later calculation without a mouse event does not reuse this button and shift
  // state.
  refreshButton_ = 0;
  refreshShift_ = TShiftState{};
  refreshIsMouseEvent_ = false;
  if (!MouseCapture()) pressedCaptureIndex_ = -1;
  ApplyAutoSize();
  // Last, because it may run button handlers, which should find the layout and the size settled.
  if (previous != nullptr) UpdateButtonStates(*previous);
  return true;
}

TRect TkxCustomEdit::GetBorderExtent() {
  const TkxCustomEditViewInfo* info = GetViewInfo();
  const TRect& b = info->Bounds;
  const TRect& r = info->BorderRect;
  // The result holds the thickness of each side and is not a rectangle in space: bounds of 0, 0,
  // 100, 20 with a border rectangle of 2, 2, 98, 18 give 2, 2, 2, 2.
  return TRect{r.Left - b.Left, r.Top - b.Top, b.Right - r.Right, b.Bottom - r.Bottom};
}

// --- Auto size ---

void TkxCustomEdit::EnsureHandle() {
  if (ensuringHandle_ || HandleAllocated() || IsDestroying()) return;
  const ScopedValue<bool> ensuring(ensuringHandle_, true);
  const TWinControl* top = this;
  while (top->Parent() != nullptr) top = top->Parent();
  // A window can be created only if the chain of parents ends at a form or at a control with a
  // foreign parent window; otherwise the editor goes on without a handle.
  if (dynamic_cast<const TCustomForm*>(top) != nullptr || top->ParentWindow() != nullptr) HandleNeeded();
}

Integer TkxCustomEdit::GetHeight() const {
  // Without a handle RefreshContainer does nothing, and with it the automatic height; so the
  // handle is requested before the height is read.
  const_cast<TkxCustomEdit*>(this)->EnsureHandle();
  return Height();
}

void TkxCustomEdit::SetAutoSize(bool Value) {
  // The size of an in-place editor is left to its host.
  if (inplace_ || autoSize_ == Value) return;
  autoSize_ = Value;
  if (!Value) return;
  EnsureHandle();
  ApplyAutoSize();
  RefreshStateFromCursor(false);
}

TkxEditSizeProperties TkxCustomEdit::GetEditSizeProperties() {
  TkxEditSizeProperties size;
  size.Height = -1;
  size.MaxLineCount = 1;
  size.Width = Width();
  return size;
}

void TkxCustomEdit::CalculateAutoSize(Integer& W, Integer& H) {
  if (!IsHeightAutomatic()) return;
  std::unique_ptr<TkxCustomEditViewData> viewData = CreateViewData();
  TCanvas* canvas = GetSharedScreenCanvas()->Canvas();
  const TSize size = viewData->MeasureEditor(canvas, GetEditValue(), GetEditSizeProperties());
  const TAlign align = Align();
  // A dimension fixed by the alignment is left alone: with alTop only the height follows the
  // content, with alLeft only the width, and with alClient neither.
  if (IsWidthAutomatic() && (align == alNone || align == alLeft || align == alRight)) W = size.cx;
  if (align == alNone || align == alTop || align == alBottom) H = size.cy;
}

void TkxCustomEdit::ApplyAutoSize() {
  if (!IsHeightAutomatic() || ComponentState().Contains(csLoading)) return;
  Integer w = Width(), h = Height();
  CalculateAutoSize(w, h);
  // Setting equal bounds is avoided, because a resize can refresh the editor and lead back here.
  if (w != Width() || h != Height()) SetBounds(Left(), Top(), w, h);
  AdjustInnerEditPosition();
}

bool TkxCustomEdit::CanResize(Integer& NewWidth, Integer& NewHeight) {
  const bool result = TkxContainer::CanResize(NewWidth, NewHeight);
  // The size asked for is corrected before it takes effect, so an automatic dimension cannot be
  // changed from outside.
  if (result && !ComponentState().Contains(csLoading)) CalculateAutoSize(NewWidth, NewHeight);
  return result;
}

void TkxCustomEdit::DefineProperties(TFiler* Filer) {
  TkxContainer::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TkxCustomEdit*>(Filer->Ancestor());
  // An automatic size is calculated anew after loading, so it is not written; a fixed one is
  // written if it differs from the ancestor's. With automatic height and free width, only Width is
  // stored.
  const bool heightStored =
      !IsHeightAutomatic() && (ancestor == nullptr || const_cast<TkxCustomEdit*>(ancestor)->Height() != Height());
  const bool widthStored = !(IsHeightAutomatic() && IsWidthAutomatic()) &&
                           (ancestor == nullptr || const_cast<TkxCustomEdit*>(ancestor)->Width() != Width());
  Filer->DefineProperty("Height", [this](TReader* Reader) { SetHeight(Reader->ReadInteger()); },
                        [this](TWriter* Writer) { Writer->WriteInteger(Height()); }, heightStored);
  Filer->DefineProperty("Width", [this](TReader* Reader) { SetWidth(Reader->ReadInteger()); },
                        [this](TWriter* Writer) { Writer->WriteInteger(Width()); }, widthStored);
}

void TkxCustomEdit::Loaded() {
  TkxContainer::Loaded();
  LockChangeEvents(true);
  LockClick(true);
  dataBinding_->RefreshLink();
  PropertiesChanged(GetActiveProperties());
  LockClick(false);
  // Passing false discards the events noted meanwhile: bringing the loaded editor up to date is
  // not a change to report.
  LockChangeEvents(false, false);
  ApplyAutoSize();
}
