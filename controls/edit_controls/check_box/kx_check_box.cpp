/*
 * Keeps a three-state box in step with its edit value. The state has no field of its own: State
 * works it out from the edit value through the active properties, while the view info holds the
 * state last shown. Mouse, Space and accelerator all end in CycleState, which uses SetState just
 * as a program does; InternalSetEditValue and PropertiesChanged run Click when they find a new
 * state. While the owner loads, SetState only keeps the value for Loaded. An action's changes also
 * go through SetState, but with clicks and change events locked.
 */
#include "controls/edit_controls/check_box/kx_check_box.h"

#include "controls/edit_controls/editor_unit_registration.h"
#include "controls/editors/framework/kx_edit_data_binding.h"
#include "controls/editors/text_edit/kx_text_edit_publishing.h"
#include "controls/foundation/container/kx_container_publishing.h"
#include "controls/foundation/controls/kx_control_publishing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/controls/hotkeys.h"
#include "platform/ui/controls/message.h"
#include "platform/user/input/virtual_keys.h"

PR_IMPLEMENT_CLASS(TkxCustomCheckBox)

PR_PUBLISH(TkxCheckBox) {
  using E = TkxCheckBox;
  PublishAction(p);
  PublishAlign(p);
  PublishAnchors(p);
  p.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(true);
  PublishCaption(p);
  // Not stored, because State carries the same information and the grayed case as well.
  p.Property("Checked", &E::Checked, &E::SetChecked).Stored(false);
  PublishConstraints(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(false);
  PublishParentColor(p, true);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishKxPopupMenu(p);
  p.Property("Properties", &E::Properties, &E::SetProperties);
  PublishShowHint(p);
  p.Property("State", &E::State, &E::SetState).Stored(&E::IsStateStored).Default(cbsUnchecked);
  PublishContainerStyles(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  p.Property("Transparent", &E::Transparent, &E::SetTransparent).Default(false);
  PublishVisible(p);
  PublishEditorEvents(p);
}

PR_PUBLISH(TkxCheckBoxActionLink) {}

namespace {

const TkxEditorUnitClasses kCheckBoxUnitClasses = {ClassOf<TkxCheckBox>(), ClassOf<TkxCheckBoxProperties>(),
                                                   ClassOf<TkxFilterCheckBoxHelper>(), &sCheckBoxRegistryText};

}  // namespace

const Unit kxCheckBoxUnit = {"kxCheckBox",
                             [] {
                               RegisterEditorUnitClasses(kCheckBoxUnitClasses);
                               BuildCheckMarkMask();
                             },
                             [] {
                               UnregisterEditorUnitClasses(kCheckBoxUnitClasses);
                               FreeCheckMarkMask();
                             }};

// --- TkxCustomCheckBox ---

TkxCustomCheckBox::TkxCustomCheckBox(TComponent* AOwner, bool AIsInplace,
                                     TkxCustomEditPropertiesClass APropertiesClass)
    : TkxCustomEdit(AOwner, AIsInplace, APropertiesClass) {
  TControlStyle style = ControlStyle();
  // Without this style the second press of a quick pair counts as an ordinary press, so two fast
  // clicks toggle twice.
  style.Exclude(csDoubleClicks);
  SetControlStyle(style);
  if (!AIsInplace && !GetStyle()->IsValueAssigned(csvColor)) SetParentColor(true);
  SetBounds(Left(), Top(), 121, Height());
  // The first value is assigned under the lock so that building the box does not run Click.
  LockClick(true);
  AssignEditValueQuietly(ActiveProperties()->ValueUnchecked());
  LockClick(false);
}

void TkxCustomCheckBox::SetState(TkxCheckBoxState Value) {
  // The properties that map states to values may still be loading, so the state waits for Loaded;
  // a later call replaces an earlier one.
  if (ComponentState().Contains(csLoading)) {
    pendingState_ = Value;
    statePending_ = true;
    return;
  }
  // States are compared, not values: an edit value that already maps to the wanted state stays as
  // it is.
  if (Value == State()) return;
  Variant value;
  DisplayValueToEditValue(Variant(int(Value)), value, InternalFocused());
  AssignEditValueQuietly(value);
}

bool TkxCustomCheckBox::IsStateStored() const {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  if (action == nullptr) return true;
  // A grayed box never matches, since the action side yields only checked or unchecked, so its
  // State is stored even with an action.
  return (action->Checked() ? cbsChecked : cbsUnchecked) != State();
}

void TkxCustomCheckBox::DisplayValueToEditValue(const Variant& DisplayValue, Variant& EditValue, bool) {
  EditValue = DisplayValue.IsNull() || DisplayValue.IsEmpty() ? Variant()
                                                              : ActiveProperties()->StateToEditValue(DisplayValue.AsInteger());
}

void TkxCustomCheckBox::InternalSetEditValue(const Variant& Value) {
  // Read before the base call, because State follows the edit value and would give the new state
  // afterwards.
  const TkxCheckBoxState before = State();
  TkxCustomEdit::InternalSetEditValue(Value);
  const TkxCheckBoxState after = State();
  if (after != before) {
    // Brought up to date before Click, so that a PropertiesChanged call made from a handler finds
    // no difference and does not click again.
    GetCheckBoxViewInfo()->State = after;
    Click();
    NotifyChange();
  }
  RefreshStateFromCursor(false);
}

void TkxCustomCheckBox::CycleState() {
  LockChangeEvents(true);
  // Runs on every way out and after the post below, so change events stay locked until posting is
  // done.
  const ScopeExit unlockChangeEvents([this] { LockChangeEvents(false); });
  SetUserAction(true);
  switch (State()) {
    case cbsUnchecked: SetState(ActiveProperties()->AllowGrayed() ? cbsGrayed : cbsChecked); break;
    case cbsChecked: SetState(cbsUnchecked); break;
    case cbsGrayed: SetState(cbsChecked); break;
  }
  SetUserAction(false);
  if (ActiveProperties()->ImmediatePost() && IsEditingActive() && ValidateInput(false)) InternalPostEditValue(false);
}

void TkxCustomCheckBox::Loaded() {
  // Tells ActionChange that loading still counts as under way, even once the base Loaded has
  // cleared csLoading.
  inLoaded_ = true;
  LockChangeEvents(true);
  LockClick(true);
  const ScopeExit atEnd([this] {
    LockClick(false);
    LockChangeEvents(false, false);
    inLoaded_ = false;
  });
  TkxCustomEdit::Loaded();
  if (statePending_) {
    // The base call has to come first: while csLoading is set, SetState would only store the state
    // again.
    statePending_ = false;
    SetState(pendingState_);
  } else if (!HasDataStorage()) {
    // The streamed settings may have changed the values: the box holds the unchecked one.
    Variant value;
    DisplayValueToEditValue(Variant(int(cbsUnchecked)), value, false);
    AssignEditValueQuietly(value);
  }
}

void TkxCustomCheckBox::PropertiesChanged(TObject* Sender) {
  TkxCustomCheckBoxProperties* properties = ActiveProperties();
  if (properties->IsCaptionAssigned()) {
    // Cleared before SetCaption, so that a nested call does not move the caption a second time.
    properties->ClearCaptionAssigned();
    SetCaption(properties->Caption());
  }
  // Changed properties can map the same edit value to another state; the view info still has the
  // old one, which is how the change is noticed.
  const TkxCheckBoxState state = State();
  TkxCustomCheckBoxViewInfo* info = GetCheckBoxViewInfo();
  if (info->State != state) {
    info->State = state;
    info->RepaintCheckBox(this, nullptr);
    if (!AreChangeEventsLocked()) {
      Click();
      NotifyChange();
    }
  }
  TkxCustomEdit::PropertiesChanged(Sender);
}

void TkxCustomCheckBox::UpdateButtonStates(const TkxCustomEditViewInfo& Previous) {
  TkxCustomEdit::UpdateButtonStates(Previous);
  const auto* previous = dynamic_cast<const TkxCustomCheckBoxViewInfo*>(&Previous);
  // A mouse click shows up as the glyph going from pressed to hot, that is, released over the box;
  // any other change of glyph toggles nothing.
  if (previous != nullptr && previous->CheckGlyphState == cgsPressed && GlyphState() == cgsHot) CycleState();
}

void TkxCustomCheckBox::FillViewDataState(TkxCustomEditViewData& ViewData) {
  TkxCustomEdit::FillViewDataState(ViewData);
  if (auto* viewData = dynamic_cast<TkxCustomCheckBoxViewData*>(&ViewData)) {
    viewData->Caption = Caption();
    viewData->SpaceKeyPressed = spaceKeyPressed_;
    viewData->HostedAsInnerControl = GetContainerOfControl(Parent()) != nullptr && IsInPlaceMode();
  }
}

void TkxCustomCheckBox::SetGlyphStateShown(TkxCheckGlyphState AState) {
  GetCheckBoxViewInfo()->CheckGlyphState = AState;
  GetCheckBoxViewInfo()->RepaintCheckBox(this, nullptr);
}

void TkxCustomCheckBox::DoEditKeyDown(Word& Key, TShiftState Shift) {
  TkxCustomEdit::DoEditKeyDown(Key, Shift);
  // A glyph that is already pressed is left alone, so key repeat while Space is held starts
  // nothing new.
  if (Key != VK_SPACE || (GlyphState() != cgsNormal && GlyphState() != cgsHot)) return;
  spaceKeyPressed_ = true;
  SetGlyphStateShown(cgsPressed);
  RefreshStateFromCursor(false);
  Key = 0;
}

void TkxCustomCheckBox::DoEditKeyUp(Word& Key, TShiftState Shift) {
  TkxCustomEdit::DoEditKeyUp(Key, Shift);
  if (Key != VK_SPACE || GlyphState() != cgsPressed) return;
  spaceKeyPressed_ = false;
  // Taken off pressed before the toggle: a refresh during CycleState could otherwise turn pressed
  // into hot, and UpdateButtonStates would toggle again.
  SetGlyphStateShown(cgsNormal);
  CycleState();
}

void TkxCustomCheckBox::DoEditKeyPress(char& Key) {
  TkxCustomEdit::DoEditKeyPress(Key);
  // Serves a box that gets the character without its key-down; after a handled key-down the glyph
  // is pressed, so Space does not toggle twice.
  if (IsInPlaceMode() && Key == ' ' && GlyphState() == cgsNormal) {
    CycleState();
    Key = 0;
  }
}

void TkxCustomCheckBox::DoExit() {
  // The release of a held Space goes to the control focused next, so the key is forgotten here.
  spaceKeyPressed_ = false;
  TkxCustomEdit::DoExit();
}

void TkxCustomCheckBox::DoTextChanged() {
  TkxCustomEdit::DoTextChanged();
  GetCheckBoxViewInfo()->Text = Caption();
  RefreshStateFromCursor(false);
  if (HandleAllocated()) Invalidate();
}

TkxContainerStyleValues TkxCustomCheckBox::GetUnsupportedStyleValues() {
  return TkxContainerStyleValues(TkxCustomEdit::GetUnsupportedStyleValues() | (1 << csvEdges));
}

bool TkxCustomCheckBox::NeedsWindowRegion() { return !IsInPlaceMode() || TkxCustomEdit::NeedsWindowRegion(); }

TRect TkxCustomCheckBox::GetVisibleBounds() {
  if (!IsInPlaceMode() && IsNativeStyle() && GetStyle()->TransparentBorder()) {
    TRect r = GetControlLocalRect(this);
    // Leaves out a border of two pixels: a box of 121 by 21 gives 2, 2, 119, 19.
    InflateRect(&r, -2, -2);
    return r;
  }
  return TkxCustomEdit::GetVisibleBounds();
}

bool TkxCustomCheckBox::UsesParentBackground() {
  return IsNativeStyle() && ParentBackground() && !IsInPlaceMode() && !Transparent();
}

TkxEditSizeProperties TkxCustomCheckBox::GetEditSizeProperties() {
  TkxEditSizeProperties size;
  size.MaxLineCount = ActiveProperties()->MultiLine() ? 0 : 1;
  const TRect& text = GetCheckBoxViewInfo()->TextRect;
  size.Width = text.Right - text.Left;
  return size;
}

void TkxCustomCheckBox::CMDialogChar(TMessage& Message) {
  if (!IsAccel(MessageCharCode(Message), Caption()) || !CanFocus()) return TkxCustomEdit::Dispatch(Message);
  SetFocus();
  // SetFocus may not bring the focus here, for instance when leaving the other control fails, and
  // then the box must not toggle. The key counts as handled either way.
  if (Focused()) CycleState();
  Message.Result = 1;
}

void TkxCustomCheckBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONUP: {
      TControlState state = ControlState();
      // Removed before the base handles the release, which would otherwise run Click for the mouse
      // as well; Click is left to the change of state, so one toggle gives one click.
      state.Exclude(csClicked);
      SetControlState(state);
      return TkxCustomEdit::Dispatch(Message);
    }
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case CM_PARENTCOLORCHANGED:
      TkxCustomEdit::Dispatch(Message);
      if (IsNativeStyle() && ParentBackground() && HandleAllocated()) Invalidate();
      return;
    default: return TkxCustomEdit::Dispatch(Message);
  }
}

