/*
 * Shows a control borrowed from elsewhere inside the editor's drop-down window and hands it back
 * on closing. The properties name the control to show and watch it for being freed, while the
 * editor keeps its own record of the control it took and of the place it came from. The two can
 * differ for a moment when the setting changes, and the restore step goes by the editor's record.
 * Adopting and restoring must stay paired: the saved state is valid only while a control is
 * adopted, and restoring with none adopted does nothing.
 */
#include "controls/edit_controls/popup_edit/kx_popup_edit.h"

#include <utility>

#include "controls/edit_controls/drop_down/kx_drop_down_edit_publishing.h"
#include "controls/editors/masks/kx_edit_errors.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/classes/kx_free_notificator.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_custom_popup_window.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxCustomPopupEditProperties)
PR_IMPLEMENT_CLASS(TkxPopupEditPopupWindow)
PR_IMPLEMENT_CLASS(TkxCustomPopupEdit)

PR_PUBLISH(TkxPopupEditProperties) {
  using P = TkxPopupEditProperties;
  PublishDropDownTextHead(p);
  p.Property("EchoMode", &P::EchoMode, &P::SetEchoMode).Default(eemNormal);
  p.Property("HideSelection", &P::HideSelection, &P::SetHideSelection).Default(true);
  p.Property("IgnoreMaskBlank", &P::IgnoreMaskBlank, &P::SetIgnoreMaskBlank).Default(false);
  p.Property("ImeMode", &P::ImeMode, &P::SetImeMode).Default(imDontCare);
  p.Property("ImeName", &P::ImeName, &P::SetImeName);
  p.Property("ImmediateDropDown", &P::ImmediateDropDown, &P::SetImmediateDropDown).Default(true);
  p.Property("ImmediatePopup", &P::ImmediatePopup, &P::SetImmediatePopup).Default(true);
  p.Property("IncrementalSearch", &P::IncrementalSearch, &P::SetIncrementalSearch).Default(true);
  p.Property("LookupItems", &P::LookupItems, &P::SetLookupItems);
  p.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::SetLookupItemsSorted).Default(false);
  p.Property("MaxLength", &P::MaxLength, &P::SetMaxLength).Stored(&P::IsMaxLengthStored);
  p.Property("MaskKind", &P::MaskKind, &P::SetMaskKind).Default(emkStandard);
  p.Property("EditMask", &P::EditMask, &P::SetEditMask);
  p.Property("OEMConvert", &P::OEMConvert, &P::SetOEMConvert).Default(false);
  p.Property("PasswordChar", &P::PasswordChar, &P::SetPasswordChar).Default(0);
  p.Property("PopupAlignment", &P::PopupAlignment, &P::SetPopupAlignment).Default(taLeftJustify);
  p.Property("PopupAutoSize", &P::PopupAutoSize, &P::SetPopupAutoSize).Default(true);
  p.Property("PopupClientEdge", &P::PopupClientEdge, &P::SetPopupClientEdge).Default(false);
  p.Property("PopupControl", &P::PopupControl, &P::SetPopupControl);
  // The defaults given here must agree with what the constructors set, because a value equal to
  // its default is left out when a form is saved. A height of 200 is not written and comes back
  // only because SetPopupDefaults stores 200.
  p.Property("PopupHeight", &P::PopupHeight, &P::SetPopupHeight).Default(200);
  p.Property("PopupMinHeight", &P::PopupMinHeight, &P::SetPopupMinHeight).Default(100);
  p.Property("PopupMinWidth", &P::PopupMinWidth, &P::SetPopupMinWidth).Default(100);
  p.Property("PopupSizeable", &P::PopupSizeable, &P::SetPopupSizeable).Default(true);
  p.Property("PopupSysPanelStyle", &P::PopupSysPanelStyle, &P::SetPopupSysPanelStyle).Default(false);
  p.Property("PopupWidth", &P::PopupWidth, &P::SetPopupWidth).Default(250);
  p.Property("ReadOnly", &P::ReadOnly, &P::SetReadOnly).Stored(&P::IsReadOnlyStored);
  p.Property("UseLeftAlignmentOnEditing", &P::UseLeftAlignmentOnEditing, &P::SetUseLeftAlignmentOnEditing)
      .Stored(&P::IsUseLeftAlignmentOnEditingStored);
  p.Property("ValidateOnEnter", &P::ValidateOnEnter, &P::SetValidateOnEnter).Default(true);
  p.Property("OnChange", &P::OnChange);
  p.Property("OnCloseQuery", &P::OnCloseQuery);
  p.Property("OnCloseUp", &P::OnCloseUp);
  p.Property("OnEditValueChanged", &P::OnEditValueChanged);
  p.Property("OnInitPopup", &P::OnInitPopup);
  p.Property("OnPopup", &P::OnPopup);
  p.Property("OnValidate", &P::OnValidate);
}

