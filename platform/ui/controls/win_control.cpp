// TWinControl: the window's life cycle (making, binding, recreating and destroying the handle),
// showing, the children, and the notifications passed on to them.  Bounds and the border are in
// win_control_bounds.cpp, message dispatch in win_control_dispatch.cpp, keys in win_control_keys.cpp,
// focus in win_control_focus.cpp, aligning in win_control_align.cpp, painting in
// win_control_paint.cpp.
#include "platform/ui/controls/win_control.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/bidi.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/controls/control_binding.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TWinControl)

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), brush_(std::make_unique<TBrush>()) {
  brush_->SetColor(Color());
  TWndMethod method;
  method = [this](TMessage& m) { MainWndProc(m); };
  // The instance captures this, so it belongs to this control alone and must not be used after the
  // destructor frees it.
  objectInstance_ = MakeObjectInstance(method);
}

TWinControl::~TWinControl() {
  Destroying();
  if (Parent() != nullptr) RemoveFocus(true);
  if (handle_ != nullptr) DestroyWindowHandle();
  // Takes children from the end, so windowed ones go before graphic ones. Unlinking a child before
  // freeing it makes the count fall on each pass, whatever FreeObject does with the child.
  while (ControlCount() != 0) {
    TControl* child = Controls(ControlCount() - 1);
    Remove(child);
    FreeObject(child);
  }
  // Leave the parent while still a TWinControl, so it drops this control from its window lists.
  SetParent(nullptr);
  // Freed only after the window is destroyed, because the window uses this instance as its
  // procedure and still receives messages while it goes.
  FreeObjectInstance(objectInstance_);
}

// --- freeing ---

bool TWinControl::HandlerRunsWithin() const {
  return inherited::HandlerRunsWithin() ||
         std::any_of(controls_.begin(), controls_.end(), [](const TControl* c) { return c->BusyWithin(); }) ||
         std::any_of(winControls_.begin(), winControls_.end(), [](const TWinControl* c) { return c->BusyWithin(); });
}

bool TWinControl::DefersFree() {
  if (GoesWithOwnerOrParent() || !BusyWithin()) return false;
  // With no window there is nothing to post CM_RELEASE to, so the base class decides whether the
  // free can wait.
  if (!MakeWindowToWaitOn()) return inherited::DefersFree();
  WaitToBeFreed();   // HandlersReturnedIn posts the release once the handlers have returned
  return true;
}

bool TWinControl::MakeWindowToWaitOn() {
  if (handle_ != nullptr) return true;
  TWinControl* top = this;
  // top trails c by one step, so the loop ends with top at the outermost parent, after checking
  // the whole chain for windows being destroyed.
  for (TWinControl* c = this; c != nullptr; top = c, c = c->Parent())
    if (c->ControlState().Contains(csDestroyingHandle)) return false;   // windows going, not coming
  if (top->handle_ == nullptr && top->parentWindow_ == nullptr) {
    // Asks for the styles first, because making a WS_CHILD window with no parent would end in
    // CreateWnd's EInvalidOperation. top has no parent, so the base CreateParams creates no window
    // here.
    TCreateParams params;
    top->CreateParams(params);
    if ((params.Style & WS_CHILD) != 0) return false;   // a child with no parent window
  }
  HandleNeeded();
  return true;
}

void TWinControl::HandlersReturnedIn(TComponent* Component) {
  if (!AnyFreeWaiting()) return;   // nothing to tell: the walk is spared after every message
  std::vector<TComponent*> above;   // the component, its owners and parents above it, each once
  const auto climb = [&above](TComponent* Up) {
    if (Up != nullptr && std::find(above.begin(), above.end(), Up) == above.end()) above.push_back(Up);
  };
  climb(Component);
  // Walks by index because climb appends to the vector during the loop, which could invalidate
  // iterators. A button both owned by a form and placed on it adds that form once, so the form is
  // told once.
  for (std::size_t i = 0; i < above.size(); ++i) {
    climb(above[i]->Owner());
    auto* control = dynamic_cast<TControl*>(above[i]);
    if (control == nullptr) continue;
    climb(control->Parent());
    control->HandlersReturned();   // may free it: the walk reads it no more
  }
}

