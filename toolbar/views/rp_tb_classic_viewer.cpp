// The classic look of items without a theme: measuring and painting toolbar buttons (raised and
// sunken edges, the checked dither, drop-down and split arrows), menu rows (image column, check
// mark, shortcut, submenu arrow) and etched separators.  All sizes are pixels of the canvas.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/numbers/mul_div.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/system/system_metrics.h"
#include "toolbar/items/rp_tb_item.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/views/rp_tb_item_viewer.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

constexpr UINT kToolbarTextFlags = 0x25;    // DT_CENTER | DT_VCENTER | DT_SINGLELINE
constexpr UINT kMenuTextFlags = 0x24;       // DT_VCENTER | DT_SINGLELINE
constexpr UINT kShortCutFlags = 0x824;      // DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX
constexpr DWORD kMonoMaskRop = 0xE20746;    // the mask's black pixels take the brush, white keep the target
constexpr Integer kSplitArrowWidth = 11;    // the arrow part of a split button
constexpr Integer kDropdownArrowLength = 8; // room a drop-down arrow adds along the button

// The menu row's image column: as wide as the row, scaled to the images' proportions.
Integer MenuColumnWidth(Integer RowHeight, TCustomImageList* Images) {
  // Images of 16 by 16 in a row 19 high give a column of 19, and images of 24 by 16 give 27 * 19 /
  // 19 = 27. The 3 pixels match the margin MeasureMenuStyle adds to the image height.
  return Images != nullptr ? MulDiv(Images->Width() + 3, RowHeight, Images->Height() + 3) : RowHeight;
}

TEXTMETRICA TextMetrics(HDC DC) {
  // Zeroed first, so a failed query yields zero heights and not stray values.
  TEXTMETRICA metrics{};
  GetTextMetricsA(DC, &metrics);
  return metrics;
}

// The 8 x 8 dither of button face and highlight that marks a checked button.
void FillCheckedPattern(HDC DC, const TRect& R) {
  std::uint32_t bits[64];
  const COLORREF face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight);
  for (int i = 0; i < 64; ++i) {
    // Column and row are added, so the colours alternate along both: pixels 0 and 9 take the face,
    // 1 and 8 the highlight.
    const COLORREF c = ((i % 8 + i / 8) % 2 == 0) ? face : light;
    // A COLORREF keeps red in its lowest byte, while a 32-bit bitmap wants blue there, so the
    // channels are repacked.
    bits[i] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, bits);
  HBRUSH brush = CreatePatternBrush(bitmap);
  FillRect(DC, &R, brush);
  DeleteObject(brush);
  DeleteObject(bitmap);
}

// Both edge styles are one pixel thick, which is why PaintButton moves in by one to get inside the
// frame. R is a copy, so the caller's rectangle stays as it was.
void ButtonFrame(HDC DC, TRect R, bool Pushed, UINT Flags) {
  DrawEdge(DC, &R, Pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, Flags);
}

// Leaves its colour in the canvas's pen and brush. It runs only within PaintButton, and Paint
// clears the brush style straight afterwards, before any text is drawn.
void Triangle(TCanvas& Canvas, const TPoint (&Points)[3], Integer Shift, TColor Color) {
  const TPoint moved[3] = {{Points[0].X + Shift, Points[0].Y + Shift},
                           {Points[1].X + Shift, Points[1].Y + Shift},
                           {Points[2].X + Shift, Points[2].Y + Shift}};
  Canvas.Pen()->SetColor(Color);
  Canvas.Brush()->SetColor(Color);
  Canvas.Polygon(moved, 3);
}

