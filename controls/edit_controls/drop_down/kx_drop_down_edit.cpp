/*
 * Runs the popup of a drop-down editor from creation to closing. Opening is asynchronous:
 * SetPopupOpen leads to RequestPopup, which prepares and places the window and posts KXM_SHOWPOPUP
 * to it, and HandlePopupShown finishes the work once it is up. HidePopup commits the choice for
 * certain reasons and closes the window, after which HandlePopupClosed releases the content, fires
 * the events and may post the value. The message queue itself records a pending request, while
 * popupPrepared_, closeReason_ and popupOpenAtPress_ carry state between the steps. Event handlers
 * may free the editor, so methods hold a TkxScopedObjectLink and test it before touching members
 * again.
 */
#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"

#include "controls/edit_controls/drop_down/kx_drop_down_edit_view_data.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "controls/editors/framework/kx_edit_styles.h"
#include "controls/foundation/classes/kx_object_link.h"
#include "controls/foundation/container/kx_popup_list.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TkxEditPopupControlLookAndFeel)
PR_IMPLEMENT_CLASS(TkxCustomDropDownEditData)
PR_IMPLEMENT_CLASS(TkxCustomDropDownInnerEdit)
PR_IMPLEMENT_CLASS(TkxCustomDropDownEdit)

namespace {

// Reason 1 comes from Tab, 2 from the toggle keys and 4 from Enter. The other reasons used here, 0
// (focus loss, teardown and the like) and 3 (Escape, or Enter when editing is refused), close
// without taking the popup's value.
bool DropDownIsCommittingReason(Byte AReason) { return AReason == 1 || AReason == 2 || AReason == 4; }

// Runs Step with the editor's change events locked; the lock is released on every path (an error
// still propagates), unless the editor was freed meanwhile.
template <class F>
void DropDownWithChangeEventsLocked(TkxCustomEdit* Edit, F Step) {
  // Declared before the scope guard, so it is destroyed after it: the guard can still ask whether
  // the editor lives when it runs.
  const TkxScopedObjectLink self(Edit);
  Edit->LockChangeEvents(true);
  const ScopeExit unlock([&] {
    if (self.Alive()) Edit->LockChangeEvents(false);
  });
  Step();
}

// The same for the editor's click lock.
template <class F>
void DropDownWithClicksLocked(TkxCustomEdit* Edit, F Step) {
  const TkxScopedObjectLink self(Edit);
  Edit->LockClick(true);
  const ScopeExit unlock([&] {
    if (self.Alive()) Edit->LockClick(false);
  });
  Step();
}

// Fire(properties) for the editor's own properties, then for a linked repository item's; nothing
// more once a handler freed the editor.
template <class F>
void DropDownFireOwnThenItemProperties(TkxCustomDropDownEdit* Edit, F Fire) {
  // The repository item is read after the first Fire, so an item that the editor's own handler
  // linked or unlinked is respected.
  const TkxScopedObjectLink self(Edit);
  Fire(*Edit->Properties());
  if (self.Alive() && Edit->RepositoryProperties() != nullptr)
    Fire(*static_cast<TkxCustomDropDownEditProperties*>(Edit->RepositoryProperties()));
}

}  // namespace

// --- TkxEditPopupControlLookAndFeel ---

TkxEditPopupControlLookAndFeel::TkxEditPopupControlLookAndFeel(TkxCustomDropDownEdit* AEdit)
    : TkxLookAndFeel(AEdit), edit_(AEdit) {}

// The three getters compute the look from the editor at each call, the kind from its buttons.
// Nothing is stored here, so a change goes unnoticed until Check compares.
TkxLookAndFeelKind TkxEditPopupControlLookAndFeel::GetEffectiveKind() const { return GetButtonsLookAndFeelKind(edit_); }

bool TkxEditPopupControlLookAndFeel::GetEffectiveNativeStyle() const { return edit_->GetViewInfo()->NativeStyle; }

std::string TkxEditPopupControlLookAndFeel::GetEffectiveSkinName() const {
  return edit_->GetCurrentStyle()->LookAndFeel()->SkinName();
}

// Polls the computed look against the last one seen and reports just the values that differ. If
// native style alone was switched, the set holds lfvNativeStyle and nothing else.
void TkxEditPopupControlLookAndFeel::Check() {
  const TkxLookAndFeelData now{GetEffectiveKind(), GetEffectiveNativeStyle(), GetEffectiveSkinName(), nullptr};
  TkxLookAndFeelValues changed;
  if (!everChecked_ || now.Kind != checked_.Kind) changed.Include(lfvKind);
  if (!everChecked_ || now.NativeStyle != checked_.NativeStyle) changed.Include(lfvNativeStyle);
  if (!everChecked_ || now.SkinName != checked_.SkinName) changed.Include(lfvSkinName);
  // The first call has nothing to compare with. It records the starting look without notifying,
  // which lets the constructor call it with the handler already connected.
  const bool first = !everChecked_;
  everChecked_ = true;
  // Stored before the notification, so a handler that leads back into Check finds no difference
  // and does not notify again.
  checked_ = now;
  if (!first && !changed.Empty()) NotifyChanged(changed);
}

// --- TkxCustomDropDownInnerEdit ---

