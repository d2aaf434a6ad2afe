/*
 * Computes where a button's glyph and caption go, then draws both. Draw measures the caption,
 * CalcButtonLayout places the pair by solving one axis with PlaceAlong and centring the other, and
 * DrawGlyph and DrawCaption paint at the result. The images cut from the bitmap are cached until
 * the bitmap or the image count changes.
 */
#include "platform/ui/bars/button_glyph.h"

#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/image_list.h"

namespace {

constexpr Integer kMaxGlyphs = 4;

// One axis of the layout: where the glyph and the caption start along it.
struct AxisPlacement {
  Integer Glyph;
  Integer Text;
};

// Glyph and caption one after the other along an axis of ClientSize pixels, the glyph first
// (GlyphFirst) or last.
AxisPlacement PlaceAlong(Integer ClientSize, Integer GlyphSize, Integer TextSize, bool GlyphFirst, Integer Margin,
                         Integer Spacing) {
  // Comes before the tests for -1: with Spacing at 0, a lone glyph or caption is centred by halves
  // instead of thirds.
  if (GlyphSize == 0 || TextSize == 0) Spacing = 0;
  if (Margin == -1) {
    if (Spacing == -1) {
      // Client 100, glyph 16, text 30: 54 free pixels give 18 each, so the glyph starts at 18 and
      // the text at 52, ending 18 short of the edge.
      Margin = (ClientSize - GlyphSize - TextSize) / 3;
      Spacing = Margin;
    } else {
      // Client 75, glyph 18, spacing 4, text 21: (32 + 1) / 2 = 16. The added 1 puts the odd pixel
      // of an uneven remainder in front.
      Margin = (ClientSize - GlyphSize - Spacing - TextSize + 1) / 2;
    }
  } else if (Spacing == -1) {
    // Client 75, margin 5, glyph 18, text 20: 32 pixels remain, so 16 go before the caption and 16
    // after it.
    Spacing = (ClientSize - Margin - GlyphSize - TextSize) / 2;
  }
  if (GlyphFirst) return {Margin, Margin + GlyphSize + Spacing};
  // The mirrored case counts Margin from the far edge: client 75, margin 16, glyph 18, spacing 4,
  // text 21 put the glyph at 41 and the text at 16.
  const Integer glyph = ClientSize - Margin - GlyphSize;
  return {glyph, glyph - Spacing - TextSize};
}

}  // namespace

TButtonPlacement CalcButtonLayout(const TRect& Client, TPoint Offset, TSize GlyphSize, TSize TextSize,
                                  TButtonLayout Layout, Integer Margin, Integer Spacing) {
  const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  const bool glyphFirst = Layout == blGlyphLeft || Layout == blGlyphTop;
  const Integer width = Client.Width(), height = Client.Height();
  TPoint glyph, text;
  if (horizontal) {
    const AxisPlacement x = PlaceAlong(width, GlyphSize.cx, TextSize.cx, glyphFirst, Margin, Spacing);
    glyph = {x.Glyph, (height - GlyphSize.cy + 1) / 2};
    text = {x.Text, (height - TextSize.cy + 1) / 2};
  } else {
    const AxisPlacement y = PlaceAlong(height, GlyphSize.cy, TextSize.cy, glyphFirst, Margin, Spacing);
    glyph = {(width - GlyphSize.cx + 1) / 2, y.Glyph};
    text = {(width - TextSize.cx + 1) / 2, y.Text};
  }
  // The offset is added after the layout is solved, so a pressed button moves glyph and caption
  // together without changing the gap between them.
  const LONG dx = Client.Left + Offset.X, dy = Client.Top + Offset.Y;
  const TPoint glyphPos{glyph.X + dx, glyph.Y + dy};
  return {glyphPos, Bounds(text.X + dx, text.Y + dy, TextSize.cx, TextSize.cy)};
}

