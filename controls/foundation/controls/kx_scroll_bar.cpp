/*
 * Implements a scroll bar that draws itself and handles its own mouse input. The view info turns
 * size, range, page and position into rectangles for arrows, thumb and page areas; hit testing and
 * painting both read those rectangles, so they must be recomputed after any change to the values
 * behind them. Mouse presses, timer repeats and scroll notifications become scroll codes that meet
 * in ApplyScrollCode, which lets OnScroll adjust the position before it is stored. Dragging works
 * the other way round: the thumb is moved first and the position is read back from its place. A
 * press lasts until EndScrolling, which stops the timer, reports the end and lines the thumb up
 * with the position.
 */
#include "controls/foundation/controls/kx_scroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/controls/kx_timer.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "controls/foundation/looks/kx_painter_resources.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/input/cursor.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/system/system_metrics.h"

PR_PUBLISH(TkxScrollBar) {
  PublishAlign(p);
  PublishAnchors(p);
  PublishConstraints(p);
  PublishCtl3D(p);
  PublishDragging(p);
  PublishEnabled(p);
  p.Property("Kind", &TkxScrollBar::Kind, &TkxScrollBar::SetKind).Default(sbHorizontal);
  p.Property("LargeChange", &TkxScrollBar::LargeChange, &TkxScrollBar::SetLargeChange).Default(1);
  p.Property("LookAndFeel", &TkxScrollBar::LookAndFeel, &TkxScrollBar::SetLookAndFeel);
  p.Property("Max", &TkxScrollBar::Max, &TkxScrollBar::SetMax).Default(100);
  p.Property("Min", &TkxScrollBar::Min, &TkxScrollBar::SetMin).Default(0);
  p.Property("PageSize", &TkxScrollBar::PageSize, &TkxScrollBar::SetPageSize).Default(0);
  PublishParentCtl3D(p);
  PublishParentShowHint(p);
  PublishPopupMenu(p);
  p.Property("Position", &TkxScrollBar::Position, &TkxScrollBar::SetPosition).Default(0);
  PublishShowHint(p);
  p.Property("SmallChange", &TkxScrollBar::SmallChange, &TkxScrollBar::SetSmallChange).Default(1);
  p.Property("UnlimitedTracking", &TkxScrollBar::UnlimitedTracking, &TkxScrollBar::SetUnlimitedTracking)
      .Default(false);
  PublishVisible(p);
  p.Property("OnContextPopup", &TControl::OnContextPopup);
  p.Property("OnChange", &TkxScrollBar::OnChange);
  PublishDragEvents(p);
  PublishFocusEvents(p);
  PublishKeyEvents(p);
  p.Property("OnScroll", &TkxScrollBar::OnScroll);
}

namespace {

using Int64 = std::int64_t;

// Number * Numerator / Denominator rounded half away from zero, all in 64 bits; 0 for a
// denominator of 0 or less (a thumb that fills its track has no room to move).
Int64 ScaleBy(Int64 Number, Int64 Numerator, Int64 Denominator) {
  // Half the denominator is added to the magnitude before dividing, so 5 * 1 / 2 gives 3 and -5 *
  // 1 / 2 gives -3.
  if (Denominator <= 0) return 0;
  const Int64 product = Number * Numerator;
  const Int64 magnitude = ((product < 0 ? -product : product) + Denominator / 2) / Denominator;
  return product < 0 ? -magnitude : magnitude;
}

// Takes a 64-bit value so that a step past the Integer range is cut to the limit and does not
// wrap: 2147483000 + 1000 with the largest Integer as AMax yields AMax.
Integer ClampInto(Int64 Value, Integer AMin, Integer AMax) {
  return Integer(std::clamp<Int64>(Value, AMin, AMax));
}

// Mouse moves this far outside the bar still drag the thumb: along the bar and across it.
constexpr Integer kTrackZoneAlong = 34;
constexpr Integer kTrackZoneAcross = 136;
// Auto-repeat: the first repeat after the first interval, then one every repeat interval.
constexpr Cardinal kFirstRepeatDelay = 400;
constexpr Cardinal kRepeatInterval = 60;
// The "ScrollBar" themed object type.
constexpr ThemedObjectType kScrollBarThemeType = 12;

}  // namespace

