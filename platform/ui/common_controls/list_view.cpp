/*
 * Drives a virtual list-view window: the window knows the row count, the selection and the
 * columns, while the contents of a row come from OnData when they are needed. Styles, images,
 * columns and the count are kept in the objects, passed on if the window exists and replayed by
 * CreateParams and CreateWnd when it is made. Fetch hands out one shared TListItem, refilled for
 * each row, so an item pointer describes the row fetched last. Notifications reach CNNotify
 * through Dispatch, which answers display requests and runs the events.
 */
#include "platform/ui/common_controls/list_view.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"

PR_IMPLEMENT_CLASS(TListItem)
PR_IMPLEMENT_CLASS(TIconOptions)
PR_IMPLEMENT_CLASS(TCustomListView)

// --- TListItem ---

TListItem::TListItem(TCustomListView* AOwner, int AIndex)
    : owner_(AOwner), index_(AIndex), subItems_(std::make_unique<TStringList>()) {}

// Puts every field back to its start value, so a handler that fills in just some of them does not
// show leftovers of the previous row. -1 means no image or overlay.
void TListItem::Reset(int AIndex) {
  index_ = AIndex;
  Caption.clear();
  ImageIndex = -1;
  OverlayIndex = -1;
  Cut = false;
  subItems_->Clear();
}

// Selection, focus and drop highlight live in the window, not in the item, so without a window the
// answer is false.
bool TListItem::Selected() const {
  return owner_->HandleAllocated() && owner_->Send(LVM_GETITEMSTATE, WPARAM(index_), LVIS_SELECTED) != 0;
}

bool TListItem::Focused() const {
  return owner_->HandleAllocated() && owner_->Send(LVM_GETITEMSTATE, WPARAM(index_), LVIS_FOCUSED) != 0;
}

bool TListItem::DropTarget() const {
  return owner_->HandleAllocated() && owner_->Send(LVM_GETITEMSTATE, WPARAM(index_), LVIS_DROPHILITED) != 0;
}

namespace {

// The mask names the bits to change, so the row's other states stay as they are.
void SetListItemState(const TCustomListView* list, int index, UINT bit, bool on) {
  if (!list->HandleAllocated()) return;
  LVITEMA record{};
  record.state = on ? bit : 0;
  record.stateMask = bit;
  list->Send(LVM_SETITEMSTATE, WPARAM(index), LPARAM(&record));
}

}  // namespace

void TListItem::SetSelected(bool Value) { SetListItemState(owner_, index_, LVIS_SELECTED, Value); }

void TListItem::SetFocused(bool Value) { SetListItemState(owner_, index_, LVIS_FOCUSED, Value); }

void TListItem::SetDropTarget(bool Value) { SetListItemState(owner_, index_, LVIS_DROPHILITED, Value); }

void TListItem::MakeVisible(bool PartialOK) {
  if (owner_->HandleAllocated()) owner_->Send(LVM_ENSUREVISIBLE, WPARAM(index_), PartialOK ? 1 : 0);
}

bool TListItem::EditCaption() {
  return owner_->HandleAllocated() && owner_->Send(LVM_EDITLABELA, WPARAM(index_)) != 0;
}

TRect TListItem::DisplayRect(int Code) const {
  // LVM_GETITEMRECT reads the wanted part of the item from the left field and then overwrites the
  // rectangle. A failed request gives an empty one.
  TRect rect{Code, 0, 0, 0};
  if (!owner_->HandleAllocated() || owner_->Send(LVM_GETITEMRECT, WPARAM(index_), LPARAM(&rect)) == 0) return TRect{};
  return rect;
}

void TListItem::Update() {
  if (owner_->HandleAllocated()) owner_->Send(LVM_REDRAWITEMS, WPARAM(index_), LPARAM(index_));
}

// --- TListItems ---

void TListItems::SetCount(int Value) {
  // A negative count becomes 0. The count is stored even without a window, and CreateWnd sends it
  // later.
  count_ = std::max(Value, 0);
  if (owner_->HandleAllocated()) owner_->Send(LVM_SETITEMCOUNT, WPARAM(count_));
}

// Gives the shared item: after Item(2) and then Item(5), both pointers are the same object and
// describe row 5. Copy what is needed before fetching again.
TListItem* TListItems::Item(int Index) const { return owner_->Fetch(Index); }

void TListItems::BeginUpdate() {
  // Calls nest: just the outermost pair switches redrawing off and on, so two begins and two ends
  // send two messages in all.
  if (updateCount_++ == 0 && owner_->HandleAllocated()) owner_->Send(WM_SETREDRAW, 0);
}

void TListItems::EndUpdate() {
  // An end without a begin is ignored, which keeps the count from going below 0.
  if (updateCount_ > 0 && --updateCount_ == 0 && owner_->HandleAllocated()) owner_->Send(WM_SETREDRAW, 1);
}

