// The grid's rich edit; see pro_rich_edit.h.
#include "grid/string_grid/editing/pro_rich_edit.h"

#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/size_while_typing.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/input/virtual_keys.h"

// Dispatch picks out key-down, focus-loss and notification messages and passes the rest on. Both
// of the grid's rich edits run this code, so RequestedResize compares itself with each to decide
// between recording a size and growing the row. Without a grid as owner, every message goes
// straight to the inherited handling.
PR_IMPLEMENT_CLASS(TProRichEdit)

TProRichEdit::TProRichEdit(TComponent* AOwner)
    : TRichEdit(AOwner), grid_(dynamic_cast<TProStringGrid*>(AOwner)) {}

void TProRichEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_KEYDOWN && grid_ != nullptr) return WMKeyDown(Message);
  if (Message.Msg == WM_KILLFOCUS && grid_ != nullptr) {
    if (grid_->PopupClosed()) return;
    // WParam of WM_KILLFOCUS is the window gaining the focus, so a move to any other window does
    // not hide the edit here.
    if (grid_->HandleAllocated() && reinterpret_cast<HWND>(Message.WParam) == grid_->WindowHandle())
      grid_->HideCellEdit();
  }
  if (Message.Msg == CN_NOTIFY && grid_ != nullptr) {
    const auto* request = reinterpret_cast<const REQRESIZE*>(Message.LParam);
    if (request->nmhdr.code == EN_REQUESTRESIZE) {
      RequestedResize(request->rc);
      if (!grid_->RichEditor()->HandleAllocated()) return;
    }
  }
  inherited::Dispatch(Message);
}

void TProRichEdit::RequestedResize(const TRect& Requested) {
  const Integer height = Requested.Bottom - Requested.Top;
  if (this == grid_->RichEdit() && HandleAllocated()) {
    reqWidth_ = Requested.Right - Requested.Left;
    reqHeight_ = height;
  }
  if (this != grid_->RichEditor() || locked_ || !HandleAllocated() || !grid_->SizeWhileTyping()->Height()) return;
  const Integer row = grid_->Row();
  // With a requested height of 40, a row of 30 and a cell top of 100, a grid 200 high gives row 45
  // and edit 44; one 140 high changes nothing. Rows never shrink here.
  if (grid_->RowHeights(row) >= height || grid_->CellSpanRect(grid_->Col(), row).Top + height >= grid_->Height())
    return;
  SetHeight(height + 4);
  grid_->SetRowHeights(row, height + 5);
  grid_->OnEndRowSize(grid_, row);
}

// The caret moves first (the key events, then the control's own handling), then Up and Down
// leave the cell.
void TProRichEdit::WMKeyDown(TMessage& Message) {
  inherited::Dispatch(Message);
  // Read after the inherited handling, so a WParam changed there is the one tested.
  const auto key = static_cast<Word>(Message.WParam);
  if ((key != VK_UP && key != VK_DOWN) || grid_->WordWrap() || grid_->Multilinecells()) return;
  grid_->SetFocus();
  Word gridKey = key;
  grid_->KeyDown(gridKey, KeyDataToShiftState(Integer(Message.LParam)));
}