PR_IMPLEMENT_CLASS(TkxScrollBarViewInfo)

TSize GetSystemScrollBarSize() { return {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}; }

// --- TkxScrollBarViewInfo ---

bool TkxScrollBarViewInfo::HasThumb() const { return !IsRectEmpty(&thumb_); }

// Arrows have the system's length but take at most half the bar each. With a system size of 17, a
// bar 121 wide leaves a track from 17 to 104, while one 20 wide gets two arrows of 10 and no
// track.
void TkxScrollBarViewInfo::CalcLayout() {
  const TRect client{0, 0, scrollBar_->Width(), scrollBar_->Height()};
  if (scrollBar_->Kind() == sbHorizontal) {
    const Integer w = std::min<Integer>(GetSystemScrollBarSize().cy, client.Right / 2);
    startArrow_ = {0, 0, w, client.Bottom};
    endArrow_ = {client.Right - w, 0, client.Right, client.Bottom};
  } else {
    const Integer h = std::min<Integer>(GetSystemScrollBarSize().cx, client.Bottom / 2);
    startArrow_ = {0, 0, client.Right, h};
    endArrow_ = {0, client.Bottom - h, client.Right, client.Bottom};
  }
  CalcThumb();
}

// Worked along the bar's axis: the track runs from the start arrow's end to the end arrow's start.
void TkxScrollBarViewInfo::CalcThumb() {
  // Thumb and page areas are emptied first, so each early return below leaves a consistent bar
  // without a thumb: a disabled one, one whose track is too short, or one with a page size and a
  // single-value range.
  thumb_ = {};
  CalcPageRects();
  if (!scrollBar_->Enabled()) return;
  const bool horizontal = scrollBar_->Kind() == sbHorizontal;
  const Integer trackStart = horizontal ? startArrow_.Right : startArrow_.Bottom;
  const Int64 track = Int64(horizontal ? endArrow_.Left : endArrow_.Top) - trackStart;
  const Int64 aMin = scrollBar_->Min(), aMax = scrollBar_->Max(), page = scrollBar_->PageSize();
  const Int64 offsetFromMin = Int64(scrollBar_->Position()) - aMin;
  Int64 length = 0, offset = 0;
  if (page != 0) {
    // The thumb takes the page's share of the track. For Min 0, Max 99, PageSize 10 and a track of
    // 200 it is 10 * 200 / 100 = 20 long, provided the painter's minimum is no larger.
    length = std::min(track, ScaleBy(page, track, aMax - aMin + 1));
    if (track < minThumbLength_ || aMax == aMin) return;
    length = std::max<Int64>(length, minThumbLength_);
    // The last position that still shows a full page, counted from Min: 90 in that example.
    // Position 45 puts the thumb at 180 * 45 / 90 = 90, and positions above 90 are treated as 90,
    // so the thumb stops against the end arrow.
    const Int64 span = aMax - aMin - page + 1;
    offset = ScaleBy(track - length, std::min(offsetFromMin, span), span);
  } else {
    // Without a page size the thumb has the system's fixed length and the whole range maps to the
    // remaining room: Min 0, Max 100, a track of 117 and a thumb of 17 put position 50 at offset
    // 50.
    length = GetSystemMetrics(horizontal ? SM_CXHTHUMB : SM_CYVTHUMB);
    if (track < length) return;
    if (track - length > 0 && aMax != aMin) offset = ScaleBy(track - length, offsetFromMin, aMax - aMin);
  }
  const Integer start = trackStart + Integer(offset);
  thumb_ = horizontal ? TRect{start, 0, start + Integer(length), scrollBar_->Height()}
                      : TRect{0, start, scrollBar_->Width(), start + Integer(length)};
  // The page areas are whatever the thumb leaves of the track, so they are worked out again now
  // that it has its place.
  CalcPageRects();
}