void TWinControl::HandlersReturned() {
  if (handle_ == nullptr) return inherited::HandlersReturned();   // it waits as a graphic control does
  if (!ReadyToGo()) return;
  // The flag lets several handler returns share one posted message. ReleaseArrived clears it, so a
  // later wait can post again.
  if (!std::exchange(releasePosted_, true)) PostMessageA(handle_, CM_RELEASE, 0, 0);
}

void TWinControl::ReleaseArrived() {
  // Both pieces of waiting state are reset before FreeObject, since the object may be gone
  // afterwards. If the free is deferred once more, it starts from a clean state and a new
  // CM_RELEASE can be posted.
  releasePosted_ = false;
  StopWaiting();
  FreeObject(this);   // waits again, posting nothing, if a handler within has begun since
}

// --- handlers running ---

TRunningHandlers::~TRunningHandlers() {
  for (TCall* call = innermost_; call != nullptr; call = call->outer_) call->handlers_ = nullptr;
}

TRunningHandlers::TCall::TCall(TRunningHandlers& Handlers, TComponent* Component)
    : handlers_(&Handlers), component_(Component), outer_(Handlers.innermost_) {
  Handlers.innermost_ = this;
}

TRunningHandlers::TCall::~TCall() {
  if (handlers_ == nullptr) return;   // the component went under the call
  handlers_->innermost_ = outer_;
  if (outer_ == nullptr) TWinControl::HandlersReturnedIn(component_);
}

// --- the window ---

HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_ != nullptr) return;
  // The parent's window must exist first, as it becomes WndParent; the call climbs until it meets
  // a parent that has a window or has no parent itself.
  if (Parent() != nullptr) Parent()->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateParams(TCreateParams& Params) {
  // Resets the whole structure, so an override has to call this version first and make its own
  // changes afterwards.
  Params = TCreateParams{};
  Params.Caption = text_;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (UseRightToLeftReading()) Params.ExStyle |= WS_EX_RTLREADING;
  if (UseRightToLeftScrollBar()) Params.ExStyle |= WS_EX_LEFTSCROLLBAR;
  if (ControlStyle().Contains(csAcceptsControls)) {
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  // A disabled window gets no mouse input from the system, so a control being designed is created
  // enabled whatever its Enabled says.
  if (!ComponentState().Contains(csDesigning) && !Enabled()) Params.Style |= WS_DISABLED;
  if (tabStop_) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  // Parent()->Handle() makes the parent's window when it has none, so merely asking for the
  // parameters can create windows above this one.
  Params.WndParent = Parent() != nullptr ? Parent()->Handle() : parentWindow_;
  Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  Params.WindowClass.lpfnWndProc = &DefWindowProcA;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // If the class is not found, Params stays as it was, and the control keeps DefWindowProcA as its
  // default procedure.
  if (!GetClassInfoExA(nullptr, ControlClassName, &wc)) return;
  const UINT keep = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_CLASSDC | CS_PARENTDC | CS_SAVEBITS;
  // Drops the style bits not listed, such as CS_GLOBALCLASS, since the copy is registered as a new
  // class. The extra window bytes are kept, because the wrapped procedure may store its data
  // there.
  wc.style &= keep;
  // The copy must not carry the old name; the class is registered under WinClassName.
  wc.lpszClassName = nullptr;
  Params.WindowClass = wc;
}

void TWinControl::CreateHandle() {
  if (handle_ != nullptr) return;
  CreateWnd();
  BindControl(handle_, this);
  // Puts the window directly below the next higher sibling that has one, so the screen order
  // follows winControls_ even when the windows are made in another order.
  if (Parent() != nullptr)
    SetWindowPos(handle_, Parent()->PrecedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (Integer i = 0; i < ControlCount(); ++i) Controls(i)->UpdateAnchorRules();
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (params.WndParent == nullptr && (params.Style & WS_CHILD) != 0) {
    // While its owner is being read from a stream, a control can need a window before it has a
    // parent; the owner's window then serves as the parent. In other cases a child window without
    // a parent is an error.
    auto* owner = dynamic_cast<TWinControl*>(Owner());
    if (owner == nullptr || !Owner()->ComponentState().Contains(csReading))
      throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    params.WndParent = owner->Handle();
  }
  // Stored before the window is made, because messages already arrive during CreateWindowExA and
  // unhandled ones go to this procedure.
  defWndProc_ = params.WindowClass.lpfnWndProc;
  RegisterControlClass(params.WinClassName, params.WindowClass);
  // The first messages come before CreateWindowExA returns a handle, so the control being created
  // is published here for the window procedure to find. It is cleared even on an exception, so
  // that a later window is not bound to this control.
  CreationControl() = this;
  {
    const ScopeExit atEnd([&] { CreationControl() = nullptr; });
    CreateWindowHandle(params);
  }
  if (handle_ == nullptr) throw EOutOfResources("Error creating window");
  // The window received the text as its caption and holds it from here on; DestroyWnd reads it
  // back into text_ before the window goes.
  text_.clear();
  UpdateBounds();
  Perform(WM_SETFONT, WPARAM(Font()->Handle()), 1);
  if (AutoSize()) AdjustSize();
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
  HWND h = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(), Params.Style,
                           Params.X, Params.Y, Params.Width, Params.Height, Params.WndParent, nullptr, nullptr,
                           Params.Param);
  // The window procedure may already have set handle_ through BindHandle during the call; the
  // returned value only fills the gap when it did not. After a failure handle_ is null, and
  // CreateWnd throws.
  if (handle_ == nullptr) handle_ = h;
}

void TWinControl::BindHandle(HWND Handle) {
  handle_ = Handle;
  // Replaces the class's procedure for this window, so later messages go straight to this
  // control's MainWndProc.
  SetWindowLongPtrA(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(objectInstance_));
  // For a child window GWLP_ID is its identifier, and a missing one is filled with the handle
  // value, which no sibling window shares. For other windows the slot is not a child id, so it is
  // left alone.
  if ((GetWindowLongPtrA(Handle, GWL_STYLE) & WS_CHILD) != 0 && GetWindowLongPtrA(Handle, GWLP_ID) == 0)
    SetWindowLongPtrA(Handle, GWLP_ID, reinterpret_cast<LONG_PTR>(Handle));
  BindControl(Handle, this);
}

void TWinControl::DestroyHandle() {
  if (handle_ == nullptr) return;
  // Children go first, so that each runs its own DestroyWnd and saves its text. Destroying this
  // window at once would take the child windows with it before their text was read.
  for (TWinControl* child : winControls_) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::DestroyWnd() {
  text_ = GetText();
  TControlCanvas::FreeDeviceContexts(handle_);
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  // Marks the time during which DestroyWindow sends its messages. MakeWindowToWaitOn checks the
  // flag on the whole parent chain, so no new window is made under one that is going.
  SetControlState(ControlState() + TControlState{csDestroyingHandle});
  DestroyWindow(handle_);
  SetControlState(ControlState() - TControlState{csDestroyingHandle});
  handle_ = nullptr;
}

void TWinControl::RecreateWnd() {
  if (handle_ != nullptr) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage&) {
  // Must be read before the window goes, since destroying it loses the focus.
  const bool wasFocused = Focused();
  DestroyHandle();
  // Makes the window again only if the control should show; otherwise it stays without one until
  // something asks for Handle, which is why handle_ is tested below.
  UpdateControlState();
  if (wasFocused && handle_ != nullptr) ::SetFocus(handle_);
}

HWND TWinControl::DetachHandle() {
  HWND kept = handle_;
  // With handle_ null, DestroyHandle returns at once, so RemoveControl leaves the detached window
  // alive.
  handle_ = nullptr;
  return kept;
}

void TWinControl::SetParentWindow(HWND Value) {
  if (Parent() != nullptr || parentWindow_ == Value) return;
  // A window that stays under some outside parent is moved in place and keeps its state. Gaining
  // or losing that parent destroys it instead, and UpdateControlState makes a new one if the
  // control should show.
  if (handle_ != nullptr && parentWindow_ != nullptr && Value != nullptr) {
    parentWindow_ = Value;
    ::SetParent(handle_, Value);
  } else {
    DestroyHandle();
    parentWindow_ = Value;
  }
  UpdateControlState();
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  // Passed on while handle_ is still set; only afterwards are the binding and the handle dropped.
  DefaultHandler(Message);
  UnbindControl(handle_);
  handle_ = nullptr;
  showing_ = false;
}

// winControls_ runs bottom first, so the siblings after Control lie above it. With A, B, C where B
// has no window, A gets C's handle and C gets HWND_TOP. Control must be in the list.
HWND TWinControl::PrecedingWindow(TWinControl* Control) const {
  auto it = std::find(winControls_.begin(), winControls_.end(), Control);
  for (++it; it < winControls_.end(); ++it)
    if ((*it)->handle_ != nullptr) return (*it)->handle_;
  return HWND_TOP;
}

// --- showing ---

void TWinControl::UpdateControlState() {
  TWinControl* control = this;
  while (control->Parent() != nullptr) {
    control = control->Parent();
    // Nothing can appear under a parent that is not showing; when that parent is shown, its
    // UpdateShowing reaches down to this control.
    if (!control->Showing()) return;
  }
  if (AsParentForm(control) != nullptr || control->parentWindow_ != nullptr) UpdateShowing();
}

void TWinControl::UpdateShowing() {
  const bool designing = ComponentState().Contains(csDesigning);
  const bool noDesignVisible = ControlStyle().Contains(csNoDesignVisible);
  // At run time this comes down to Visible. While designing, Visible is ignored: the control shows
  // unless csNoDesignVisible is set. A control still reading its state stays hidden in both cases.
  const bool show = ((Visible() && (!designing || !noDesignVisible)) || (designing && !noDesignVisible)) &&
                    !ControlState().Contains(csReadingState);
  if (show) {
    if (handle_ == nullptr) CreateHandle();
    // Children are brought up before this control appears. The loop uses a copy of the list,
    // because showing a child can run code that adds or removes children.
    for (TWinControl* child : std::vector<TWinControl*>(winControls_)) child->UpdateShowing();
  }
  if (handle_ == nullptr || showing_ == show) return;
  // Set before the message because CMShowingChanged reads it to choose between showing and hiding.
  // If a handler throws, the old value returns, so the next call tries again.
  showing_ = show;
  try {
    Perform(CM_SHOWINGCHANGED, 0, 0);
  } catch (...) {
    showing_ = !show;
    throw;
  }
}

void TWinControl::CMShowingChanged(TMessage&) {
  const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0, flags | (showing_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage&) {
  if (!Visible() && Parent() != nullptr) RemoveFocus(false);
  if (!ComponentState().Contains(csDesigning) || ControlStyle().Contains(csNoDesignVisible)) UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage&) {
  if (!Enabled() && Parent() != nullptr) RemoveFocus(false);
  if (handle_ != nullptr && !ComponentState().Contains(csDesigning)) EnableWindow(handle_, Enabled());
}

// --- children ---

TControl* TWinControl::Controls(Integer Index) const {
  const Integer graphic = Integer(controls_.size());
  // One index covers both lists, graphic children first. With 2 graphic and 3 windowed children,
  // index 3 is winControls_[1], and 5 throws.
  if (Index < 0 || Index >= ControlCount()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return Index < graphic ? controls_[std::size_t(Index)] : winControls_[std::size_t(Index - graphic)];
}

void TWinControl::Insert(TControl* AControl) {
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    // A new child goes to the end of both lists: on top of its windowed siblings and last in tab
    // order.
    winControls_.push_back(w);
    tabList_.push_back(w);
  } else {
    controls_.push_back(AControl);
  }
  AControl->SetParentField(this);
}

void TWinControl::Remove(TControl* AControl) {
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    std::erase(tabList_, w);
    std::erase(winControls_, w);
  } else {
    std::erase(controls_, AControl);
  }
  AControl->SetParentField(nullptr);
}

void TWinControl::InsertControl(TControl* AControl) {
  AControl->ValidateContainer(this);
  // CM_CONTROLLISTCHANGE is sent before the control joins the list and CM_CONTROLCHANGE after.
  // RemoveControl mirrors this, so CM_CONTROLCHANGE finds the control among the children both
  // times.
  Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), 1);
  Insert(AControl);
  if (!AControl->ComponentState().Contains(csReading)) {
    // Colour, font and the other settings taken from the parent are brought up to date before
    // UpdateControlState may make the window, which then starts with them.
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
      w->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
      w->UpdateControlState();
    } else if (handle_ != nullptr) {
      AControl->Invalidate();
    }
    AlignControl(AControl);
  }
  Perform(CM_CONTROLCHANGE, WPARAM(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
  Perform(CM_CONTROLCHANGE, WPARAM(AControl), 0);
  if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
    w->RemoveFocus(true);
    // Done while the control still has its parent; Remove clears that link and takes the control
    // out of the lists.
    w->DestroyHandle();
  } else if (handle_ != nullptr) {
    AControl->InvalidateControl(AControl->Visible(), false);
  }
  Remove(AControl);
  Perform(CM_CONTROLLISTCHANGE, WPARAM(AControl), 0);
  Realign();
}

