/*
 * Presents the text of a multi-line edit window as a list of strings by turning list operations
 * into EDIT messages. No lines are stored here, so an index means whatever line the window has at
 * that moment, wrapped lines included. Line numbers become character offsets through EM_LINEINDEX,
 * where a negative answer means there is no such line. Edits select a range and replace it, which
 * moves the user's selection.
 */
#include "platform/ui/edit/memo_strings.h"

#include <cstring>

#include "platform/window_classes/edit/edit_window.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/edit/memo.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"

PR_IMPLEMENT_CLASS(TMemoStrings)

namespace {

// Every line break ("\r\n", a lone "\r" or a lone "\n") as "\r\n", the window's line break.
std::string WindowLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      out += c;
      continue;
    }
    out += "\r\n";
    // A "\r\n" pair is one break, so its second half is skipped: "a\rb\r\nc" becomes
    // "a\r\nb\r\nc".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

LRESULT TMemoStrings::Send(UINT Message, WPARAM WParam, LPARAM LParam) const {
  return SendMessageA(memo_->Handle(), Message, WParam, LParam);
}

void TMemoStrings::ReplaceRange(Integer From, Integer To, const std::string& S) const {
  Send(EM_SETSEL, WPARAM(From), LPARAM(To));
  Send(EM_REPLACESEL, 0, LPARAM(S.c_str()));
}

Integer TMemoStrings::GetCount() const {
  Integer count = Integer(Send(EM_GETLINECOUNT));
  // EM_LINELENGTH takes a character offset, not a line number. An empty window reports one line of
  // length 0 and so counts 0; "ab\r\n" reports two and counts 1.
  const LRESULT lastStart = Send(EM_LINEINDEX, WPARAM(count - 1));
  if (Send(EM_LINELENGTH, WPARAM(lastStart)) == 0) --count;
  return count;
}

std::string TMemoStrings::Get(Integer Index) const {
  const LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (start < 0) return {};
  // EM_GETLINE reads the buffer size from its first WORD, so the extra bytes make room for that
  // even on an empty line. For "abc" the buffer is 5 bytes and is cut to the 3 returned.
  std::string line(std::size_t(Send(EM_LINELENGTH, WPARAM(start))) + sizeof(WORD), '\0');
  const WORD size = WORD(line.size());
  std::memcpy(line.data(), &size, sizeof size);
  line.resize(std::size_t(Send(EM_GETLINE, WPARAM(Index), LPARAM(line.data()))));
  return line;
}

void TMemoStrings::Put(Integer Index, const std::string& S) {
  const LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (start < 0) return;
  ReplaceRange(Integer(start), Integer(start + Send(EM_LINELENGTH, WPARAM(start))), S);
}

void TMemoStrings::Insert(Integer Index, const std::string& S) {
  // EM_LINEINDEX takes -1 as the caret's line, so a negative index must stop here.
  if (Index < 0) return;
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  std::string line;
  if (start >= 0) {
    line = S + "\r\n";
  } else {   // after the last line: break it first
    start = Send(EM_LINEINDEX, WPARAM(Index - 1));
    if (start < 0) return;
    const LRESULT length = Send(EM_LINELENGTH, WPARAM(start));
    // GetCount leaves out an empty last line, so an index after it lies past the end of the list.
    if (length == 0) return;
    start += length;
    line = "\r\n" + S;
  }
  ReplaceRange(Integer(start), Integer(start), line);
}

void TMemoStrings::Delete(Integer Index) {
  const LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (start < 0) return;
  LRESULT end = Send(EM_LINEINDEX, WPARAM(Index + 1));
  if (end < 0) end = start + Send(EM_LINELENGTH, WPARAM(start));
  ReplaceRange(Integer(start), Integer(end), "");
}

void TMemoStrings::Clear() { memo_->Clear(); }

std::string TMemoStrings::Text() const { return memo_->Text(); }

void TMemoStrings::SetText(const std::string& Value) {
  const std::string text = WindowLineBreaks(Value);
  if (text != memo_->Text()) memo_->SetText(text);
}

void TMemoStrings::SetUpdateState(bool Updating) {
  // Send would create the window just to switch its drawing off.
  if (!memo_->HandleAllocated()) return;
  Send(WM_SETREDRAW, !Updating);
  if (!Updating) memo_->Refresh();
}
