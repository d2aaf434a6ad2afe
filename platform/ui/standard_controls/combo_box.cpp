/*
 * Runs a combo box as a control over a window that may come and go. While the window exists it
 * holds the items and the index; DestroyWnd copies them out and CreateWnd puts them back, which
 * lets the setters of creation-time styles simply recreate it. The inner edit is subclassed, so
 * its messages pass through EditWndProc before CallEditDefault hands them to the edit's own
 * procedure. Notifications from the window arrive in Dispatch and end in small virtual methods
 * that fire the events.
 */
#include "platform/ui/standard_controls/combo_box.h"

#include <algorithm>

#include "platform/window_classes/standard_controls/combo_box_window.h"
#include "platform/ui/standard_controls/combo_box_publishing.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/host/parent_form.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/shims/accessibility/standard_accessible.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/input/focus.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"

PR_PUBLISH(TComboBox) {
  PublishAnchors(p);
  PublishBiDiMode(p);
  PublishComboStyle(p);
  p.Property("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase).Default(ecNormal);
  PublishColor(p);
  PublishConstraints(p);
  PublishDragging(p);
  PublishDropDownCount(p);
  PublishEnabled(p);
  PublishFont(p);
  PublishItemHeight(p);
  // A form image may hold ItemIndex before Items: the index is applied in Loaded.
  PublishComboItems(p);
  p.Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
  PublishComboMaxLength(p);
  PublishParentBiDiMode(p);
  PublishParentColor(p, false);
  PublishComboTailMembers(p);
  p.Property("OnSelect", &TCustomComboBox::OnSelect);
  p.Property("OnCloseUp", &TCustomComboBox::OnCloseUp);
}

PR_IMPLEMENT_CLASS(TCustomComboBoxStrings)
PR_IMPLEMENT_CLASS(TCustomComboBox)

// --- TCustomComboBoxStrings ---

namespace {
// Filled by position, so the order here must follow the fields of TItemMessages.
const TItemMessages kComboBoxItemMessages{CB_GETCOUNT,     CB_GETLBTEXTLEN, CB_GETLBTEXT,
                                          CB_GETITEMDATA,  CB_SETITEMDATA,  CB_ADDSTRING,
                                          CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT};
}  // namespace

TCustomComboBoxStrings::TCustomComboBoxStrings(TCustomComboBox* ComboBox)
    : TWindowItemStrings(ComboBox, kComboBoxItemMessages), comboBox_(ComboBox) {}

// Clearing keeps the text of an editable combo box.
void TCustomComboBoxStrings::Clear() {
  HWND w = Window();
  if (w == nullptr) return Saved().Clear();
  // CB_RESETCONTENT also empties the edit, so the text is read first and written back afterwards.
  const std::string text = comboBox_->Text();
  SendMessageA(w, CB_RESETCONTENT, 0, 0);
  if (comboBox_->EditHandle() != nullptr) SendMessageA(w, WM_SETTEXT, 0, LPARAM(text.c_str()));
}

// The window finds a whole text without case, as the list's own search does.
Integer TCustomComboBoxStrings::IndexOf(const std::string& S) const {
  HWND w = Window();
  if (w == nullptr) return Saved().IndexOf(S);
  // Starting at -1 searches the whole list from the top; a miss gives CB_ERR, which is -1.
  return Integer(SendMessageA(w, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(S.c_str())));
}

// --- TCustomComboBox ---

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TCustomComboBoxStrings>(this)),
      canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  SetControlStyle({csSetCaption, csDoubleClicks, csFixedHeight});
  SetBounds(Left(), Top(), 145, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  TWndMethod method;
  // The lambda holds this, so the instance made from it must not outlive the control. It calls the
  // virtual EditWndProc, so an override in a derived class sees the edit's messages.
  method = [this](TMessage& m) { EditWndProc(m); };
  editInstance_ = MakeObjectInstance(method);
}

TCustomComboBox::~TCustomComboBox() {
  // The window goes first: DestroyWnd still needs items_, and the edit calls editInstance_ until
  // it is gone, so freeing the instance earlier would leave a dangling window procedure.
  if (HandleAllocated()) DestroyHandle();
  FreeObjectInstance(editInstance_);
}

TCanvas* TCustomComboBox::Canvas() const { return canvas_.get(); }

LRESULT TCustomComboBox::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  return SendMessageA(const_cast<TCustomComboBox*>(this)->Handle(), Msg, WParam, LParam);
}

bool TCustomComboBox::Focused() const {
  HWND focus = GetFocus();
  // The focus may sit on the combo window or on its inner edit. The null test matters because
  // editHandle_ is null without an edit and would otherwise match a null focus.
  return focus != nullptr && (focus == WindowHandle() || focus == editHandle_);
}

Integer TCustomComboBox::ItemIndex() const {
  return HandleAllocated() ? Integer(Send(CB_GETCURSEL)) : savedIndex_;
}