bool TWinControl::ContainsControl(const TControl* Control) const {
  while (Control != nullptr && Control != this) Control = Control->Parent();
  // The search starts at Control itself, so a control counts as containing itself; null gives
  // false.
  return Control != nullptr;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) {
  auto hit = [&](TControl* c) {
    // Moves the point into the child's coordinates: for Pos (50, 40) and a child at (30, 10), p is
    // (20, 30).
    const TPoint p{Pos.X - c->Left(), Pos.Y - c->Top()};
    const TRect client = c->ClientRect();
    if (!PtInRect(&client, p)) return false;
    if (c->ComponentState().Contains(csDesigning))
      return c->Visible() || !c->ControlStyle().Contains(csNoDesignVisible);
    // Being inside the rectangle is not enough at run time: the child can still refuse the point
    // by answering CM_HITTEST with 0.
    return c->Visible() && (c->Enabled() || AllowDisabled) && c->Perform(CM_HITTEST, 0, PointToLParam(p)) != 0;
  };
  // Windowed children lie above graphic ones, and both lists run bottom first, so searching them
  // backwards returns the topmost hit.
  if (AllowWinControls)
    for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
      if (hit(*it)) return *it;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (hit(*it)) return *it;
  return nullptr;
}

TControl* TWinControl::FindChildControl(std::string_view ControlName) const {
  for (Integer i = 0; i < ControlCount(); ++i)
    if (SameText(Controls(i)->Name(), ControlName)) return Controls(i);
  return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
  for (Integer i = 0; i < ControlCount(); ++i) {
    Controls(i)->WindowProc(Message);
    // A non-zero Result stops the round. All children share one TMessage, so whatever one writes
    // into it is seen by the next.
    if (Message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT Msg) {
  TMessage message{Msg, 0, 0, 0};
  Broadcast(message);
}

void TWinControl::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Passes on only children owned by Root; a control placed here but owned by another component
    // is left out.
    if (c->Owner() == Root) Proc(c);
  }
}

