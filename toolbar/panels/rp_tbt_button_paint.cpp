// The button's description for the theme, its sizes and its painting.
#include <algorithm>

#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"

namespace {

// DT_LEFT is zero, so clearing these two bits means left alignment.
constexpr UINT kAlignBits = DT_CENTER | DT_RIGHT;

// The image's left edge in R by alignment.
Integer AlignedLeft(const TRect& R, Integer Width, TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return R.Right - Width;
    // In a rectangle from 0 to 100 an image 20 wide starts at 40.
    case taCenter: return (R.Left + R.Right - Width) / 2;
    default: return R.Left;
  }
}

void CentreImage(TRect& Image, const TRect& R, TSize Size, TAlignment Alignment) {
  // Nothing is clipped: an image taller than R sticks out equally above and below.
  Image.Top = (R.Top + R.Bottom - Size.cy) / 2;
  Image.Bottom = Image.Top + Size.cy;
  Image.Left = AlignedLeft(R, Size.cx, Alignment);
  Image.Right = Image.Left + Size.cx;
}

void MoveLeftTo(TRect& R, Integer Left) {
  // Right is moved first because the shift is worked out from the old Left; the width stays the
  // same.
  R.Right += Left - R.Left;
  R.Left = Left;
}

// Image above or below the caption, or a caption alone.
TrpTBTButtonContent StackedContent(const TRect& R, TSize ImageSize, Integer Spacing, TButtonLayout Layout,
                                   TAlignment Alignment, const TButtonTextMeasure& Measure) {
  TrpTBTButtonContent c;
  // The caption has the full width of R here, since the image takes none of it beside the text.
  const Integer h = Measure(R).cy;
  c.Text = R;
  if (ImageSize.cx == 0 && ImageSize.cy == 0) {
    // A caption alone only has its top moved; its bottom stays at the bottom of R.
    c.Text.Top = (R.Top + R.Bottom - h) / 2;
    return c;
  }
  CentreImage(c.Image, R, ImageSize, Alignment);
  // Image, gap and caption are centred as one block. In a height of 60 with an image of 16, a gap
  // of 4 and text of 13, top is 13; with the image on top it spans 13 to 29 and the text 33 to 46.
  const Integer top = (R.Top + R.Bottom - ImageSize.cy - Spacing - h) / 2;
  if (Layout == blGlyphTop) {
    c.Image.Top = top;
    c.Text.Top = top + ImageSize.cy + Spacing;
  } else {
    c.Text.Top = top;
    c.Image.Top = top + h + Spacing;
  }
  c.Text.Bottom = c.Text.Top + h;
  c.Image.Bottom = c.Image.Top + ImageSize.cy;
  return c;
}

// Image left or right of the caption, the pair placed by alignment.
TrpTBTButtonContent SideBySideContent(const TRect& R, TSize ImageSize, Integer Spacing, TButtonLayout Layout,
                                      TAlignment Alignment, const TButtonTextMeasure& Measure, UINT& Flags) {
  TrpTBTButtonContent c;
  c.Text = R;
  // The image's room is taken off before measuring, so that a wrapping caption breaks at the width
  // really left to it.
  if (Layout == blGlyphLeft) c.Text.Left += ImageSize.cx + Spacing;
  else c.Text.Right -= ImageSize.cx + Spacing;
  CentreImage(c.Image, R, ImageSize, Alignment);
  const TSize text = Measure(c.Text);
  c.Text.Right = c.Text.Left + text.cx;
  c.Text.Top = (R.Top + R.Bottom - text.cy) / 2;
  c.Text.Bottom = c.Text.Top + text.cy;
  const Integer total = ImageSize.cx + Spacing + text.cx;
  // The pair is aligned as one. From 0 to 100, with an image of 16, a gap of 4 and text of 40, the
  // total is 60 and centring gives x = 20: the image spans 20 to 36 and the text 40 to 80.
  Integer x = AlignedLeft(R, total, Alignment);
  if (Layout == blGlyphLeft) {
    // A pair wider than R would start left of it when centred or right-aligned. It is held at the
    // left edge so that the image stays visible, and the caption is cut at the right below.
    x = std::max(x, R.Left);
    c.Image.Left = x;
    c.Image.Right = x + ImageSize.cx;
    MoveLeftTo(c.Text, c.Image.Right + Spacing);
    c.Text.Right = std::min(c.Text.Right, R.Right);
    // The text rectangle already sits where the alignment put it, so the caption is drawn from its
    // left edge, next to the image.
    Flags &= ~kAlignBits;
  } else {
    MoveLeftTo(c.Text, x);
    c.Image.Left = c.Text.Right + Spacing;
    c.Image.Right = c.Image.Left + ImageSize.cx;
    Flags = (Flags & ~UINT(DT_CENTER)) | DT_RIGHT;
  }
  return c;
}

}  // namespace