PR_PUBLISH(TkxPopupEdit) { PublishTextEditMembers(p); }

namespace {

inline constexpr TResStringRec sPopupEditCircularReference = {65164, "Circular referencing is not allowed"};

}  // namespace

// --- TkxCustomPopupEditProperties ---

TkxCustomPopupEditProperties::TkxCustomPopupEditProperties(TPersistent* AOwner)
    : TkxCustomDropDownEditProperties(AOwner) {
  SetPopupDefaults(250, 200, 100, 100, true);
  SetPopupAutoSize(true);
}

TkxCustomPopupEditProperties::~TkxCustomPopupEditProperties() {
  // The notificator must not go on watching on behalf of properties that are gone.
  if (popupControl_ != nullptr) FreeNotificator()->Unwatch(popupControl_);
}

void TkxCustomPopupEditProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TkxCustomPopupEditProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  BeginUpdate();
  const ScopeExit endUpdate([this] { EndUpdate(); });
  inherited::Assign(Source);
  // Only the reference is taken over: both settings then name the same control, and each has its
  // own watch on it.
  SetPopupControl(source->popupControl_);
}

void TkxCustomPopupEditProperties::HandleFreeNotification(TComponent* AComponent) {
  inherited::HandleFreeNotification(AComponent);
  // The null test keeps an empty popupControl_ from matching a null component and reporting a
  // change that did not happen.
  if (AComponent != nullptr && AComponent == popupControl_) {
    popupControl_ = nullptr;
    Changed();
  }
}

TClass TkxCustomPopupEditProperties::GetEditClass() const { return ClassOf<TkxPopupEdit>(); }

TkxCustomEditPopupWindowClass TkxCustomPopupEditProperties::GetPopupWindowClass() const {
  return &TkxPopupEditPopupWindow::Create;
}

void TkxCustomPopupEditProperties::SetPopupControl(TControl* Value) {
  // Setting the same control again reports no change and leaves the watch alone. For a new one,
  // the old control is unwatched before the pointer to it is overwritten.
  if (Value == popupControl_) return;
  if (popupControl_ != nullptr) FreeNotificator()->Unwatch(popupControl_);
  popupControl_ = Value;
  if (popupControl_ != nullptr) FreeNotificator()->Watch(popupControl_);
  Changed();
}

TkxPopupEditProperties::TkxPopupEditProperties(TPersistent* AOwner) : TkxCustomPopupEditProperties(AOwner) {
  SetImmediateDropDown(true);
  SetImmediatePopup(true);
}

// --- TkxPopupEditPopupWindow ---

TkxPopupEditPopupWindow::TkxPopupEditPopupWindow(TkxCustomDropDownEdit* AEdit) : TkxCustomEditPopupWindow(AEdit) {
  // Virtual calls made in the base constructor do not reach this class, so the view info is built
  // again here, where GetViewInfoClass is the override. The close button state is set afterwards,
  // on the new object.
  RecreateViewInfo();
  ViewInfo()->CloseButtonState = kxbsNormal;
}

void TkxPopupEditPopupWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DIALOGKEY && IsVisiblePopupWindow(this)) {
    const Word key = Word(Message.WParam);
    if (key == VK_ESCAPE || key == VK_RETURN) {
      // A result of 1 marks the key as handled, so that it does not also press a default or cancel
      // button of a form.
      Message.Result = 1;
      return Edit()->HidePopup(key == VK_ESCAPE ? 3 : 4);
    }
  }
  inherited::Dispatch(Message);
}

// --- TkxCustomPopupEdit ---

TkxCustomPopupEdit::~TkxCustomPopupEdit() { RestorePopupControl(); }

bool TkxCustomPopupEdit::CanShowPopup() { return ActiveProperties()->PopupControl() != nullptr; }

TWinControl* TkxCustomPopupEdit::GetPopupFocusControl() {
  // A control that is no TWinControl cannot hold the focus; the cast then gives null.
  return dynamic_cast<TWinControl*>(ActiveProperties()->PopupControl());
}

TSize TkxCustomPopupEdit::GetPopupContentSize() {
  TControl* control = ActiveProperties()->PopupControl();
  return control != nullptr ? TSize{control->Width(), control->Height()} : TSize{0, 0};
}

