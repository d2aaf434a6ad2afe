/*
 * Runs a list of strings on a LISTBOX window and carries its state across the window's destruction
 * and remaking. Setters for properties that the window takes on when it is made store the value
 * and call RecreateWndIfAllocated; DestroyWnd then saves the index and items, CreateParams turns
 * the fields into styles, and CreateWnd restores what was saved. The list box's own LB_ messages
 * go through Send, which asks for Handle and so can bring the window into being. Notifications
 * return through Dispatch as CN_ messages and become clicks, measuring and drawing.
 */
#include "platform/ui/standard_controls/list_box.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/ui/controls/control_canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/standard_controls/list_box_accessibility.h"
#include "platform/window_classes/standard_controls/list_box_window.h"

PR_PUBLISH(TListBox) {
  PublishAlign(p);
  PublishAnchors(p);
  // The defaults given here agree with the fields' initial values in the class and must change
  // together with them, or a property omitted for being at its default would read back
  // differently.
  p.Property("AutoComplete", &TCustomListBox::AutoComplete, &TCustomListBox::SetAutoComplete).Default(true);
  p.Property("AutoCompleteDelay", &TCustomListBox::AutoCompleteDelay, &TCustomListBox::SetAutoCompleteDelay)
      .Default(500);
  PublishBiDiMode(p);
  p.Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle).Default(bsSingle);
  PublishColor(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect).Default(true);
  PublishFont(p);
  p.Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16);
  p.Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
  p.Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(false);
  PublishParentBiDiMode(p);
  PublishParentColor(p, false);
  PublishParentCtl3D(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  PublishShowHint(p);
  p.Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
  p.Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
  PublishTabOrder(p);
  PublishTabStop(p, true);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishDragEvents(p);
  p.Property("OnDrawItem", &TCustomListBox::OnDrawItem);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  p.Property("OnMeasureItem", &TCustomListBox::OnMeasureItem);
  PublishMouseEvents(p);
}

PR_IMPLEMENT_CLASS(TListBoxStrings)
PR_IMPLEMENT_CLASS(TCustomListBox)

// --- TListBoxStrings ---

namespace {
[[noreturn]] void ThrowIndexError(Integer Index) {
  throw EListError(Format(classes_text::kListIndexError, {Index}));
}

// The entries are positional, so they must follow the order of TItemMessages' fields.
const TItemMessages kListBoxItemMessages{LB_GETCOUNT,     LB_GETTEXTLEN,   LB_GETTEXT,
                                         LB_GETITEMDATA,  LB_SETITEMDATA,  LB_ADDSTRING,
                                         LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT};
}  // namespace

TListBoxStrings::TListBoxStrings(TCustomListBox* ListBox)
    : TWindowItemStrings(ListBox, kListBoxItemMessages), listBox_(ListBox) {}

TObject* TListBoxStrings::GetObject(Integer Index) const {
  if (Window() == nullptr) return Saved().Objects(Index);
  // The index is checked first because LB_GETITEMDATA answers a bad one with LB_ERR, -1, which the
  // cast would pass on as an object pointer.
  Check(Index);
  return reinterpret_cast<TObject*>(listBox_->GetItemData(Index));
}

void TListBoxStrings::PutObject(Integer Index, TObject* AObject) {
  if (Window() == nullptr) return Saved().SetObjects(Index, AObject);
  Check(Index);
  // Goes through the virtual SetItemData rather than sending LB_SETITEMDATA here, so that a
  // descendant's own storage is used, matching GetObject.
  listBox_->SetItemData(Index, reinterpret_cast<LONG_PTR>(AObject));
}

// --- TCustomListBox ---

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TListBoxStrings>(this)),
      canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  SetControlStyle({csSetCaption, csDoubleClicks, csOpaque});   // clicks come from LBN_SELCHANGE
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  // The parent's colour is switched off so that it does not take the place of the window colour
  // set next.
  SetParentColor(false);
  SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() = default;

TCanvas* TCustomListBox::Canvas() const { return canvas_.get(); }

// Handle is not const, hence the cast. It makes the window when there is none, so methods that
// should work without one test HandleAllocated before calling this.
LRESULT TCustomListBox::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  return SendMessageA(const_cast<TCustomListBox*>(this)->Handle(), Msg, WParam, LParam);
}

