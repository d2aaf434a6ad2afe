/*
 * Lays out a two-dimensional barcode and its caption in a bitmap the control owns, then shows that
 * bitmap on screen or on a device. Changes only mark the bitmap stale; asking for the picture or
 * painting runs the layout, which places the caption, asks for the symbol's size, sets the drawing
 * rectangle and calls DrawBarcode. The module helpers draw on the bitmap or, when a shape receiver
 * is set, hand the shapes to it. Device renderings pass through the same bitmap with bar sizes
 * scaled for the time being, so they leave it stale.
 */
#include "report/components/barcode2d/rp_2d_symbol.h"

#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/controls/control_publishing.h"
#include "platform/ui/graphics/font.h"
#include "report/core/types/rp_messages.h"
#include "report/output/draw_commands/rp_module_shapes.h"

// Looks the text up at the moment of the throw. E2DBarcodeError is the one type RebuildQuietly
// absorbs, so an error raised another way would pass through it.
void Raise2DBarcodeError(T2DBarcodeMessage Message) { throw E2DBarcodeError(LoadMessageText(Message)); }

PR_PUBLISH(TrpStCustom2DBarcode) {
  PublishAlign(p);
  p.Property("Alignment", &TrpStCustom2DBarcode::Alignment, &TrpStCustom2DBarcode::SetAlignment).Default(taCenter);
  p.Property("BackgroundColor", &TrpStCustom2DBarcode::BackgroundColor, &TrpStCustom2DBarcode::SetBackgroundColor)
      .Type(ColorTypeInfo())
      .Default(0xFFFFFF);
  p.Property("BarCodeHeight", &TrpStCustom2DBarcode::BarCodeHeight, nullptr);
  p.Property("BarCodeWidth", &TrpStCustom2DBarcode::BarCodeWidth, nullptr);
  p.Property("BarHeight", &TrpStCustom2DBarcode::BarHeight, &TrpStCustom2DBarcode::SetBarHeight).NoDefault();
  p.Property("BarHeightToWidth", &TrpStCustom2DBarcode::BarHeightToWidth, &TrpStCustom2DBarcode::SetBarHeightToWidth)
      .Default(0);
  p.Property("BarWidth", &TrpStCustom2DBarcode::BarWidth, &TrpStCustom2DBarcode::SetBarWidth).NoDefault();
  p.Property("Bitmap", &TrpStCustom2DBarcode::Bitmap, &TrpStCustom2DBarcode::SetBitmap);
  p.Property("Caption", &TrpStCustom2DBarcode::Caption, &TrpStCustom2DBarcode::SetCaption);
  p.Property("CaptionLayout", &TrpStCustom2DBarcode::CaptionLayout, &TrpStCustom2DBarcode::SetCaptionLayout)
      .Default(tlBottom);
  p.Property("Code", &TrpStCustom2DBarcode::Code, &TrpStCustom2DBarcode::SetCode);
  PublishColor(p);
  PublishEnabled(p);
  p.Property("ExtendedSyntax", &TrpStCustom2DBarcode::ExtendedSyntax, &TrpStCustom2DBarcode::SetExtendedSyntax)
      .Default(true);
  PublishFont(p);
  PublishParentColor(p);
  PublishParentFont(p);
  PublishParentShowHint(p);
  p.Property("QuietZone", &TrpStCustom2DBarcode::QuietZone, &TrpStCustom2DBarcode::SetQuietZone).Default(8);
  p.Property("RelativeBarHeight", &TrpStCustom2DBarcode::RelativeBarHeight, &TrpStCustom2DBarcode::SetRelativeBarHeight)
      .Default(false);
  PublishShowHint(p);
  p.Property("Version", &TrpStCustom2DBarcode::Version, &TrpStCustom2DBarcode::SetVersion).Stored(false);
  PublishVisible(p);
  PublishClickEvents(p);
  PublishMouseEvents(p);
}

TrpStCustom2DBarcode::TrpStCustom2DBarcode(TComponent* AOwner)
    : TGraphicControl(AOwner), bitmap_(std::make_unique<TBitmap>()) {
  SetColor(clBlack);
  SetBounds(Left(), Top(), 329, 50);
}

TrpStCustom2DBarcode::~TrpStCustom2DBarcode() = default;

// Encoding runs first: if GenerateCodewords throws, BeforeLayout is not reached and the bitmap is
// not marked stale by this call.
void TrpStCustom2DBarcode::Rebuild(bool Encodes) {
  if (Encodes) GenerateCodewords();
  BeforeLayout();
  // The picture follows when it is next asked for or painted: a symbol set up property by
  // property (as every rendering does) lays out once, not once per property.
  bitmapStale_ = true;
  Invalidate();
}

