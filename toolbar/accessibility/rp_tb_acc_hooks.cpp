// The views' and viewers' side of accessibility: making their objects, answering WM_GETOBJECT and
// running the deferred actions.
#include <utility>

#include "platform/ui/controls/message.h"
#include "platform/user/messages/message_ids.h"
#include "toolbar/accessibility/rp_tb_view_acc.h"
#include "toolbar/accessibility/rp_tb_viewer_acc.h"
#include "toolbar/items/rp_tb_click_queue.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// The cast holds because PostAccAction queues the viewer itself; Value carries Execute as 1 or 0.
void RunQueuedAccAction(TObject* Object, WPARAM Value) {
  static_cast<TrpTBItemViewer*>(Object)->PerformAccAction(Value != 0);
}

}  // namespace

TrpTBViewAccObject* TrpTBView::ViewAccObject() {
  if (accObject_ == nullptr && InitializeOleAcc()) {
    accObject_ = new TrpTBViewAccObject(this);
    accObject_->_AddRef();
  }
  return accObject_;
}

bool TrpTBView::HandleGetObject(TMessage& Message) {
  // LParam is narrowed to LONG because OBJID_CLIENT is negative and would not match a
  // zero-extended 64-bit value.
  if (Message.Msg != WM_GETOBJECT || static_cast<LONG>(Message.LParam) != OBJID_CLIENT || !InitializeOleAcc())
    return false;
  Message.Result = LresultFromAccObject(Message.WParam, ViewAccObject());
  return true;
}

void TrpTBView::CutOffAccObject() {
  // The field is emptied and the object cut off before the release, so a destructor run by that
  // release finds View null and does not call back into the view.
  TrpTBViewAccObject* object = std::exchange(accObject_, nullptr);
  if (object == nullptr) return;
  object->ClientIsDestroying();
  object->_Release();
}

TrpTBItemViewerAccObject* TrpTBItemViewer::ViewerAccObject() {
  // Unlike the view, the viewer takes no counted reference; the object's destructor calls
  // ForgetAccObject to clear this link.
  if (accObject_ == nullptr && InitializeOleAcc()) accObject_ = new TrpTBItemViewerAccObject(this);
  return accObject_;
}

void TrpTBItemViewer::PerformAccAction(bool Execute) {
  if (accObject_ != nullptr) accObject_->DoAccAction(Execute);
}

void TrpTBItemViewer::PostAccAction(bool Execute) { PostToClickQueue(this, &RunQueuedAccAction, Execute ? 1 : 0); }

void TrpTBItemViewer::CutOffAccObject() {
  if (accObject_ != nullptr) accObject_->ClientIsDestroying();
  accObject_ = nullptr;
}
