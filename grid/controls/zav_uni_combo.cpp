// The wide-text combo box and its flat look; see zav_uni_combo.h.
#include "grid/controls/zav_uni_combo.h"

#include "grid/controls/grid_combo_publishing.h"
#include "grid/foundation/base/cell_drawing.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/input/key_state.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/standard_controls/combo_box_window.h"

// Item operations switch between two stores: the combo box's window while it is wide, and the
// saved_ vector otherwise. WideWindow makes the choice on each call and may create the window as a
// side effect. When the window is recreated, DestroyWnd has SaveItems fill the vector and
// CreateWnd has TakeSavedItems empty it into the new window, so that order must hold. The combo
// class also routes the edit part's messages, taking text and characters past the 8-bit handling.
PR_IMPLEMENT_CLASS(TComboBoxStrings)
PR_IMPLEMENT_CLASS(TCustomUNIComboBox)
PR_PUBLISH(TPSGUniCustomCombo) {}
PR_PUBLISH(TPSGUniComboBox) { PublishGridComboMembers(p); }

namespace {

constexpr char kInsertLineError[] = "Unable to insert a line";

// EListError unless 0 <= Index < Limit.
void CheckIndex(Integer Index, std::size_t Limit) {
  // The upper bound is exclusive: with Limit 3, indexes 0 to 2 pass, while -1 and 3 raise.
  if (Index < 0 || std::size_t(Index) >= Limit) throw EListError(Format(classes_text::kListIndexError, {Index}));
}

}  // namespace

// ---- TComboBoxStrings ----

// As the 8-bit items do, a combo box with a parent makes its window first.
HWND TComboBoxStrings::WideWindow() const {
  // Creating the window runs CreateWnd, which moves saved_ into it, so callers ask for the window
  // before they touch saved_.
  if (!comboBox_->HandleAllocated() && comboBox_->Parent() != nullptr) comboBox_->HandleNeeded();
  if (!comboBox_->HandleAllocated()) return nullptr;
  HWND window = comboBox_->Handle();
  // An existing window that is not wide also gives null, and the callers then work on saved_.
  return IsWindowUnicode(window) != FALSE ? window : nullptr;
}

TStrings* TComboBoxStrings::AnsiItems() const { return comboBox_->AnsiItems(); }

WideString TComboBoxStrings::Get(Integer Index) const {
  HWND window = WideWindow();
  if (window == nullptr) {
    CheckIndex(Index, saved_.size());
    return saved_[std::size_t(Index)].first;
  }
  // The length leaves out the terminating null, hence the extra unit: for a text of 5 units the
  // buffer holds 6, and the resize to the copied count drops the null again.
  const LRESULT length = SendMessageW(window, CB_GETLBTEXTLEN, WPARAM(Index), 0);
  // A bad index gives an empty string here, whereas the saved_ path raises EListError.
  if (length == CB_ERR) return WideString();
  WideString text(std::size_t(length) + 1, u'\0');
  const LRESULT copied = SendMessageW(window, CB_GETLBTEXT, WPARAM(Index), LPARAM(text.data()));
  text.resize(copied == CB_ERR ? 0 : std::size_t(copied));
  return text;
}

Integer TComboBoxStrings::GetCount() const {
  return WideWindow() != nullptr ? AnsiItems()->Count() : Integer(saved_.size());
}

TObject* TComboBoxStrings::GetObject(Integer Index) const {
  if (WideWindow() != nullptr) return AnsiItems()->Objects(Index);
  CheckIndex(Index, saved_.size());
  return saved_[std::size_t(Index)].second;
}

void TComboBoxStrings::PutObject(Integer Index, TObject* AObject) {
  if (WideWindow() == nullptr) {
    CheckIndex(Index, saved_.size());
    saved_[std::size_t(Index)].second = AObject;
    return;
  }
  AnsiItems()->SetObjects(Index, AObject);
}

void TComboBoxStrings::Delete(Integer Index) {
  if (WideWindow() == nullptr) {
    CheckIndex(Index, saved_.size());
    saved_.erase(saved_.begin() + Index);
    return;
  }
  AnsiItems()->Delete(Index);
}

void TComboBoxStrings::SetUpdateState(bool Updating) {
  if (Updating)
    AnsiItems()->BeginUpdate();
  else
    AnsiItems()->EndUpdate();
}

Integer TComboBoxStrings::SendItem(UINT Msg, WPARAM WParam, const WideString& S) {
  const LRESULT index = SendMessageW(WideWindow(), Msg, WParam, LPARAM(S.c_str()));
  // CB_ERR and CB_ERRSPACE are both negative, so one test covers a refused string and a full list.
  if (index < 0) throw EOutOfResources(kInsertLineError);
  return Integer(index);
}

Integer TComboBoxStrings::Add(const WideString& S) {
  // In a sorted combo box the window picks the position, so the index returned need not be the
  // last one; saved_ just appends.
  if (WideWindow() != nullptr) return SendItem(CB_ADDSTRING, 0, S);
  saved_.emplace_back(S, nullptr);
  return Integer(saved_.size()) - 1;
}

void TComboBoxStrings::Insert(Integer Index, const WideString& S) {
  if (WideWindow() != nullptr) {
    SendItem(CB_INSERTSTRING, WPARAM(Index), S);
    return;
  }
  // The limit is one above the size so that inserting at the end is allowed: with 3 items, index 3
  // appends and 4 raises.
  CheckIndex(Index, saved_.size() + 1);
  saved_.emplace(saved_.begin() + Index, S, nullptr);
}

