// The wide memo; see zav_uni_memo.h.
#include "grid/zav_uni_memo.h"

#include "platform/classes/publisher.h"
#include "platform/ui/memo.h"

PR_IMPLEMENT_CLASS(TZavUniCustomMemo)

PR_PUBLISH(TZavUniMemo) {
  p.Property("ScrollBars", &TZavUniMemo::ScrollBars, &TZavUniMemo::SetScrollBars).Default(ssNone);
  // Always stored: a new memo starts without word wrap, so the stored default of true would read a
  // memo saved wrapping back as not wrapping.
  p.Property("WordWrap", &TZavUniMemo::WordWrap, &TZavUniMemo::SetWordWrap).NoDefault();
}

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
  inherited::Dispatch(Message);
  if (Message.Msg == WM_GETDLGCODE) Message.Result = MemoDialogCode(Message.Result, wantTabs_, wantReturns_);
}

TZavUniMemo::TZavUniMemo(TComponent* AOwner) : TZavUniCustomMemo(AOwner) {
  SetBounds(Left(), Top(), 200, 100);
  SetAutoSize(false);
}
