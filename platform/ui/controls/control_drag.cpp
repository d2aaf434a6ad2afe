// Dragging: the drag of one control at a time, run from a hidden window holding the capture.
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/host/screen_hooks.h"
#include "platform/ui/pictures/drag_image_list.h"
#include "platform/ui/controls/drag_object.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/host/mouse.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TDragObject)
PR_IMPLEMENT_CLASS(TDragControlObject)

// The source's part of the end of a drag (DoEndDrag and DoEndDock are protected; this is their friend).
void EndDragOf(TControl* Control, TObject* Target, Integer X, Integer Y, bool Dock) {
  if (Dock)
    Control->DoEndDock(Target, X, Y);
  else
    Control->DoEndDrag(Target, X, Y);
}

namespace {

// The state of one drag, from BeginDrag until DragDone takes it apart. object points either into
// owned or to an object supplied by the start handler, which this struct does not delete.
struct Drag {
  TControl* control = nullptr;
  TDragObject* object = nullptr;
  TDragDockObject* dock = nullptr;      // the object again when this is a dock drag
  std::unique_ptr<TDragObject> owned;   // the drag object made for a control without one
  TDragImageList* images = nullptr;     // dragging its image over the screen, or none
  HWND window = nullptr;
  TPoint start;
  // The distance in pixels the mouse must move, horizontally or vertically, before the drag
  // becomes active.
  Integer threshold = 0;
  bool active = false;
  // The target's answer to the latest dmDragMove; DragDone relies on it when the button is
  // released.
  bool accepted = false;
};

// An empty pointer means that no drag is running, and it is the test used throughout this file.
std::unique_ptr<Drag>& Current() {
  static std::unique_ptr<Drag> drag;
  return drag;
}

// While BeginDrag asks DoStartDrag for a drag object: the flag CancelDrag sets to refuse the drag.
bool*& StartCancelled() {
  static bool* flag = nullptr;
  return flag;
}

// A dock drag's object: the one the start handed when it is a dock object, grabbed where the
// mouse holds the control; nullptr when the handler gave a plain drag object.
TDragDockObject* StartDockObject(TControl* control, TDragObject* object, TPoint mouse) {
  auto* dock = dynamic_cast<TDragDockObject*>(object);
  if (dock == nullptr) return nullptr;
  // Left and Top are relative to the parent, so they are converted to the screen; without a parent
  // they are taken as screen coordinates already.
  const TPoint origin = control->Parent() != nullptr
                            ? control->Parent()->ClientToScreen(TPoint{control->Left(), control->Top()})
                            : TPoint{control->Left(), control->Top()};
  dock->SetGrabOffset(TPoint{mouse.X - origin.X, mouse.Y - origin.Y});
  dock->MoveDockRect(mouse);
  return dock;
}

// The site a docked control leaves must let it go to another (not to itself again).
bool LeavesHostFor(TControl* control, TWinControl* site) {
  TWinControl* host = control->HostDockSite();
  // DoUnDock is asked only when the control really changes host: a control without a host, or one
  // dropped on its present host, passes without the event.
  return host == nullptr || host == site || host->DoUnDock(site, control);
}

// A dock site's part of CM_DRAG for a dock drag: whether it accepts (dmDragDrop docks).
bool DockMessage(TControl* target, TDragMessage kind, TDragDockObject* dock, TPoint local) {
  auto* site = dynamic_cast<TWinControl*>(target);
  // Also keeps dmDragCancel away from the table lookup below, which has entries for enter, leave
  // and move only.
  if (site == nullptr || kind == dmDragCancel) return false;
  if (kind == dmDragDrop) {
    site->DockDrop(dock, local.X, local.Y);
    return true;
  }
  // Indexed by the message kind, so the order must match the values of dmDragEnter, dmDragLeave
  // and dmDragMove; kStates in CMDrag depends on the same order.
  static constexpr TDragState kDockStates[] = {dsDragEnter, dsDragLeave, dsDragMove};
  bool accept = true;
  site->DockOver(dock, local.X, local.Y, kDockStates[kind], accept);
  return accept;
}

LRESULT SendDragMessage(TControl* target, TDragMessage message, Drag& drag, TPoint pos) {
  if (target == nullptr) return 0;
  // The record lives on the stack, which is enough because Perform returns only after the target
  // has handled the message. A missing target yields 0, which DragTo reads as a refusal.
  TDragRec rec{pos, drag.object, target};
  return target->Perform(CM_DRAG, message, LPARAM(&rec));
}

// The drag images follow the mouse, seen only over controls that display them.
void ShowImagesOver(Drag& drag, TControl* target, TPoint pos) {
  if (drag.images == nullptr) return;
  drag.images->DragMove(pos.X, pos.Y);
  if (target != nullptr && target->ControlStyle().Contains(csDisplayDragImage))
    drag.images->ShowDragImage();
  else
    drag.images->HideDragImage();
}

void DragTo(TPoint pos) {
  Drag& drag = *Current();
  // With a threshold of 5 and a start at (100, 100), (104, 97) is still no drag, while (105, 100)
  // starts one. Once active, moving back near the start does not suspend it.
  if (!drag.active && std::abs(pos.X - drag.start.X) < drag.threshold &&
      std::abs(pos.Y - drag.start.Y) < drag.threshold)
    return;
  drag.active = true;
  // Moved before the search, so site handlers that look at the dock rectangle see the current one.
  if (drag.dock != nullptr) drag.dock->MoveDockRect(pos);
  TControl* target = drag.dock != nullptr ? FindDockSite(pos, drag.control) : FindDragTarget(pos, false);
  if (target != drag.object->DragTarget()) {
    // The old target is told while DragTarget still names it, and the new one only after
    // DragTarget and DragPos have changed, so handlers that read the object see matching values.
    SendDragMessage(drag.object->DragTarget(), dmDragLeave, drag, pos);
    drag.object->SetDragTarget(target);
    drag.object->SetDragPos(pos);
    SendDragMessage(target, dmDragEnter, drag, pos);
  }
  drag.object->SetDragPos(pos);
  // Asked again on every move, even over the same target, so acceptance can vary with the
  // position; the answer to dmDragEnter is not used.
  drag.accepted = SendDragMessage(target, dmDragMove, drag, pos) != 0;
  ShowImagesOver(drag, target, pos);
  const TPoint local = target != nullptr ? target->ScreenToClient(pos) : pos;
  ShowScreenCursor(drag.object->GetDragCursor(drag.accepted, local.X, local.Y));
}

void DragDone(bool drop) {
  // Taking the drag out of Current first makes this run once: the WM_CAPTURECHANGED caused by
  // ReleaseCapture comes back to DragWndProc, finds no drag and stops there. For the same reason
  // an EndDrag called from a handler below does nothing to this drag.
  std::unique_ptr<Drag> drag = std::move(Current());
  if (drag == nullptr) return;
  if (GetCapture() == drag->window) ReleaseCapture();
  DeallocateHWnd(drag->window);
  if (drag->images != nullptr) drag->images->EndDrag();
  // A press released within the threshold never became active, so it has no target and ends as a
  // cancelled drag.
  TControl* target = drag->active ? drag->object->DragTarget() : nullptr;
  const TPoint pos = drag->object->DragPos();
  bool accepted = drop && drag->accepted && target != nullptr;
  // The cast holds because the target of a dock drag comes from FindDockSite. The old host is
  // asked before the drop is sent, so its refusal turns the drop into a dmDragLeave.
  if (accepted && drag->dock != nullptr) accepted = LeavesHostFor(drag->control, static_cast<TWinControl*>(target));
  if (target != nullptr) SendDragMessage(target, accepted ? dmDragDrop : dmDragLeave, *drag, pos);
  if (!accepted) {
    // From here on a refused drag reports no target and the position (0, 0), both to Finished and
    // to the end event.
    target = nullptr;
    drag->control->DragCanceled();
  }
  const TPoint local = target != nullptr ? target->ScreenToClient(pos) : TPoint{0, 0};
  drag->object->Finished(target, local.X, local.Y, accepted);
  // An object held in owned lives until this function returns, so the end event can still use it.
  EndDragOf(drag->control, target, local.X, local.Y, drag->dock != nullptr);
}

void DragWndProc(TMessage& message) {
  Drag* drag = Current().get();
  if (drag == nullptr) return;
  switch (message.Msg) {
    case WM_MOUSEMOVE: {
      // The cursor is read in screen coordinates, which DragTo expects; the message's own position
      // is relative to the hidden window.
      TPoint p{};
      GetCursorPos(&p);
      DragTo(p);
      return;
    }
    // DragDone destroys the drag and its window, so each branch that calls it returns without
    // touching drag again.
    case WM_LBUTTONUP: return DragDone(true);
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: return DragDone(false);
    case WM_KEYDOWN:
    case CN_KEYDOWN:   // keys reach the capture window as the application offers them to controls
      if (message.WParam == VK_ESCAPE) {
        // Marks the key as handled, so Escape only ends the drag.
        message.Result = 1;
        return DragDone(false);
      }
      break;
  }
  message.Result = DefWindowProcA(drag->window, message.Msg, message.WParam, message.LParam);
}

}  // namespace

