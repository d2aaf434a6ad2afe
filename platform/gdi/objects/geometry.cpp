// Rectangle routines; see geometry.h.
#include "platform/gdi/objects/geometry.h"

#include <algorithm>

// Sets, tests and combines half-open rectangles, mostly through the caller's pointers. The
// routines that write through a pointer check their pointers first and, on a null one, return 0
// with nothing written. IntersectRect, UnionRect and SubtractRect also return 0 for an empty
// result, but then zero the destination. All three judge emptiness with IsRectEmpty, and
// SubtractRect finds the overlap through IntersectRect.
BOOL SetRect(TRect* r, LONG left, LONG top, LONG right, LONG bottom) {
  if (!r) return 0;
  *r = {left, top, right, bottom};
  return 1;
}

BOOL SetRectEmpty(TRect* r) { return SetRect(r, 0, 0, 0, 0); }

BOOL CopyRect(TRect* dst, const TRect* src) {
  if (!dst || !src) return 0;
  *dst = *src;
  return 1;
}

// Null counts as empty here, whereas PtInRect and EqualRect answer 0 for it.
BOOL IsRectEmpty(const TRect* r) { return !r || r->Right <= r->Left || r->Bottom <= r->Top; }

BOOL EqualRect(const TRect* a, const TRect* b) { return a && b && *a == *b; }

BOOL PtInRect(const TRect* r, TPoint p) {
  return r && p.X >= r->Left && p.X < r->Right && p.Y >= r->Top && p.Y < r->Bottom;
}

BOOL OffsetRect(TRect* r, LONG dx, LONG dy) {
  if (!r) return 0;
  *r = {r->Left + dx, r->Top + dy, r->Right + dx, r->Bottom + dy};
  return 1;
}

BOOL InflateRect(TRect* r, LONG dx, LONG dy) {
  if (!r) return 0;
  *r = {r->Left - dx, r->Top - dy, r->Right + dx, r->Bottom + dy};
  return 1;
}

BOOL IntersectRect(TRect* dst, const TRect* a, const TRect* b) {
  if (!dst || !a || !b) return 0;
  // Rectangles that only touch do not intersect: (0, 0, 10, 10) and (10, 0, 20, 10) give Left 10
  // and Right 10, which is empty.
  const TRect r{std::max(a->Left, b->Left), std::max(a->Top, b->Top), std::min(a->Right, b->Right),
                std::min(a->Bottom, b->Bottom)};
  if (IsRectEmpty(&r)) {
    *dst = {};
    return 0;
  }
  *dst = r;
  return 1;
}

BOOL UnionRect(TRect* dst, const TRect* a, const TRect* b) {
  if (!dst || !a || !b) return 0;
  // An empty input must stay out of the min and max below, or its corners would stretch the
  // result: an all-zero rectangle joined with (5, 5, 9, 9) would give (0, 0, 9, 9).
  const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    *dst = {};
    return 0;
  }
  if (ea) *dst = *b;
  else if (eb) *dst = *a;
  else *dst = {std::min(a->Left, b->Left), std::min(a->Top, b->Top), std::max(a->Right, b->Right),
               std::max(a->Bottom, b->Bottom)};
  return 1;
}

BOOL SubtractRect(TRect* dst, const TRect* a, const TRect* b) {
  if (!dst || !a || !b) return 0;
  if (IsRectEmpty(a)) {
    *dst = {};
    return 0;
  }
  // Working on a copy lets dst be the same rectangle as a or b.
  TRect r = *a;
  TRect common;
  if (IntersectRect(&common, a, b)) {
    const bool fullWidth = common.Left == a->Left && common.Right == a->Right;
    const bool fullHeight = common.Top == a->Top && common.Bottom == a->Bottom;
    if (fullWidth && fullHeight) {
      *dst = {};
      return 0;
    }
    // With a (0, 0, 10, 10) and b (0, 0, 10, 4), Top moves to 4. A full-width band from 3 to 6
    // touches neither edge, so a stays whole.
    if (fullWidth && common.Top == a->Top) r.Top = common.Bottom;
    else if (fullWidth && common.Bottom == a->Bottom) r.Bottom = common.Top;
    else if (fullHeight && common.Left == a->Left) r.Left = common.Right;
    else if (fullHeight && common.Right == a->Right) r.Right = common.Left;
  }
  *dst = r;
  return 1;
}

TRect NormalizedRect(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}