void TkxCustomDropDownInnerEdit::Dispatch(TMessage& Message) {
  // The inner edit is a control of its own and gets its own hint message. A result of 1 suppresses
  // the hint, which would otherwise appear over the open popup.
  if (Message.Msg == CM_HINTSHOW) {
    auto* edit = dynamic_cast<TkxCustomDropDownEdit*>(GetContainer());
    if (edit != nullptr && edit->HasOpenPopup()) {
      Message.Result = 1;
      return;
    }
  }
  inherited::Dispatch(Message);
}

// --- TkxCustomDropDownEdit: life ---

TkxCustomDropDownEdit::TkxCustomDropDownEdit(TComponent* AOwner, bool AIsInplace,
                                             TkxCustomEditPropertiesClass APropertiesClass,
                                             TkxInnerEditClass AInnerEditClass)
    : TkxCustomMaskEdit(AOwner, AIsInplace, APropertiesClass, AInnerEditClass) {
  popupLookAndFeel_ = std::make_unique<TkxEditPopupControlLookAndFeel>(this);
  popupLookAndFeel_->OnChanged = [this](TkxLookAndFeel* Sender, TkxLookAndFeelValues Values) {
    HandlePopupLookAndFeelChange(Sender, Values);
  };
  popupLookAndFeel_->Check();
  // At design time there is no popup window, which is one reason why the methods below test
  // popupWindow_ for null.
  if (!ComponentState().Contains(csDesigning)) CreatePopupWindow();
}

TkxCustomDropDownEdit::~TkxCustomDropDownEdit() {
  // BeforeDestruction cancelled a queued request where the descendant's handlers are reached; an
  // editor deleted without it still takes the request out of the queue.
  if (popupWindow_ != nullptr && popupWindow_->HandleAllocated()) {
    // The HandleAllocated test above matters: without a window there can be no queued message, and
    // teardown must not create one just to look.
    MSG message{};
    PeekMessageA(&message, popupWindow_->WindowHandle(), KXM_SHOWPOPUP, KXM_SHOWPOPUP, PM_REMOVE);
  }
  if (popupWindow_ != nullptr) {
    // The handlers capture this editor. They are cut before the window is destroyed, so its
    // teardown cannot call into an editor whose descendant parts are already gone.
    popupWindow_->OnCloseQuery = nullptr;
    popupWindow_->OnAfterClose = nullptr;
    popupWindow_->OnBeforeClose = nullptr;
    popupWindow_->OnAfterShow = nullptr;
    popupWindow_->OnBeforeShow = nullptr;
    popupWindow_->RemoveFreeNotification(this);
    popupWindow_.reset();
  }
  popupLookAndFeel_.reset();
}

void TkxCustomDropDownEdit::BeforeDestruction() {
  // Must precede the inherited call: cancelling a request ends in HandlePopupClosed, which fires
  // the close events and needs the whole editor.
  CancelPendingPopup();
  inherited::BeforeDestruction();
}

void TkxCustomDropDownEdit::CreatePopupWindow() {
  // The properties name the window class, so a descendant changes the window by overriding
  // GetPopupWindowClass rather than this method.
  TkxCustomEditPopupWindow* window = ActiveProperties()->GetPopupWindowClass()(this);
  popupWindow_.reset(window);
  // The editor owns the window through popupWindow_, but the window may also be freed from
  // elsewhere. This registration brings that news to Notification.
  window->FreeNotification(this);
  window->SetFocusCapture(ActiveProperties()->PopupTakesFocus());
  window->SetStayOnTop(!IsInPlaceMode());
  window->PopupStyle()->LookAndFeel()->SetMaster(GetStyle()->LookAndFeel());
  window->SetBiDiMode(BiDiMode());
  window->OnCloseQuery = [this](TObject* Sender, bool& CanClose) { HandlePopupCloseQuery(Sender, CanClose); };
  window->OnAfterClose = [this](TObject* Sender) { HandlePopupClosed(Sender); };
  window->OnBeforeClose = [this](TObject* Sender) { HandlePopupClosing(Sender); };
  window->OnAfterShow = [this](TObject* Sender) { HandlePopupShown(Sender); };
  window->OnBeforeShow = [this](TObject* Sender) { HandlePopupShowing(Sender); };
}

void TkxCustomDropDownEdit::Notification(TComponent* AComponent, TOperation Operation) {
  // The window is already being destroyed here, so ownership is given up with release. A reset
  // would delete it a second time.
  if (Operation == opRemove && popupWindow_ != nullptr && AComponent == popupWindow_.get()) popupWindow_.release();
  inherited::Notification(AComponent, Operation);
}

void TkxCustomDropDownEdit::CreateHandle() {
  inherited::CreateHandle();
  // PreparePopupWindow attaches the list again before each opening, so settings changed after this
  // point still take effect.
  AttachLookupList();
}

void TkxCustomDropDownEdit::DestroyWnd() {
  // HidePopup does nothing for a popup that was requested but not yet shown, so
  // ReleasePopupContent is called as well to undo the preparation. Destroying the popup's handle
  // then discards a show request still queued for it.
  HidePopup(0);
  ReleasePopupContent();
  if (popupWindow_ != nullptr) popupWindow_->DestroyHandle();
  inherited::DestroyWnd();
}