// Depends on the arrows and on the thumb, so it has to follow any change to either. A thumb
// touching an arrow makes the area between them empty, which PaintBar skips.
void TkxScrollBarViewInfo::CalcPageRects() {
  if (!HasThumb()) {
    pageBefore_ = pageAfter_ = {};
  } else if (scrollBar_->Kind() == sbHorizontal) {
    pageBefore_ = {startArrow_.Right, 0, thumb_.Left, scrollBar_->Height()};
    pageAfter_ = {thumb_.Right, 0, endArrow_.Left, scrollBar_->Height()};
  } else {
    pageBefore_ = {0, startArrow_.Bottom, scrollBar_->Width(), thumb_.Top};
    pageAfter_ = {0, thumb_.Bottom, scrollBar_->Width(), endArrow_.Top};
  }
}

// P is the thumb's new top left corner, not an offset. The page areas are not touched; the caller
// must run CalcPageRects afterwards.
void TkxScrollBarViewInfo::MoveThumbTo(TPoint P) { OffsetRect(&thumb_, P.X - thumb_.Left, P.Y - thumb_.Top); }

// Keeps the painter's minimum for CalcThumb to read, so it has to run before the layout is
// recomputed whenever the painter may have changed.
void TkxScrollBarViewInfo::UpdateMinThumbLength() {
  minThumbLength_ = scrollBar_->GetPainter()->GetMinThumbLength(scrollBar_->Kind() == sbVertical);
}

// --- TkxScrollBar ---

TkxScrollBar::TkxScrollBar(TComponent* AOwner)
    : TCustomControl(AOwner),
      bitmap_(std::make_unique<TBitmap>()),
      lookAndFeel_(std::make_unique<TkxLookAndFeel>(this)),
      themeNotificator_(std::make_unique<TkdThemeChangedNotificator>()),
      timer_(std::make_unique<TkxTimer>(nullptr)),
      viewInfo_(std::make_unique<TkxScrollBarViewInfo>(this)) {
  bitmap_->SetPixelFormat(pfDevice);
  bitmapCanvas_ = std::make_unique<TkxCanvas>(bitmap_->Canvas());
  lookAndFeel_->OnChanged = [this](TkxLookAndFeel*, TkxLookAndFeelValues) { HandleLookAndFeelChange(); };
  SetControlStyle({csCaptureMouse, csFramed, csOpaque});
  // Also gives the bitmap its size through SetBounds. The layout made there does not have the
  // painter's minimum thumb length yet, hence the update and recalculation at the end.
  SetBounds(Left(), Top(), 121, GetSystemScrollBarSize().cy);
  themeNotificator_->OnThemeChanged = [this] { HandleThemeChange(); };
  // The timer stays off until MouseDown finds an arrow or a page area pressed.
  timer_->SetEnabled(false);
  timer_->SetInterval(kFirstRepeatDelay);
  TNotifyEvent tick;
  tick = [this](TObject* Sender) { AutoRepeatTick(Sender); };
  timer_->SetOnTimer(tick);
  viewInfo_->UpdateMinThumbLength();
  viewInfo_->Recalculate();
}

// The timer and the theme notificator go first, since their handlers use the members released
// after them. The bitmap's canvas wrapper goes before the bitmap whose canvas it wraps.
TkxScrollBar::~TkxScrollBar() {
  timer_.reset();
  themeNotificator_.reset();
  viewInfo_.reset();
  lookAndFeel_.reset();
  bitmapCanvas_.reset();
  bitmap_.reset();
}

void TkxScrollBar::SetKind(TScrollBarKind Value) {
  if (kind_ == Value) return;
  kind_ = Value;
  // While loading, the bounds are kept as they are and just the layout is redone. Otherwise width
  // and height change places, so a bar of 121 x 17 becomes 17 x 121.
  if (ComponentState().Contains(csLoading)) {
    viewInfo_->Recalculate();
  } else {
    SetBounds(Left(), Top(), Height(), Width());
  }
  Invalidate();
}

void TkxScrollBar::SetLookAndFeel(TkxLookAndFeel* Value) { lookAndFeel_->Assign(Value); }

void TkxScrollBar::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  const TRect before = BoundsRect();
  inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Read back from the control, not taken from the arguments, so the comparison is between bounds
  // that were really in force.
  const TRect after = BoundsRect();
  const bool changed = before.Left != after.Left || before.Top != after.Top || before.Right != after.Right ||
                       before.Bottom != after.Bottom;
  // An empty size leaves the bitmap and the layout as they were.
  if (!changed || Width() <= 0 || Height() <= 0 || viewInfo_ == nullptr) return;
  bitmap_->SetSize(Width(), Height());
  viewInfo_->Recalculate();
}