TClass TkxCustomCheckBox::GetActionLinkClass() const { return ClassOf<TkxCheckBoxActionLink>(); }

void TkxCustomCheckBox::ActionChange(TObject* Sender, bool CheckDefaults) {
  TkxCustomEdit::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  const bool loading = ComponentState().Contains(csLoading) || inLoaded_;
  // A State already kept for Loaded wins over the action. Without one, the action's value goes
  // through SetState and, under csLoading, is kept in the same way.
  if (loading && statePending_) return;
  // With CheckDefaults a checked box keeps its state; a grayed one reads as not checked and does
  // take the action's.
  if (CheckDefaults && Checked()) return;
  SetCheckedQuietly(action->Checked());
}

void TkxCustomCheckBox::SetCheckedQuietly(bool Value) {
  LockClick(true);
  LockChangeEvents(true);
  SetChecked(Value);
  LockChangeEvents(false, false);
  LockClick(false);
}

// --- TkxCheckBoxActionLink ---

void TkxCheckBoxActionLink::AssignClient(TObject* AClient) {
  TWinControlActionLink::AssignClient(AClient);
  checkBox_ = dynamic_cast<TkxCustomCheckBox*>(AClient);
}

bool TkxCheckBoxActionLink::IsCheckedLinked() {
  // The gray test is needed because a grayed box reads as not checked and would seem to agree with
  // an unchecked action. Once box and action differ, the link counts as broken and SetChecked
  // leaves the box alone.
  return TWinControlActionLink::IsCheckedLinked() && checkBox_ != nullptr && checkBox_->State() != cbsGrayed &&
         checkBox_->Checked() == CustomAction()->Checked();
}

void TkxCheckBoxActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) checkBox_->SetCheckedQuietly(Value);
}