// --- Opening ---

bool TkxCustomDropDownEdit::HasOpenPopup() { return popupWindow_ != nullptr && IsVisiblePopupWindow(popupWindow_.get()); }

// Looks for the posted request without removing it. There is no separate flag to keep in step: the
// request counts as pending exactly as long as its message is in the queue.
bool TkxCustomDropDownEdit::IsShowRequestQueued() {
  if (popupWindow_ == nullptr || !popupWindow_->HandleAllocated()) return false;
  MSG message{};
  return PeekMessageA(&message, popupWindow_->WindowHandle(), KXM_SHOWPOPUP, KXM_SHOWPOPUP, PM_NOREMOVE) != FALSE;
}

void TkxCustomDropDownEdit::CancelPendingPopup() {
  if (popupWindow_ == nullptr || !popupWindow_->HandleAllocated()) return;
  MSG message{};
  // A request that is taken back is finished like a popup that closed: the content is released and
  // OnCloseUp answers the OnInitPopup already fired. RequestPopup set the reason to 0. With
  // nothing queued, no event fires.
  if (PeekMessageA(&message, popupWindow_->WindowHandle(), KXM_SHOWPOPUP, KXM_SHOWPOPUP, PM_REMOVE))
    HandlePopupClosed(popupWindow_.get());
}

void TkxCustomDropDownEdit::SetPopupOpen(bool Open) {
  // A request still in the queue does not count as visible. Passing false therefore leaves it
  // queued, and callers that must drop it, such as DoExit and FinishInplace, also call
  // CancelPendingPopup. Passing true twice posts one request.
  if (Open == IsPopupVisible()) return;
  if (!Open) return HidePopup(0);
  if (!IsShowRequestQueued()) RequestPopup();
}

void TkxCustomDropDownEdit::RequestPopup() {
  // Requires an editor that is really on screen; IsWindowVisible is also false when a parent
  // window is hidden.
  if (popupWindow_ == nullptr || !HandleAllocated() || !IsWindowVisible(WindowHandle())) return;
  // A request cancelled before it shows ends with reason 0, not the last close's reason.
  closeReason_ = 0;
  const TkxScopedObjectLink self(this);
  // Runs before CanShowPopup so that an OnInitPopup handler can supply the content first.
  PreparePopupContent();
  if (!self.Alive()) return;
  // Clears the prepared flag again, so the next attempt fires OnInitPopup anew.
  if (!CanShowPopup()) return ReleasePopupContent();
  PreparePopupWindow();
  popupWindow_->HandleNeeded();
  popupWindow_->SetPopupFocusControl(GetPopupFocusControl());
  // Posted rather than shown directly, so the popup opens after the key or mouse message now being
  // handled is finished.
  PostMessageA(popupWindow_->WindowHandle(), KXM_SHOWPOPUP, 0, 0);
}

void TkxCustomDropDownEdit::PreparePopupContent() {
  if (!popupPrepared_) {
    // OnInitPopup fires once per opening. The flag is set before the handlers run, so a handler
    // that asks for the popup again does not re-enter them, and it stays set until
    // ReleasePopupContent.
    popupPrepared_ = true;
    const TkxScopedObjectLink self(this);
    try {
      DropDownFireOwnThenItemProperties(this, [this](TkxCustomDropDownEditProperties& P) { P.OnInitPopup(this); });
    } catch (...) {
      // A handler that throws leaves the content unprepared, so the next request tries again.
      if (self.Alive()) popupPrepared_ = false;
      throw;
    }
  }
}

void TkxCustomDropDownEdit::ReleasePopupContent() {
  if (!popupPrepared_) return;
  popupPrepared_ = false;
  // Puts the list back to the current key, dropping a position the user merely browsed to without
  // committing it.
  if (IkxTextEditLookupData* lookup = PopupLookupData()) lookup->SyncListToCurrentKey();
}

IkxTextEditLookupData* TkxCustomDropDownEdit::PopupLookupData() {
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  // Stricter than the UseLookupData test used for committing and the mouse wheel: here the list
  // must also live inside the popup, as the callers attach, place or focus it there.
  if (!properties->UseLookupData() || !properties->IsLookupListInPopup()) return nullptr;
  return GetLookupDataInterface();
}

void TkxCustomDropDownEdit::AttachLookupList() {
  if (popupWindow_ == nullptr || ComponentState().Contains(csDesigning)) return;
  if (IkxTextEditLookupData* lookup = PopupLookupData()) lookup->InitializeVisualArea(popupWindow_.get());
}

void TkxCustomDropDownEdit::PlacePopupContent(const TRect& R) {
  if (IkxTextEditLookupData* lookup = PopupLookupData()) lookup->SetVisualAreaBounds(R);
}

TWinControl* TkxCustomDropDownEdit::GetPopupFocusControl() {
  // A popup that takes the focus gives it to its list. Otherwise, or without a list, the inner
  // edit keeps it so typing continues there. Null means neither exists, and PostCharToPopup then
  // leaves characters to the editor.
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  if (properties->PopupTakesFocus())
    if (IkxTextEditLookupData* lookup = PopupLookupData())
      if (TWinControl* list = lookup->GetList()) return list;
  return InnerEdit() != nullptr ? InnerEdit()->GetInnerControlOwnControl() : nullptr;
}