Integer TCustomListBox::ItemIndex() const {
  // No selection reads as -1 in both states: savedIndex_ starts at -1, and LB_GETCURSEL answers
  // LB_ERR, which is also -1.
  if (!HandleAllocated()) return savedIndex_;
  return Integer(Send(multiSelect_ ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(Integer Value) {
  if (!HandleAllocated()) {
    // The value is kept unchecked until CreateWnd hands it to the window. Once a window exists
    // savedIndex_ is left alone, and DestroyWnd refreshes it.
    savedIndex_ = Value;
    return;
  }
  // The messages below do not raise LBN_SELCHANGE, so setting the index from code does not run
  // Click.
  if (ItemIndex() == Value) return;
  if (multiSelect_)
    Send(LB_SETCARETINDEX, WPARAM(Value));
  else
    Send(LB_SETCURSEL, WPARAM(Value));
}

bool TCustomListBox::Selected(Integer Index) const {
  const LRESULT result = Send(LB_GETSEL, WPARAM(Index));
  if (result < 0) ThrowIndexError(Index);
  return result != 0;
}

void TCustomListBox::SetSelected(Integer Index, bool Value) {
  // The two messages place their arguments differently: LB_SETSEL has the flag first and the index
  // second, LB_SETCURSEL has the index first.
  const LRESULT result = multiSelect_ ? Send(LB_SETSEL, Value ? 1 : 0, LPARAM(Index))
                                      : Send(LB_SETCURSEL, Value ? WPARAM(Index) : WPARAM(-1));
  // LB_SETCURSEL with -1 returns LB_ERR even though it has cleared the selection, so that one case
  // is not an error.
  if (result == LB_ERR && (Value || multiSelect_)) ThrowIndexError(Index);
}

// LB_GETSELCOUNT serves multiple-selection lists; a single-selection list answers LB_ERR, so the
// result there is -1.
Integer TCustomListBox::SelCount() const { return Integer(Send(LB_GETSELCOUNT)); }

void TCustomListBox::ClearSelection() {
  // An index of -1 makes LB_SETSEL apply to every item. That message is only for
  // multiple-selection lists, so the other cases go through the item index.
  if (multiSelect_ && HandleAllocated())
    Send(LB_SETSEL, 0, -1);
  else
    SetItemIndex(-1);
}

LONG_PTR TCustomListBox::GetItemData(Integer Index) const { return LONG_PTR(Send(LB_GETITEMDATA, WPARAM(Index))); }

void TCustomListBox::SetItemData(Integer Index, LONG_PTR AData) { Send(LB_SETITEMDATA, WPARAM(Index), LPARAM(AData)); }

Integer TCustomListBox::TopIndex() const { return Integer(Send(LB_GETTOPINDEX)); }

void TCustomListBox::SetTopIndex(Integer Value) {
  if (TopIndex() != Value) Send(LB_SETTOPINDEX, WPARAM(Value));
}

Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  // The low word of the answer is the nearest item, and the high word is nonzero when the point
  // lies outside. With item 4 nearest to an outside point, Existing gives -1 and otherwise the
  // result is 5, the place after it.
  const LRESULT result = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(WORD(Pos.X), WORD(Pos.Y)));
  if (HIWORD(result) == 0) return LOWORD(result);
  return Existing ? -1 : Integer(LOWORD(result)) + 1;
}

TRect TCustomListBox::ItemRect(Integer Index) const {
  TRect rect{};
  const Integer count = items_->Count();
  // Index 0 is asked for even in an empty list, which keeps the branch below from asking for item
  // -1. With five rows 16 high and the last at 64 to 80, index 5 gives 80 to 96. An index past
  // that leaves the rectangle all zero.
  if (Index == 0 || Index < count)
    Send(LB_GETITEMRECT, WPARAM(Index), LPARAM(&rect));
  else if (Index == count) {   // the row after the last
    Send(LB_GETITEMRECT, WPARAM(Index - 1), LPARAM(&rect));
    const Integer height = rect.Bottom - rect.Top;
    rect.Top += height;
    rect.Bottom += height;
  }
  return rect;
}

Integer TCustomListBox::ItemHeight() const {
  // A standard list gets its row height from its font, so the window is asked. Owner-drawn lists,
  // and a list without a window, report the stored height.
  if (style_ == lbStandard && HandleAllocated()) return Integer(Send(LB_GETITEMHEIGHT));
  return itemHeight_;
}

void TCustomListBox::SetItemHeight(Integer Value) {
  // Zero and negative heights are ignored, leaving the previous one in force.
  if (Value <= 0 || itemHeight_ == Value) return;
  itemHeight_ = Value;
  RecreateWndIfAllocated();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  RecreateWndIfAllocated();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (multiSelect_ == Value) return;
  multiSelect_ = Value;
  RecreateWndIfAllocated();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (extendedSelect_ == Value) return;
  extendedSelect_ = Value;
  RecreateWndIfAllocated();
}

void TCustomListBox::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  sorted_ = Value;
  // LBS_SORT is a creation style, so the window is made again for the change to take effect.
  RecreateWndIfAllocated();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (borderStyle_ == Value) return;
  borderStyle_ = Value;
  RecreateWndIfAllocated();
}