// Changes range, page and position in one go. A maximum below the minimum or the page size raises
// before anything is stored, while a position outside the range is quietly clamped: 150 with a
// maximum of 100 becomes 100.
void TkxScrollBar::SetScrollParams(Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool ARedraw) {
  if (AMax < AMin || AMax < APageSize) throw EInvalidOperation("Scrollbar property out of range");
  const bool redraw = ARedraw && HandleAllocated();
  const Integer position = std::clamp(APosition, AMin, AMax);
  if (AMin == min_ && AMax == max_ && APageSize == pageSize_ && position == position_) return;
  min_ = AMin;
  max_ = AMax;
  pageSize_ = APageSize;
  // A new range or page with the same position moves the thumb but is not reported as a change.
  if (position == position_) {
    viewInfo_->CalcThumb();
    if (redraw) Repaint();
    return;
  }
  // A new position enables the bar. This has to come before CalcThumb, which gives a disabled bar
  // no thumb.
  SetEnabled(true);
  position_ = position;
  viewInfo_->CalcThumb();
  if (redraw) Repaint();
  // Comes last so that handlers find position and thumb already up to date. It runs even when
  // ARedraw is false.
  DoChange();
}

void TkxScrollBar::DoChange() {
  Perform(CM_CHANGED, 0, LPARAM(this));
  if (OnChange) OnChange(this);
}

// ScrollPos is passed by reference: the handler may replace it, and ApplyScrollCode clamps what
// comes back.
void TkxScrollBar::DoScroll(TScrollCode Code, Integer& ScrollPos) {
  if (OnScroll) OnScroll(this, Code, ScrollPos);
}

TkxLookAndFeelPainterClass TkxScrollBar::GetPainter() const {
  return lookAndFeel_->SelectPainterClassForType(kScrollBarThemeType);
}

void TkxScrollBar::PaintBarPart(TkxCanvas& ACanvas, const TRect& R, TkxScrollBarElement Part, TkxButtonState State) {
  GetPainter()->PaintScrollBarElement(ACanvas, Horizontal(), R, Part, State);
}

TkxScrollBarElement TkxScrollBar::HitTestPart(TPoint P) {
  const TRect client = ClientRect();
  if (!PtInRect(&client, P)) return sbeNone;
  if (PtInRect(&viewInfo_->StartArrowRect(), P)) return sbeStartArrow;
  if (PtInRect(&viewInfo_->EndArrowRect(), P)) return sbeEndArrow;
  // Without a thumb the track between the arrows does not react to the mouse.
  if (!viewInfo_->HasThumb()) return sbeNone;
  if (PtInRect(&viewInfo_->ThumbRect(), P)) return sbeThumb;
  if (PtInRect(&viewInfo_->PageBeforeRect(), P)) return sbePageBefore;
  if (PtInRect(&viewInfo_->PageAfterRect(), P)) return sbePageAfter;
  return sbeNone;
}

// The tests go from strongest to weakest: disabled, then a painter without hot tracking (its thumb
// looks normal even when pressed), then a press. While one part is pressed no other part looks
// hot, and the pressed one looks pressed only with the cursor on it.
TkxButtonState TkxScrollBar::GetPartState(TkxScrollBarElement Part) const {
  if (!Enabled()) return kxbsDisabled;
  if (Part == sbeThumb && !GetPainter()->HotTracksButtons()) return kxbsNormal;
  if (pressedPart_ != sbeNone) return Part == pressedPart_ && Part == hotPart_ ? kxbsPressed : kxbsNormal;
  if (Part == hotPart_ && !ComponentState().Contains(csDesigning)) return kxbsHot;
  return kxbsNormal;
}