Integer TComboBoxStrings::IndexOf(const WideString& S) const {
  HWND window = WideWindow();
  if (window == nullptr) return TWideStrings::IndexOf(S);
  // Starting at -1 searches the whole list from the first item; a miss returns CB_ERR, which is
  // -1.
  return Integer(SendMessageW(window, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(S.c_str())));
}

void TComboBoxStrings::Clear() {
  if (HWND window = WideWindow()) {
    ResetKeepingText(window);
  } else {
    const WideString text = GetWideText(comboBox_);
    saved_.clear();
    SetWideText(comboBox_, text);
  }
  comboBox_->Update();
}

// Emptying the window's list also empties its edit part; the text is put back.
void TComboBoxStrings::ResetKeepingText(HWND Window) {
  // The text has to be read before the reset, which would leave nothing to put back.
  const WideString text = GetWideText(comboBox_);
  SendMessageW(Window, CB_RESETCONTENT, 0, 0);
  SetWideText(comboBox_, text);
}

void TComboBoxStrings::SaveItems() {
  // The list is built aside and moved in at the end, so an exception while reading leaves saved_
  // as it was.
  std::vector<std::pair<WideString, TObject*>> items;
  for (Integer i = 0; i < Count(); ++i) items.emplace_back(Get(i), GetObject(i));
  saved_ = std::move(items);
  savedFromWindow_ = true;
}

// Items saved from a window replace the 8-bit copies the class library put back; items added
// while there was never a window follow the 8-bit ones.
void TComboBoxStrings::TakeSavedItems() {
  // saved_ is emptied before the items are added, so that they do not remain in both stores.
  std::vector<std::pair<WideString, TObject*>> items = std::move(saved_);
  saved_.clear();
  // Without this reset, three items put back by the class library and the three saved ones would
  // make six.
  if (savedFromWindow_) ResetKeepingText(WideWindow());
  savedFromWindow_ = false;
  for (const auto& [text, object] : items) AddObject(text, object);
}

// ---- TCustomUNIComboBox ----

TCustomUNIComboBox::TCustomUNIComboBox(TComponent* AOwner)
    : TCustomComboBox(AOwner), items_(std::make_unique<TComboBoxStrings>(this)) {
  Font()->SetCharset(255);
}

TCustomUNIComboBox::~TCustomUNIComboBox() = default;

void TCustomUNIComboBox::CreateWindowHandle(const TCreateParams& Params) {
  CreateWideWindowHandle(this, Params, u"COMBOBOX");
}

// The edit part was subclassed through the 8-bit interface: set its procedure (and the list's)
// again as wide, so that the children keep exchanging UTF-16.
void TCustomUNIComboBox::CreateWnd() {
  const Integer index = ItemIndex();   // kept while there was no window
  inherited::CreateWnd();
  if (IsWindowUnicode(Handle()) == FALSE) return;
  // The procedure stays the same; setting it through the W function is what makes the child a wide
  // window, which EditWndProc tests for the edit part.
  for (HWND child : {EditHandle(), ListHandle()})
    if (child != nullptr) SetWindowLongPtrW(child, GWLP_WNDPROC, GetWindowLongPtrA(child, GWLP_WNDPROC));
  items_->TakeSavedItems();
  // This comes after the items are in place, because resetting the list drops its selection.
  if (index >= 0) SetItemIndex(index);
}

// The items wait wide (the class library keeps an 8-bit copy, which the new window drops).
void TCustomUNIComboBox::DestroyWnd() {
  // Saving comes first, since the items can no longer be read from the window once the inherited
  // call has destroyed it.
  if (IsWindowUnicode(Handle()) != FALSE) items_->SaveItems();
  inherited::DestroyWnd();
}

void TCustomUNIComboBox::EditWndProc(TMessage& Message) {
  if (IsWindowUnicode(EditHandle()) == FALSE) {
    if (Message.Msg == WM_CHAR) EditCharHook(Message);
    return inherited::EditWndProc(Message);
  }
  try {
    WideEditMessage(Message);
  } catch (...) {
    // Without an application object there is no handler to take the exception, so it goes on to
    // the caller.
    if (Application == nullptr) throw;
    Application->HandleException(this);
  }
}

void TCustomUNIComboBox::WideEditMessage(TMessage& Message) {
  if (IsTextMessage(Message.Msg)) return CallEditDefault(Message);
  if (Message.Msg == WM_CHAR) return WideEditChar(Message);
  // The WM_CHAR messages this sends to the edit part come back through this procedure and take the
  // WideEditChar path.
  if (HandleImeComposition(EditHandle(), Message)) return;
  inherited::EditWndProc(Message);
}

void TCustomUNIComboBox::WideEditChar(TMessage& Message) {
  // U+0E01 becomes 0x0E0100FF here, so the handlers see 255, and RestoreWideChar makes it 0x0E01
  // again. If a handler changes the low word to 0x41, the edit gets "A".
  StashWideChar(Message);
  EditCharHook(Message);
  const bool consumed = DoKeyPress(Message);
  RestoreWideChar(Message);
  if (consumed) return;
  // The test needs the restored code, with the high word cleared, and returning here keeps the key
  // from the edit.
  if ((Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) && DroppedDown()) {
    SetDroppedDown(false);
    return;
  }
  CallEditDefault(Message);
}

void TCustomUNIComboBox::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == CBN_SELCHANGE) {
    const Integer index = ItemIndex();
    // Text is set before Click and Change so that their handlers already read the new item; with
    // no selection it becomes empty.
    SetText(index >= 0 ? items_->Strings(index) : WideString());
    Click();
    Change();
    return;
  }
  inherited::Dispatch(Message);
}
