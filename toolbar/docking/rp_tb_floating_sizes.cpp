/*
 * Finds the sizes a floating layout can take and picks one of them during a resize.
 * CollectFloatingSizes tries ever smaller widths on the layout callback and keeps the narrowest
 * size found for each row count. The sizing record sorts its list largest first, and Sizing turns
 * a cursor position into a rectangle of a listed size. Changed and Smaller carry over between
 * calls, so the calls must follow the drag in order.
 */
#include "toolbar/docking/rp_tb_floating_sizes.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/messages/message_ids.h"
#include "toolbar/support/rp_tb_common.h"

std::vector<TSize> CollectFloatingSizes(Integer MinWidth, const TrpTBFloatingLayoutProc& SizeAt) {
  Integer rows = 0;
  TSize size = SizeAt(0, rows);
  std::vector<TSize> sizes{size};
  Integer lastRows = rows;
  // Each pass that goes on lowers i, so the loop ends. If 199 lays out 120 wide, i jumps to 120
  // and is tried again; an exact fit is stored, and a result wider than i means the content cannot
  // get narrower.
  for (Integer i = size.cx - 1; i >= MinWidth;) {
    size = SizeAt(i, rows);
    if (size.cx > i) break;
    if (size.cx < i) {
      i = size.cx;
      continue;
    }
    if (rows == lastRows) sizes.back() = size;
    else sizes.push_back(size);
    lastRows = rows;
    --i;
  }
  return sizes;
}

namespace {

// Sizes travel through the sort as 16-bit width and height pairs.
void* PackFloatingSize(TSize S) {
  return reinterpret_cast<void*>(std::uintptr_t(std::uint16_t(S.cx) | std::uint32_t(std::uint16_t(S.cy)) << 16));
}

TSize UnpackFloatingSize(void* P) {
  const auto v = std::uint32_t(reinterpret_cast<std::uintptr_t>(P));
  return TSize{LONG(v & 0xFFFF), LONG(v >> 16)};
}

bool SizesByHeight(Integer HandleType) { return HandleType == HTTOP || HandleType == HTBOTTOM; }

}  // namespace

TrpTBToolbarSizingRecord::TrpTBToolbarSizingRecord(Integer AHandleType, const TRect& Bounds, Integer ANCLeft,
                                                   Integer FloatingRightX, std::vector<TSize> ASizes)
    : HandleType(AHandleType),
      OrigLeft(Bounds.Left),
      OrigTop(Bounds.Top),
      OrigWidth(Bounds.Width()),
      OrigHeight(Bounds.Height()),
      NCLeft(ANCLeft),
      NewFloatingRightX(FloatingRightX) {
  std::vector<void*> packed;
  for (TSize s : ASizes) packed.push_back(PackFloatingSize(s));
  const bool byHeight = SizesByHeight(HandleType);
  SortList(
      packed,
      [byHeight](void* Item, void* Pivot, void*) {
        const TSize a = UnpackFloatingSize(Item), b = UnpackFloatingSize(Pivot);
        return byHeight ? Integer(b.cy - a.cy) : Integer(b.cx - a.cx);
      },
      nullptr);
  for (void* p : packed) Sizes.push_back(UnpackFloatingSize(p));
}

void TrpTBToolbarSizingRecord::Sizing(TRect& NewRect, const TRect& OrigRect, TPoint Cursor) {
  const bool byHeight = SizesByHeight(HandleType);
  const Integer start = byHeight ? OrigHeight : OrigWidth;
  Integer p = byHeight ? Cursor.Y - OrigTop : Cursor.X - OrigLeft;
  if (HandleType == HTLEFT) p = OrigWidth - p;
  if (HandleType == HTTOP) p = OrigHeight - p;
  const bool smaller = p < start;
  // Near the starting size p sticks to it until the rectangle has changed; after that, only
  // crossing to the other side of the start brings the snap back.
  if (!Changed || smaller != Smaller) {
    Changed = false;
    Smaller = smaller;
    if (p >= start - SnapRange && p < start + SnapRange) p = start;
  }
  NewRect = OrigRect;
  const bool larger = p > start;
  const Integer count = Integer(Sizes.size());
  Integer widest = 0;
  for (Integer i = 0; i < count; ++i)
    if (Sizes[size_t(i)].cx > Sizes[size_t(widest)].cx) widest = i;
  // The last match wins, and the first entry tried always matches as a fallback. With widths 200,
  // 120, 80 and start 120, p = 150 gives 200, the next size up, and p = 100 gives 80.
  for (Integer k = 0; k < count; ++k) {
    const Integer i = larger ? k : count - 1 - k;
    const TSize s = Sizes[size_t(i)];
    const Integer along = byHeight ? s.cy : s.cx;
    const bool qualifies = larger ? (i == 0 || p < along) : (i == count - 1 || along <= p);
    if (!qualifies) continue;
    // Narrower sizes pass on their width without the margins: 120 with NCLeft 4 gives 112.
    NewFloatingRightX = i == widest ? 0 : s.cx - 2 * NCLeft;
    if (byHeight) {
      if (HandleType == HTTOP) NewRect.Top = NewRect.Bottom - s.cy;
      else NewRect.Bottom = NewRect.Top + s.cy;
      NewRect.Right = NewRect.Left + s.cx;
    } else {
      if (HandleType == HTLEFT) NewRect.Left = NewRect.Right - s.cx;
      else NewRect.Right = NewRect.Left + s.cx;
      NewRect.Bottom = NewRect.Top + s.cy;
    }
  }
  Changed = !(NewRect == OrigRect);
}