TCursor TDragObject::GetDragCursor(bool Accepted, Integer, Integer) { return Accepted ? crDrag : crNoDrop; }

TCursor TDragControlObject::GetDragCursor(bool Accepted, Integer, Integer) {
  return Accepted && control_ != nullptr ? control_->DragCursor() : crNoDrop;
}

void TDragObject::ShowDragImage() {
  if (TDragImageList* images = GetDragImages()) images->ShowDragImage();
}

void TDragObject::HideDragImage() {
  if (TDragImageList* images = GetDragImages()) images->HideDragImage();
}

TDragImageList* TDragControlObject::GetDragImages() {
  return control_ != nullptr ? control_->GetDragImages() : nullptr;
}

TControl* DragControl() { return Current() != nullptr ? Current()->control : nullptr; }

void CancelDrag() {
  // During the start event no drag is in Current yet, so the flag is what stops BeginDrag;
  // otherwise DragDone ends the running drag, or does nothing if there is none.
  if (StartCancelled() != nullptr) *StartCancelled() = true;
  DragDone(false);
}

void TControl::BeginDrag(bool Immediate, Integer Threshold) {
  if (AsParentForm(this) != nullptr) throw EInvalidOperation("Cannot drag a form");
  // A second drag is ignored without an error while one is running.
  if (Current() != nullptr) return;
  auto drag = std::make_unique<Drag>();
  drag->control = this;
  TDragObject* object = nullptr;
  bool cancelled = false;
  // The previous flag is kept and put back, so a BeginDrag nested in a start handler does not take
  // the outer call's flag away. ScopeExit restores it even if the handler throws, leaving no
  // pointer to a dead local.
  bool* const outer = std::exchange(StartCancelled(), &cancelled);
  const bool docking = dragKind_ == dkDock;
  {
    const ScopeExit atEnd([&] { StartCancelled() = outer; });
    if (docking)
      DoStartDock(object);
    else
      DoStartDrag(object);
  }
  if (cancelled) return;   // the handler refused the drag (CancelDrag inside DoStartDrag)
  if (object == nullptr) {
    if (docking)
      drag->owned = std::make_unique<TDragDockObject>(this);
    else
      drag->owned = std::make_unique<TDragControlObject>(this);
    object = drag->owned.get();
  }
  drag->object = object;
  drag->images = object->GetDragImages();
  // A negative threshold asks for the mouse's default; 0 makes the first mouse message start the
  // drag.
  drag->threshold = Threshold < 0 ? Mouse.DragThreshold() : Threshold;
  GetCursorPos(&drag->start);
  if (docking) drag->dock = StartDockObject(this, object, drag->start);
  // When the image list cannot start, images becomes null and the later steps skip it.
  if (drag->images != nullptr && drag->images->BeginDrag(GetDesktopWindow(), drag->start.X, drag->start.Y))
    drag->images->HideDragImage();   // until the drag has really started
  else
    drag->images = nullptr;
  TWndMethod method;
  method = [](TMessage& m) { DragWndProc(m); };
  drag->window = AllocateHWnd(method);
  // DragWndProc finds its drag through Current, so the drag is installed before the window starts
  // to receive the mouse.
  Current() = std::move(drag);
  SetCapture(Current()->window);
  if (Immediate) {
    Current()->active = true;   // no threshold to leave first
    // Finds the target and sets the cursor at the start point at once, without waiting for a mouse
    // move.
    DragTo(Current()->start);
  }
}