TRect TkxCustomDropDownEdit::GetPopupOwnerBounds() {
  // Moves the visible bounds from the editor's coordinates into its parent's, which
  // ConfigurePopupWindow sets as OwnerHost. Bounds (0, 0, 100, 21) of an editor at Left 10, Top 5
  // become (10, 5, 110, 26), or a right edge of 113 with the shadow's 3 pixels.
  TRect r = GetVisibleBounds();
  if (GetViewInfo()->Shadow) r.Right += 3;
  OffsetRect(&r, Left(), Top());
  return r;
}

void TkxCustomDropDownEdit::ConfigurePopupWindow() {
  // Copies every setting afresh each time the window is prepared, so the window holds no settings
  // that could go stale between openings.
  TkxCustomEditPopupWindow* window = popupWindow_.get();
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  window->OwnerHost = Parent();
  window->PlacementAxis = properties->PopupOpenDirection();
  window->HorzPlacement = properties->PopupAlignX();
  window->VertPlacement = properties->PopupAlignY();
  window->ShowClientEdge = properties->PopupClientEdge();
  window->MinimumHeight = properties->PopupMinHeight();
  window->MinimumWidth = properties->PopupMinWidth();
  window->FitToContent = properties->PopupAutoSize();
  window->AllowResize = properties->PopupSizeable();
  window->ShowSystemPanel = properties->PopupSysPanelStyle();
  auto* data = dynamic_cast<TkxCustomDropDownEditData*>(EditData());
  // A sizeable popup used in place takes its size from the edit data, where HandlePopupClosed
  // keeps the user's resizing and ClearEditData puts the settings' size. This leaves the
  // properties untouched by a resize in place.
  if (IsInPlaceMode() && properties->PopupSizeable() && data != nullptr) {
    window->PreferredWidth = data->PopupWidth;
    window->PreferredHeight = data->PopupHeight;
  } else {
    window->PreferredWidth = properties->PopupWidth();
    window->PreferredHeight = properties->PopupHeight();
  }
  auto* style = dynamic_cast<TkxCustomEditStyle*>(GetCurrentStyle());
  window->ShowCloseButton = style != nullptr && style->PopupCloseButton();
  window->EditPopupBorderStyle = GetViewInfo()->PopupBorderStyle;
  window->UseNativeStyle = GetViewInfo()->NativeStyle;
  window->ShowShadow = GetViewInfo()->Shadow;
}

void TkxCustomDropDownEdit::PreparePopupWindow() {
  TkxCustomEditPopupWindow* window = popupWindow_.get();
  // Also runs while the popup is open, when PropertiesChanged lays it out again. The list and the
  // settings must be in the window before its size is worked out from them.
  window->SetFocusCapture(ActiveProperties()->PopupTakesFocus());
  AttachLookupList();
  ConfigurePopupWindow();
  window->SizingLocked = true;
  TPoint p;
  {
    // The sizing lock covers just the calculation. The guard releases it even if a step throws,
    // and before SetBounds applies the result.
    const ScopeExit unlock([window] { window->SizingLocked = false; });
    window->FitSizeToControls();
    p = window->ComputePopupPosition();
    window->AdjustToWorkArea(p);
  }
  // Width and height are read here, after fitting and adjusting, so size changes made by those
  // steps are kept.
  window->SetBounds(p.X, p.Y, window->Width(), window->Height());
  window->Relayout();
  window->UpdateWindowShape();
  CopyFormLookToPopup(*window);
}

// The editor's form lends the popup its layered-window look, so a see-through or faded form does
// not drop an opaque list over itself.
void TkxCustomDropDownEdit::CopyFormLookToPopup(TkxCustomEditPopupWindow& Window) const {
  const TCustomForm* form = GetParentForm(this);
  if (form == nullptr) return;
  Window.SetAlphaBlend(form->AlphaBlend());
  Window.SetAlphaBlendValue(form->AlphaBlendValue());
  Window.SetTransparentColor(form->TransparentColor());
  Window.SetTransparentColorValue(form->TransparentColorValue());
}

// --- Closing ---

void TkxCustomDropDownEdit::HidePopup(Byte AReason) {
  // Also the reason why a queued request survives this call.
  if (!IsPopupVisible()) return;
  const TkxScopedObjectLink self(this);
  // The value is taken while the popup is still open, with the editor's change events locked.
  // Handlers reached from it may free the editor, hence the test that follows.
  if (DropDownIsCommittingReason(AReason)) DropDownWithChangeEventsLocked(this, [this] { CommitPopupValue(); });
  if (!self.Alive()) return;
  // Set just before closing so that NotifyPopupClosed can pass it on. An OnCloseQuery handler may
  // refuse, so callers cannot assume the popup is gone on return.
  closeReason_ = AReason;
  popupWindow_->ClosePopup();
}