// For callers that must not fail on data that cannot be encoded. Exceptions other than
// E2DBarcodeError still reach the caller.
void TrpStCustom2DBarcode::RebuildQuietly(bool Encodes) {
  try {
    Rebuild(Encodes);
  } catch (const E2DBarcodeError&) {
    Invalidate();
  }
}

void TrpStCustom2DBarcode::SetCode(const std::string& Value) { WriteProperty(code_, Value, true); }

void TrpStCustom2DBarcode::SetBarWidth(Integer Value) { WriteProperty(barWidth_, Value, false); }

void TrpStCustom2DBarcode::SetBarHeight(Integer Value) { WriteProperty(barHeight_, Value, false); }

void TrpStCustom2DBarcode::SetBarHeightToWidth(Integer Value) {
  // The check comes before the write, so a refused value leaves the old one in place. Zero is
  // accepted and is also the published default.
  if (Value < 0) Raise2DBarcodeError(msg2DBarHeightToWidthBelowOne);
  WriteProperty(barHeightToWidth_, Value, false);
}

void TrpStCustom2DBarcode::SetRelativeBarHeight(bool Value) { WriteProperty(relativeBarHeight_, Value, false); }

void TrpStCustom2DBarcode::SetBackgroundColor(TColor Value) { WriteProperty(backgroundColor_, Value, false); }

void TrpStCustom2DBarcode::SetCaption(const std::string& Value) { WriteProperty(caption_, Value, false); }

void TrpStCustom2DBarcode::SetExtendedSyntax(bool Value) { WriteProperty(extendedSyntax_, Value, true); }

void TrpStCustom2DBarcode::SetQuietZone(Integer Value) {
  if (Value < 0) Raise2DBarcodeError(msg2DInvalidQuietZone);
  WriteProperty(quietZone_, Value, false);
}

void TrpStCustom2DBarcode::SetAlignment(TAlignment Value) { WriteProperty(alignment_, Value, false); }

void TrpStCustom2DBarcode::SetCaptionLayout(TTextLayout Value) { WriteProperty(captionLayout_, Value, false); }

// Lays out at the control's own size, and only when something has changed since the last layout.
// The control keeps ownership of the returned bitmap, and later renderings draw over it.
TBitmap* TrpStCustom2DBarcode::Bitmap() {
  if (bitmapStale_) GenerateBarcodeBitmap(Width(), Height());
  return bitmap_.get();
}

void TrpStCustom2DBarcode::SetBitmap(TBitmap* Value) {
  bitmap_->Assign(Value);
  // Without this the next call of Bitmap() would draw the symbol over the assigned picture. The
  // picture lasts until the next layout, and every Paint runs one.
  bitmapStale_ = false;
  Invalidate();
}

void TrpStCustom2DBarcode::Dispatch(TMessage& Message) {
  // Colour and font belong to the control; the picture shows them from the next layout on.
  if (Message.Msg == CM_COLORCHANGED || Message.Msg == CM_FONTCHANGED) bitmapStale_ = true;
  TGraphicControl::Dispatch(Message);
}

