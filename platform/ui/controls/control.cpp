// TControl: construction, appearance properties, text, and message handling.
#include "platform/ui/controls/control.h"

#include <cstring>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/host/application_hooks.h"
#include "platform/classes/components/basic_action.h"
#include "platform/ui/controls/bidi.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/controls/size_constraints.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/windows/window_styles.h"

PR_PUBLISH(TControl) {
  p.Property("Left", &TControl::Left, &TControl::SetLeft).NoDefault();
  p.Property("Top", &TControl::Top, &TControl::SetTop).NoDefault();
  p.Property("Width", &TControl::Width, &TControl::SetWidth).NoDefault();
  p.Property("Height", &TControl::Height, &TControl::SetHeight).NoDefault();
  p.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(CursorTypeInfo()).Default(crDefault);
  p.Property("Hint", &TControl::Hint, &TControl::SetHint).Stored(&TControl::IsHintStored);
  p.Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
      .Stored(&TControl::IsHelpContextStored)
      .Default(0);
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner),
      constraints_(std::make_unique<TSizeConstraints>(this)),
      font_(std::make_unique<TFont>()),
      controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks} {
  // The pointer names a virtual member, so the binding reaches a derived class's WndProc too.
  WindowProc.Bind(this, &TControl::WndProc);
  font_->SetOwnerObject(this);
  font_->OnChange.Bind(this, &TControl::FontChanged);
  constraints_->OnChange.Bind(this, &TControl::ConstraintsChanged);
}

// Inside a destructor the virtual SetParent runs as TControl's own. Without it the parent's list
// would keep a pointer to a dead control. StopWaiting keeps freesWaiting_ right when a control
// whose free waits goes with its owner instead.
TControl::~TControl() {
  if (ApplicationHooks().ControlDestroyed != nullptr) ApplicationHooks().ControlDestroyed(this);
  SetParent(nullptr);
  StopWaiting();
}

// --- freeing ---

bool TControl::GoesWithOwnerOrParent() const {
  const auto destroying = [](const TComponent* c) {
    return c != nullptr && c->ComponentState().Contains(csDestroying);
  };
  return destroying(this) || destroying(Owner()) || destroying(Parent());
}

bool TControl::DefersFree() {
  if (GoesWithOwnerOrParent() || !HandlingMessage()) return inherited::DefersFree();
  WaitToBeFreed();   // goes when its outermost message returns (HandlersReturned)
  return true;
}

void TControl::WaitToBeFreed() {
  // exchange returns the old flag, so freeing the same control twice counts once: the first call
  // adds 1, the second nothing.
  if (!std::exchange(freeWaiting_, true)) ++freesWaiting_;
  SetMouseCapture(false);
}

void TControl::StopWaiting() {
  if (std::exchange(freeWaiting_, false)) --freesWaiting_;
}

bool TControl::ReadyToGo() const {
  // csDestroying rules out a control whose destruction is already under way.
  return freeWaiting_ && !ComponentState().Contains(csDestroying) && !BusyWithin();
}

void TControl::HandlersReturned() {
  if (!ReadyToGo()) return;
  // The wait ends before the free, because nothing of the control may be touched after FreeObject.
  StopWaiting();
  FreeObject(this);
}

void* TControl::operator new(std::size_t Size) { return ::operator new(Size); }

void TControl::operator delete(void* Storage) noexcept { ::operator delete(Storage); }

void TControl::operator delete(TControl* Control, std::destroying_delete_t) {
  // A destroying delete gets the object before any destructor has run, so returning here leaves it
  // whole.
  if (Control->DefersFree()) return;
  // Taken while the object lives: dynamic_cast needs its run-time type, which is gone after the
  // destructor.
  void* const storage = dynamic_cast<void*>(Control);   // the whole object's, whatever class derives
  Control->~TControl();
  ::operator delete(storage);
}

// --- messages ---

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{Msg, WParam, LParam, 0};
  // Registered before WindowProc runs, so a free asked for by a handler finds the control busy and
  // waits. The result is read before this object ends, and its end may free the control.
  const TRunningHandlers::TCall call(messages_, this);
  WindowProc(message);
  return message.Result;
}

namespace {

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

}  // namespace