// The inverse of CalcThumb. With a track of 200 and a thumb of 20 at offset 90, the room is 180
// and the range for a page of 10 in 0 to 99 is 90, giving position 90 * 90 / 180 = 45. A thumb
// with no room to move yields the position held at mouse-down.
Integer TkxScrollBar::CalcPositionFromThumb() const {
  const TRect& thumb = viewInfo_->ThumbRect();
  const TRect& start = viewInfo_->StartArrowRect();
  const TRect& end = viewInfo_->EndArrowRect();
  const Int64 thumbStart = Horizontal() ? thumb.Left : thumb.Top;
  const Int64 thumbLength = Horizontal() ? thumb.Width() : thumb.Height();
  const Int64 trackStart = Horizontal() ? start.Right : start.Bottom;
  const Int64 trackEnd = Horizontal() ? end.Left : end.Top;
  const Int64 room = trackEnd - trackStart - thumbLength;
  if (room <= 0) return downPosition_;
  const Int64 range = pageSize_ > 0 ? Int64(max_) - min_ + 1 - pageSize_ : Int64(max_) - min_;
  return ClampInto(min_ + ScaleBy(range, thumbStart - trackStart, room), min_, max_);
}

void TkxScrollBar::ApplyScrollCode(TScrollCode Code) {
  // Held in 64 bits so that adding a change near the Integer limits cannot overflow before the
  // clamp: position 95 with a LargeChange of 10 and Max 100 goes to 105 and then to 100.
  Int64 next = position_;
  switch (Code) {
    case scLineUp: next -= smallChange_; break;
    case scLineDown: next += smallChange_; break;
    case scPageUp: next -= largeChange_; break;
    case scPageDown: next += largeChange_; break;
    case scTop: next = min_; break;
    case scBottom: next = max_; break;
    // Codes such as scTrack, scPosition and scEndScroll leave next at the current position, so
    // they only report it; the bar then moves only if the OnScroll handler alters the value.
    default: break;
  }
  Integer position = ClampInto(next, min_, max_);
  // Called even when the position stays the same, for instance for a line up at Min, so OnScroll
  // hears of such steps too.
  DoScroll(Code, position);
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  // An adjustment made while tracking is stored and drawn directly; this branch sends no
  // CM_CHANGED and fires no OnChange.
  if (Code == scTrack) {
    position_ = position;
    viewInfo_->CalcThumb();
    Repaint();
  } else {
    SetPosition(position);
  }
}

void TkxScrollBar::ScrollForPart(TkxScrollBarElement Part) {
  switch (Part) {
    case sbeStartArrow: return ApplyScrollCode(scLineUp);
    case sbeEndArrow: return ApplyScrollCode(scLineDown);
    case sbeThumb: return ApplyScrollCode(scTrack);
    case sbePageBefore: return ApplyScrollCode(scPageUp);
    case sbePageAfter: return ApplyScrollCode(scPageDown);
    default: return;
  }
}

void TkxScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  const TkxScrollBarElement part = HitTestPart({X, Y});
  if (part == sbeNone) return;
  if (part == sbeThumb) {
    // The drag's starting point is recorded before OnScroll is called. DragThumb measures from it
    // on each move, and falls back to downPosition_ when the cursor strays too far.
    downMousePos_ = {X, Y};
    downPosition_ = position_;
    downThumbPos_ = {viewInfo_->ThumbRect().Left, viewInfo_->ThumbRect().Top};
    ApplyScrollCode(scTrack);
  }
  pressedPart_ = hotPart_ = part;
  if (IsArrowOrPage(part)) {
    // The first step happens at once; the interval is then set back to the long delay because an
    // earlier press may have left it at the short one.
    ScrollForPart(part);
    timer_->SetInterval(kFirstRepeatDelay);
    timer_->SetEnabled(true);
  }
  Repaint();
}

void TkxScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  if (pressedPart_ == sbeThumb) return DragThumb({X, Y});
  const TkxScrollBarElement part = HitTestPart({X, Y});
  // Repeating pauses while the cursor is off the pressed part and resumes when it returns, without
  // ending the press.
  if (pressedPart_ != sbeNone) timer_->SetEnabled(part == pressedPart_);
  if (part != hotPart_ && GetPainter()->HotTracksButtons()) {
    hotPart_ = part;
    Repaint();
  } else {
    hotPart_ = part;
  }
}