void TkxCustomDropDownEdit::CommitPopupValue() {
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  if (IkxTextEditLookupData* lookup = properties->UseLookupData() ? GetLookupDataInterface() : nullptr) {
    Variant previous, current;
    // The key is compared before and after the selection, so accepting the item that was already
    // current does not mark the editor as modified by the user.
    lookup->GetCurrentKey(previous);
    DropDownWithClicksLocked(this, [lookup] { lookup->SelectItem(); });
    lookup->GetCurrentKey(current);
    if (EditModified() && !VarSameTypeAndValue(previous, current)) MarkUserModified();
  }
  // Posting happens at one of two moments: here while the popup is open, or in HandlePopupClosed
  // for properties whose PostsValueAfterClose is true, as the date edit's is. The two conditions
  // exclude each other, so a value is not posted twice.
  if (!properties->PostsValueAfterClose() && properties->ImmediatePost() && IsEditingActive())
    InternalPostEditValue(true);
}

void TkxCustomDropDownEdit::HandlePopupClosed(TObject*) {
  // Reached after the window closes and also from CancelPendingPopup, for a popup that was never
  // shown.
  const TkxScopedObjectLink self(this);
  TkxCustomDropDownEditProperties* properties = ActiveProperties();
  // The size is kept only if the user dragged it during this opening. An in-place editor stores it
  // in its edit data, others in the properties.
  if (properties->PopupSizeable() && popupResizedByUser_) {
    auto* data = dynamic_cast<TkxCustomDropDownEditData*>(EditData());
    if (IsInPlaceMode() && data != nullptr) {
      data->PopupSizeChanged = true;
      data->PopupWidth = popupWindow_->Width();
      data->PopupHeight = popupWindow_->Height();
    } else {
      properties->SetPopupWidth(popupWindow_->Width());
      properties->SetPopupHeight(popupWindow_->Height());
    }
  }
  // Done before the events, so a close-up handler that opens the popup again gets a full
  // preparation with OnInitPopup.
  ReleasePopupContent();
  if (EditingStyle() == tesListOnly) RefreshState();
  NotifyPopupClosed();
  if (!self.Alive()) return;
  DropDownWithChangeEventsLocked(this, [this] {
    const TkxCustomDropDownEditProperties* active = ActiveProperties();
    // Validation must pass before the value is posted. This comes after the close events, so a
    // handler can still change the value.
    if (active->PostsValueAfterClose() && active->ImmediatePost() && IsEditingActive() && ValidateInput(true))
      InternalPostEditValue(false);
  });
  if (!self.Alive()) return;
  RefreshState();
  // With a handle the flag is left for the next mouse event in RefreshContainer, so the press that
  // closed the popup is still remembered when MouseDown asks.
  if (!HandleAllocated()) UpdatePopupOpenAtPress();
}

void TkxCustomDropDownEdit::NotifyPopupClosed() {
  const TkxScopedObjectLink self(this);
  // DoClosePopup receives the reason; the OnCloseUp events that follow do not.
  DoClosePopup(closeReason_);
  if (self.Alive()) DropDownFireOwnThenItemProperties(this, [this](TkxCustomDropDownEditProperties& P) { P.OnCloseUp(this); });
}

void TkxCustomDropDownEdit::NotifyPopupShown() {
  // Resets the last reason, so a popup closed by its window rather than through HidePopup reports
  // 0.
  closeReason_ = 0;
  DropDownFireOwnThenItemProperties(this, [this](TkxCustomDropDownEditProperties& P) { P.OnPopup(this); });
}

void TkxCustomDropDownEdit::HandlePopupShown(TObject*) {
  const TkxScopedObjectLink self(this);
  RefreshState();
  // Layout comes before OnPopup, so handlers find the content in its final place.
  popupWindow_->RecalculateViewInfo();
  PlacePopupContent(popupWindow_->ViewInfo()->ClientRect);
  NotifyPopupShown();
  if (!self.Alive()) return;
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  if (IkxTextEditLookupData* lookup = properties->UseLookupData() ? GetLookupDataInterface() : nullptr)
    if (properties->ImmediateDropDown() && properties->PopupTakesFocus())
      lookup->ListOpened(Text().substr(0, std::size_t(SelStart())));
  // Cleared last, so size changes marked during the opening itself do not count as the user's.
  popupResizedByUser_ = false;
}

void TkxCustomDropDownEdit::FirePopupCloseQuery(bool& CanClose) {
  // Both handlers share one CanClose: the repository item's handler sees the answer of the
  // editor's own and may overturn it.
  DropDownFireOwnThenItemProperties(this, [this, &CanClose](TkxCustomDropDownEditProperties& P) { P.OnCloseQuery(this, CanClose); });
}

void TkxCustomDropDownEdit::HandlePopupCloseQuery(TObject*, bool& CanClose) { FirePopupCloseQuery(CanClose); }

// popupResizedByUser_ lasts for one opening and decides whether the size is stored.
// popupSizeChanged_ outlives it and goes into the edit data when in-place editing ends.
void TkxCustomDropDownEdit::MarkPopupResizedByUser() { popupSizeChanged_ = popupResizedByUser_ = true; }

void TkxCustomDropDownEdit::UpdatePopupOpenAtPress() {
  // Remembers that the popup was open with the mouse over the editor. MouseDown reads it so that
  // the click that closes a popup does not open it again.
  popupOpenAtPress_ = IsPopupVisible() && GetViewInfo()->ContainerState.Contains(cstHot);
}

// --- Keys, characters, mouse ---

