// The sizes a wrapping window (a toolbar) may take while its floating frame is dragged: one per
// number of rows its content can wrap to, and the rule that picks one of them for the cursor.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/controls/control_types.h"
#include "platform/user/windows/user_types.h"

// The content's size when it wraps at RightX (0: no wrapping), with its number of rows.
using TrpTBFloatingLayoutProc = std::function<TSize(Integer RightX, Integer& RowCount)>;

// From the unwrapped size down to MinWidth: the narrowest size for each row count, widest first.
std::vector<TSize> CollectFloatingSizes(Integer MinWidth, const TrpTBFloatingLayoutProc& SizeAt);

// What a toolbar keeps while its floating frame is dragged (outer sizes and bounds).
struct TrpTBToolbarSizingRecord {
  // HandleType: HTLEFT, HTRIGHT, HTTOP or HTBOTTOM.  Sizes already include the frame; they are
  // sorted largest first along the side being dragged.
  TrpTBToolbarSizingRecord(Integer HandleType, const TRect& Bounds, Integer NCLeft, Integer FloatingRightX,
                           std::vector<TSize> Sizes);
  // NewRect becomes OrigRect resized to the allowed size the cursor (screen) asks for: within
  // SnapRange of the starting size it snaps back; growing takes the smallest size beyond the
  // cursor, shrinking the largest within it.
  void Sizing(TRect& NewRect, const TRect& OrigRect, TPoint Cursor);

  Integer HandleType;
  std::vector<TSize> Sizes;
  Integer OrigLeft, OrigTop, OrigWidth, OrigHeight;
  Integer NCLeft;
  Integer NewFloatingRightX;
  bool Changed = false;
  bool Smaller = false;
  Integer SnapRange = 12;
};