TrpTBTButtonContent ButtonContentRects(const TRect& R, TSize ImageSize, Integer Spacing, TButtonLayout Layout,
                                       TAlignment Alignment, bool HasCaption, const TButtonTextMeasure& Measure,
                                       UINT& Flags) {
  const bool hasImages = ImageSize.cx != 0 || ImageSize.cy != 0;
  if (!HasCaption) {
    TrpTBTButtonContent c;
    // Without a caption the image alone is aligned in R; Text stays empty and Flags are untouched.
    CentreImage(c.Image, R, ImageSize, Alignment);
    return c;
  }
  // Without an image the side layouts have nothing to place, so the caption takes the stacked path
  // whatever the Layout.
  if (!hasImages || Layout == blGlyphTop || Layout == blGlyphBottom)
    return StackedContent(R, ImageSize, Spacing, Layout, Alignment, Measure);
  return SideBySideContent(R, ImageSize, Spacing, Layout, Alignment, Measure, Flags);
}

bool TrpTBTCustomButton::GetItemInfo(TrpTBTItemDrawInfo& Info) {
  Info = TrpTBTItemDrawInfo{};
  Info.ViewType = buttonStyle_ == bsNormal ? TVT_TOOLBAR | TVT_OPAQUE : TVT_TOOLBAR;
  Info.ItemOptions = IO_TOOLBARSTYLE | IO_APPACTIVE;
  Info.Enabled = Enabled();
  // A press looks pushed only while the cursor is inside or the menu is open. An open combo is not
  // pushed as a whole, because PaintFace sets the state of each part itself.
  Info.Pushed = Pushed() && (MouseInControl() || inDropDown_) && !(inDropDown_ && dropDownCombo_);
  Info.IsPopupParent = inDropDown_;
  Info.Checked = checked_;
  Info.ComboPart = ArrowVisible() && dropDownCombo_ ? 1 : 0;
  Info.HoverKind = MouseInControl() || inDropDown_ ? 2 : 0;
  return ArrowVisible();
}

TRect TrpTBTCustomButton::ButtonRect() {
  TRect r = ClientRect();
  ApplyControlMargins(r, *Margins());
  return r;
}

bool TrpTBTCustomButton::PtInButton(TPoint P) {
  const TRect r = ButtonRect();
  return PtInRect(&r, P) != FALSE;
}

void TrpTBTCustomButton::GetTextMargins(TRect& M) {
  M = TRect{borderSize_, borderSize_, borderSize_, borderSize_};
  const bool caption = !Caption().empty();
  if (images_ != nullptr) {
    // Spacing counts only between an image and a caption. With a border of 4, an image 16 wide at
    // the left and a spacing of 4, the left margin is 24 and the other three are 4.
    const Integer s = caption ? glyphSpacing_ : 0;
    switch (layout_) {
      case blGlyphLeft: M.Left += images_->Width() + s; break;
      case blGlyphTop: M.Top += images_->Height() + s; break;
      case blGlyphRight: M.Right += images_->Width() + s; break;
      case blGlyphBottom: M.Bottom += images_->Height() + s; break;
    }
  }
  if (!ArrowVisible()) return;
  // A plain drop-down with its image above or below a caption adds no arrow width here.
  if (dropDownCombo_) M.Right += CurrentTheme()->GetIntMetric(SplitButtonArrowWidth);
  else if (!(caption && images_ != nullptr && (layout_ == blGlyphTop || layout_ == blGlyphBottom)))
    M.Right += CurrentTheme()->GetIntMetric(DropDownArrowWidth);
}

void TrpTBTCustomButton::CalcHeight(TCanvas* Canvas, Integer& Height) {
  if (!Caption().empty()) {
    inherited::CalcHeight(Canvas, Height);
    if (images_ != nullptr && (layout_ == blGlyphLeft || layout_ == blGlyphRight))
      Height = std::max(Height, images_->Height() + 2 * borderSize_);
  } else if (images_ != nullptr) {
    // An image 16 high with a border of 4 gives 24.
    Height = images_->Height() + 2 * borderSize_;
  } else {
    // An empty button keeps at least 16 pixels, or twice the border if that is more.
    Height = std::max(16, 2 * borderSize_);
  }
}

