/*
 * Lets the user drag a bar to resize the sibling beside it. MouseDown finds that sibling and fixes
 * the limits, MouseMove turns the mouse position into a size and a bar offset, and MouseUp applies
 * the last accepted size. A non-null control_ means a drag is under way, and newSize_ and split_
 * describe the proposal last accepted. The preview bar is drawn by inversion, so each DrawLine
 * that shows it needs a second one at the same place to remove it.
 */
#include "platform/ui/bars/splitter.h"

#include "platform/gdi/raster/blt.h"
#include "platform/gdi/classic_look/classic_glyphs.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"

PR_PUBLISH(TSplitter) {
  p.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alLeft);
  p.Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true);
  p.Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
  PublishColor(p);
  PublishConstraints(p);
  p.Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
  PublishParentColor(p);
  p.Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern);
  PublishVisible(p);
  p.Property("OnCanResize", &TSplitter::OnCanResize);
  p.Property("OnMoved", &TSplitter::OnMoved);
  p.Property("OnPaint", &TSplitter::OnPaint);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool Value) {
  if (beveled_ == Value) return;
  beveled_ = Value;
  Invalidate();
}

// Zero and negative values are ignored, so the lower limit is at least 1.
void TSplitter::SetMinSize(Integer Value) {
  if (Value > 0) minSize_ = Value;
}

// The cursor follows the alignment only while it is one of the two split cursors; one chosen by
// the user of the control is left alone.
void TSplitter::RequestAlign() {
  inherited::RequestAlign();
  if (Cursor() != crHSplit && Cursor() != crVSplit) return;
  SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

void TSplitter::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  // The rectangle is made so long that its ends fall outside the bar and only straight lines show.
  // For a 3 by 100 vertical bar the highlight frame becomes 2,-1 to 3,103, the column at x = 2,
  // and the shadow frame 0,-3 to 1,101, the column at x = 0; the column between keeps Color.
  if (beveled_) {
    if (Vertical()) InflateRect(&r, -1, 2);
    else InflateRect(&r, 2, -1);
    OffsetRect(&r, 1, 1);
    canvas->Brush()->SetColor(clBtnHighlight);
    canvas->FrameRect(r);
    OffsetRect(&r, -2, -2);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(r);
  }
  OnPaint(this);
}

// --- finding and sizing the neighbour ---

TControl* TSplitter::FindControl() const {
  TPoint p{Left(), Top()};
  switch (Align()) {
    case alLeft: --p.X; break;
    case alRight: p.X += Width(); break;
    case alTop: --p.Y; break;
    case alBottom: p.Y += Height(); break;
    default: return nullptr;
  }
  // PtInRect excludes the right and bottom edges, so a control of width 0 would contain no point
  // and could not be dragged open again. For alLeft with both at x = 0, the probe is at -1 and the
  // widened control covers -1 to 0, so it is found.
  const bool before = Align() == alLeft || Align() == alTop;
  for (Integer i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* control = Parent()->Controls(i);
    if (control == this || !control->Visible() || !control->Enabled()) continue;
    TRect r = control->BoundsRect();
    // A collapsed control still owns the line it was folded into.
    if (r.Width() == 0) (before ? r.Left : r.Right) += before ? -1 : 1;
    if (r.Height() == 0) (before ? r.Top : r.Bottom) += before ? -1 : 1;
    if (PtInRect(&r, p)) return control;
  }
  return nullptr;
}

// The splitter is itself an aligned sibling, so its thickness is subtracted too. With a client
// width of 400, MinSize 30, a left control of 100 and a bar of 3: 400 - 30 - 100 - 3 + 100 = 367,
// which leaves exactly 30 for the rest.
Integer TSplitter::MaxSizeFor(TControl* Control) const {
  const bool vertical = Vertical();
  Integer size = (vertical ? Parent()->ClientWidth() : Parent()->ClientHeight()) - minSize_;
  for (Integer i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (!c->Visible()) continue;
    const TAlign a = c->Align();
    if (vertical && (a == alLeft || a == alRight)) size -= c->Width();
    if (!vertical && (a == alTop || a == alBottom)) size -= c->Height();
  }
  return size + (vertical ? Control->Width() : Control->Height());
}

// Yields the limited size and the bar offset that matches it. With alLeft, width 100, MinSize 30
// and a drag of -90, size is 10 and becomes 30, so Split goes from -90 to -70. With alRight the
// signs turn round: a drag of 90 also gives 10, then 30, and Split becomes 70.
void TSplitter::CalcSplitSize(Integer X, Integer Y, Integer& NewSize, Integer& Split) const {
  Split = Vertical() ? X - downPos_.X : Y - downPos_.Y;
  Integer size = 0;
  switch (Align()) {
    case alLeft: size = control_->Width() + Split; break;
    case alRight: size = control_->Width() - Split; break;
    case alTop: size = control_->Height() + Split; break;
    case alBottom: size = control_->Height() - Split; break;
    default: break;
  }
  NewSize = size < minSize_ ? minSize_ : size > maxSize_ ? maxSize_ : size;
  // Limited: the bar stops where the limit puts it.
  const bool growsWithSplit = Align() == alLeft || Align() == alTop;
  Split += growsWithSplit ? NewSize - size : size - NewSize;
}