// Draws the system's submenu arrow right-aligned and vertically centred in R in Color.
void MenuArrow(HDC DC, const TRect& R, Integer Shift, TColor Color) {
  const Integer w = GetSystemMetrics(SM_CXMENUCHECK), h = GetSystemMetrics(SM_CYMENUCHECK);
  HDC maskDc = CreateCompatibleDC(DC);
  // A one-bit bitmap serves as a stencil: the system draws its arrow in black on white, and the
  // blit below turns the black part into Color.
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  TRect glyph{0, 0, w, h};
  DrawFrameControl(maskDc, &glyph, DFC_MENU, DFCS_MENUARROW);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color));
  HGDIOBJ oldBrush = SelectObject(DC, brush);
  // When a monochrome source is blitted to a colour target, its 0 bits become the text colour and
  // its 1 bits the background colour. Black and white are needed for the raster operation to tell
  // arrow from ground; the caller's colours go back afterwards.
  const COLORREF oldText = SetTextColor(DC, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(DC, RGB(255, 255, 255));
  BitBlt(DC, R.Right - w + Shift, R.Top + (R.Bottom - R.Top - h) / 2 + Shift, w, h, maskDc, 0, 0, kMonoMaskRop);
  SetTextColor(DC, oldText);
  SetBkColor(DC, oldBack);
  // The brush must leave the context before it is deleted, as must the mask below.
  SelectObject(DC, oldBrush);
  DeleteObject(brush);
  SelectObject(maskDc, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

void CheckMark(TCanvas& Canvas, Integer Cx, Integer Cy) {
  const TPoint dark[] = {{-2, -2}, {0, 0}, {4, -4}, {4, -3}, {0, 1}, {-2, -1}, {-2, -2}};
  const TPoint light[] = {{-3, -2}, {-3, -1}, {0, 2}, {5, -3}, {5, -5}};
  auto line = [&](const TPoint* Points, size_t Count, TColor Color) {
    // Seven points is the length of the dark outline, the longer of the two; a longer outline
    // needs a larger array.
    TPoint moved[7];
    // The dark outline ends on its starting point because Polyline does not close a figure. The
    // light one follows the lower right side of the tick and gives it relief.
    for (size_t i = 0; i < Count; ++i) moved[i] = TPoint{Points[i].X + Cx, Points[i].Y + Cy};
    Canvas.Pen()->SetColor(Color);
    Canvas.Polyline(moved, static_cast<Integer>(Count));
  };
  line(dark, std::size(dark), clBtnText);
  line(light, std::size(light), clBtnHighlight);
}

// One PaintViewer call.
class ClassicPainter {
 public:
  // The item and the view are dereferenced at once, so the viewer must have both. In design mode a
  // disabled item counts as enabled, and a split button counts as such only if it also has a
  // submenu.
  ClassicPainter(TrpTBItemViewer& Viewer, TCanvas& Canvas, const TRect& R, bool IsHot, bool IsPushed, bool Embossed)
      : v_(Viewer), item_(*Viewer.Item()), view_(*Viewer.View()), canvas_(Canvas), dc_(Canvas.Handle()), r_(R),
        inner_(R), hot_(IsHot), pushed_(IsPushed), embossed_(Embossed), toolbar_(Viewer.UsesToolbarStyle()),
        images_(Viewer.EffectiveImages()), drawImage_(Viewer.ShowsImage() && images_ != nullptr),
        enabled_(item_.Enabled() || view_.DesignMode), checked_(item_.Checked()),
        submenu_((item_.ItemStyle() & tsSubmenu) != 0), split_(submenu_ && (item_.ItemStyle() & tsSplitButton) != 0),
        imageAbove_(Viewer.CaptionRotated() || item_.EffectiveOptions().Contains(tboImageAboveCaption)) {}

  // The order matters: PaintButton shrinks and shifts inner_, which the caption and image then
  // use, and the menu highlight fills with the caller's brush before the brush is cleared for the
  // text.
  void Paint() {
    if (!toolbar_) column_ = MenuColumnWidth(r_.Bottom - r_.Top, images_);
    if (toolbar_) PaintButton();
    if (!toolbar_ && hot_) FillMenuHighlight();
    canvas_.Brush()->SetStyle(bsClear);
    if (item_.EffectiveOptions().Contains(tboDefault)) canvas_.Font()->SetStyle(canvas_.Font()->Style() + TFontStyles{fsBold});
    // Font and brush have just changed, so they are selected into the context again before the
    // metrics are read; tm_ then describes the bold font of a default item.
    dc_ = canvas_.Handle();
    canvas_.RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
    tm_ = TextMetrics(dc_);
    if (v_.ShowsCaption()) PaintCaption();
    if (!toolbar_) PaintShortCut();
    if (!toolbar_ && submenu_) PaintSubmenuArrow();
    // A checked toolbar button without an image needs nothing more, as its sunken frame and dither
    // already show the state. A menu row gets its tick here.
    if (drawImage_ || (!toolbar_ && checked_)) PaintImageOrCheck();
  }

 private:
  bool HotEnabled() const { return hot_ && enabled_; }
  bool Designing() const { return item_.ComponentState().Contains(csDesigning); }
  // A split button has an arrow part of its own, so the option for a plain drop-down arrow has no
  // effect on it.
  bool Dropdown() const { return submenu_ && !split_ && item_.EffectiveOptions().Contains(tboDropdownArrow); }
  bool VerticalView() const { return view_.Axis == vaVertical; }

  void PaintButton() {
    TRect arrow{0, 0, 0, 0};
    if (split_) {
      // For a button from 0 to 40 the main part is 0 to 29 and the arrow part 29 to 38.
      arrow = TRect{r_.Right - kSplitArrowWidth, r_.Top, r_.Right - 2, r_.Bottom};
      inner_.Right = r_.Right - kSplitArrowWidth;
    } else if (Dropdown()) {
      // Across the button the arrow's box starts at 0 and not at r_, so the client area is
      // expected to begin at the origin.
      arrow = VerticalView() ? TRect{0, r_.Bottom - 11, r_.Right, r_.Bottom - 3}
                             : TRect{r_.Right - 11, 0, r_.Right - 3, r_.Bottom};
    }
    if (HotEnabled() || checked_ || Designing()) {
      if (split_) {
        // Mouse capture tells the two presses of a split button apart: pushed with capture sinks
        // the main part, pushed without it sinks the arrow part. A checked button keeps its main
        // part sunken in either case.
        ButtonFrame(dc_, inner_, (pushed_ && view_.MouseCaptured) || checked_, BF_RECT);
        if (HotEnabled() || Designing()) ButtonFrame(dc_, arrow, pushed_ && !view_.MouseCaptured, BF_RECT);
      } else {
        ButtonFrame(dc_, inner_, pushed_ || checked_, BF_RECT);
      }
    }
    if (split_ || Dropdown()) PaintArrow(arrow);
    // The first step inwards clears the frame, so the dither cannot cover it; the second, after
    // the dither, leaves a margin round the caption and image.
    InflateRect(&inner_, -1, -1);
    if (checked_ && !HotEnabled()) FillCheckedPattern(dc_, inner_);
    InflateRect(&inner_, -1, -1);
    // The contents move down and right with a pressed or checked face. On a split button a press
    // on the arrow part leaves them in place.
    if (checked_ || (hot_ && pushed_ && (!split_ || view_.MouseCaptured))) OffsetRect(&inner_, 1, 1);
    // Takes the arrow's room from the far end: a button from 0 to 40 leaves 2 to 38 after both
    // insets, and the contents then end at 30.
    if (Dropdown()) (VerticalView() ? inner_.Bottom : inner_.Right) -= kDropdownArrowLength;
  }

  void PaintArrow(TRect Arrow) {
    if (Dropdown() && pushed_) OffsetRect(&Arrow, 1, 1);
    const Integer cx = (Arrow.Left + Arrow.Right) / 2, cy = (Arrow.Top + Arrow.Bottom) / 2;
    const bool left = Dropdown() && VerticalView();
    // A box from 29 to 37 across and 0 to 22 down has its centre at 33, 11, and the arrow's
    // corners are 31, 10 and 35, 10 and 33, 12.
    const TPoint down[3] = {{cx - 2, cy - 1}, {cx + 2, cy - 1}, {cx, cy + 1}};
    const TPoint leftward[3] = {{cx - 1, cy + 2}, {cx - 1, cy - 2}, {cx - 3, cy}};
    const TPoint(&points)[3] = left ? leftward : down;
    // The highlight copy goes first, one pixel down and right, so that the shadow copy on top
    // leaves just a light rim.
    if (embossed_) {
      Triangle(canvas_, points, 1, clBtnHighlight);
      Triangle(canvas_, points, 0, clBtnShadow);
    } else {
      Triangle(canvas_, points, 0, canvas_.Font()->Color());
    }
  }

  void FillMenuHighlight() {
    TRect row = r_;
    // An image or tick has a box of its own in the column, painted later by ImageBox, so the
    // highlight begins one pixel past it. A split row's arrow strip is likewise left to
    // PaintSubmenuArrow while the item is enabled.
    if (drawImage_ || checked_) row.Left = column_ + 1;
    if (split_ && enabled_) row.Right -= GetSystemMetrics(SM_CXMENUCHECK);
    canvas_.FillRect(row);
  }

  // Menu text sits one pixel higher when exactly 4 pixels are free, below the external leading.
  void MenuTextAdjust(TRect& T) const {
    // A row whose height comes from its text has exactly these 4 pixels free, since
    // MeasureMenuStyle adds 4 to the same two metrics; a row made taller by its images is normally
    // left alone.
    if (T.Bottom - T.Top - tm_.tmHeight - tm_.tmExternalLeading == 4) --T.Bottom;
    T.Top += tm_.tmExternalLeading;
  }

  void PaintCaption() {
    TRect text = inner_;
    UINT flags = view_.PrefixFlags();
    if (toolbar_) {
      // Moves past the image and one pixel of gap, down or to the right, matching the room
      // MeasureToolbarStyle allows beside an image.
      if (drawImage_) (imageAbove_ ? text.Top : text.Left) += (imageAbove_ ? images_->Height() : images_->Width()) + 1;
      flags |= kToolbarTextFlags;
    } else {
      text.Left += column_ + 3;
      MenuTextAdjust(text);
      flags |= kMenuTextFlags;
    }
    v_.DrawCaptionText(&canvas_, text, v_.Caption(), embossed_, flags);
  }

  void PaintShortCut() {
    const std::string shortCut = item_.ShortCutText();
    if (shortCut.empty()) return;
    TRect text = inner_;
    // Keeps a square of the row's height free on the right for the submenu arrow. With a right
    // edge of 150, a row of 20 and a text 40 wide, the shortcut runs from 90 to 130.
    text.Left = inner_.Right - (r_.Bottom - r_.Top) - GetPlainTextWidth(dc_, shortCut);
    MenuTextAdjust(text);
    v_.DrawCaptionText(&canvas_, text, shortCut, embossed_, kShortCutFlags);
  }

  void PaintSubmenuArrow() {
    const bool hotSplit = split_ && HotEnabled();
    if (split_) {
      TRect part{inner_.Right - GetSystemMetrics(SM_CXMENUCHECK), inner_.Top, inner_.Right, inner_.Bottom};
      // The hot arrow strip was left out of the row highlight, so BF_MIDDLE fills it here.
      // Otherwise one dividing line at its left edge is enough, sunken on a hot disabled row and
      // etched on a row at rest.
      if (hotSplit) {
        DrawEdge(dc_, &part, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE);
      } else {
        OffsetRect(&part, -1, 0);
        DrawEdge(dc_, &part, hot_ ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_LEFT);
      }
    }
    if (embossed_) {
      MenuArrow(dc_, inner_, 1, clBtnHighlight);
      MenuArrow(dc_, inner_, 0, clBtnShadow);
    } else if (hotSplit) {
      MenuArrow(dc_, inner_, 1, clBtnText);
    } else {
      MenuArrow(dc_, inner_, 0, canvas_.Font()->Color());
    }
  }

  // Besides answering the box, this paints the frame and dither of a menu row's column, so it must
  // be called once per paint and before the image or tick.
  TRect ImageBox() {
    if (toolbar_) {
      TRect box = inner_;
      // Limiting the box to the image plus 2 pixels keeps the image at the start of the button
      // when it is centred later. With an inner left edge of 2 and an image 16 wide, the box is 2
      // to 20 and the image starts at 3. The minimum keeps the box inside a button that is too
      // small.
      if (drawImage_ && imageAbove_) box.Bottom = std::min(box.Bottom, box.Top + images_->Height() + 2);
      else if (drawImage_) box.Right = std::min(box.Right, box.Left + images_->Width() + 2);
      return box;
    }
    TRect box{r_.Left, r_.Top, r_.Left + column_, r_.Bottom};
    if (HotEnabled() || checked_) ButtonFrame(dc_, box, checked_, BF_RECT | BF_MIDDLE);
    if (checked_ && !hot_) {
      TRect inside = box;
      InflateRect(&inside, -1, -1);
      FillCheckedPattern(dc_, inside);
    }
    if (checked_) OffsetRect(&box, 1, 1);
    return box;
  }

  void PaintImageOrCheck() {
    const TRect box = ImageBox();
    // The image takes the place of the tick: a checked row with an image shows its state through
    // the sunken box alone.
    if (drawImage_) {
      const Integer x = box.Left + (box.Right - box.Left - images_->Width()) / 2;
      const Integer y = box.Top + (box.Bottom - box.Top - images_->Height()) / 2;
      images_->Draw(&canvas_, x, y, item_.ImageIndex(), enabled_);
      return;
    }
    // The tick's points reach from 3 left to 5 right and from 5 above to 2 below its origin, so
    // the origin is moved to look centred: in a box of 20 by 20 it is 8, 11.
    CheckMark(canvas_, (box.Left + box.Right) / 2 - 2, (box.Top + box.Bottom) / 2 + 1);
  }

  TrpTBItemViewer& v_;
  TrpTBCustomItem& item_;
  TrpTBView& view_;
  TCanvas& canvas_;
  HDC dc_;
  const TRect r_;
  TRect inner_;
  const bool hot_, pushed_, embossed_, toolbar_;
  TCustomImageList* images_;
  const bool drawImage_, enabled_, checked_, submenu_, split_, imageAbove_;
  Integer column_ = 0;
  TEXTMETRICA tm_{};
};

void MeasureToolbarStyle(TrpTBItemViewer& V, HDC DC, Integer& Width, Integer& Height) {
  TrpTBCustomItem& item = *V.Item();
  TCustomImageList* images = V.EffectiveImages();
  const bool imageAbove = V.CaptionRotated() || item.EffectiveOptions().Contains(tboImageAboveCaption);
  // Starts with the margins alone. A caption 40 wide and 13 high beside a 16 by 16 image gives 6 +
  // 46 + 17 = 69 across, and the larger of 19 and 22 down.
  Width = Height = 6;
  if (V.ShowsCaption()) {
    const std::string caption = V.Caption();
    if (V.CaptionRotated()) {
      HFONT rotated = CreateRotatedFont(DC);
      // If no rotated font can be made, the text is measured with the font already selected.
      // SelectObject below hands the rotated font back once it is out of the context, and only
      // then may it be deleted.
      HGDIOBJ old = rotated != nullptr ? SelectObject(DC, rotated) : nullptr;
      Width += GetTextHeight(DC);
      Height += GetTextWidth(DC, caption, true) + 6;
      if (rotated != nullptr) DeleteObject(SelectObject(DC, old));
    } else {
      Height += GetTextHeight(DC);
      Width += GetTextWidth(DC, caption, true) + 6;
    }
  }
  if (V.ShowsImage() && images != nullptr) {
    if (imageAbove) {
      Height += images->Height();
      Width = std::max(Width, images->Width() + 7);
    } else {
      Width += images->Width() + 1;
      Height = std::max(Height, images->Height() + 6);
    }
  }
  if ((item.ItemStyle() & tsSubmenu) == 0) return;
  if ((item.ItemStyle() & tsSplitButton) != 0) Width += kSplitArrowWidth;
  else if (item.EffectiveOptions().Contains(tboDropdownArrow))
    (V.View()->Axis == vaVertical ? Height : Width) += kDropdownArrowLength;
}

void MeasureMenuStyle(TrpTBItemViewer& V, HDC DC, Integer& Width, Integer& Height) {
  TCustomImageList* images = V.EffectiveImages();
  const TEXTMETRICA tm = TextMetrics(DC);
  Height = tm.tmHeight + tm.tmExternalLeading + 4;
  // The height must be final before MenuColumnWidth is called, because the column is scaled to it.
  if (images != nullptr) Height = std::max(Height, images->Height() + 3);
  Width = GetTextWidth(DC, V.Caption(), true) + MenuColumnWidth(Height, images) + 6;
  const std::string shortCut = V.Item()->ShortCutText();
  if (!shortCut.empty()) Width += GetPlainTextWidth(DC, shortCut) + Height - 6;
  // Room for the submenu arrow, added to every row, with or without a submenu. With a height of
  // 19, a column of 19, a caption of 60 and a shortcut of 40, the row is 60 + 19 + 6 + 40 + 13 +
  // 19 = 157 wide.
  Width += Height;
}

// The canvas's context with its font selected.
HDC FontReadyHandle(TCanvas* Canvas) {
  Canvas->RequiredState(TCanvasState{csHandleValid, csFontValid});
  return Canvas->Handle();
}

}  // namespace

// The sizes must leave the room ClassicPainter takes, so a change to a margin or arrow size there
// needs the same change in the measuring routines.
void TrpTBItemViewer::MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) {
  HDC dc = FontReadyHandle(Canvas);
  if (UsesToolbarStyle()) MeasureToolbarStyle(*this, dc, Width, Height);
  else MeasureMenuStyle(*this, dc, Width, Height);
}

void TrpTBItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed, bool Embossed) {
  ClassicPainter(*this, *Canvas, ClientArea, IsHot, IsPushed, Embossed).Paint();
}

// Rect arrives as a copy and the lambda copies it again, since DrawTextA may write to the
// rectangle it is given. The text colour is restored after the embossed pair so later text is not
// drawn in the shadow colour.
void TrpTBItemViewer::DrawCaptionText(TCanvas* Canvas, TRect Rect, const std::string& Text, bool Embossed, UINT Flags) {
  HDC dc = FontReadyHandle(Canvas);
  auto draw = [&](TRect R) {
    if (CaptionRotated()) DrawRotatedText(dc, Text, R, Flags);
    else DrawTextA(dc, Text.c_str(), -1, &R, Flags);
  };
  if (!Embossed) {
    draw(Rect);
    return;
  }
  const COLORREF previous = GetTextColor(dc);
  TRect moved = Rect;
  OffsetRect(&moved, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  draw(moved);
  SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  draw(Rect);
  SetTextColor(dc, previous);
}

void TrpTBSeparatorItemViewer::MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) {
  if (UsesToolbarStyle()) {
    Width = Height = 6;
    return;
  }
  // A menu separator adds to Height and leaves Width alone, so the caller must have set both
  // beforehand. A text height of 13 adds 9.
  Height += DivCeil(2 * GetTextHeight(FontReadyHandle(Canvas)), 3);
}

void TrpTBSeparatorItemViewer::PaintViewer(TCanvas* Canvas, const TRect& R, bool, bool, bool) {
  // The cast relies on this viewer being given separator items only.
  if (static_cast<TrpTBSeparatorItem*>(Item())->Blank()) return;
  HDC dc = Canvas->Handle();
  const bool rowBreak = (ViewerFlags & kViewerRowSeparator) != 0;
  const bool verticalView = View()->Axis == vaVertical;
  const bool toolbar = UsesToolbarStyle();
  TRect line = R;
  // The line stands upright between buttons of a horizontal toolbar, and at a row break in a menu
  // or a vertical toolbar; in the other cases it lies flat.
  if ((toolbar && !verticalView && !rowBreak) || ((!toolbar || verticalView) && rowBreak)) {
    // The etched edge is two pixels thick, so one is taken off the middle: for a width of 6 it
    // covers columns 2 and 3.
    line.Left = R.Right / 2 - 1;
    if (!rowBreak) InflateRect(&line, 0, -4);
    DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
    return;
  }
  line.Top = R.Bottom / 2 - 1;
  if (!toolbar) InflateRect(&line, -12, 0);
  else if (!rowBreak) InflateRect(&line, -4, 0);
  DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}
