/*
 * Presents a control's items as one string list, kept either in the window or in saved_. Each
 * operation asks Window which of the two applies, and that question can itself create the window.
 * TakeSavedItems and SaveItems move the items between the two places through the same public
 * operations that callers use.
 */
#include "platform/ui/standard_controls/window_item_strings.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/ui/controls/win_control.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"

PR_IMPLEMENT_CLASS(TWindowItemStrings)

TWindowItemStrings::TWindowItemStrings(TWinControl* Control, const TItemMessages& Messages)
    : control_(Control), messages_(Messages) {}

HWND TWindowItemStrings::Window() const {
  // Even a read can create the window: a control that has a parent but no handle gets one here.
  // Without a parent it stays without a window, and the null result sends callers to saved_.
  if (!control_->HandleAllocated() && control_->Parent() != nullptr) control_->HandleNeeded();
  return control_->HandleAllocated() ? control_->Handle() : nullptr;
}

void TWindowItemStrings::Check(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) throw EListError(Format(classes_text::kListIndexError, {Index}));
}

Integer TWindowItemStrings::GetCount() const {
  HWND w = Window();
  return w != nullptr ? Integer(SendMessageA(w, messages_.GetCount, 0, 0)) : saved_.Count();
}

std::string TWindowItemStrings::Get(Integer Index) const {
  HWND w = Window();
  if (w == nullptr) return saved_.Strings(Index);
  Check(Index);
  // A wide window answers its own length, which may be more than the converted text needs: the
  // text is as long as what was copied.
  std::string text(std::size_t(SendMessageA(w, messages_.GetTextLen, WPARAM(Index), 0)) + 1, '\0');
  // The window also writes a terminating null, hence the extra byte in the buffer: an item of 5
  // characters gets 6 bytes, 5 are reported as copied, and the resize cuts the text back to 5.
  const LRESULT copied = SendMessageA(w, messages_.GetText, WPARAM(Index), LPARAM(text.data()));
  // A negative answer is the window's error value and gives an empty string.
  text.resize(copied < 0 ? 0 : std::size_t(copied));
  return text;
}

TObject* TWindowItemStrings::GetObject(Integer Index) const {
  HWND w = Window();
  if (w == nullptr) return saved_.Objects(Index);
  Check(Index);
  return reinterpret_cast<TObject*>(SendMessageA(w, messages_.GetItemData, WPARAM(Index), 0));
}

void TWindowItemStrings::PutObject(Integer Index, TObject* AObject) {
  HWND w = Window();
  if (w == nullptr) return saved_.SetObjects(Index, AObject);
  Check(Index);
  SendMessageA(w, messages_.SetItemData, WPARAM(Index), LPARAM(AObject));
}

namespace {
constexpr char kInsertError[] = "Failed to insert a line into the list";
}  // namespace

Integer TWindowItemStrings::Add(const std::string& S) {
  HWND w = Window();
  if (w == nullptr) return saved_.Add(S);
  const LRESULT index = SendMessageA(w, messages_.AddString, 0, LPARAM(S.c_str()));
  // Catches both LB_ERR (-1) and LB_ERRSPACE (-2), and their combo box counterparts. The index
  // returned is the window's own answer, because a sorted list may place the string somewhere
  // other than the end.
  if (index < 0) throw EOutOfResources(kInsertError);
  return Integer(index);
}

void TWindowItemStrings::Insert(Integer Index, const std::string& S) {
  HWND w = Window();
  if (w == nullptr) return saved_.Insert(Index, S);
  // Check is not called because Index may equal Count, which appends. An index beyond that gets a
  // negative answer from the window and throws here.
  if (SendMessageA(w, messages_.InsertString, WPARAM(Index), LPARAM(S.c_str())) < 0)
    throw EOutOfResources(kInsertError);
}

void TWindowItemStrings::Delete(Integer Index) {
  HWND w = Window();
  if (w == nullptr) return saved_.Delete(Index);
  Check(Index);
  SendMessageA(w, messages_.DeleteString, WPARAM(Index), 0);
}

void TWindowItemStrings::Clear() {
  HWND w = Window();
  if (w == nullptr) return saved_.Clear();
  SendMessageA(w, messages_.ResetContent, 0, 0);
}

void TWindowItemStrings::SetUpdateState(bool Updating) {
  if (HWND w = Window(); w != nullptr) SendMessageA(w, WM_SETREDRAW, Updating ? 0 : 1, 0);
  // Changes made while redrawing was off are not on the screen yet, so the end of an update
  // repaints the control.
  if (!Updating) control_->Refresh();
}

void TWindowItemStrings::TakeSavedItems() {
  // Works from a copy with saved_ already emptied. If there were still no window, AddObject would
  // put the items back into saved_, and a loop over saved_ itself would grow its own list without
  // end.
  TStringList saved;
  saved.Assign(&saved_);
  saved_.Clear();
  for (Integer i = 0; i < saved.Count(); ++i) AddObject(saved.Strings(i), saved.Objects(i));
}

void TWindowItemStrings::SaveItems() {
  // Collected in a separate list because Strings reads from saved_ when there is no window; saved_
  // is replaced only once the reading is done.
  TStringList items;
  for (Integer i = 0; i < Count(); ++i) items.AddObject(Strings(i), Objects(i));
  saved_.Assign(&items);
}
