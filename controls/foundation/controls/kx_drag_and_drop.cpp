/*
 * Carries out the shared steps of a control's internal drag and adapts the platform's drag object
 * to TkxControl. Init takes the starting position, each DoDragAndDrop shifts the mouse positions
 * before calling the virtual DragAndDrop, and DoEndDragAndDrop closes the operation. Descendants
 * override the virtual steps and can rely on that order.
 */
#include "controls/foundation/controls/kx_drag_and_drop.h"

#include "controls/foundation/controls/kx_control.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/controls/kx_controls_unit.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/cursors.h"
#include "platform/ui/forms/screen.h"

PR_IMPLEMENT_CLASS(TkxDragAndDropObject)
PR_IMPLEMENT_CLASS(TkxDragControlObject)
PR_IMPLEMENT_CLASS(TkxDragImageList)

TkxDragAndDropObject::TkxDragAndDropObject(TkxControl* AControl) : canvas_(AControl->KxCanvas()), control_(AControl) {}

TCursor TkxDragAndDropObject::GetDragAndDropCursor(bool Accepted) { return Accepted ? crDrag : crNoDrop; }

void TkxDragAndDropObject::DragAndDrop(TPoint, bool& Accepted) {
  // Reset directly, not through SetDirty, so DirtyChanged does not run on each move.
  dirty_ = false;
  if (Screen != nullptr) Screen->SetCursor(GetDragAndDropCursor(Accepted));
}

void TkxDragAndDropObject::SetDirty(bool Value) {
  if (dirty_ == Value) return;
  dirty_ = Value;
  DirtyChanged();
}

void TkxDragAndDropObject::SetMousePos(TPoint P) {
  // Saves the old position before it is overwritten, so DragAndDrop can compare both.
  prevMousePos_ = curMousePos_;
  curMousePos_ = P;
}

void TkxDragAndDropObject::Init() {
  curMousePos_ = control_->ScreenToClient(GetCursorPosSafe());
  prevMousePos_ = curMousePos_;
  BeginDragAndDrop();
}

void TkxDragAndDropObject::DoDragAndDrop(TPoint P, bool& Accepted) {
  SetMousePos(P);
  DragAndDrop(P, Accepted);
}

void TkxDragAndDropObject::DoEndDragAndDrop(bool Accepted) {
  // By default this marks the object dirty, so DirtyChanged runs before EndDragAndDrop unless it
  // was dirty already.
  BeforeEndDragAndDrop(Accepted);
  EndDragAndDrop(Accepted);
}

TkxDragControlObject::TkxDragControlObject(TkxControl* AControl) : TDragControlObject(AControl) {}

void TkxDragControlObject::Finished(TObject* Target, Integer X, Integer Y, bool Accepted) {
  TDragControlObject::Finished(Target, X, Y, Accepted);
  // The drag protocol: the class library never frees a drag object; one a control made for itself
  // frees itself here, when its drag ends.
  delete this;
}

TCursor TkxDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y) {
  // The cast is valid because the constructor accepts nothing but a TkxControl.
  auto* control = static_cast<TkxControl*>(Control());
  if (Accepted && control->IsDragCopy()) return crKxDragCopy;
  return TDragControlObject::GetDragCursor(Accepted, X, Y);
}
