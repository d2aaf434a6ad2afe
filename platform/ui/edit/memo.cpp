/*
 * Gives the multi-line edit its window styles, its caret as column and line, and its answer to the
 * dialog-key query. Settings that are window styles go into a field first, and CreateParams turns
 * the fields into style bits when the window is made or re-created. WantTabs and WantReturns are
 * read while messages are handled, so changing them needs no new window. Line access goes to the
 * TMemoStrings made in the constructor, which works on this control's window.
 */
#include "platform/ui/edit/memo.h"

#include "platform/ui/edit/edit_publishing.h"
#include "platform/ui/edit/memo_strings.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"

PR_IMPLEMENT_CLASS(TCustomMemo)

PR_PUBLISH(TMemo) {
  PublishAlign(p);
  // The defaults published for the memo's own properties equal the initial values of their fields
  // in memo.h (wordWrap_ true, wantTabs_ false); change both together.
  p.Property("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
  PublishAnchors(p);
  PublishBiDiMode(p);
  p.Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  PublishColor(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  PublishFont(p);
  p.Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).Default(true);
  p.Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  p.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
  PublishParentBiDiMode(p);
  PublishParentColor(p, false);
  PublishParentCtl3D(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  p.Property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
  PublishShowHint(p);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  p.Property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).Default(true);
  p.Property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).Default(false);
  p.Property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).Default(true);
  PublishEditEvents(p);
}

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), lines_(std::make_unique<TMemoStrings>(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() = default;

void AddMemoStyles(TCreateParams& Params, bool WordWrap, TScrollStyle ScrollBars) {
  Params.Style |= ES_MULTILINE;
  // An EDIT window wraps at its width only without ES_AUTOHSCROLL, so the bit is cleared here
  // rather than merely not set.
  if (WordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  if (ScrollBars == ssHorizontal || ScrollBars == ssBoth) Params.Style |= WS_HSCROLL;
  if (ScrollBars == ssVertical || ScrollBars == ssBoth) Params.Style |= WS_VSCROLL;
}

LRESULT MemoDialogCode(LRESULT DefaultCode, bool WantTabs, bool WantReturns) {
  // The Tab bit is forced either way, while DLGC_WANTALLKEYS is at most removed. For example 0x84
  // with WantTabs and without WantReturns becomes 0x86, then 0x82.
  LRESULT code = WantTabs ? DefaultCode | DLGC_WANTTAB : DefaultCode & ~LRESULT(DLGC_WANTTAB);
  if (!WantReturns) code &= ~LRESULT(DLGC_WANTALLKEYS);
  return code;
}

void TCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Must follow the inherited call, because it clears a style bit as well as adding some.
  AddMemoStyles(Params, wordWrap_, scrollBars_);
  if (alignment_ == taRightJustify) Params.Style |= ES_RIGHT;
  if (alignment_ == taCenter) Params.Style |= ES_CENTER;
}

void TCustomMemo::SetLines(TStrings* Value) { lines_->Assign(Value); }

TPoint TCustomMemo::CaretPos() {
  DWORD end = 0;
  SendMessageA(Handle(), EM_GETSEL, 0, LPARAM(&end));
  // With "ab\r\ncd" and the caret after the "c", end is 5, the line is 1 and starts at 4, so the
  // column is 1.
  const auto line = Integer(SendMessageA(Handle(), EM_LINEFROMCHAR, WPARAM(end), 0));
  const auto start = Integer(SendMessageA(Handle(), EM_LINEINDEX, WPARAM(line), 0));
  return TPoint{Integer(end) - start, line};
}

void TCustomMemo::SetCaretPos(TPoint Value) {
  const auto at = SendMessageA(Handle(), EM_LINEINDEX, WPARAM(Value.Y), 0) + Value.X;
  SendMessageA(Handle(), EM_SETSEL, WPARAM(at), LPARAM(at));
}

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (alignment_ == Value) return;
  // Stored before the window is re-created, since CreateParams reads the field.
  alignment_ = Value;
  RecreateWndIfAllocated();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (scrollBars_ == Value) return;
  scrollBars_ = Value;
  RecreateWndIfAllocated();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (wordWrap_ == Value) return;
  wordWrap_ = Value;
  RecreateWndIfAllocated();
}

void TCustomMemo::KeyPress(char& Key) {
  inherited::KeyPress(Key);
  if (Key == '\r' && !wantReturns_) Key = '\0';
}

void TCustomMemo::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) return WMGetDlgCode(Message);
  inherited::Dispatch(Message);
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  // Calls the inherited Dispatch directly, as this class's own would lead back here. It has to run
  // first: it fills in the Result that is adjusted next.
  inherited::Dispatch(Message);
  Message.Result = MemoDialogCode(Message.Result, wantTabs_, wantReturns_);
}