void TCustomListBox::CreateParams(TCreateParams& Params) {
  // Indexed by the style's value, so the order must follow TListBoxStyle.
  static constexpr DWORD kStyles[] = {0, LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE};
  // The class is registered before CreateSubClass refers to it by name.
  RegisterListBoxClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, "LISTBOX");
  // LBS_HASSTRINGS makes an owner-drawn list keep its text, which Items reads back from the
  // window. LBS_NOTIFY is what makes it send the selection and double-click codes that CNCommand
  // handles.
  Params.Style |= WS_VSCROLL | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | kStyles[style_];
  if (sorted_) Params.Style |= LBS_SORT;
  // ExtendedSelect matters only together with MultiSelect; alone it adds no style.
  if (multiSelect_) Params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (borderStyle_ == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

// The saved items move into the new window, their objects and the item index with them.
void TCustomListBox::CreateWnd() {
  inherited::CreateWnd();
  if (style_ != lbStandard) Send(LB_SETITEMHEIGHT, 0, MAKELPARAM(WORD(itemHeight_), 0));
  items_->TakeSavedItems();
  // The index is set after the items are in, since the window can only select an item it already
  // holds.
  SetItemIndex(savedIndex_);
}

void TCustomListBox::DestroyWnd() {
  // Both the index and the items are read from the live window, so they must be saved before the
  // inherited call destroys it.
  savedIndex_ = ItemIndex();
  items_->SaveItems();
  inherited::DestroyWnd();
}

void TCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: return CNCommand(Message);
    case CN_DRAWITEM: return CNDrawItem(Message);
    case CN_MEASUREITEM: return CNMeasureItem(Message);
    case CM_CTL3DCHANGED:   // the border is the window's style: a made window is made again
      if (borderStyle_ == bsSingle) RecreateWndIfAllocated();
      return inherited::Dispatch(Message);
    default: return inherited::Dispatch(Message);
  }
}

// Asked for by the reader through the window, so the window is there.
Integer TCustomListBox::AccessibleItemCount() { return Integer(ListBoxItemCount(WindowHandle())); }

bool TCustomListBox::DescribeAccessibleItem(Integer Index, TAccItem& Item) {
  // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
  return Index >= 0 && DescribeListBoxItem(WindowHandle(), std::size_t(Index), Item);
}

Integer TCustomListBox::FocusedAccessibleItem() {
  const std::optional<std::size_t> index = FocusedListBoxItem(WindowHandle());
  return index ? Integer(*index) : -1;
}

void TCustomListBox::CNCommand(TMessage& Message) {
  // The notification code is in the high word; codes other than these two are ignored.
  switch (HIWORD(Message.WParam)) {
    case LBN_SELCHANGE: Click(); break;
    case LBN_DBLCLK: DblClick(); break;
  }
}

void TCustomListBox::CNMeasureItem(TMessage& Message) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
  Integer height = itemHeight_;
  // Only a variable-height list is measured item by item, so a fixed one takes itemHeight_ for all
  // its rows. The height starts at itemHeight_, so without an OnMeasureItem handler it stays at
  // that value.
  if (style_ == lbOwnerDrawVariable && Integer(measure->itemID) >= 0) MeasureItem(Integer(measure->itemID), height);
  measure->itemHeight = UINT(height);
  Message.Result = 1;
}

void TCustomListBox::MeasureItem(Integer Index, Integer& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::CNDrawItem(TMessage& Message) {
  const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
  // PaintOwnerDrawItem receives the canvas and the system's item data and calls back into the
  // virtual DrawItem, so a descendant can replace just the drawing of an item.
  PaintOwnerDrawItem(*canvas_, *this, draw,
                     [&](TOwnerDrawState State) { DrawItem(Integer(draw.itemID), draw.rcItem, State); });
  Message.Result = 1;
}

void TCustomListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // A handler takes over completely: neither the background nor the text below is drawn for it.
  if (OnDrawItem) return OnDrawItem(this, Index, Rect, State);
  canvas_->FillRect(Rect);
  // The index is checked against the count before the text is fetched, so a row without an item
  // gets only its background.
  if (Index < items_->Count()) canvas_->TextOut(Rect.Left + 2, Rect.Top, items_->Strings(Index));
}