void TWinControl::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* control = dynamic_cast<TControl*>(Child)) control->SetZOrderPosition(Order);
}

void TWinControl::SetParent(TWinControl* AParent) {
  // A control has either a parent control or an outside parent window, not both. Taking a parent
  // therefore drops the window made under the outside one.
  if (Parent() == nullptr && AParent != nullptr && parentWindow_ != nullptr) {
    DestroyHandle();
    parentWindow_ = nullptr;
  }
  inherited::SetParent(AParent);
}

// --- notifications ---

void TWinControl::CMColorChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // The brush is updated before the children are told, so a child that looks at it while handling
  // the message finds the new colour.
  brush_->SetColor(Color());
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  if (handle_ != nullptr) Perform(WM_SETFONT, WPARAM(Font()->Handle()), 0);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::SetCtl3D(bool Value) {
  if (ctl3D_ == Value) return;
  ctl3D_ = Value;
  // A value set directly ends following the parent; CMParentCtl3DChanged sets the flag again after
  // using this setter.
  parentCtl3D_ = false;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool Value) {
  if (parentCtl3D_ == Value) return;
  parentCtl3D_ = Value;
  if (Parent() != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
  if (ControlStyle().Contains(csFramed) && Parent() != nullptr && handle_ != nullptr && IsWindowVisible(handle_))
    InvalidateFrame();
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMParentCtl3DChanged(TMessage& Message) {
  if (!parentCtl3D_) return;
  // A non-zero WParam means the sender supplies the value in LParam; otherwise it is read from the
  // parent, if there is one.
  if (Message.WParam != 0)
    SetCtl3D(Message.LParam != 0);
  else if (Parent() != nullptr)
    SetCtl3D(Parent()->Ctl3D());
  // SetCtl3D clears this flag when the value changes, even though the value came from the parent;
  // without restoring it the control would follow only the first change.
  parentCtl3D_ = true;
}

void TWinControl::CMShowHintChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage& Message) {
  inherited::Dispatch(Message);
  // A non-zero WParam lets the sender announce the change without having the window recreated; the
  // children are told either way.
  if (SysLocaleMiddleEast() && Message.WParam == 0) RecreateWnd();
  NotifyControls(CM_PARENTBIDIMODECHANGED);
}