void TkxCustomPopupEdit::PlacePopupContent(const TRect& R) {
  if (TControl* control = ActiveProperties()->PopupControl())
    control->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

void TkxCustomPopupEdit::PreparePopupContent() {
  TControl* control = ActiveProperties()->PopupControl();
  bool circular = control != nullptr && (control == PopupWindow() || control == this);
  // Moving a control into a window that belongs to its own child would close a loop of parents.
  // With the editor on a panel on a form, the walk tests the panel, then the form, and stops at
  // the first match. The throw comes before the inherited step, so OnInitPopup does not fire for a
  // refused control.
  for (TWinControl* parent = Parent(); parent != nullptr && !circular; parent = parent->Parent())
    circular = control == parent;
  if (circular) throw EkxEditError(LoadResStringOrReplacement(&sPopupEditCircularReference));
  inherited::PreparePopupContent();
}

void TkxCustomPopupEdit::AdoptPopupControl() {
  TControl* control = ActiveProperties()->PopupControl();
  // A second call while a control is adopted must not save again: it would record the popup window
  // as the parent and the stretched bounds as the ones to restore.
  if (control == nullptr || adoptedControl_ != nullptr) return;
  adoptedControl_ = control;
  // The control and its parent may belong to another form, so the editor asks each to announce its
  // end; Notification then clears the pointers.
  control->FreeNotification(this);
  savedAlign_ = control->Align();
  if (auto* form = dynamic_cast<TCustomForm*>(control)) {
    savedBorderStyle_ = form->BorderStyle();
    form->SetBorderStyle(bsNone);
  }
  savedBounds_ = control->BoundsRect();
  savedParent_ = control->Parent();
  if (savedParent_ != nullptr) savedParent_->FreeNotification(this);
  savedVisible_ = control->Visible();
}

void TkxCustomPopupEdit::RestorePopupControl() {
  TControl* control = adoptedControl_;
  if (control == nullptr) return;
  // Cleared before anything is moved, so that a nested call made by the steps below returns at
  // once instead of restoring twice.
  adoptedControl_ = nullptr;
  if (savedParent_ != nullptr) savedParent_->RemoveFreeNotification(this);
  TWinControl* parent = std::exchange(savedParent_, nullptr);
  // A control being freed (its free notifications run from its destructor) is only forgotten.
  if (control->ComponentState().Contains(csDestroying)) return;
  control->RemoveFreeNotification(this);
  // Hidden first, so that the control is not seen jumping between parents while its place is put
  // back.
  control->SetVisible(false);
  // The popup window must not keep as its active control one that is about to leave it.
  if (TkxCustomEditPopupWindow* window = PopupWindow()) window->SetActiveControl(nullptr);
  control->SetParent(parent);
  // The alignment goes back before the bounds, since a control still set to alClient would be
  // stretched over its parent whatever bounds it was given.
  control->SetAlign(savedAlign_);
  control->SetBoundsRect(savedBounds_);
  control->SetVisible(savedVisible_);
  // The saved border style is meaningful only for a form, as adopting fills it in only then.
  if (auto* form = dynamic_cast<TCustomForm*>(control)) form->SetBorderStyle(savedBorderStyle_);
}

void TkxCustomPopupEdit::PreparePopupWindow() {
  AdoptPopupControl();
  if (adoptedControl_ != nullptr) {
    adoptedControl_->SetParent(PopupWindow());
    adoptedControl_->SetVisible(true);
  }
  inherited::PreparePopupWindow();
  // Filling the window waits for the inherited steps. GetPopupContentSize reads the control's own
  // width and height, which alClient would replace with those of the window.
  if (adoptedControl_ != nullptr) adoptedControl_->SetAlign(alClient);
}

void TkxCustomPopupEdit::ClosePopupWithReason(Byte AReason) {
  SetCloseReason(AReason);
  // The close is posted, not run here, so that a handler of the shown control can finish before
  // that control is moved out of the window. Without a window handle there is nothing to post to,
  // and only the reason is stored.
  if (PopupWindow() != nullptr && PopupWindow()->HandleAllocated())
    PostMessageA(PopupWindow()->WindowHandle(), KXM_CLOSEPOPUP, 0, 0);
}

void TkxCustomPopupEdit::HandlePopupClosed(TObject* Sender) {
  RestorePopupControl();
  inherited::HandlePopupClosed(Sender);
}

void TkxCustomPopupEdit::PropertiesChanged(TObject* Sender) {
  // The properties already name the new control here, while adoptedControl_ is still the old one;
  // this difference is what shows that the popup must give way. A show that is only queued is
  // cancelled instead of hidden.
  if (adoptedControl_ != nullptr && adoptedControl_ != ActiveProperties()->PopupControl()) {
    const TkxScopedObjectLink self(this);
    if (IsPopupVisible()) HidePopup(0);
    else CancelPendingPopup();
    // Closing runs event handlers that may free the editor, so no member is touched until the link
    // confirms that it still exists.
    if (!self.Alive()) return;
  }
  inherited::PropertiesChanged(Sender);
}

void TkxCustomPopupEdit::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove) {
    // With the control forgotten, a later restore does nothing. If only the parent is freed, the
    // control is still given back, but to no parent.
    if (AComponent == adoptedControl_) adoptedControl_ = nullptr;
    if (AComponent == savedParent_) savedParent_ = nullptr;
  }
  inherited::Notification(AComponent, Operation);
}
