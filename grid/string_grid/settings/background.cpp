// TBackGround; see background.h.
#include "grid/string_grid/settings/background.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/pictures/bitmap.h"

// Publishes the background settings and turns each write into a stored value followed by OnChange.
// The scalar setters share Change, while the bitmap setter copies into an owned object. The
// defaults repeat the header's field initialisers, so edit both together.
PR_PUBLISH(TBackGround) {
  p.Property("Bitmap", &TBackGround::Bitmap, &TBackGround::SetBitmap);
  p.Property("Cells", &TBackGround::Cells, &TBackGround::SetCells).Default(bcNormal);
  p.Property("Color", &TBackGround::Color, &TBackGround::SetColor).Type(ColorTypeInfo()).Default(clWindow);
  p.Property("ColorTo", &TBackGround::ColorTo, &TBackGround::SetColorTo).Type(ColorTypeInfo()).Default(clBtnFace);
  p.Property("Display", &TBackGround::Display, &TBackGround::SetDisplay).Default(bdTile);
  p.Property("Left", &TBackGround::Left, &TBackGround::SetLeft).Default(0);
  p.Property("Top", &TBackGround::Top, &TBackGround::SetTop).Default(0);
}

TBackGround::TBackGround() : bitmap_(std::make_unique<TBitmap>()) {}

// Defined here because unique_ptr needs the complete TBitmap to delete it, and the header only
// forward-declares it.
TBackGround::~TBackGround() = default;

// Stores before notifying, so a handler reads the new value; writing an equal value notifies
// again.
template <class T>
void TBackGround::Change(T& Field, T Value) {
  Field = Value;
  OnChange(this);
}

void TBackGround::SetTop(Integer Value) { Change(top_, Value); }
void TBackGround::SetLeft(Integer Value) { Change(left_, Value); }
void TBackGround::SetDisplay(TBackGroundDisplay Value) { Change(display_, Value); }
void TBackGround::SetCells(TBackGroundCells Value) { Change(cells_, Value); }
void TBackGround::SetColor(TColor Value) { Change(color_, Value); }
void TBackGround::SetColorTo(TColor Value) { Change(colorTo_, Value); }

void TBackGround::SetBitmap(TBitmap* Value) {
  // The constructor made this bitmap and it is never replaced, so pointers from Bitmap() stay
  // valid.
  bitmap_->Assign(Value);
  OnChange(this);
}