void TControl::WndProc(TMessage& Message) {
  if (ComponentState().Contains(csDesigning) && IsMouseMessage(Message.Msg) &&
      Perform(CM_DESIGNHITTEST, Message.WParam, Message.LParam) == 0)
    return;   // at design time a control takes only the mouse messages it asks for
  if (IsMouseMessage(Message.Msg)) {
    if (!controlStyle_.Contains(csDoubleClicks)) {
      switch (Message.Msg) {
        case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
          // One distance fits all three buttons: 0x203 becomes 0x201 for the left, 0x206 becomes
          // 0x204 for the right, 0x209 becomes 0x207 for the middle. The switch below then treats
          // a changed left double-click as a plain press.
          Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
          break;
      }
    }
    switch (Message.Msg) {
      case WM_MOUSEMOVE:
        if (ApplicationHooks().HintMouseMessage != nullptr) ApplicationHooks().HintMouseMessage(this, Message);
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (dragMode_ == dmAutomatic) {
          // The drag uses up the press: returning skips Dispatch and leaves csLButtonDown unset.
          BeginAutoDrag();
          return;
        }
        controlState_.Include(csLButtonDown);
        break;
      case WM_LBUTTONUP:
        controlState_.Exclude(csLButtonDown);
        break;
    }
  }
  Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: return WMMouseButton(Message, mbLeft, true, false);
    case WM_LBUTTONDBLCLK: return WMMouseButton(Message, mbLeft, true, true);
    case WM_LBUTTONUP: return WMMouseButton(Message, mbLeft, false, false);
    case WM_RBUTTONDOWN: return WMMouseButton(Message, mbRight, true, false);
    case WM_RBUTTONDBLCLK: return WMMouseButton(Message, mbRight, true, true);
    case WM_RBUTTONUP: return WMMouseButton(Message, mbRight, false, false);
    case WM_MBUTTONDOWN: return WMMouseButton(Message, mbMiddle, true, false);
    case WM_MBUTTONDBLCLK: return WMMouseButton(Message, mbMiddle, true, true);
    case WM_MBUTTONUP: return WMMouseButton(Message, mbMiddle, false, false);
    case WM_MOUSEMOVE: return WMMouseMove(Message);
    case WM_MOUSEWHEEL: case CM_MOUSEWHEEL: return WMMouseWheel(Message);
    case WM_CONTEXTMENU: return WMContextMenu(Message);
    case WM_CANCELMODE: return WMCancelMode(Message);
    // IsVisible is true even for a control just hidden, so the area it covered is painted again;
    // opaque is claimed only while it is visible.
    case CM_VISIBLECHANGED: return InvalidateControl(true, visible_ && controlStyle_.Contains(csOpaque));
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED: return Invalidate();
    case CM_PARENTFONTCHANGED: return CMParentFontChanged(Message);
    case CM_PARENTCOLORCHANGED: return CMParentColorChanged(Message);
    case CM_PARENTSHOWHINTCHANGED: return CMParentShowHintChanged(Message);
    case CM_PARENTBIDIMODECHANGED: return CMParentBiDiModeChanged(Message);
    case CM_BIDIMODECHANGED:
      // A nonzero WParam suppresses the repaint.
      if (SysLocaleMiddleEast() && Message.WParam == 0) Invalidate();
      return;
    case CM_MOUSEENTER: return CMMouseEnterLeave(Message, true);
    case CM_MOUSELEAVE: return CMMouseEnterLeave(Message, false);
    case CM_HITTEST: Message.Result = HTCLIENT; return;
    case CM_DRAG: return CMDrag(Message);
    default: return DefaultHandler(Message);
  }
}

void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETTEXT: {
      // Without this test WParam - 1 would wrap to the largest value and a buffer of no size would
      // be written.
      if (Message.WParam == 0) return;
      // WParam counts the terminator: for Hello and a size of 4, n is min(5, 3) = 3, so the buffer
      // gets Hel and a zero.
      const std::size_t n = std::min<std::size_t>(text_.size(), Message.WParam - 1);
      char* out = reinterpret_cast<char*>(Message.LParam);
      std::memcpy(out, text_.data(), n);
      out[n] = '\0';
      Message.Result = LRESULT(n);
      return;
    }
    case WM_GETTEXTLENGTH: Message.Result = LRESULT(text_.size()); return;
    case WM_SETTEXT: text_ = reinterpret_cast<const char*>(Message.LParam); return;
  }
}

// --- text ---