TButtonGlyph::TButtonGlyph() : glyph_(std::make_unique<TBitmap>()) {
  // The handler captures this, so the object must stay at one address for as long as the bitmap
  // can report changes.
  glyph_->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TButtonGlyph::~TButtonGlyph() = default;

void TButtonGlyph::SetGlyph(TBitmap* Value) {
  if (Value != nullptr) {
    glyph_->Assign(Value);
  } else {
    glyph_->SetSize(0, 0);
  }
  const Integer w = glyph_->Width(), h = glyph_->Height();
  // A 36 x 18 bitmap sets the count to 2; a 40 x 18 one leaves the count as it was. The test for h
  // comes first because it guards the division.
  if (h > 0 && w % h == 0 && w / h >= 1 && w / h <= kMaxGlyphs) SetNumGlyphs(w / h);
}

void TButtonGlyph::SetNumGlyphs(Integer Value) {
  if (Value < 1 || Value > kMaxGlyphs) Value = 1;
  if (Value == numGlyphs_) return;
  numGlyphs_ = Value;
  GlyphChanged(nullptr);
}

TSize TButtonGlyph::GlyphSize() const {
  if (glyph_->Empty()) return {};
  return {glyph_->Width() / numGlyphs_, glyph_->Height()};
}

void TButtonGlyph::GlyphChanged(TObject*) {
  // The cached images go before OnChange runs, so a handler that repaints at once gets images cut
  // from the new glyph.
  images_.reset();
  OnChange(nullptr);
}

TImageList* TButtonGlyph::Images() {
  if (images_ == nullptr) {
    const TSize size = GlyphSize();
    images_ = std::make_unique<TImageList>(nullptr, size.cx, size.cy);
    // The list has the size of one image, so a wide bitmap is split on adding: 36 x 18 with a
    // count of 2 becomes two 18 x 18 images.
    images_->AddMasked(glyph_.get(), glyph_->TransparentColor());
  }
  return images_.get();
}

void TButtonGlyph::DrawGlyph(TCanvas* Canvas, TPoint Pos, TButtonState State) {
  if (glyph_->Empty()) return;
  TImageList* images = Images();
  // The state's ordinal is the image index: with two images, bsUp (0) and bsDisabled (1) have
  // their own, and bsDown (2) falls through.
  if (State < images->Count()) return images->Draw(Canvas, Pos.X, Pos.Y, State);
  // Without its own image: held down as pressed, disabled embossed, the rest as up.
  const bool exclusiveAsDown = State == bsExclusive && bsDown < images->Count();
  images->Draw(Canvas, Pos.X, Pos.Y, exclusiveAsDown ? Integer(bsDown) : Integer(bsUp), State != bsDisabled);
}

void TButtonGlyph::DrawCaption(TCanvas* Canvas, const std::string& Caption, TRect Bounds, TButtonState State,
                               UINT Flags) {
  Canvas->Brush()->SetStyle(bsClear);
  Flags |= DT_CENTER | DT_VCENTER;
  // The highlight copy goes first, one pixel right and down, so that the shadow copy lies on top
  // of it. The canvas font is left in clBtnShadow afterwards.
  if (State == bsDisabled) {
    TRect shifted = Bounds;
    OffsetRect(&shifted, 1, 1);
    Canvas->Font()->SetColor(clBtnHighlight);
    Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
    DrawTextA(Canvas->Handle(), Caption.data(), int(Caption.size()), &shifted, Flags);
    Canvas->Font()->SetColor(clBtnShadow);
  }
  Canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
  DrawTextA(Canvas->Handle(), Caption.data(), int(Caption.size()), &Bounds, Flags);
}

TRect TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const std::string& Caption,
                         TButtonLayout Layout, Integer Margin, Integer Spacing, TButtonState State,
                         UINT TextFlags) {
  TRect extent{0, 0, Client.Width(), 0};
  if (!Caption.empty()) {
    Canvas->RequiredState({csHandleValid, csFontValid});
    DrawTextA(Canvas->Handle(), Caption.data(), int(Caption.size()), &extent, DT_CALCRECT | TextFlags);
  } else {
    // The rectangle starts as wide as the client; without this reset an empty caption would be
    // laid out as text of that width.
    extent = {};
  }
  const TButtonPlacement place =
      CalcButtonLayout(Client, Offset, GlyphSize(), TSize{extent.Width(), extent.Height()}, Layout, Margin, Spacing);
  DrawGlyph(Canvas, place.GlyphPos, State);
  if (!Caption.empty()) DrawCaption(Canvas, Caption, place.TextBounds, State, TextFlags);
  return place.TextBounds;
}
