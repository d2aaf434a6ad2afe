#include "platform/ui/graphics/brush.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"

PR_PUBLISH(TBrush) {
  p.Property("Color", &TBrush::Color, &TBrush::SetColor).Type(ColorTypeInfo()).Default(clWhite);
  p.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(TPersistent* Source) {
  auto* brush = dynamic_cast<TBrush*>(Source);
  if (brush == nullptr) return inherited::Assign(Source);
  if (color_ == brush->color_ && style_ == brush->style_ && bitmap_ == brush->bitmap_) return;
  Changing();
  color_ = brush->color_;
  style_ = brush->style_;
  bitmap_ = brush->bitmap_;
  Changed();
}

TBrush::~TBrush() { DropSolidHandle(); }

void TBrush::SetColor(TColor Value) {
  if (color_ == Value && style_ != bsClear) return;
  Changing();
  color_ = Value;
  // A colour given to a clear brush makes it solid again.
  if (style_ == bsClear) {
    style_ = bsSolid;
    TakeBackSolidHandle();
  }
  // A plain solid brush keeps its handle and only changes colour (SetSolidBrushColor refuses the
  // null, hatched and pattern brushes, which are made anew).
  if (bitmap_ == nullptr && HandleAllocated() && SetSolidBrushColor(Handle(), ColorToRGB(color_)))
    ChangedKeepingHandle();
  else
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (style_ == Value) return;
  const bool plain = bitmap_ == nullptr;
  if (plain && style_ == bsSolid && Value == bsClear && HandleAllocated()) {
    Changing();
    style_ = Value;
    waitingSolid_ = ExchangeHandle(nullptr);
    return ChangedKeepingHandle();
  }
  if (plain && style_ == bsClear && Value == bsSolid && waitingSolid_ != nullptr) {
    Changing();
    style_ = Value;
    TakeBackSolidHandle();
    return ChangedKeepingHandle();
  }
  Update(style_, Value);
}

void TBrush::TakeBackSolidHandle() {
  if (waitingSolid_ == nullptr) return;
  void* solid = waitingSolid_;
  waitingSolid_ = nullptr;
  if (SetSolidBrushColor(static_cast<HBRUSH>(solid), ColorToRGB(color_))) {
    ReplaceHandle(solid);
  } else {
    DeleteObject(solid);
  }
}

void TBrush::DropSolidHandle() {
  if (waitingSolid_ == nullptr) return;
  DeleteObject(waitingSolid_);
  waitingSolid_ = nullptr;
}

void TBrush::Changed() {
  DropSolidHandle();
  inherited::Changed();
}

void TBrush::SetBitmap(TBitmap* Value) { Update(bitmap_, Value); }

void* TBrush::MakeHandle() {
  if (HBRUSH pattern = PatternBrush(bitmap_)) return pattern;
  // Every hollow brush is alike: the stock one (deleting it does nothing) spares making one each
  // time text is drawn with a cleared brush.
  if (style_ == bsClear) return GetStockObject(NULL_BRUSH);
  if (style_ == bsSolid) return CreateSolidBrush(ColorToRGB(color_));
  return CreateHatchBrush(int(style_ - bsHorizontal), ColorToRGB(color_));
}