void TkxCustomDropDownEdit::DoEditKeyDown(Word& Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  if ((Key == VK_F4 && !alt) || (alt && (Key == VK_UP || Key == VK_DOWN))) {
    // Cleared first because the calls below may free the editor, after which nothing more is done
    // here.
    Key = 0;
    if (IsPopupVisible()) HidePopup(2);
    else SetPopupOpen(true);
    return;
  }
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !alt && IsPopupVisible()) {
    const TkxScopedObjectLink self(this);
    const bool escape = Key == VK_ESCAPE;
    // Enter commits with reason 4 only when the editor may be edited; otherwise it closes like
    // Escape, with 3.
    HidePopup(escape || !RequestEditing() ? 3 : 4);
    if (!self.Alive()) {
      Key = 0;
      return;
    }
    // If the close was refused, the popup is still open and the key goes on to the inherited
    // handling.
    if (!IsPopupVisible()) {
      Key = 0;
      // Windows follows these key-downs with a character message; this makes the editor swallow
      // that one as well.
      SetSwallowEnterEscape(true);
      if (escape && MouseCapture()) SetMouseCapture(false);
      return;
    }
  }
  inherited::DoEditKeyDown(Key, Shift);
}

// Only for a popup that is open or about to open: with the popup closed the character is the
// editor's own (an editor that does not open on typing would otherwise lose every character).
bool TkxCustomDropDownEdit::PostCharToPopup(char Key) {
  if (!ActiveProperties()->PopupTakesFocus() || Key == '\r' || !CanShowPopup() || GetPopupFocusControl() == nullptr)
    return false;
  if (!IsPopupVisible() && !IsShowRequestQueued()) return false;
  popupWindow_->HandleNeeded();
  // Posted messages keep their order, so a character sent while the show request is queued arrives
  // after it. The Byte cast keeps characters above 127 positive: 0xE9 is sent as 233 instead of
  // being sign-extended.
  PostMessageA(popupWindow_->WindowHandle(), KXM_SENDCHARTOPOPUP, WPARAM(Byte(Key)), 0);
  return true;
}

void TkxCustomDropDownEdit::DoEditKeyPress(char& Key) {
  // Control characters such as Backspace (8) do not open the popup. The cast is needed where char
  // is signed, since 0xE9 would otherwise be negative and fail the test.
  if (Byte(Key) >= 32 && ActiveProperties()->ImmediateDropDown() && !IsPopupVisible()) {
    const TkxScopedObjectLink self(this);
    SetPopupOpen(true);
    if (!self.Alive()) return;
  }
  // When the popup does not take the focus this returns false, and the character is typed into the
  // editor as usual.
  if (popupWindow_ != nullptr && PostCharToPopup(Key)) {
    Key = 0;
    return;
  }
  inherited::DoEditKeyPress(Key);
}

bool TkxCustomDropDownEdit::WantsTabKey() {
  return inherited::WantsTabKey() || (IsPopupVisible() && ActiveProperties()->PostPopupValueOnTab());
}

void TkxCustomDropDownEdit::BeforeTabExit(TShiftState Shift) {
  // Commits before the focus leaves, because DoExit closes with reason 0 and would drop the
  // choice.
  if (IsPopupVisible() && ActiveProperties()->PostPopupValueOnTab()) HidePopup(1);
  inherited::BeforeTabExit(Shift);
}

void TkxCustomDropDownEdit::ButtonPressed(Integer AButtonIndex) {
  inherited::ButtonPressed(AButtonIndex);
  const TkxCustomEditViewInfo* info = GetViewInfo();
  // AButtonIndex is a position in the view info's list, whose entries name the properties' button
  // they stand for. The range is checked after the inherited press.
  if (AButtonIndex >= 0 && AButtonIndex < info->ButtonCount() &&
      info->Button(AButtonIndex).ButtonIndex == ActiveProperties()->GetArrowButtonIndex())
    SetPopupOpen(true);
}

void TkxCustomDropDownEdit::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TkxScopedObjectLink self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  if (!self.Alive() || Button != mbLeft) return;
  const TPoint p{X, Y};
  // popupOpenAtPress_ stops the press that just closed the popup from opening it again, and
  // mouseActivating_ excludes the click replayed by SimulateMouseClick.
  if (ActiveProperties()->ClickOpensPopup() && !IsPopupVisible() && !popupOpenAtPress_ && Focused() &&
      !mouseActivating_ && PtInRect(&GetViewInfo()->ClientRect, p))
    SetPopupOpen(true);
}

bool TkxCustomDropDownEdit::RefreshContainer(TPoint P, Integer Button, TShiftState Shift, bool IsMouseEvent) {
  const TkxScopedObjectLink self(this);
  const bool result = inherited::RefreshContainer(P, Button, Shift, IsMouseEvent);
  if (!self.Alive()) return result;
  // A press on an embedded button that did not press it (the drop-down button of an open popup).
  const bool press = IsMouseEvent && Button != kxmbNone && (Shift.Contains(ssLeft) || Shift.Contains(ssRight) ||
                                                            Shift.Contains(ssMiddle));
  if (press && IsPopupVisible() && GetViewInfo()->IsPointOverButton(P) && GetViewInfo()->PressedButton == -1) {
    HidePopup(0);
    if (!self.Alive()) return result;
  }
  // The state at the press survives the press itself, which the closing hooks may have seen first.
  if (IsMouseEvent && !(Button == kxmbLeft && Shift.Contains(ssLeft))) UpdatePopupOpenAtPress();
  // The look is computed, not stored, so it is polled whenever the editor's state is refreshed.
  popupLookAndFeel_->Check();
  return result;
}

