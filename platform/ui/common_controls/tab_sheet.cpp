/*
 * Passes on to the page control whatever happens to one page that affects its tabs: joining,
 * leaving, moving, and a new caption or picture. The page stores just a back pointer and its image
 * index; its place is looked up in the control's list on each call.
 */
#include "platform/ui/common_controls/tab_sheet.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/common_controls/page_control.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"

PR_IMPLEMENT_CLASS(TTabSheet)

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
  SetAlign(alClient);
  // A page shows only while it is its page control's active page.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  if (pageControl_ != nullptr) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (pageControl_ == Value) return;
  if (pageControl_ != nullptr) pageControl_->RemovePage(this);
  // Must be set before InsertPage, which may call SetActivePage, and that ignores a page not
  // pointing back to its control. RemovePage has already cleared the old pointer.
  pageControl_ = Value;
  SetParent(Value);
  if (Value != nullptr) Value->InsertPage(this);
}

Integer TTabSheet::PageIndex() const {
  if (pageControl_ == nullptr) return -1;
  for (Integer i = 0; i < pageControl_->PageCount(); ++i)
    if (pageControl_->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::SetPageIndex(Integer Value) {
  if (pageControl_ != nullptr) pageControl_->MovePage(this, Value);
}

void TTabSheet::SetImageIndex(Integer Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  if (pageControl_ != nullptr) pageControl_->Invalidate();
}

void TTabSheet::Dispatch(TMessage& Message) {
  // A new caption changes this tab's width and so shifts the tabs after it.
  if (Message.Msg == CM_TEXTCHANGED && pageControl_ != nullptr) pageControl_->Invalidate();
  inherited::Dispatch(Message);
}

void TTabSheet::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
}
