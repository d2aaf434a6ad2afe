/*
 * Implements a text control whose caption and edit value mirror each other. A written value goes
 * through InternalSetEditValue to the caption, and a changed caption goes through DoTextChanged
 * back to the value; applyingCaption_ stops the second path from starting the first again.
 * SynchronizeDisplayValue then hands the value's text to the view info for layout and painting.
 * Separately, the label holds a pointer to another control, kept valid by free notifications, and
 * Dispatch moves the focus there when the accelerator is typed.
 */
#include "controls/edit_controls/label/kx_label.h"

#include "controls/edit_controls/label/kx_label_view_info.h"
#include "controls/editors/framework/kx_filter_edit_helpers.h"
#include "controls/editors/text_edit/kx_text_edit_properties.h"
#include "controls/foundation/classes/kx_classes.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/res_string.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"

PR_IMPLEMENT_CLASS(TkxCustomLabel)

PR_PUBLISH(TkxLabel) {
  using E = TkxLabel;
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(true);
  PublishCaption(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("FocusControl", &E::FocusControl, &E::SetFocusControl);
  PublishParentColor(p, true);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  PublishShowHint(p);
  PublishContainerStyles(p);
  // Stored(false) keeps the tab order out of the component stream, whatever its value.
  p.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Stored(false);
  p.Property("Transparent", &E::Transparent, &E::SetTransparent).Default(false);
  PublishVisible(p);
  PublishClickEvents(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  PublishDropEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  PublishMouseEvents(p);
  p.Property("OnMouseEnter", &TControl::OnMouseEnter);
  p.Property("OnMouseLeave", &TControl::OnMouseLeave);
  PublishOnStartDrag(p);
}

namespace {

inline constexpr TResStringRec sLabelRegistryText = {65104, "Label|Represents a Label"};

}  // namespace

// The first function runs at the unit's start and the second at its end. The second undoes the
// first in reverse order, so the helper pair is gone before the properties class it names is
// unregistered.
const Unit kxLabelUnit = {"kxLabel",
                          [] {
                            GetEditPropertiesRegistry().RegisterClassWithText(
                                ClassOf<TkxLabelProperties>(), LoadResStringOrReplacement(&sLabelRegistryText));
                            GetFilterEditsController()->RegisterPair(ClassOf<TkxLabelProperties>(),
                                                                     ClassOf<TkxFilterTextEditHelper>());
                          },
                          [] {
                            GetFilterEditsController()->UnregisterPair(ClassOf<TkxLabelProperties>(),
                                                                       ClassOf<TkxFilterTextEditHelper>());
                            GetEditPropertiesRegistry().UnregisterClassEntry(ClassOf<TkxLabelProperties>());
                          }};

// --- TkxCustomLabel ---

TkxCustomLabel::TkxCustomLabel(TComponent* AOwner, bool AIsInplace, TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomEdit(AOwner, AIsInplace, APropertiesClass) {
  // Virtual calls made in a base constructor do not reach this class's overrides, so the parent
  // colour default that UsesParentColorByDefault stands for is applied again in this body.
  TControlStyle style = ControlStyle();
  style.Exclude(csCaptureMouse);
  SetControlStyle(style);
  // The container's constructor asked the base whether to take the parent's colour.
  if (!AIsInplace && !GetStyle()->IsValueAssigned(csvColor)) SetParentColor(true);
  SetBounds(Left(), Top(), 121, 21);
}

// Takes back the free notification, so that the focus control keeps no reference to a destroyed
// label.
TkxCustomLabel::~TkxCustomLabel() { SetFocusControl(nullptr); }

// The cast holds only while the properties' GetViewInfoClass names TkxCustomLabelViewInfo or a
// descendant; a new properties class must keep to that.
TkxCustomLabelViewInfo* TkxCustomLabel::GetLabelViewInfo() const {
  return static_cast<TkxCustomLabelViewInfo*>(GetViewInfo());
}

// Keeps one rule: a control held in focusControl_ has this label registered for its free
// notification. Returning early on the same value avoids registering twice, and passing the label
// itself leaves the earlier control in place.
void TkxCustomLabel::SetFocusControl(TWinControl* Value) {
  if (Value == this || Value == focusControl_) return;
  if (focusControl_ != nullptr) focusControl_->RemoveFreeNotification(this);
  focusControl_ = Value;
  if (focusControl_ != nullptr) focusControl_->FreeNotification(this);
}

void TkxCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TkxCustomEdit::Notification(AComponent, Operation);
  // The field is cleared directly, not through SetFocusControl, so nothing more is called on a
  // control that is being removed.
  if (Operation == opRemove && AComponent != nullptr && AComponent == focusControl_) focusControl_ = nullptr;
}

bool TkxCustomLabel::CanFocusOnClick() { return TkxCustomEdit::CanFocusOnClick() && IsInPlaceMode(); }

bool TkxCustomLabel::IsWidthAutomatic() { return !ActiveProperties()->WordWrap(); }

TkxEditSizeProperties TkxCustomLabel::GetEditSizeProperties() {
  TkxEditSizeProperties size = TkxCustomEdit::GetEditSizeProperties();
  // CalculateContentSize takes a negative width as no limit, so an unwrapped text gets the width
  // it needs.
  if (IsWidthAutomatic()) size.Width = -1;
  return size;
}

Integer TkxCustomLabel::GetBaseLine() { return GetLabelViewInfo()->GetTextBaseLine(); }

// The stored angle is compared as it stands: 360 has no base line, though the layout treats it as
// 0.
bool TkxCustomLabel::HasBaseLine() { return ActiveProperties()->Angle() == 0; }

void TkxCustomLabel::InternalSetEditValue(const Variant& Value) {
  TkxCustomEdit::InternalSetEditValue(Value);
  // The value is read back after the base step, so the caption shows what was really stored.
  // During DoTextChanged the caption is the source and must not be written again.
  if (!applyingCaption_) SetCaption(VarToStr(GetEditValue()));
}

void TkxCustomLabel::DoTextChanged() {
  TkxCustomEdit::DoTextChanged();
  // The flag must be up before AssignEditValue, which can lead back to InternalSetEditValue.
  const ScopedValue<bool> applying(applyingCaption_, true);
  AssignEditValue(Variant(Caption()));
}

void TkxCustomLabel::SynchronizeDisplayValue() {
  // The text is set before the refresh, which would otherwise work with the former one.
  GetLabelViewInfo()->Text = VarToStr(GetEditValue());
  RefreshStateFromCursor(false);
}

void TkxCustomLabel::Dispatch(TMessage& Message) {
  // The null test comes first because the last condition calls the control. If one condition
  // fails, the message goes on to the base class.
  if (Message.Msg == CM_DIALOGCHAR && focusControl_ != nullptr && Enabled() &&
      static_cast<TkxCustomLabelProperties*>(Properties())->ShowAccelChar() &&
      IsAccel(MessageCharCode(Message), Caption()) && focusControl_->CanFocus()) {
    focusControl_->SetFocus();
    // A non-zero result marks the key as handled, and the return keeps the base from acting on it
    // as well.
    Message.Result = 1;
    return;
  }
  TkxCustomEdit::Dispatch(Message);
}