// For a horizontal bar of 121 x 17 the zone is x from -34 to below 155 and y from -136 to below
// 153. Outside it the bar returns to its mouse-down position, unless unlimitedTracking_ is set;
// the press itself goes on, so coming back into the zone resumes the drag.
void TkxScrollBar::DragThumb(TPoint P) {
  TRect zone = ClientRect();
  if (Horizontal()) {
    InflateRect(&zone, kTrackZoneAlong, kTrackZoneAcross);
  } else {
    InflateRect(&zone, kTrackZoneAcross, kTrackZoneAlong);
  }
  if (unlimitedTracking_ || PtInRect(&zone, P)) {
    // Measured from the mouse-down point and not from the previous move, so clamping at the
    // track's ends causes no drift between cursor and thumb.
    const Integer delta = Horizontal() ? P.X - downMousePos_.X : P.Y - downMousePos_.Y;
    if (delta != 0) DragThumbBy(delta);
    const Integer position = CalcPositionFromThumb();
    if (position != position_) {
      // Stored before the call because scTrack starts from position_. The thumb stays at the
      // dragged pixel unless the handler changes the value.
      position_ = position;
      ApplyScrollCode(scTrack);
    }
  } else if (position_ != downPosition_) {
    SetPosition(downPosition_);
    ApplyScrollCode(scTrack);
  }
}

// The thumb at its mouse-down place plus Delta, kept between the arrows.
void TkxScrollBar::DragThumbBy(Integer Delta) {
  const TRect& thumb = viewInfo_->ThumbRect();
  const Integer length = Horizontal() ? thumb.Width() : thumb.Height();
  const Integer first = Horizontal() ? viewInfo_->StartArrowRect().Right : viewInfo_->StartArrowRect().Bottom;
  const Integer last = (Horizontal() ? viewInfo_->EndArrowRect().Left : viewInfo_->EndArrowRect().Top) - length;
  const Integer down = Horizontal() ? downThumbPos_.X : downThumbPos_.Y;
  // With a track from 17 to 104 and a thumb of 17 the last start is 87, so a thumb pressed at 50
  // and dragged by 60 stops at 87, not 110.
  const Integer start = std::max(first, std::min(last, down + Delta));
  viewInfo_->MoveThumbTo(Horizontal() ? TPoint{start, thumb.Top} : TPoint{thumb.Left, start});
  viewInfo_->CalcPageRects();
  Repaint();
}

void TkxScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  EndScrolling();
  // Has to follow EndScrolling, which clears hotPart_.
  hotPart_ = HitTestPart({X, Y});
}

// May be called at any time: without a pressed part it does nothing, so scEndScroll is reported
// once per press.
void TkxScrollBar::EndScrolling() {
  if (pressedPart_ == sbeNone) return;
  if (pressedPart_ == sbeThumb) {
    position_ = CalcPositionFromThumb();
    ApplyScrollCode(scPosition);
  }
  timer_->SetEnabled(false);
  // Cleared before scEndScroll is reported, so a handler that leads back here finds the press
  // already over.
  pressedPart_ = hotPart_ = sbeNone;
  ApplyScrollCode(scEndScroll);
  // A dragged thumb stands at a pixel, not at the exact place of its position; this puts it there.
  viewInfo_->CalcThumb();
  Invalidate();
}

void TkxScrollBar::HandleMouseEnter(TControl*) {
  if (GetPainter()->HotTracksButtons() || IsArrowOrPage(pressedPart_)) Repaint();
}

void TkxScrollBar::HandleMouseLeave(TControl*) {
  const bool show = GetPainter()->HotTracksButtons() || IsArrowOrPage(pressedPart_);
  // A thumb being dragged stays hot when the cursor leaves the bar, so GetPartState goes on
  // treating it as pressed.
  if (pressedPart_ != sbeThumb) hotPart_ = sbeNone;
  if (show) Invalidate();
}

void TkxScrollBar::AutoRepeatTick(TObject*) {
  // Losing the mouse capture ends the press here, even if no mouse-up ever arrives.
  if (GetCaptureControl() != this || !IsArrowOrPage(pressedPart_)) return EndScrolling();
  // The first tick is known by the long interval still being set; later ticks come at the short
  // one.
  if (timer_->Interval() == kFirstRepeatDelay) timer_->SetInterval(kRepeatInterval);
  ScrollForPart(pressedPart_);
  // The step may have moved the thumb under the cursor. The page area then no longer contains it
  // and paging stops at that point.
  timer_->SetEnabled(IsPressedPartUnderCursor());
}