// --- TListColumns ---

TListColumn* TListColumns::Add() {
  // Each column is its own allocation, so the returned pointer stays valid while more are added,
  // until Clear. Outside an update the window receives the column at once with its start values;
  // inside one it receives what the caller filled in by the last EndUpdate.
  columns_.push_back(std::make_unique<TListColumn>());
  Changed();
  return columns_.back().get();
}

void TListColumns::Clear() {
  columns_.clear();
  Changed();
}

void TListColumns::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TListColumns::Changed() {
  // Any change rebuilds all the window's columns, so an open update saves a rebuild per column.
  if (updateCount_ == 0) owner_->PutColumns();
}

// --- TIconOptions ---

void TIconOptions::SetAutoArrange(bool Value) {
  if (Value == autoArrange_) return;
  autoArrange_ = Value;
  owner_->SetStyleBit(LVS_AUTOARRANGE, Value);
}

// --- TCustomListView ---

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TListItems>(this)),
      columns_(std::make_unique<TListColumns>(this)),
      iconOptions_(std::make_unique<TIconOptions>(this)),
      fetched_(std::make_unique<TListItem>(this, -1)) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(Left(), Top(), 250, 150);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

TCustomListView::~TCustomListView() = default;

LRESULT TCustomListView::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  // The const queries need the window too, and Handle() is not const, hence the cast.
  return SendMessageA(const_cast<TCustomListView*>(this)->Handle(), Msg, WParam, LParam);
}

// The bits are remembered here and not just in the window, so a style set before the window exists
// reaches it through CreateParams.
void TCustomListView::SetStyleBit(DWORD Bit, bool On) {
  const DWORD bits = On ? styleBits_ | Bit : styleBits_ & ~Bit;
  if (bits == styleBits_) return;
  styleBits_ = bits;
  ApplyStyle();
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
  if (Value == viewStyle_) return;
  viewStyle_ = Value;
  // The window has its new style before ViewStyleChanged runs.
  ApplyStyle();
  ViewStyleChanged();
}

namespace {

DWORD ListViewTypeStyle(TViewStyle style) {
  switch (style) {
    case vsSmallIcon: return LVS_SMALLICON;
    case vsList: return LVS_LIST;
    case vsReport: return LVS_REPORT;
    default: return LVS_ICON;
  }
}

// These are the style bits this class decides. LVS_OWNERDATA is not among them, so ApplyStyle
// leaves it set.
constexpr DWORD kListViewOwnStyles = LVS_TYPEMASK | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE |
                                     LVS_EDITLABELS | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER;

int ListColumnFormat(TAlignment alignment) {
  return alignment == taRightJustify ? LVCFMT_RIGHT : alignment == taCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
}

}  // namespace

void TCustomListView::ApplyStyle() {
  if (!HandleAllocated()) return;
  const DWORD style = DWORD(GetWindowLongPtrA(Handle(), GWL_STYLE));
  // The class's bits are cleared before the wanted ones go in, since the view type is a number:
  // going from LVS_LIST (3) to LVS_REPORT (1) by setting bits alone would stay at 3.
  const DWORD wanted = (style & ~kListViewOwnStyles) | styleBits_ | ListViewTypeStyle(viewStyle_);
  if (wanted != style) SetWindowLongPtrA(Handle(), GWL_STYLE, LONG_PTR(wanted));
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
  // Kept for CreateWnd, which sends it again to a new window. Null takes the images away.
  smallImages_ = Value;
  if (HandleAllocated()) Send(LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(Value != nullptr ? Value->Handle() : nullptr));
}

void TCustomListView::SetLargeImages(TCustomImageList* Value) {
  largeImages_ = Value;
  if (HandleAllocated()) Send(LVM_SETIMAGELIST, LVSIL_NORMAL, LPARAM(Value != nullptr ? Value->Handle() : nullptr));
}

void TCustomListView::PutColumns() {
  if (!HandleAllocated()) return;
  // Deleting column 0 moves the next one into its place, so this repeats until the window has none
  // left and refuses.
  while (Send(LVM_DELETECOLUMN, 0) != 0) {
  }
  for (int i = 0; i < columns_->Count(); ++i) {
    const TListColumn* column = columns_->Items(i);
    LVCOLUMNA record{};
    record.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_IMAGE;
    record.pszText = const_cast<char*>(column->Caption.c_str());
    record.cx = column->Width;
    // The image flag is set just for a real index, so a column with -1 reserves no image.
    record.fmt = ListColumnFormat(column->Alignment) | (column->ImageIndex >= 0 ? LVCFMT_IMAGE : 0);
    record.iImage = column->ImageIndex;
    Send(LVM_INSERTCOLUMNA, WPARAM(i), LPARAM(&record));
  }
}