bool TkxCustomDropDownEdit::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  IkxTextEditLookupData* lookup = ActiveProperties()->UseLookupData() ? GetLookupDataInterface() : nullptr;
  if (!CanNavigateLookupByKey(true) || !IsPopupVisible() || lookup == nullptr || lookup->IsEmpty()) return false;
  TWinControl* list = lookup->GetList();
  if (list == nullptr || !list->HandleAllocated()) return false;
  // The message carries the signed wheel delta in the high word of wParam: -120 becomes 65416
  // there. The Word casts likewise keep negative screen coordinates from spilling into the other
  // half of lParam.
  SendMessageA(list->WindowHandle(), WM_MOUSEWHEEL, WPARAM(Word(SmallInt(WheelDelta))) << 16,
               LPARAM((Word(MousePos.Y) << 16) | Word(MousePos.X)));
  return true;
}

bool TkxCustomDropDownEdit::CanNavigateLookupByKey(bool AByKey) {
  if (IsInnerEditUnavailable()) return false;
  // Keys may always move through the list here. Other navigation is refused for an in-place editor
  // that is being edited with its popup closed.
  return !(IsInPlaceMode() && !AByKey && IsEditingActive() && !IsPopupVisible());
}

// --- Focus and other triggers ---

bool TkxCustomDropDownEdit::Focused() const {
  // An open popup counts as focus, so moving the focus into the popup window does not look like
  // leaving the editor.
  return inherited::Focused() || (popupWindow_ != nullptr && IsVisiblePopupWindow(popupWindow_.get()));
}

void TkxCustomDropDownEdit::DoExit() {
  const TkxScopedObjectLink self(this);
  HidePopup(0);
  // A show request still queued would open the popup under an editor without the focus.
  if (self.Alive()) CancelPendingPopup();
  if (self.Alive()) inherited::DoExit();
}

void TkxCustomDropDownEdit::DoStartDock(TDragObject*& DragObject) {
  const TkxScopedObjectLink self(this);
  HidePopup(0);
  if (self.Alive()) inherited::DoStartDock(DragObject);
}

void TkxCustomDropDownEdit::DoFocusChanged() {
  const TkxScopedObjectLink self(this);
  inherited::DoFocusChanged();
  // A popup that takes the focus is exempt. For the rest, the focus has to stay in the inner edit,
  // and the popup closes as soon as it is anywhere else.
  if (!self.Alive() || ActiveProperties()->PopupTakesFocus() || !IsPopupVisible() || InnerEdit() == nullptr) return;
  TWinControl* inner = InnerEdit()->GetInnerControlOwnControl();
  if (!inner->HandleAllocated() || GetFocus() != inner->WindowHandle()) HidePopup(0);
}

void TkxCustomDropDownEdit::PasteFromClipboard() {
  if (!InternalFocused()) return inherited::PasteFromClipboard();
  const TkxScopedObjectLink self(this);
  // Compared afterwards, so a paste that leaves the text unchanged does not open the popup.
  const std::string before = GetDisplayedText();
  inherited::PasteFromClipboard();
  if (!self.Alive() || GetDisplayedText() == before) return;
  if (!ActiveProperties()->ImmediateDropDown() || IsPopupVisible()) return;
  // The show request is posted first and the synchronising message after it, so the latter is
  // handled once the popup is visible; SyncLookupAfterPaste does nothing without it.
  SetPopupOpen(true);
  if (self.Alive() && ActiveProperties()->UseLookupData() && HandleAllocated())
    PostMessageA(WindowHandle(), KXM_SYNCLOOKUPAFTERPASTE, 0, 0);
}

void TkxCustomDropDownEdit::SyncLookupAfterPaste() {
  IkxTextEditLookupData* lookup = ActiveProperties()->UseLookupData() ? GetLookupDataInterface() : nullptr;
  if (!IsPopupVisible() || lookup == nullptr) return;
  Variant previous, current;
  lookup->GetCurrentKey(previous);
  DropDownWithClicksLocked(this, [lookup] { lookup->SyncFromText(); });
  lookup->GetCurrentKey(current);
  if (!VarSameTypeAndValue(previous, current)) MarkUserModified();
  const std::string text = GetDisplayedText();
  // In free text the match is highlighted only with the caret at the end and the text present in
  // the list. A list-only editor highlights it regardless.
  if (EditingStyle() == tesFreeText)
    SetFindSelection(SelStart() == Integer(text.size()) && lookup->ContainsText(text));
  else if (EditingStyle() == tesListOnly)
    SetFindSelection(true);
}

void TkxCustomDropDownEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_HINTSHOW:
      if (IsPopupVisible()) {
        Message.Result = 1;
        return;
      }
      break;
    case KXM_SYNCLOOKUPAFTERPASTE: return SyncLookupAfterPaste();
    case CM_BIDIMODECHANGED:
      // The popup reads and lays out as its editor does.
      inherited::Dispatch(Message);
      if (popupWindow_ != nullptr) popupWindow_->SetBiDiMode(BiDiMode());
      return;
    default: break;
  }
  inherited::Dispatch(Message);
}