// Asks for the cursor's real place, because a thumb sliding under a resting cursor brings no mouse
// move.
bool TkxScrollBar::IsPressedPartUnderCursor() {
  TPoint cursor{};
  GetCursorPos(&cursor);
  return HitTestPart(ScreenToClient(cursor)) == pressedPart_;
}

void TkxScrollBar::HandleLookAndFeelChange() {
  // The minimum length comes from the painter, which may have changed, and must be known before
  // the recalculation.
  viewInfo_->UpdateMinThumbLength();
  viewInfo_->Recalculate();
  Invalidate();
}

void TkxScrollBar::HandleThemeChange() {
  viewInfo_->UpdateMinThumbLength();
  viewInfo_->Recalculate();
  RefreshScrollBarPatterns();
  Invalidate();
  if (Parent() != nullptr) Parent()->Realign();
}

void TkxScrollBar::Paint() {
  // The whole bar is composed in the bitmap and copied in one step, so no half-drawn state shows;
  // SetBounds keeps the bitmap at the bar's size.
  PaintBar(*bitmapCanvas_);
  BitBlt(Canvas()->Handle(), 0, 0, Width(), Height(), bitmap_->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TkxScrollBar::PaintBar(TkxCanvas& ACanvas) {
  const TkxScrollBarViewInfo& info = *viewInfo_;
  if (!info.HasThumb()) {
    // Without a thumb the whole client area is drawn as one page area. It has to come before the
    // arrows, which are drawn over it.
    PaintBarPart(ACanvas, ClientRect(), sbePageBefore, kxbsNormal);
  } else {
    PaintBarPart(ACanvas, info.ThumbRect(), sbeThumb, GetPartState(sbeThumb));
  }
  PaintBarPart(ACanvas, info.StartArrowRect(), sbeStartArrow, GetPartState(sbeStartArrow));
  PaintBarPart(ACanvas, info.EndArrowRect(), sbeEndArrow, GetPartState(sbeEndArrow));
  if (!IsRectEmpty(&info.PageBeforeRect())) {
    PaintBarPart(ACanvas, info.PageBeforeRect(), sbePageBefore, GetPartState(sbePageBefore));
  }
  if (!IsRectEmpty(&info.PageAfterRect())) {
    PaintBarPart(ACanvas, info.PageAfterRect(), sbePageAfter, GetPartState(sbePageAfter));
  }
}

void TkxScrollBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      // Enabling or disabling makes the thumb appear or disappear, so the layout is redone and not
      // merely repainted.
      viewInfo_->Recalculate();
      if (!Enabled()) EndScrolling();
      return Invalidate();
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      inherited::Dispatch(Message);
      // Without a control in LParam the message is taken to concern the bar itself.
      TControl* control = Message.LParam != 0 ? reinterpret_cast<TControl*>(Message.LParam) : this;
      return Message.Msg == CM_MOUSEENTER ? HandleMouseEnter(control) : HandleMouseLeave(control);
    }
    case CM_SYSCOLORCHANGE:
      RefreshScrollBarPatterns();
      return inherited::Dispatch(Message);
    case CM_VISIBLECHANGED:
      // WParam is 0 when the bar is being hidden, which ends any press in progress.
      if (Message.WParam == 0) EndScrolling();
      return inherited::Dispatch(Message);
    case CN_HSCROLL:
    case CN_VSCROLL:
      // Only the code in the low word is used; a position in the high word is ignored.
      return ApplyScrollCode(TScrollCode(LOWORD(Message.WParam)));
    case CN_CTLCOLORSCROLLBAR:
      RefreshScrollBarPatterns();
      Message.Result = DefWindowProcA(Handle(), Message.Msg, Message.WParam, Message.LParam);
      return;
    case WM_ERASEBKGND:
      // Reports the background as erased: Paint covers the whole client area, and erasing first
      // would only flicker.
      Message.Result = 1;
      return;
    case WM_CANCELMODE:
      EndScrolling();
      return inherited::Dispatch(Message);
    default:
      return inherited::Dispatch(Message);
  }
}