Integer TControl::GetTextLen() const {
  // Asked by message, so a class that keeps its text elsewhere can answer; Perform is not const,
  // hence the cast.
  return Integer(const_cast<TControl*>(this)->Perform(WM_GETTEXTLENGTH, 0, 0));
}

Integer TControl::GetTextBuf(char* Buffer, Integer BufSize) const {
  return Integer(const_cast<TControl*>(this)->Perform(WM_GETTEXT, WPARAM(BufSize), LPARAM(Buffer)));
}

std::string TControl::GetText() const {
  std::string text(std::size_t(GetTextLen()), '\0');
  // For a length of 5 the size passed is 6, and the terminator lands on the string's own closing
  // zero. The resize drops what was announced but not copied.
  if (!text.empty()) text.resize(std::size_t(GetTextBuf(text.data(), Integer(text.size()) + 1)));
  return text;
}

void TControl::SetText(const std::string& Value) {
  if (GetText() != Value) SetTextBuf(Value.c_str());
}

void TControl::SetTextBuf(const char* Buffer) {
  Perform(WM_SETTEXT, 0, LPARAM(Buffer));
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetName(const std::string& NewName) {
  // A control whose caption still shows its name follows a rename (the designer's default caption).
  const bool changeText = controlStyle_.Contains(csSetCaption) &&
                          !ComponentState().Contains(csLoading) && Name() == GetText() &&
                          (Owner() == nullptr || !Owner()->ComponentState().Contains(csLoading));
  // The test above must come first, as Name() is new after this. With name and caption both
  // Button1, a rename to Button2 changes both; a caption OK stays.
  inherited::SetName(NewName);
  if (changeText) SetText(NewName);
}

// --- appearance ---

void TControl::SetVisible(bool Value) {
  if (visible_ == Value) return;
  // Runs while visible_ is still old, so an override that raises leaves the control unchanged.
  VisibleChanging();
  visible_ = Value;
  Perform(CM_VISIBLECHANGED, WPARAM(Value), 0);
  RequestAlign();
}

void TControl::Show() {
  if (parent_ != nullptr) parent_->Show();
  if (!ComponentState().Contains(csDesigning) || controlStyle_.Contains(csNoDesignVisible)) SetVisible(true);
}

void TControl::SetEnabled(bool Value) {
  if (enabled_ == Value) return;
  enabled_ = Value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetFont(TFont* Value) { font_->Assign(Value); }

void TControl::FontChanged(TObject*) {
  // Any font change ends following the parent; CMParentFontChanged sets the flag again when the
  // change came from there.
  parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
  if (color_ == Value) return;
  color_ = Value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
  if (parentFont_ == Value) return;
  parentFont_ = Value;
  // WParam 0 makes the handler fetch the parent's font itself. While csReading is set nothing is
  // sent, since ReadState sends the message after the values are read.
  if (parent_ != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
  if (parentColor_ == Value) return;
  parentColor_ = Value;
  if (parent_ != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::CMParentFontChanged(TMessage& Message) {
  if (!parentFont_) return;
  if (Message.WParam != 0)
    SetFont(reinterpret_cast<TFont*>(Message.LParam));
  else if (parent_ != nullptr)
    SetFont(parent_->Font());
  // SetFont can clear the flag through FontChanged; without this line the control would follow its
  // parent once and then stop.
  parentFont_ = true;
}

void TControl::CMParentColorChanged(TMessage& Message) {
  if (!parentColor_) return;
  if (Message.WParam != 0)
    SetColor(TColor(Message.LParam));
  else if (parent_ != nullptr)
    SetColor(parent_->Color());
  parentColor_ = true;
}

void TControl::SetShowHint(bool Value) {
  if (showHint_ == Value) return;
  showHint_ = Value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
  if (parentShowHint_ == Value) return;
  parentShowHint_ = Value;
  if (parent_ != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!parentShowHint_ || parent_ == nullptr) return;
  SetShowHint(parent_->ShowHint());
  parentShowHint_ = true;
}

void TControl::SetBiDiMode(TBiDiMode Value) {
  if (biDiMode_ == Value) return;
  biDiMode_ = Value;
  parentBiDiMode_ = false;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value) {
  if (parentBiDiMode_ == Value) return;
  parentBiDiMode_ = Value;
  if (parent_ != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
  if (!parentBiDiMode_ || parent_ == nullptr) return;
  SetBiDiMode(parent_->BiDiMode());
  parentBiDiMode_ = true;
}

// With the system switch off, this and the three tests below answer false whatever BiDiMode is.
bool TControl::IsRightToLeft() const { return SysLocaleMiddleEast() && biDiMode_ != bdLeftToRight; }

bool TControl::UseRightToLeftAlignment() const { return SysLocaleMiddleEast() && biDiMode_ == bdRightToLeft; }

bool TControl::UseRightToLeftReading() const { return SysLocaleMiddleEast() && biDiMode_ != bdLeftToRight; }

bool TControl::UseRightToLeftScrollBar() const {
  return SysLocaleMiddleEast() && biDiMode_ != bdLeftToRight && biDiMode_ != bdRightToLeftReadingOnly;
}

Integer TControl::DrawTextBiDiModeFlags(Integer Flags) const {
  // The :: is needed: the bare name would find this one-argument member, and the call would not
  // compile.
  return ::DrawTextBiDiModeFlags(Flags, UseRightToLeftAlignment(), UseRightToLeftReading());
}

Integer TControl::DrawTextBiDiModeFlagsReadingOnly() const {
  return ::DrawTextBiDiModeFlags(0, false, UseRightToLeftReading());
}

void TControl::SetCursor(TCursor Value) {
  if (cursor_ == Value) return;
  cursor_ = Value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* Value) {
  popupMenu_ = Value;
  // Has Notification told when the menu is freed; otherwise popupMenu_ would point to a dead
  // object. A replaced menu may still report its end, which changes nothing, as Notification
  // compares with the current one.
  if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && popupMenu_ == AComponent) popupMenu_ = nullptr;
  // A freed action has unregistered the link before its removal is announced: the link then has
  // no action left.
  if (Operation == opRemove && actionLink_ != nullptr && (AComponent == Action() || Action() == nullptr))
    SetAction(nullptr);
}

void TControl::ReadState(TReader* Reader) {
  controlState_.Include(csReadingState);
  // Set before the control's own properties are read, so their setters already find the parent. A
  // reader parent that is no windowed control changes nothing.
  if (auto* parent = dynamic_cast<TWinControl*>(Reader->Parent())) SetParent(parent);
  {
    const ScopeExit atEnd([&] { controlState_.Exclude(csReadingState); });
    inherited::ReadState(Reader);
  }
  // The handlers for parent changes act only while their flag is still set, so a colour read as
  // the control's own is kept.
  if (parent_ == nullptr) return;
  // Values the control takes from its parent follow the parent now that its own are read.
  Perform(CM_PARENTCOLORCHANGED, 0, 0);
  Perform(CM_PARENTFONTCHANGED, 0, 0);
  Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  Perform(CM_SYSFONTCHANGED, 0, 0);
  Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

void TControl::Loaded() {
  inherited::Loaded();
  // CheckDefaults is true, so non-default values read from the stream are not overwritten by the
  // action's.
  if (Action() != nullptr) ActionChange(Action(), true);
  // SetParent ran before the bounds were read, so the anchor rules are taken again from the loaded
  // ones.
  UpdateAnchorRules();
}

void TControl::CMMouseEnterLeave(TMessage& Message, bool Enter) {
  // LParam names the child the message came through. For a button on a panel, the button gets 0
  // and fires its event, while the panel gets the button and fires nothing.
  if (parent_ != nullptr) parent_->Perform(Enter ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, LPARAM(this));
  if (Message.LParam == 0) (Enter ? OnMouseEnter : OnMouseLeave)(this);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* Value) {
  // Null, or a component that is no windowed control, is ignored, so this call cannot take a
  // control off its parent.
  if (auto* parent = dynamic_cast<TWinControl*>(Value); parent != nullptr && parent != parent_) SetParent(parent);
}

void TControl::SetParent(TWinControl* AParent) {
  if (parent_ == AParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  // The old list is left before the new one is joined, so the control is not in two at once.
  // Setting parent_ is left to RemoveControl and InsertControl.
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (AParent != nullptr) {
    AParent->InsertControl(this);
    UpdateAnchorRules();
  }
}

IParentForm* AsParentForm(const TControl* Control) {
  // A cast across to a separate interface by the object's run-time type; null gives null.
  return dynamic_cast<IParentForm*>(const_cast<TControl*>(Control));
}

IParentForm* ParentFormOf(const TControl* Control) {
  while (Control != nullptr && Control->Parent() != nullptr) Control = Control->Parent();
  return AsParentForm(Control);
}
