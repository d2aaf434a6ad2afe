/*
 * Passes a drag to the ImageList_Drag calls and keeps the window, position and hidden flag needed
 * to show the image again. BeginDrag must succeed first: until then moving, locking and unlocking
 * do nothing. EndDrag leaves the window, then ends the drag.
 */
#include "platform/ui/pictures/drag_image_list.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/host/screen_hooks.h"
#include "platform/user/painting/image_list_drag.h"

PR_IMPLEMENT_CLASS(TDragImageList)

TDragImageList::~TDragImageList() { EndDrag(); }

bool TDragImageList::BeginDrag(HWND Window, Integer X, Integer Y) {
  // An empty list is refused too: index 0 >= count 0.
  if (dragging_ || dragIndex_ >= Count()) return false;
  if (!ImageList_BeginDrag(Handle(), dragIndex_, dragHotspot_.X, dragHotspot_.Y)) return false;
  // Set before DragLock, which returns at once while it is false.
  dragging_ = true;
  hidden_ = false;
  DragLock(Window, X, Y);
  ShowCursor();
  return true;
}

bool TDragImageList::DragLock(HWND Window, Integer XPos, Integer YPos) {
  if (!dragging_) return false;
  if (dragHandle_ != nullptr && dragHandle_ != Window) DragUnlock();
  dragHandle_ = Window;
  dragPos_ = TPoint{XPos, YPos};
  ImageList_DragEnter(Window, XPos, YPos);
  // Entering a window shows the image, so a hidden one is hidden again.
  if (hidden_) ImageList_DragShowNolock(FALSE);
  return true;
}

void TDragImageList::DragUnlock() {
  if (!dragging_ || dragHandle_ == nullptr) return;
  ImageList_DragLeave(dragHandle_);
  dragHandle_ = nullptr;
}

bool TDragImageList::DragMove(Integer X, Integer Y) {
  if (!dragging_) return false;
  dragPos_ = TPoint{X, Y};
  return ImageList_DragMove(X, Y) != FALSE;
}

bool TDragImageList::EndDrag() {
  if (!dragging_) return false;
  // Needs dragging_ still true, or it would return without leaving the window.
  DragUnlock();
  ImageList_EndDrag();
  dragging_ = false;
  return true;
}

void TDragImageList::ShowDragImage() {
  hidden_ = false;
  if (dragging_) ImageList_DragShowNolock(TRUE);
}

void TDragImageList::HideDragImage() {
  hidden_ = true;
  if (dragging_) ImageList_DragShowNolock(FALSE);
}

bool TDragImageList::SetDragImage(Integer Index, Integer HotSpotX, Integer HotSpotY) {
  if (Index < 0 || Index >= Count()) return false;
  dragIndex_ = Index;
  dragHotspot_ = TPoint{HotSpotX, HotSpotY};
  if (!dragging_) return true;
  // The window layer's drag keeps one image: start it again with the new one in the same place.
  const HWND window = dragHandle_;
  ImageList_EndDrag();
  dragHandle_ = nullptr;
  ImageList_BeginDrag(Handle(), dragIndex_, HotSpotX, HotSpotY);
  // hidden_ carries over, so a hidden image stays hidden; after DragUnlock there is no window, and
  // the new image waits for the next DragLock.
  if (window != nullptr) DragLock(window, dragPos_.X, dragPos_.Y);
  return true;
}

void TDragImageList::SetDragCursor(TCursor Value) {
  dragCursor_ = Value;
  // Outside a drag the cursor is only stored; BeginDrag applies it.
  if (dragging_) ShowCursor();
}

void TDragImageList::ShowCursor() const {
  if (dragCursor_ != crNone) ShowScreenCursor(dragCursor_);
}