bool TSplitter::CanResize(Integer& NewSize) {
  // Acceptance is the starting value, so a handler refuses only by clearing it.
  bool accept = true;
  OnCanResize(this, NewSize, accept);
  return accept;
}

bool TSplitter::DoCanResize(Integer& NewSize) {
  const bool accepted = CanResize(NewSize);
  // Snapping comes after the handler, so the size it leaves is what counts: 30 with MinSize 30
  // collapses to 0, 31 stays. CalcSplitSize already raises smaller sizes to MinSize, hence the
  // test includes equality.
  if (accepted && autoSnap_ && NewSize <= minSize_) NewSize = 0;
  return accepted;
}

void TSplitter::UpdateControlSize() {
  // An unchanged size does nothing, so OnMoved isn't raised for it.
  if (newSize_ == oldSize_) return;
  switch (Align()) {
    case alLeft: control_->SetWidth(newSize_); break;
    case alTop: control_->SetHeight(newSize_); break;
    // The far edge has to stay where it is, so position and size change together: left 300 and
    // width 100 with a new width of 150 give left 250, and the right edge remains 400. Parent
    // alignment is held off during the change.
    case alRight:
      Parent()->DisableAlign();
      control_->SetBounds(control_->Left() + control_->Width() - newSize_, control_->Top(), newSize_,
                          control_->Height());
      Parent()->EnableAlign();
      break;
    case alBottom:
      Parent()->DisableAlign();
      control_->SetBounds(control_->Left(), control_->Top() + control_->Height() - newSize_, control_->Width(),
                          newSize_);
      Parent()->EnableAlign();
      break;
    default: break;
  }
  Update();
  // Remembering the applied size keeps MouseUp from applying it and raising OnMoved again after an
  // rsUpdate drag.
  oldSize_ = newSize_;
  OnMoved(this);
}

// The bar showing where the splitter would go, inverted on the parent's window (drawn twice it
// is gone).
void TSplitter::DrawLine() {
  // The flag flips with each call, so split_ and the splitter's position must not change between
  // showing the bar and removing it.
  lineVisible_ = !lineVisible_;
  TPoint p{Left(), Top()};
  if (Vertical()) p.X += split_;
  else p.Y += split_;
  // DCX_CLIPCHILDREN isn't asked for, so the bar is also drawn across the parent's child windows.
  HDC dc = GetDCEx(Parent()->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
  HBRUSH brush = resizeStyle_ == rsPattern ? gdi::CreateCheckerboardBrush() : CreateSolidBrush(0);
  if (resizeStyle_ == rsPattern) {
    SetTextColor(dc, 0x000000);
    SetBkColor(dc, 0xFFFFFF);
  }
  HGDIOBJ old = SelectObject(dc, brush);
  PatBlt(dc, p.X, p.Y, Width(), Height(), PATINVERT);
  // The brush must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(brush);
  ReleaseDC(Parent()->Handle(), dc);
}

void TSplitter::StopSizing() {
  if (control_ == nullptr) return;
  if (lineVisible_) DrawLine();
  control_ = nullptr;
}

// --- mouse ---

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || Parent() == nullptr) return;
  control_ = FindControl();
  downPos_ = TPoint{X, Y};
  if (control_ == nullptr) return;
  // The limit is computed once per drag; siblings that change size meanwhile don't alter it.
  maxSize_ = MaxSizeFor(control_);
  oldSize_ = Vertical() ? control_->Width() : control_->Height();
  // At the press the distance is 0, so newSize_ normally equals oldSize_ and a release without a
  // move changes nothing. A collapsed control starts from size 0, which the limit raises to
  // MinSize.
  CalcSplitSize(X, Y, newSize_, split_);
  if (resizeStyle_ == rsLine || resizeStyle_ == rsPattern) DrawLine();
}

void TSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  if (!Shift.Contains(ssLeft) || control_ == nullptr) return;
  // Locals hold the proposal until it is accepted; a refusal leaves the bar and the last accepted
  // size as they were.
  Integer newSize = 0, split = 0;
  CalcSplitSize(X, Y, newSize, split);
  if (!DoCanResize(newSize)) return;
  const bool line = resizeStyle_ == rsLine || resizeStyle_ == rsPattern;
  // The first call erases the bar at the old split_, the one after the update draws it at the new
  // one.
  if (line) DrawLine();
  newSize_ = newSize;
  split_ = split;
  if (resizeStyle_ == rsUpdate) UpdateControlSize();
  if (line) DrawLine();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (control_ == nullptr) return;
  // The bar goes before the resize, because realigning can move the splitter and DrawLine would
  // then invert a different place.
  if (lineVisible_) DrawLine();
  UpdateControlSize();
  StopSizing();
}