void TCustomComboBox::SetItemIndex(Integer Value) {
  if (ComponentState().Contains(csLoading)) {
    readingIndex_ = Value;
    return;
  }
  if (!HandleAllocated()) {
    savedIndex_ = Value;
    return;
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so setting the index from code runs neither Click nor
  // Select. A value of -1 clears the selection.
  if (ItemIndex() != Value) Send(CB_SETCURSEL, WPARAM(Value));
}

// Style, like Sorted and CharCase, is turned into window style bits in CreateParams, so a change
// takes effect only through a new window.
void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  RecreateWndIfAllocated();
}

void TCustomComboBox::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  sorted_ = Value;
  RecreateWndIfAllocated();
}

void TCustomComboBox::SetCharCase(TEditCharCase Value) {
  if (charCase_ == Value) return;
  charCase_ = Value;
  RecreateWndIfAllocated();
}

void TCustomComboBox::SetMaxLength(Integer Value) {
  // A negative value becomes 0, which CB_LIMITTEXT takes as no limit of the control's own. Without
  // a window the field waits for CreateWnd to send it.
  maxLength_ = std::max<Integer>(Value, 0);
  if (HandleAllocated()) Send(CB_LIMITTEXT, WPARAM(maxLength_));
}

void TCustomComboBox::DescribeAccessible(TAccDescription& Description) {
  // A csSimple box always shows its list, so it gets neither state.
  if (style_ != csSimple) Description.State |= DroppedDown() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
}

bool TCustomComboBox::DroppedDown() const { return HandleAllocated() && Send(CB_GETDROPPEDSTATE) != 0; }

void TCustomComboBox::SetDroppedDown(bool Value) { Send(CB_SHOWDROPDOWN, Value ? 1 : 0); }

Integer TCustomComboBox::ItemHeight() const {
  // Owner-drawn styles answer with the height that was asked for; the others let the window report
  // its own once it exists.
  if (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable || !HandleAllocated()) return itemHeight_;
  return Integer(Send(CB_GETITEMHEIGHT, 0));
}

void TCustomComboBox::SetItemHeight(Integer Value) {
  if (Value <= 0 || itemHeight_ == Value) return;
  itemHeight_ = Value;
  RecreateWndIfAllocated();
}

void TCustomComboBox::GetSelection(DWORD& Start, DWORD& End) const {
  Start = End = 0;
  Send(CB_GETEDITSEL, WPARAM(&Start), LPARAM(&End));
}

Integer TCustomComboBox::SelStart() const {
  DWORD start = 0, end = 0;
  GetSelection(start, end);
  return Integer(start);
}

// Equal start and end leave an empty selection, so this places the caret and drops any selected
// text.
void TCustomComboBox::SetSelStart(Integer Value) { Send(CB_SETEDITSEL, 0, MAKELPARAM(WORD(Value), WORD(Value))); }

Integer TCustomComboBox::SelLength() const {
  DWORD start = 0, end = 0;
  GetSelection(start, end);
  return Integer(end - start);
}

void TCustomComboBox::SetSelLength(Integer Value) {
  const Integer start = SelStart();
  // The message takes an end position, not a length: start 2 with Value 3 selects from 2 to 5.
  // Both ends travel as 16-bit words.
  Send(CB_SETEDITSEL, 0, MAKELPARAM(WORD(start), WORD(start + Value)));
}

std::string TCustomComboBox::SelText() const {
  DWORD start = 0, end = 0;
  GetSelection(start, end);
  const std::string text = Text();
  // The test keeps substr from throwing when the start lies beyond the text. For "hello" with
  // start 1 and end 3 the result is "el".
  return start < text.size() ? text.substr(start, end - start) : std::string();
}

// An end word of 0xFFFF is -1 to the window, meaning up to the last character.
void TCustomComboBox::SelectAll() { Send(CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF)); }

void TCustomComboBox::Clear() {
  // Clearing the items alone keeps the text of an editable box, so the text is emptied separately.
  items_->Clear();
  SetText("");
}

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  // Indexed by the TComboBoxStyle value, so the rows must keep the enum's order; kCases is indexed
  // by charCase_ in the same way.
  static constexpr DWORD kStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                      CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                      CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  static constexpr DWORD kCases[] = {0, CBS_UPPERCASE, CBS_LOWERCASE};
  RegisterComboBoxClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, "COMBOBOX");
  // CBS_HASSTRINGS makes the window store the strings even when owner-drawn; without it the item
  // text messages would deal in item data instead.
  Params.Style |= CBS_HASSTRINGS | CBS_AUTOHSCROLL | kStyles[style_] | kCases[charCase_];
  if (sorted_) Params.Style |= CBS_SORT;
}