TRect TrpTBTCustomButton::GetFocusRect(const TRect& Rect) {
  TRect r = Rect;
  InflateRect(&r, -2, -2);
  return r;
}

Integer TrpTBTCustomButton::DoDrawText(TCanvas* Canvas, TRect& Rect, UINT Flags) {
  const std::string s = PrepareText(Canvas, Flags);
  // With DT_CALCRECT the call only measures: Rect is changed to fit the text and nothing is
  // painted. PaintContent uses this before the real drawing.
  if ((Flags & DT_CALCRECT) != 0) return DrawCanvasText(Canvas, s, Rect, Flags & ~UINT(DT_VCENTER));
  TrpTBTItemDrawInfo info;
  GetItemInfo(info);
  Canvas->Font()->SetColor(clNone);   // the theme chooses the item's text colour
  CurrentTheme()->DrawCaption(this->Canvas(), Rect, info, s, Flags, false);
  // The theme has drawn the caption by now, so this second call only measures, to answer the
  // text's height. Done earlier, it would have changed the rectangle that the theme draws in.
  return DrawCanvasText(Canvas, s, Rect, Flags | DT_CALCRECT);
}

void TrpTBTCustomButton::PaintFace(TRect& R, TrpTBTItemDrawInfo& Info) {
  TrpTBTTheme& theme = *CurrentTheme();
  // Without a split the whole face is one button, and R is left as it came.
  if (!(ArrowVisible() && dropDownCombo_)) return theme.DrawButton(Canvas(), R, Info);
  TRect arrow = R;
  arrow.Left = R.Right - theme.GetIntMetric(SplitButtonArrowWidth);
  // R is passed by reference and shrinks to the main part, so that Paint keeps focus frame and
  // content off the arrow. With a right edge of 100 and an arrow 12 wide, the arrow spans 88 to
  // 100 and R ends at 88.
  R.Right = arrow.Left;
  Info.ComboPart = 3;
  Info.Pushed = inDropDown_;
  theme.DrawButton(Canvas(), arrow, Info);
  Info.ComboPart = 2;
  // The two parts are not pushed at the same time: the open menu pushes the arrow, any other press
  // the main part. Info keeps the main part's state for the content drawn next.
  Info.Pushed = Pushed() && !inDropDown_;
  theme.DrawButton(Canvas(), R, Info);
}

void TrpTBTCustomButton::Paint() {
  TRect r = ButtonRect();
  TrpTBTItemDrawInfo info;
  GetItemInfo(info);
  // The face comes first because it may narrow r, on which the focus frame and the content depend.
  PaintFace(r, info);
  if (Focused()) DrawFocusFrame(Canvas(), GetFocusRect(r));
  InflateRect(&r, -borderSize_, -borderSize_);
  // A combo's arrow was already drawn with its face; only the plain drop-down needs one inside the
  // border, with a gap before the content.
  if (ArrowVisible() && !dropDownCombo_) {
    TRect arrow = r;
    arrow.Left = r.Right - CurrentTheme()->GetIntMetric(DropDownArrowWidth);
    CurrentTheme()->DrawDropDownArrow(Canvas(), arrow, info);
    r.Right = arrow.Left - CurrentTheme()->GetIntMetric(DropDownArrowMargin);
  }
  PaintContent(r, info);
}

void TrpTBTCustomButton::PaintContent(TRect R, const TrpTBTItemDrawInfo& Info) {
  const std::string s = GetLabelText();
  if (s.empty() && images_ == nullptr) return;
  UINT flags = WrapFlags(Wrapping()) | DT_EXPANDTABS | AlignFlags(GetRealAlignment(this));
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  const TSize image = images_ != nullptr ? TSize{images_->Width(), images_->Height()} : TSize{};
  // A copy taken before ButtonContentRects rewrites the alignment bits, so measuring keeps the
  // original flags and only the final drawing uses the new ones.
  const UINT measureFlags = flags | DT_CALCRECT;
  auto measure = [this, measureFlags](const TRect& Box) {
    // Measuring changes the rectangle, so it works on a copy of the box.
    TRect r = Box;
    const Integer h = DoDrawText(Canvas(), r, measureFlags);
    return TSize{r.Right - r.Left, h};
  };
  TrpTBTButtonContent c =
      ButtonContentRects(R, image, glyphSpacing_, layout_, GetRealAlignment(this), !s.empty(), measure, flags);
  if (images_ != nullptr) CurrentTheme()->DrawItemImage(Canvas(), c.Image, Info, images_, imageIndex_);
  if (!s.empty()) DoDrawText(Canvas(), c.Text, flags);
}