// Refills the shared item for a row by way of OwnerDataFetch. An index out of range gives null,
// which also covers the -1 that the window's searches return for no match.
TListItem* TCustomListView::Fetch(int Index) const {
  // The item is about to hold another row, so display requests must not reuse it as the one they
  // showed last.
  const_cast<TCustomListView*>(this)->displayed_ = -1;
  if (Index < 0 || Index >= items_->Count()) return nullptr;
  fetched_->Reset(Index);
  const_cast<TCustomListView*>(this)->OwnerDataFetch(fetched_.get());
  return fetched_.get();
}

// Returns whether a handler filled the item; without one the row keeps the empty values from
// Reset.
bool TCustomListView::OwnerDataFetch(TListItem* Item) {
  if (!OnData) return false;
  OnData(this, Item);
  return true;
}

TListItem* TCustomListView::Selected() const { return GetNextItem(nullptr, LVNI_SELECTED); }

// The item may be the list's one fetched item, which the notifications below fill again for
// other indexes: its index is read first.
void TCustomListView::SetSelected(TListItem* Value) {
  if (!HandleAllocated()) return;
  const int index = Value != nullptr ? Value->Index() : -1;
  // Index -1 addresses every row, so this clears the whole selection first. With rows 1 and 2
  // selected, choosing row 4 leaves row 4 alone, and null leaves nothing selected.
  LVITEMA none{};
  none.stateMask = LVIS_SELECTED;
  Send(LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&none));
  if (index >= 0) SetListItemState(this, index, LVIS_SELECTED | LVIS_FOCUSED, true);
}

int TCustomListView::SelCount() const { return HandleAllocated() ? int(Send(LVM_GETSELECTEDCOUNT)) : 0; }

TListItem* TCustomListView::ItemFocused() const { return GetNextItem(nullptr, LVNI_FOCUSED); }

void TCustomListView::SetItemFocused(TListItem* Value) {
  // Null takes the focus off the row that has it instead of moving it.
  if (Value != nullptr) return Value->SetFocused(true);
  if (TListItem* focused = ItemFocused()) SetListItemState(this, focused->Index(), LVIS_FOCUSED, false);
}

TListItem* TCustomListView::GetNextItem(TListItem* StartItem, UINT States) const {
  if (!HandleAllocated()) return nullptr;
  // -1 starts the search at the first row; otherwise it begins after StartItem. The index is read
  // before Fetch refills the shared item, so a loop can pass each result back in until it gets
  // null.
  const int start = StartItem != nullptr ? StartItem->Index() : -1;
  return Fetch(int(Send(LVM_GETNEXTITEM, WPARAM(start), LPARAM(States))));
}

TListItem* TCustomListView::GetItemAt(int X, int Y) const {
  if (!HandleAllocated()) return nullptr;
  LVHITTESTINFO hit{TPoint{X, Y}, 0, -1, 0};
  // A point on no item gives -1, which Fetch turns into null.
  return Fetch(int(Send(LVM_HITTEST, 0, LPARAM(&hit))));
}

TListItem* TCustomListView::DropTarget() const { return GetNextItem(nullptr, LVNI_DROPHILITED); }

bool TCustomListView::IsEditing() const { return HandleAllocated() && Send(LVM_GETEDITCONTROL) != 0; }

void TCustomListView::Change(TListItem* Item, TItemChange AChange) {
  if (OnChange) OnChange(this, Item, AChange);
}

bool TCustomListView::CanEdit(TListItem* Item) {
  // A read-only list refuses without asking OnEditing; otherwise the handler starts from true and
  // may refuse.
  bool allow = !ReadOnly();
  if (allow && OnEditing) OnEditing(this, Item, allow);
  return allow;
}

void TCustomListView::Edit(const LVITEMA& Item) {
  // A null text means the user cancelled the edit. The new text is stored nowhere here: the
  // handler has to keep it, as the row goes on showing what OnData answers.
  if (Item.pszText == nullptr) return;
  AnsiString text = Item.pszText;
  if (OnEdited) OnEdited(this, Fetch(Item.iItem), text);
}

void TCustomListView::ColumnClick(TListColumn* Column) {
  if (OnColumnClick) OnColumnClick(this, Column);
}