// The saved items move into the new window with their objects, then the item index.
void TCustomComboBox::CreateWnd() {
  inherited::CreateWnd();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  Send(CB_GETCOMBOBOXINFO, 0, LPARAM(&info));
  editHandle_ = info.hwndItem;
  listHandle_ = info.hwndList;
  // Without an edit there is nothing to subclass. Otherwise the replaced procedure is kept, since
  // CallEditDefault must forward to it.
  if (editHandle_ != nullptr)
    editDefProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editHandle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editInstance_)));
  Send(CB_LIMITTEXT, WPARAM(maxLength_));
  if (style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable)
    Send(CB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(itemHeight_), 0));
  // The items must be in the window before the index is set, because CB_SETCURSEL fails for a row
  // that does not exist yet.
  items_->TakeSavedItems();
  if (savedIndex_ >= 0) SetItemIndex(savedIndex_);
}

void TCustomComboBox::Loaded() {
  inherited::Loaded();
  if (readingIndex_ < 0) return;
  // Relies on csLoading being cleared by the inherited call; otherwise SetItemIndex would only
  // store the value in readingIndex_ again, and the next line would discard it.
  SetItemIndex(readingIndex_);
  readingIndex_ = -1;
}

void TCustomComboBox::DestroyWnd() {
  // Index and items are read from the window, so both are saved before the inherited call destroys
  // it. The edit's handle and procedure are cleared only afterwards, as the edit can still receive
  // messages while it is being destroyed.
  savedIndex_ = ItemIndex();
  items_->SaveItems();
  inherited::DestroyWnd();
  editHandle_ = listHandle_ = nullptr;
  editDefProc_ = nullptr;
}

// Returning early keeps a message from the edit; break lets it through. That happens when the form
// refuses the focus change, when focus is lost while csFocusing is set, and when a key handler
// reports the key as handled.
void TCustomComboBox::EditWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      if (IParentForm* form = ParentFormOf(this); form != nullptr && !form->SetFocusedControl(this)) return;
      break;
    case WM_KILLFOCUS:
      if (ControlState().Contains(csFocusing)) return;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(Message)) return;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DoKeyUp(Message)) return;
      break;
    case WM_CHAR:
      if (DoKeyPress(Message)) return;
      break;
  }
  CallEditDefault(Message);
}

void TCustomComboBox::CallEditDefault(TMessage& Message) {
  const auto call = IsWindowUnicode(editHandle_) != FALSE ? &CallWindowProcW : &CallWindowProcA;
  Message.Result = call(editDefProc_, editHandle_, Message.Msg, Message.WParam, Message.LParam);
}

void TCustomComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return CNCommand(Message);
    case CN_DRAWITEM: return CNDrawItem(Message);
    case CN_MEASUREITEM: return CNMeasureItem(Message);
    default: return inherited::Dispatch(Message);
  }
}

void TCustomComboBox::CNCommand(TMessage& Message) {
  switch (HIWORD(Message.WParam)) {
    case CBN_DBLCLK: DblClick(); break;
    case CBN_EDITCHANGE: Change(); break;
    case CBN_DROPDOWN:
      DropDown();
      // Sized after DropDown, so items that an OnDropDown handler adds or removes are counted.
      AdjustDropDown();
      break;
    case CBN_SELCHANGE:
      Click();
      Select();
      break;
    case CBN_CLOSEUP: CloseUp(); break;
  }
}

// The list drops DropDownCount rows deep (fewer when there are fewer items, at least one).
void TCustomComboBox::AdjustDropDown() {
  // The height given to a drop-down combo box includes its list. With 3 items, DropDownCount 8,
  // item height 16 and Height 25, rows is 3 and the total is 16 * 3 + 25 + 2 = 75. The inner max
  // keeps the upper bound at 1 or more, as clamp requires.
  const Integer rows = std::clamp<Integer>(items_->Count(), 1, std::max<Integer>(dropDownCount_, 1));
  SetWindowPos(Handle(), nullptr, 0, 0, Width(), ItemHeight() * rows + Height() + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::Change() { OnChange(this); }

void TCustomComboBox::Select() {
  if (OnSelect)
    OnSelect(this);
  else
    Change();
}

void TCustomComboBox::DropDown() { OnDropDown(this); }

void TCustomComboBox::CloseUp() { OnCloseUp(this); }

void TCustomComboBox::CNMeasureItem(TMessage& Message) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  // The height starts from the field, so it stands when the style is not variable or no handler
  // changes it.
  Integer height = itemHeight_;
  if (style_ == csOwnerDrawVariable) MeasureItem(Integer(measure->itemID), height);
  measure->itemHeight = UINT(height);
  Message.Result = 1;
}

void TCustomComboBox::MeasureItem(Integer Index, Integer& Height) { OnMeasureItem(this, Index, Height); }

void TCustomComboBox::CNDrawItem(TMessage& Message) {
  const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  PaintOwnerDrawItem(*canvas_, *this, draw,
                     [&](TOwnerDrawState State) { DrawItem(Integer(draw.itemID), draw.rcItem, State); });
  Message.Result = 1;
}

void TCustomComboBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // An assigned handler replaces the default drawing completely, background fill included.
  if (OnDrawItem) return OnDrawItem(this, Index, Rect, State);
  canvas_->FillRect(Rect);
  if (Index < items_->Count()) canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Strings(Index));
}
