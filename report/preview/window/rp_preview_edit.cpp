/*
 * Presents the key receiver to screen readers as a document whose name is stored here and whose
 * text and place are fetched through callbacks.
 */
#include "report/preview/window/rp_preview_edit.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/win_events.h"

PR_IMPLEMENT_CLASS(TrpEdit)

void TrpEdit::SetPageName(const std::string& Value) {
  // The preview sets the name on every page change; an equal one is dropped so that it is not
  // announced twice.
  if (pageName_ == Value) return;
  pageName_ = Value;
  if (HandleAllocated()) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, WindowHandle(), OBJID_CLIENT, CHILDID_SELF);
}

void TrpEdit::DescribeAccessible(TAccDescription& Description) {
  Description.Role = ROLE_SYSTEM_DOCUMENT;
  Description.Name = Cp874ToUtf16(pageName_);
  Description.Value.reset();
  if (PageText) Description.Value = Cp874ToUtf16(PageText());
  if (PagePlace) Description.Place = PagePlace();
}

void TrpEdit::WndProc(TMessage& Message) {
  // The inherited edit handles the message first, so listeners hear of a focus change already
  // carried out.
  TEdit::WndProc(Message);
  if (Message.Msg != WM_SETFOCUS && Message.Msg != WM_KILLFOCUS) return;
  hasKeys_ = Message.Msg == WM_SETFOCUS;
  OnFocusChange(this);
}