void TCustomListView::AnswerDisplayInfo(NMLVDISPINFOA& Info) {
  LVITEMA& record = Info.item;
  // The window asks for each cell separately, so a row already fetched is used again for its other
  // columns.
  TListItem* item = displayed_ == record.iItem ? fetched_.get() : Fetch(record.iItem);
  // An OnData handler may fetch another row itself, which leaves the shared item on that row; the
  // request then goes unanswered rather than filled with the wrong text.
  if (item == nullptr || item->Index() != record.iItem) return;
  displayed_ = record.iItem;
  if ((record.mask & LVIF_TEXT) != 0 && record.pszText != nullptr && record.cchTextMax > 0) {
    const int sub = record.iSubItem;
    // Column 0 is the caption and column n is sub-item n - 1. A missing one is empty: column 2 of
    // a row with one sub-item gives no text.
    const AnsiString text = sub == 0 ? item->Caption
                            : sub - 1 < item->SubItems()->Count() ? AnsiString(item->SubItems()->Strings(sub - 1))
                                                                   : AnsiString();
    // Leaves room for the terminator: a buffer of 8 takes 7 characters of a longer text.
    const std::size_t n = std::min(text.size(), std::size_t(record.cchTextMax - 1));
    std::memcpy(record.pszText, text.data(), n);
    record.pszText[n] = 0;
  }
  if ((record.mask & LVIF_IMAGE) != 0) record.iImage = item->ImageIndex;
  if ((record.mask & LVIF_STATE) != 0) {
    // The overlay sits from bit 8 up and counts from 1, as 0 there means none: OverlayIndex 0
    // gives 0x100 and 2 gives 0x300.
    record.state = (item->Cut ? LVIS_CUT : 0) | (item->OverlayIndex >= 0 ? UINT(item->OverlayIndex + 1) << 8 : 0);
  }
}

void TCustomListView::ItemChanged(const NMLISTVIEW& Info) {
  // Null when the notification names no single row (-1), and the handlers then receive null.
  TListItem* item = Fetch(Info.iItem);
  Change(item, ctState);
  // The exclusive or picks out a changed selection bit, so a move of the focus alone does not run
  // OnSelectItem.
  if (((Info.uOldState ^ Info.uNewState) & LVIS_SELECTED) != 0 && OnSelectItem)
    OnSelectItem(this, item, (Info.uNewState & LVIS_SELECTED) != 0);
}

void TCustomListView::CNNotify(TMessage& Message) {
  auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
  // Notifications that set no answer of their own return 0.
  Message.Result = 0;
  switch (header->code) {
    case LVN_GETDISPINFOA: return AnswerDisplayInfo(*reinterpret_cast<NMLVDISPINFOA*>(header));
    case LVN_ITEMCHANGED: return ItemChanged(*reinterpret_cast<const NMLISTVIEW*>(header));
    case LVN_BEGINLABELEDITA:
      // The window reads the answer the other way round: a non-zero result stops the edit.
      Message.Result = CanEdit(Fetch(reinterpret_cast<const NMLVDISPINFOA*>(header)->item.iItem)) ? 0 : 1;
      return;
    case LVN_ENDLABELEDITA: return Edit(reinterpret_cast<const NMLVDISPINFOA*>(header)->item);
    case LVN_COLUMNCLICK: {
      const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
      if (column >= 0 && column < columns_->Count()) ColumnClick(columns_->Items(column));
      return;
    }
  }
}

namespace {

// The messages within which one fetched row keeps answering the window's display requests.
bool KeepsDisplayedRow(const TMessage& Message) {
  switch (Message.Msg) {
    case LVM_GETITEMA:
    case LVM_GETITEMTEXTA: return true;
    // Other notifications run program code that may change the data, so a display request is the
    // one kind that keeps the row.
    case CN_NOTIFY: return reinterpret_cast<const NMHDR*>(Message.LParam)->code == LVN_GETDISPINFOA;
  }
  return false;
}

}  // namespace

// Anything else reaching the list may change what the owner answers: the next request fetches.
void TCustomListView::WndProc(TMessage& Message) {
  // Painting a row of four columns makes four display requests but one OnData call, as long as
  // nothing else reaches the list between them.
  if (!KeepsDisplayedRow(Message)) displayed_ = -1;
  inherited::WndProc(Message);
}

void TCustomListView::Dispatch(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY) return CNNotify(Message);
  inherited::Dispatch(Message);
}

void TCustomListView::CreateParams(TCreateParams& Params) {
  RegisterListViewClass();
  inherited::CreateParams(Params);
  CreateSubClass(Params, kListViewClassName);
  // LVS_OWNERDATA makes the window ask for row contents instead of storing them, which the rest of
  // this class depends on.
  Params.Style |= styleBits_ | ListViewTypeStyle(viewStyle_) | LVS_OWNERDATA;
  if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
  else Params.Style |= WS_BORDER;
}

void TCustomListView::CreateWnd() {
  inherited::CreateWnd();
  // A new window starts empty, so everything set before it existed, or held by an earlier one, is
  // sent now.
  if (smallImages_ != nullptr) Send(LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(smallImages_->Handle()));
  if (largeImages_ != nullptr) Send(LVM_SETIMAGELIST, LVSIL_NORMAL, LPARAM(largeImages_->Handle()));
  PutColumns();
  Send(LVM_SETITEMCOUNT, WPARAM(items_->Count()));
}