void TControl::BeginAutoDrag() { BeginDrag(false, Mouse.DragThreshold()); }

void TControl::EndDrag(bool Drop) {
  // Has no effect on a drag that belongs to another control.
  if (Dragging()) DragDone(Drop);
}

bool TControl::Dragging() const { return Current() != nullptr && Current()->control == this; }

void TControl::DoStartDrag(TDragObject*& DragObject) { OnStartDrag(this, DragObject); }

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y) { OnEndDrag(this, Target, X, Y); }

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // Without a handler the control refuses; with one, Accept starts as true, so a handler that
  // leaves it alone accepts.
  Accept = static_cast<bool>(OnDragOver);
  if (Accept) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, Integer X, Integer Y) { OnDragDrop(this, Source, X, Y); }

void TControl::CMDrag(TMessage& Message) {
  auto* rec = reinterpret_cast<TDragRec*>(Message.LParam);
  const auto kind = TDragMessage(Message.WParam);
  // Answered before rec is looked at, so this query does not depend on LParam.
  if (kind == dmFindTarget) {
    Message.Result = LRESULT(this);
    return;
  }
  if (rec->Target != this) return;
  const TPoint local = ScreenToClient(rec->Pos);
  if (auto* dock = dynamic_cast<TDragDockObject*>(rec->Source)) {
    Message.Result = DockMessage(this, kind, dock, local) ? 1 : 0;
    return;
  }
  TObject* source = rec->Source;
  // Handlers receive the dragged control itself as Source when the drag uses a TDragControlObject;
  // other drag objects are passed on as they are.
  if (auto* object = dynamic_cast<TDragControlObject*>(source)) source = object->Control();
  if (kind == dmDragDrop) {
    DragDrop(source, local.X, local.Y);
    return;
  }
  if (kind == dmDragCancel) return;
  bool accept = true;
  static constexpr TDragState kStates[] = {dsDragEnter, dsDragLeave, dsDragMove};
  DragOver(source, local.X, local.Y, kStates[kind], accept);
  Message.Result = accept ? 1 : 0;
}
