/*
 * Holds a border's settings and turns its weight in points into the pixels or millimetres that
 * drawing and layout need. The setters share one sequence: announce to the owner, store, fire
 * OnChange. The two static functions work on any border passed in and do not look at Visible, so a
 * caller that wants a hidden border left out has to test it first.
 */
#include "report/core/pages/rp_border.h"

#include <algorithm>
#include <cmath>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/objects/rp_communicator.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/types/rp_units.h"

PR_PUBLISH(TrpBorder) {
  p.Property("BorderPositions", &TrpBorder::BorderPositions, &TrpBorder::SetBorderPositions).NoDefault();
  p.Property("Color", &TrpBorder::Color, &TrpBorder::SetColor).Type(ColorTypeInfo()).NoDefault();
  p.Property("Style", &TrpBorder::Style, &TrpBorder::SetStyle).NoDefault();
  p.Property("Visible", &TrpBorder::Visible, &TrpBorder::SetVisible).NoDefault();
  p.Property("Weight", &TrpBorder::Weight, &TrpBorder::SetWeight);
}

TrpBorder::TrpBorder(TrpCommunicator* Owner) : owner_(Owner) {}

void TrpBorder::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpBorder*>(Source);
  if (other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // The sides go first because their setter also sets the visibility; SetVisible afterwards
  // restores the source's own value. In the other order a hidden border with chosen sides would be
  // copied as visible. OnChange fires five times for one Assign.
  SetBorderPositions(other->borderPositions_);
  SetColor(other->color_);
  SetStyle(other->style_);
  SetVisible(other->visible_);
  SetWeight(other->weight_);
}

// Called before the field is written, so the owner can still read the old value. A border without
// an owner announces nothing.
void TrpBorder::PropertyChanging(const char* Name) {
  if (owner_ != nullptr) owner_->PropertyChanging(Name);
}

void TrpBorder::SetBorderPositions(TrpBorderPositions Value) {
  PropertyChanging("Border.Positions");
  visible_ = !Value.Empty();
  borderPositions_ = Value;
  OnChange(this);
}

void TrpBorder::SetColor(TColor Value) {
  PropertyChanging("Border.Color");
  color_ = Value;
  OnChange(this);
}

void TrpBorder::SetStyle(TPenStyle Value) {
  PropertyChanging("Border.Style");
  style_ = Value;
  OnChange(this);
}

void TrpBorder::SetVisible(bool Value) {
  PropertyChanging("Border.Visible");
  visible_ = Value;
  OnChange(this);
}

void TrpBorder::SetWeight(float Value) {
  PropertyChanging("Border.Weight");
  weight_ = Value;
  OnChange(this);
}

// 72 points are one inch, so a weight of 72 gives 25400 and a weight of 1 about 353.
Integer TrpBorder::GetMMWeight() const {
  return ToMMThousandths(static_cast<float>(weight_ / 72.0), utInches, 0, nullptr);
}

Integer TrpBorder::GetScreenLineWidth() const {
  // Cut off, not rounded: at 96 pixels per inch a weight of 2 is 2.67 and gives 2, and 0.5 is
  // 0.67, which becomes 0 and is raised to 1.
  return std::max(1, TruncToInteger(ScreenPixelsPerInch() * static_cast<double>(weight_) / 72));
}

namespace {

// Pixels a line of Weight points covers at PixelsPerInch: rounded, halves to even.
Integer BorderPixels(Integer PixelsPerInch, float Weight) {
  // At 600 pixels per inch a weight of 1 is 8.33 and gives 8; at 72 a weight of 2.5 gives 2. A
  // thin line can come out as 0, so DrawBorder raises the result to 1 itself.
  return TruncToInteger(std::nearbyint(PixelsPerInch * static_cast<double>(Weight) / 72));
}

}  // namespace

TPoint TrpBorder::AdjustTextOrigin(const TrpBorder* Border, Integer Angle, Integer X, Integer Y, TObject* Printer) {
  Integer XPixelsPerInch = 0;
  Integer YPixelsPerInch = 0;
  Integer H = 0;
  Integer V = 0;
  if (GetPrinterResolution(Printer, XPixelsPerInch, YPixelsPerInch)) {
    H = BorderPixels(XPixelsPerInch, Border->Weight());
    V = BorderPixels(YPixelsPerInch, Border->Weight());
  } else {
    H = V = Border->GetScreenLineWidth();
  }
  const TrpBorderPositions Sides = Border->BorderPositions();
  // The sides the text starts from: left or right, top or bottom, by the quadrant it runs into.
  const bool FromRight = Angle > 90 && Angle <= 270;
  // Angle is read as 0 to 360. Text at 0 starts from left and top, at 90 from left and bottom, at
  // 180 from right and bottom, at 270 from right and top.
  const bool FromBottom = Angle > 0 && Angle <= 180;
  TPoint Point{X, Y};
  // Only a side that is drawn moves the origin, and always inward. With all sides, a weight of 1
  // and a 600 dpi printer, (100, 100) becomes (108, 108) at angle 0 and (92, 92) at 180.
  if (FromRight ? Sides.Contains(bpRight) : Sides.Contains(bpLeft)) Point.X = FromRight ? X - H : X + H;
  if (FromBottom ? Sides.Contains(bpBottom) : Sides.Contains(bpTop)) Point.Y = FromBottom ? Y - V : Y + V;
  return Point;
}

void TrpBorder::DrawBorder(TCanvas* Canvas, const TRect& Rect, const TrpBorder* Border) {
  Canvas->Pen()->SetStyle(Border->Style());
  Canvas->Pen()->SetColor(Border->Color());
  const TrpBorderPositions Sides = Border->BorderPositions();
  // Upright lines are counted with the horizontal resolution and level lines below with the
  // vertical one, so the band keeps its thickness where the two differ. Eight columns cover Left
  // to Left + 7 and Right down to Right - 7.
  const Integer Columns = std::max(1, BorderPixels(GetDeviceCaps(Canvas->Handle(), LOGPIXELSX), Border->Weight()));
  for (Integer I = 0; I < Columns; ++I) {
    if (Sides.Contains(bpLeft)) {
      Canvas->MoveTo(Rect.Left + I, Rect.Top);
      Canvas->LineTo(Rect.Left + I, Rect.Bottom);
    }
    if (Sides.Contains(bpRight)) {
      Canvas->MoveTo(Rect.Right - I, Rect.Top);
      Canvas->LineTo(Rect.Right - I, Rect.Bottom);
    }
  }
  const Integer Rows = std::max(1, BorderPixels(GetDeviceCaps(Canvas->Handle(), LOGPIXELSY), Border->Weight()));
  for (Integer I = 0; I < Rows; ++I) {
    if (Sides.Contains(bpTop)) {
      Canvas->MoveTo(Rect.Left, Rect.Top + I);
      Canvas->LineTo(Rect.Right, Rect.Top + I);
    }
    if (Sides.Contains(bpBottom)) {
      Canvas->MoveTo(Rect.Left, Rect.Bottom - I);
      Canvas->LineTo(Rect.Right, Rect.Bottom - I);
    }
  }
}
