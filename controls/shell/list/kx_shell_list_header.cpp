// The column header of the shell list view painted by the container's look-and-feel painter.
#include <algorithm>

#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/shell/list/kx_shell_list_container.h"
#include "platform/gdi/icons/image_list.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/common_controls/common_controls.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/input/capture.h"
#include "platform/user/input/cursor.h"
#include "platform/user/painting/painting.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_from_point.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "platform/window_classes/common_controls/header_window.h"

namespace {

// Pixels between the content's sides and the text; more on the right for a sort mark.
constexpr int kHeaderTextIndent = 4;
constexpr int kHeaderSortMarkIndent = 15;
// Pixels between a column's image and its text.
constexpr int kHeaderImageGap = 2;

}  // namespace

// Called for each child window the list view reports as created. The class name picks out the
// header, and a second header is ignored while one is held, since there is room for just one
// former procedure.
void TkxInnerShellListView::TakeOverHeader(HWND header) {
  char className[80] = {};
  GetClassNameA(header, className, int(sizeof className));
  if (std::string(className) != kHeaderClassName || header_ != nullptr) return;
  header_ = header;
  TWndMethod method;
  method.Bind(this, &TkxInnerShellListView::HeaderWndProc);
  headerInstance_ = MakeObjectInstance(method);
  // The call returns the header's former procedure, which HeaderWndProc needs for every message it
  // passes on and ReleaseHeader needs to undo the change.
  headerOldProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(header, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(headerInstance_)));
  // Comes after the former procedure is stored: changing the style sends messages to the header,
  // and these already arrive in HeaderWndProc.
  SetWindowLongPtrA(header, GWL_STYLE, GetWindowLongPtrA(header, GWL_STYLE) | HDS_HOTTRACK);
}

// Runs at the list's WM_NCDESTROY and again from the destructor; the second call finds header_
// null and returns. The former procedure goes back before the instance is freed, or a live header
// would call freed memory.
void TkxInnerShellListView::ReleaseHeader() {
  if (header_ == nullptr) return;
  if (IsWindow(header_) != 0) SetWindowLongPtrA(header_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(headerOldProc_));
  FreeObjectInstance(headerInstance_);
  header_ = nullptr;
  headerInstance_ = nullptr;
  headerOldProc_ = nullptr;
  pressedIndex_ = -1;
}

void TkxInnerShellListView::InvalidateHeader() {
  // No erase is asked for, because the painting covers the whole header itself.
  if (header_ != nullptr) InvalidateRect(header_, nullptr, FALSE);
}

void TkxInnerShellListView::WndProc(TMessage& Message) {
  if (Message.Msg == WM_PARENTNOTIFY && LOWORD(Message.WParam) == WM_CREATE) TakeOverHeader(HWND(Message.LParam));
  // A list window made again later brings a new header, which TakeOverHeader accepts only once the
  // old one has been let go.
  if (Message.Msg == WM_NCDESTROY) ReleaseHeader();
  TkxShellInnerControl::WndProc(Message);
}

// Painting and erasing are replaced here, while mouse messages go to the header's own procedure
// first so that sizing and clicking keep working. Whatever is not handled falls through to that
// procedure.
void TkxInnerShellListView::HeaderWndProc(TMessage& Message) {
  const HWND header = header_;
  const auto old = [&] {
    Message.Result = CallWindowProcA(headerOldProc_, header, Message.Msg, Message.WParam, Message.LParam);
  };
  switch (Message.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      // Without a container there is no painter: the header paints itself.
      if (container_ == nullptr) return old();
      user::PaintClient(header, Message.WParam, [&](HDC dc) {
        // The canvas borrows the device context for this paint only; it is detached afterwards
        // because the context is not valid beyond the callback.
        listCanvas_->SetHandle(dc);
        PaintHeader();
        listCanvas_->SetHandle(nullptr);
      });
      Message.Result = 0;
      return;
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_LBUTTONDOWN: {
      old();
      // The header's own procedure has run by now and captures the mouse when it starts a press.
      // Without the capture there is no press to show, and no WM_CAPTURECHANGED would come to end
      // it.
      if (!ColumnClick() || GetCapture() != header) return;
      HDHITTESTINFO hit{TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}, 0, -1};
      SendMessageA(header, HDM_HITTEST, 0, LPARAM(&hit));
      // A press on a divider starts sizing a column, so no column is drawn pressed. A point on no
      // item leaves -1 as well.
      pressedIndex_ = (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 ? -1 : hit.iItem;
      InvalidateHeader();
      return;
    }
    case WM_CAPTURECHANGED:
      if (pressedIndex_ != -1) {
        // The rectangle is fetched while pressedIndex_ still names the column. The repaint comes
        // later, when the index is -1, and so draws the column released.
        const TRect pressed = HeaderItemRect(pressedIndex_);
        InvalidateRect(header, &pressed, FALSE);
      }
      pressedIndex_ = -1;
      return old();
    case WM_MOUSEMOVE:
      old();
      // The whole header is redrawn because the column the cursor has just left must lose its hot
      // state too; the hot column is worked out during painting.
      if (HotTracking()) InvalidateHeader();
      return;
    case KXSM_HEADERITEMINFO:
      FillHeaderItemInfo(int(Message.WParam), *reinterpret_cast<THeaderItemInfo*>(Message.LParam));
      return;
  }
  old();
}