// --- Settings and layout ---

void TkxCustomDropDownEdit::PropertiesChanged(TObject* Sender) {
  // A popup that may no longer be resized forgets that the user once did so. An open one is then
  // placed again with the new settings.
  if (!ActiveProperties()->PopupSizeable()) popupSizeChanged_ = false;
  if (IsPopupVisible()) PreparePopupWindow();
  inherited::PropertiesChanged(Sender);
}

TkxContainerStyleValues TkxCustomDropDownEdit::GetUnsupportedStyleValues() {
  // The inherited mask lists what the editor does not support, so clearing these four bits makes
  // the values available.
  return inherited::GetUnsupportedStyleValues() &
         ~(StyleValueBit(esvButtonStyle) | StyleValueBit(esvButtonTransparency) | StyleValueBit(esvPopupBorderStyle) |
           StyleValueBit(esvGradientButtons));
}

void TkxCustomDropDownEdit::ContainerStyleChanged(TObject* Sender) {
  inherited::ContainerStyleChanged(Sender);
  if (HandleAllocated() && popupLookAndFeel_ != nullptr) popupLookAndFeel_->Check();
}

void TkxCustomDropDownEdit::FillViewDataState(TkxCustomEditViewData& ViewData) {
  inherited::FillViewDataState(ViewData);
  if (auto* data = dynamic_cast<TkxCustomDropDownEditViewData*>(&ViewData)) {
    data->PopupVisible = IsPopupVisible();
    data->PopupOpenAtPress = popupOpenAtPress_;
    data->FoundItem = FindSelection();
  }
}

// --- In-place use ---

void TkxCustomDropDownEdit::ClearEditData() {
  auto* data = dynamic_cast<TkxCustomDropDownEditData*>(EditData());
  if (data == nullptr) return;
  data->PopupSizeChanged = false;
  data->PopupWidth = ActiveProperties()->PopupWidth();
  data->PopupHeight = ActiveProperties()->PopupHeight();
}

void TkxCustomDropDownEdit::PrepareForClick(std::unique_ptr<TkxCustomEditData>& EditData) {
  inherited::PrepareForClick(EditData);
  // The parameter hides the method of the same name, hence the explicit this. It is read after the
  // inherited call, and the flag it restores was saved by FinishInplace.
  auto* data = dynamic_cast<TkxCustomDropDownEditData*>(this->EditData());
  popupSizeChanged_ = data != nullptr && data->PopupSizeChanged && ActiveProperties()->PopupSizeable();
  if (ActiveProperties()->ImmediatePopup()) SetPopupOpen(true);
}

bool TkxCustomDropDownEdit::ForwardsActivationChar(char Key) {
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  // False when the activating character belongs to the popup. Enter is excepted, matching
  // PostCharToPopup, which refuses it too.
  return !(properties->ImmediateDropDown() && properties->PopupTakesFocus() && Key != '\r');
}

void TkxCustomDropDownEdit::ActivateByKey(char Key, std::unique_ptr<TkxCustomEditData>& EditData) {
  const TkxScopedObjectLink self(this);
  inherited::ActivateByKey(Key, EditData);
  if (!self.Alive() || ForwardsActivationChar(Key)) return;
  const TkxCustomDropDownEditProperties* properties = ActiveProperties();
  if (Byte(Key) >= 32 && properties->ImmediateDropDown() && !properties->ImmediatePopup()) SetPopupOpen(true);
  // The character follows the show request into the popup's queue, so the first key typed into a
  // cell is not lost.
  if (self.Alive() && popupWindow_ != nullptr) PostCharToPopup(Key);
}

void TkxCustomDropDownEdit::SimulateMouseClick(TShiftState Shift, Integer X, Integer Y,
                                               std::unique_ptr<TkxCustomEditData>& EditData) {
  const TkxScopedObjectLink self(this);
  // Tells MouseDown that this click merely activates the editor. The guard clears the flag even
  // after an error, provided the editor still exists.
  mouseActivating_ = true;
  const ScopeExit clear([&] {
    if (self.Alive()) mouseActivating_ = false;
  });
  inherited::SimulateMouseClick(Shift, X, Y, EditData);
}

bool TkxCustomDropDownEdit::KeepsKeyFromParent(Word Key, TShiftState Shift) {
  // While the popup is open in place, Escape (27) is kept from the parent, but a plain Down arrow
  // (40) is not; with Alt or Ctrl held, every key is kept.
  return IsInPlaceMode() && IsPopupVisible() &&
         (Shift.Contains(ssAlt) || Shift.Contains(ssCtrl) || Key < 32 || Key > 255);
}

void TkxCustomDropDownEdit::FinishInplace() {
  const TkxScopedObjectLink self(this);
  HidePopup(0);
  if (!self.Alive()) return;
  // HidePopup has already stored the size itself through HandlePopupClosed; this adds the flag
  // that PrepareForClick reads back.
  if (auto* data = dynamic_cast<TkxCustomDropDownEditData*>(EditData())) data->PopupSizeChanged = popupSizeChanged_;
  // Comes last because cancelling fires the close events, which may free the editor.
  CancelPendingPopup();
}