void TrpStCustom2DBarcode::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Must compare before the inherited call, after which Width() and Height() would already be the
  // new ones. A mere move keeps the bitmap.
  if (AWidth != Width() || AHeight != Height()) bitmapStale_ = true;
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// A is the bitmap's width and B its height, in pixels. DrawBarcode relies on the pen, brush and
// drawingRect_ set up here.
void TrpStCustom2DBarcode::GenerateBarcodeBitmap(Integer A, Integer B) {
  bitmapStale_ = false;
  bitmap_->SetSize(A, B);
  TCanvas* canvas = bitmap_->Canvas();
  canvas->Pen()->SetColor(Color());
  canvas->Brush()->SetColor(backgroundColor_);
  canvas->FillRect(TRect{0, 0, A, B});
  canvas->Brush()->SetColor(Color());
  canvas->Font()->Assign(Font());
  // The size in points is set again after the resolution so that the pixel height is worked out
  // from the device's: 10 points are about 13 pixels at 96 dpi but 83 at 600.
  if (renderFontPixelsPerInch_ != 0) {
    const Integer points = Font()->Size();
    canvas->Font()->SetPixelsPerInch(renderFontPixelsPerInch_);
    canvas->Font()->SetSize(points);
  }

  const Integer hc = canvas->TextHeight("Yg0");
  const Integer wc = canvas->TextWidth(caption_);
  // A caption wider than the bitmap starts at 0 whatever the alignment, so its beginning stays
  // visible.
  Integer x = 0;
  if (alignment_ == taRightJustify) {
    x = A - wc < 1 ? 0 : A - wc;
  } else if (alignment_ == taCenter) {
    x = A - wc < 1 ? 0 : A / 2 - wc / 2;
  }
  Integer y = 0, topReserve = 0, bottomReserve = 0;
  // An empty caption reserves no room. A centred caption reserves none either, since it is written
  // across the middle of the symbol.
  const Integer captionRoom = caption_.empty() ? 0 : hc + 4;
  switch (captionLayout_) {
    case tlTop: topReserve = captionRoom; break;
    case tlCenter: y = B - hc < 1 ? 0 : B / 2 - hc / 2; break;
    case tlBottom:
      y = B - hc - 3 < 0 ? 0 : B - hc - 2;
      bottomReserve = captionRoom;
      break;
  }

  // With B = 50, a quiet zone of 8 and a 13-pixel caption at the bottom, 50 - 16 - 17 leaves 17
  // rows for the symbol.
  const Integer available = B - 2 * quietZone_ - topReserve - bottomReserve;
  const Integer hs = CalcBarCodeHeight(available);
  const Integer ws = CalcBarCodeWidth(A);
  // Spare height is split evenly above and below. With 17 rows available and a symbol of 10, each
  // side gets 3 and the odd row stays inside the drawing rectangle.
  if (hs < available) {
    topReserve += (available - hs) / 2;
    bottomReserve += (available - hs) / 2;
  }
  // The quiet zone is the least margin. A narrower symbol widens the margin on the side away from
  // its alignment: for A = 329 and ws = 200, left alignment gives margins 8 and 121, centring
  // gives 64 and 64.
  Integer left = quietZone_, right = quietZone_;
  if (ws < A - 2 * quietZone_) {
    const Integer s = A - ws;
    switch (alignment_) {
      case taLeftJustify: right = s - quietZone_; break;
      case taRightJustify: left = s - quietZone_; break;
      case taCenter: left = right = s / 2; break;
    }
  }
  drawingRect_ = TRect{left, quietZone_ + topReserve, A - right, B - quietZone_ - bottomReserve};
  DrawBarcode();

  // The caption comes last so that a centred one lies on top of the symbol, and the brush is
  // switched from the module colour to the background for it.
  canvas->Brush()->SetColor(backgroundColor_);
  canvas->TextOut(x, y, caption_);
}

// Null sends the modules back to the bitmap. Offset is added to bitmap coordinates to get the
// receiver's. Background and caption still go to the bitmap, and Modules must stay valid for every
// layout run while it is set.
void TrpStCustom2DBarcode::SetModuleShapes(IrpModuleShapes* Modules, TPoint Offset) {
  moduleShapes_ = Modules;
  moduleOffset_ = Offset;
  bitmapStale_ = true;
}

void TrpStCustom2DBarcode::FillModule(const TRect& Rect) {
  if (moduleShapes_ == nullptr) {
    BitmapCanvas()->FillRect(Rect);
    return;
  }
  moduleShapes_->FillRect(MovedModuleBox(Rect), Color());
}

void TrpStCustom2DBarcode::FillModulePolygon(const TPoint* Points, Integer Count) {
  if (moduleShapes_ == nullptr) {
    BitmapCanvas()->Polygon(Points, Count);
    return;
  }
  // The caller's points are const, so the offset is applied to a copy.
  std::vector<TPoint> moved(Points, Points + Count);
  for (TPoint& point : moved) point = TPoint(point.X + moduleOffset_.X, point.Y + moduleOffset_.Y);
  moduleShapes_->FillPolygon(moved.data(), Count, Color());
}

void TrpStCustom2DBarcode::FillModuleEllipse(const TRect& Box) {
  if (moduleShapes_ == nullptr) {
    BitmapCanvas()->Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
    return;
  }
  moduleShapes_->Ellipse(MovedModuleBox(Box), Color(), Color(), 0);
}

// The inside is filled with the background colour, so concentric rings have to be drawn from the
// outermost inwards.
void TrpStCustom2DBarcode::ModuleRing(const TRect& Box, Integer PenWidth) {
  if (moduleShapes_ != nullptr) {
    moduleShapes_->Ellipse(MovedModuleBox(Box), BackgroundColor(), Color(), PenWidth);
    return;
  }
  TCanvas* canvas = BitmapCanvas();
  canvas->Pen()->SetWidth(PenWidth);
  canvas->Brush()->SetColor(BackgroundColor());
  canvas->Ellipse(Box.Left, Box.Top, Box.Right, Box.Bottom);
  // Puts back the pen width and brush colour that the other module helpers count on.
  canvas->Pen()->SetWidth(1);
  canvas->Brush()->SetColor(Color());
}