// Before common controls 4.70 the header answers no rectangles: they are added up from the widths.
TRect TkxInnerShellListView::HeaderItemRect(int index) const {
  TRect rect{};
  if (GetComCtlVersion() >= ComCtlVersionIE4) {
    SendMessageA(header_, HDM_GETITEMRECT, WPARAM(index), LPARAM(&rect));
    return rect;
  }
  TRect client{};
  GetClientRect(header_, &client);
  int left = 0;
  // With widths 100 and 80, index 1 adds up to left 100 and right 180. The height is that of the
  // header's client area.
  for (int i = 0; i <= index; ++i) {
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    SendMessageA(header_, HDM_GETITEMA, WPARAM(i), LPARAM(&item));
    if (i == index) return TRect{left, 0, left + item.cxy, client.Bottom};
    left += item.cxy;
  }
  return rect;
}

// Positions run from left to right, while the header's messages want item indexes; the two differ
// once columns have been reordered. The older library has no such order, so there the position is
// the index.
int TkxInnerShellListView::OrderToIndex(int position) const {
  if (GetComCtlVersion() < ComCtlVersionIE4) return position;
  return int(SendMessageA(header_, HDM_ORDERTOINDEX, WPARAM(position), 0));
}

// Hot columns only with ColumnClick on and no column image.
bool TkxInnerShellListView::HotTracking() const {
  if (!ColumnClick()) return false;
  for (int i = 0; i < Columns()->Count(); ++i)
    if (Columns()->Items(i)->ImageIndex >= 0) return false;
  return true;
}

// The column under the cursor while the cursor is over the header; -1 otherwise.
int TkxInnerShellListView::HotIndex() const {
  TPoint cursor{};
  GetCursorPos(&cursor);
  // WindowFromPoint finds the topmost window, so a header covered by another window at that point
  // has no hot column.
  if (WindowFromPoint(cursor) != header_) return -1;
  ::ScreenToClient(header_, &cursor);
  HDHITTESTINFO hit{cursor, 0, -1};
  SendMessageA(header_, HDM_HITTEST, 0, LPARAM(&hit));
  return (hit.flags & HHT_ONHEADER) != 0 ? hit.iItem : -1;
}

void TkxInnerShellListView::FillHeaderItemInfo(int position, THeaderItemInfo& info) {
  info = THeaderItemInfo{};
  const int count = Columns()->Count();
  if (position < count) {
    const TListColumn* column = Columns()->Items(position);
    info.ImageIndex = column->ImageIndex;
    info.Alignment = Byte(column->Alignment);
    info.Caption = column->Caption;
    info.Bounds = HeaderItemRect(OrderToIndex(position));
  } else {
    info.ImageIndex = -1;
    GetClientRect(header_, &info.Bounds);
    // The rest of the header starts where the last column ends: with columns up to 180 in a client
    // area 300 wide, it runs from 180 to 300. Without columns it is the whole client area.
    if (count > 0) info.Bounds.Left = HeaderItemRect(OrderToIndex(count - 1)).Right;
  }
  const int index = OrderToIndex(position);
  // The first match wins: disabled hides pressed, and pressed hides hot. The area after the last
  // column is only ever disabled or normal. HotTracking is tested before HotIndex, which saves
  // looking up the cursor when no column can be hot.
  if (container_ != nullptr && !container_->Enabled()) info.State = kxbsDisabled;
  else if (position < count && index == pressedIndex_) info.State = kxbsPressed;
  else if (position < count && HotTracking() && index == HotIndex()) info.State = kxbsHot;
  else info.State = kxbsNormal;
}

