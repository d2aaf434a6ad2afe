// The wide memo; see zav_uni_memo.h.
#include "grid/controls/zav_uni_memo.h"

#include "grid/controls/zav_uni_publishing.h"
#include "platform/ui/edit/memo.h"

// Keeps scroll bars and word wrap in fields that CreateParams turns into window styles, so a
// changed value recreates an existing window, while the Tab and Return settings are read at each
// WM_GETDLGCODE and need no recreation.
PR_IMPLEMENT_CLASS(TZavUniCustomMemo)

PR_PUBLISH(TZavUniMemo) { PublishUniEditMembers<TUniPublished::Memo>(p); }

void TZavUniCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  RecreateWndIfAllocated();
}

void TZavUniCustomMemo::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  RecreateWndIfAllocated();
}

void TZavUniCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  AddMemoStyles(Params, wordWrap_, scrollBars_);
}

void TZavUniCustomMemo::Dispatch(TMessage& Message) {
  // The inherited handling runs first because MemoDialogCode starts from the result it leaves.
  inherited::Dispatch(Message);
  if (Message.Msg == WM_GETDLGCODE) Message.Result = MemoDialogCode(Message.Result, wantTabs_, wantReturns_);
}

TZavUniMemo::TZavUniMemo(TComponent* AOwner) : TZavUniCustomMemo(AOwner) {
  SetBounds(Left(), Top(), 200, 100);
  SetAutoSize(false);
}