TRect TrpStCustom2DBarcode::MovedModuleBox(const TRect& Box) const {
  return TRect(Box.Left + moduleOffset_.X, Box.Top + moduleOffset_.Y, Box.Right + moduleOffset_.X,
               Box.Bottom + moduleOffset_.Y);
}

void TrpStCustom2DBarcode::Paint() {
  GenerateBarcodeBitmap(Width(), Height());
  Canvas()->Draw(0, 0, bitmap_.get());
}

void TrpStCustom2DBarcode::PaintToCanvas(TCanvas* Canvas, TPoint Point) { PaintToDC(Canvas->Handle(), Point); }

void TrpStCustom2DBarcode::PaintToDC(HDC DC, TPoint Point) {
  // The vertical resolution goes first here, whereas RenderAtResolution takes the horizontal one
  // first. Both are plain integers, so a swap would compile.
  PaintToDCSize(DC, Point, GetDeviceCaps(DC, LOGPIXELSY), GetDeviceCaps(DC, LOGPIXELSX));
}

void TrpStCustom2DBarcode::PaintToDCSize(HDC DC, TPoint Point, Integer VerticalDPI, Integer HorizontalDPI) {
  // The canvas only borrows DC. The guard below is declared after the canvas and so runs before
  // its destructor, detaching the handle even when rendering throws.
  auto canvas = std::make_unique<TCanvas>();
  canvas->SetHandle(DC);
  // The rendering is copied from the symbol's own bitmap: the same pixels as through a picture of
  // its own, without a second picture of the symbol's size.
  const ScopeExit release([&] { canvas->SetHandle(nullptr); });
  RenderAtResolution(HorizontalDPI, VerticalDPI, [&](TBitmap* Picture) { canvas->Draw(Point.X, Point.Y, Picture); });
}

void TrpStCustom2DBarcode::GetCurrentResolution(Integer& Horizontal, Integer& Vertical) {
  HDC dc = bitmap_->Canvas()->Handle();
  Horizontal = GetDeviceCaps(dc, LOGPIXELSX);
  Vertical = GetDeviceCaps(dc, LOGPIXELSY);
}

void TrpStCustom2DBarcode::ScaleForResolution(double X, double Y, Integer, Integer) {
  // Fields are written directly, without the setters' checks and rebuild. Fractions are cut off:
  // at 600 dpi against 96 the factor is 6.25, and a bar width of 2 becomes 12.
  barWidth_ = static_cast<Integer>(barWidth_ * X);
  barHeight_ = static_cast<Integer>(barHeight_ * Y);
}

void TrpStCustom2DBarcode::RenderToResolution(TBitmap* Target, Integer HorizontalDPI, Integer& Height, Integer& Width,
                                              Integer VerticalDPI) {
  // The size is read inside the callback, while the bitmap still holds the device rendering.
  RenderAtResolution(HorizontalDPI, VerticalDPI, [&](TBitmap* Picture) {
    Target->Assign(Picture);
    Height = Picture->Height();
    Width = Picture->Width();
  });
}

void TrpStCustom2DBarcode::RenderAtResolution(Integer HorizontalDPI, Integer VerticalDPI,
                                              const std::function<void(TBitmap* Picture)>& Use) {
  // Saved rather than scaled back afterwards, because the truncation in ScaleForResolution cannot
  // be undone.
  const Integer savedBarWidth = barWidth_, savedBarHeight = barHeight_;
  Integer width = Width(), height = Height();
  const auto restore = [&] {
    barWidth_ = savedBarWidth;
    barHeight_ = savedBarHeight;
    renderFontPixelsPerInch_ = 0;
    RestoreScreenResolution();
    // The bitmap shows the device's rendering now; the control's own is made again when needed.
    bitmapStale_ = true;
  };
  // Set up before anything is scaled, so an exception from the layout or from Use still restores
  // the control's own sizes.
  const ScopeExit restoreResolution([&] { restore(); });
  // If either resolution is 0, the symbol is rendered unscaled at the control's size. Otherwise a
  // 200 × 100 control going from 96 to 600 dpi gives a 1250 × 625 bitmap.
  if (HorizontalDPI != 0 && VerticalDPI != 0) {
    Integer screenX = 0, screenY = 0;
    GetCurrentResolution(screenX, screenY);
    const double x = static_cast<double>(HorizontalDPI) / screenX;
    const double y = static_cast<double>(VerticalDPI) / screenY;
    ScaleForResolution(x, y, HorizontalDPI, VerticalDPI);
    width = static_cast<Integer>(width * x);
    height = static_cast<Integer>(height * y);
    renderFontPixelsPerInch_ = VerticalDPI;
  }
  GenerateBarcodeBitmap(width, height);
  // Use must copy or draw the picture before it returns, since this same bitmap is marked stale
  // right afterwards.
  Use(bitmap_.get());
}