void TkxInnerShellListView::PaintHeader() {
  canvas_->SetBrushColor(clBtnFace);
  canvas_->SetFont(Font());
  canvas_->GetFont()->SetColor(clBtnText);
  const int count = int(SendMessageA(header_, HDM_GETITEMCOUNT, 0, 0));
  // The bound is inclusive, since position count stands for the area after the last column: three
  // columns give positions 0 to 3. With no columns a single call fills the header.
  for (int position = 0; position <= count; ++position) PaintHeaderPosition(position, count);
}

void TkxInnerShellListView::PaintHeaderPosition(int position, int count) {
  TRect client{};
  GetClientRect(header_, &client);
  if (count == 0) {
    canvas_->FillRect(client);
    return;
  }
  THeaderItemInfo info;
  // Sent through the header window, so HeaderWndProc answers it. SendMessage returns after the
  // answer, so a local record will do.
  SendMessageA(header_, KXSM_HEADERITEMINFO, WPARAM(position), LPARAM(&info));
  TkxLookAndFeelPainterClass painter = container_->GetPainter();
  if (position == count) {
    // Pushes the right edge out of sight: a client area 300 wide gives 310, and the border drawn
    // there is cut off.
    info.Bounds.Right = client.Right + 10;
  } else if (container_->LookAndFeel()->GetEffectiveKind() == lfUltraFlat &&
             !container_->LookAndFeel()->GetEffectiveNativeStyle()) {
    info.Bounds.Right += 1;
  }
  const TRect content = painter->GetHeaderContentRect(info.Bounds, kxBordersAll);
  TRect text = content;
  text.Left += kHeaderTextIndent;
  // A content area from 2 to 98 leaves the text 6 to 94, or 6 to 83 when there is a sort mark.
  text.Right -= info.SortMark != 0 ? kHeaderSortMarkIndent : kHeaderTextIndent;
  TAlignment alignment = TAlignment(info.Alignment);
  HIMAGELIST images = HandleAllocated() ? reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, LVSIL_SMALL)) : nullptr;
  int imageLeft = 0, imageWidth = 0, imageHeight = 0;
  const bool withImage = images != nullptr && info.ImageIndex >= 0 && ImageList_GetIconSize(images, &imageWidth, &imageHeight);
  if (withImage) {
    // The image and the caption are placed as one block. With text from 6 to 94, a 16 pixel image
    // and a 30 pixel caption, the pair is 18: the image starts at 46 when right-justified and at
    // 26 when centred, directly before the caption.
    const int pair = imageWidth + kHeaderImageGap;
    const int textWidth = canvas_->GetTextWidth(info.Caption);
    imageLeft = text.Left;
    if (alignment == taRightJustify) {
      imageLeft = text.Right - textWidth - pair;
      // A block too wide for the column would start left of it. It is aligned left instead, so the
      // image and the start of the caption stay visible.
      if (imageLeft < text.Left) imageLeft = text.Left, alignment = taLeftJustify;
    } else if (alignment == taCenter) {
      imageLeft = text.Left + (text.Right - text.Left - textWidth - pair) / 2;
      if (imageLeft < text.Left) imageLeft = text.Left, alignment = taLeftJustify;
    }
    text.Left += pair;
  }
  canvas_->PushClipRegion();
  canvas_->IntersectClipRect(info.Bounds);
  TkxCellText cell;
  cell.HorzAlign = alignment;
  cell.Text = &info.Caption;
  cell.Font = canvas_->GetFont();
  cell.TextColor = clBtnText;
  cell.BkColor = clBtnFace;
  painter->PaintHeader(*canvas_, info.Bounds, text, TkxBorders{}, kxBordersAll, TkxButtonState(info.State), cell, false,
                       false);
  if (withImage) {
    // Narrows the clip from the column to its content, so a wide image does not cover the borders.
    // PopClipRegion below undoes both limits.
    canvas_->IntersectClipRect(content);
    ImageList_Draw(images, info.ImageIndex, canvas_->GetHandle(), imageLeft,
                   content.Top + (content.Bottom - content.Top - imageHeight) / 2, ILD_TRANSPARENT);
  }
  canvas_->PopClipRegion();
  canvas_->SetBrushColor(clBtnFace);
}
