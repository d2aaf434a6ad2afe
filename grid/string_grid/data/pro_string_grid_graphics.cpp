// TProStringGrid cell graphics: the size each kind of TCellGraphic takes, where it sits in its
// cell, and how check boxes, radio groups, progress bars, range indicators, images, comments and
// buttons are drawn.  Values read for a graphic never raise: a text that is not a number counts
// as 0, and a percentage is limited to the 32-bit range before it is rounded.
#include <algorithm>
#include <cmath>
#include <limits>

#include "grid/foundation/base/cell_drawing.h"
#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/base/grid_glyphs.h"
#include "grid/foundation/base/pro_grid_error.h"
#include "grid/foundation/base/progress_drawing.h"
#include "grid/foundation/markup/file_picture.h"
#include "grid/foundation/text/theme_api.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/painting/rotated_text.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/cell_node.h"
#include "grid/string_grid/settings/control_look.h"
#include "grid/string_grid/settings/grid_progress_appearance.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/picture.h"

namespace {

// Measures, places and paints the graphic of a cell, branching on its kind. DrawCellGraphic takes
// the size and alignments from GetCellGraphicInfo, turns them into a rectangle with PlacedLeft and
// PlacedTop, and then draws simple kinds itself while handing buttons, check boxes, radio groups,
// nodes and smooth progress bars to their own methods. GraphicSize measures apart from that, for
// layout and printing, and may leave out an extent that the graphic shares with the text.
// ControlLook picks between themed, classic and bitmap looks. CellIndex, CellAngle, CellBoolean
// and the CellErr values change their meaning with the kind, so read them only after looking at
// CellType.
constexpr Integer kPieSize = 20;
// The slot of a radio button in the styles other than csClassic and csFlat, which use
// ControlLook.RadioSize.
constexpr Integer kBitmapRadioSize = 16;

// These four kinds share the square CheckSize and follow the text's alignment, but only ctCheckBox
// keeps its text, so DrawCellGraphic still tells it apart when placing.
bool IsCheckKind(TCellType Kind) {
  return Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctVirtCheckBox || Kind == ctRowCheckBox;
}

// Rounds Value to a 32-bit integer: NaN gives NaNValue, anything beyond the range the nearer end.
Integer LimitedRound(double Value, Integer NaNValue) {
  // Tested before the clamp, because a NaN passes through std::clamp unchanged and its conversion
  // to an integer is undefined.
  if (std::isnan(Value)) return NaNValue;
  constexpr double lowest = std::numeric_limits<Integer>::min();
  constexpr double highest = std::numeric_limits<Integer>::max();
  // Clamped first so that the cast fits: 3000000000 gives 2147483647. Both ends are whole numbers
  // that a double holds exactly, so rounding cannot push them out again.
  return static_cast<Integer>(Round(std::clamp(Value, lowest, highest)));
}

// Value kept inside the 32-bit range (NaN: NaNValue), unchanged inside it.
double LimitedValue(double Value, Integer NaNValue) {
  if (std::isnan(Value)) return NaNValue;
  // Unlike LimitedRound this keeps the fraction: 12.5 stays 12.5.
  return std::clamp(Value, double(std::numeric_limits<Integer>::min()), double(std::numeric_limits<Integer>::max()));
}

TColor InvertChannels(TColor Color) {
  // Resolves a system colour such as clBtnFace to real channels; its raw value holds an index that
  // could not be inverted. RGB(10, 200, 0) then gives RGB(245, 55, 255).
  const COLORREF rgb = ColorToRGB(Color);
  return RGB(255 - GetRValue(rgb), 255 - GetGValue(rgb), 255 - GetBValue(rgb));
}

// Part Part in state State of the visual style's Class over Rect; false when no style can be
// opened (the caller then draws the classic look or nothing).
bool DrawThemedPart(TCanvas* Canvas, HWND Window, const char16_t* Class, int Part, int State, const TRect& Rect) {
  // All three entry points are needed before anything is opened, so that a handle obtained below
  // can also be closed.
  if (VerUZED::OpenThemeData() == nullptr || VerUZED::DrawThemeBackground() == nullptr ||
      VerUZED::CloseThemeData() == nullptr)
    return false;
  // The handle lives for this one call. Any new early return between here and the close has to
  // close it too.
  HTHEME theme = VerUZED::OpenThemeData()(Window, Class);
  if (theme == nullptr) return false;
  VerUZED::DrawThemeBackground()(theme, Canvas->Handle(), Part, State, &Rect, nullptr);
  VerUZED::CloseThemeData()(theme);
  // True means that the class was opened; the result of the drawing call is not looked at.
  return true;
}

// The visual style's progress bar over Bar: part 1 (the bar) fills it and part 3 (the chunk) the
// left Percent % of it 2 pixels in, the width rounded.  Percent is limited to 0 .. 100 (NaN: 0) so
// that the chunk never leaves the bar.  False when the style has no "Progress" class.
bool DrawThemedProgress(TCanvas* Canvas, HWND Window, const TRect& Bar, double Percent) {
  // The bar goes first because the chunk is painted over it. A failure here, before anything is
  // drawn, lets the caller fall back to the classic bar.
  if (!DrawThemedPart(Canvas, Window, u"Progress", 1, 1, Bar)) return false;
  const TRect inside{Bar.Left + 2, Bar.Top + 2, Bar.Right - 2, Bar.Bottom - 2};
  const double limited = std::isnan(Percent) ? 0 : std::clamp(Percent, 0.0, 100.0);
  // A bar 104 pixels wide leaves 100 inside, so 30 % gives a chunk 30 pixels wide.
  const auto width = static_cast<Integer>(Round((inside.Right - inside.Left) * limited / 100));
  const TRect chunk{inside.Left, inside.Top, inside.Left + width, inside.Bottom};
  // Skips an empty chunk at 0 %, and a bar narrower than 4 pixels, whose inside width is negative.
  if (width > 0) DrawThemedPart(Canvas, Window, u"Progress", 3, 1, chunk);
  return true;
}

// The left edge of a graphic G wide in R by its horizontal alignment; W is the text width.
Integer PlacedLeft(const TRect& R, TCellHAlign Align, TAlignment TextAlign, Integer G, Integer W) {
  const Integer width = R.Right - R.Left;
  switch (Align) {
    case haLeft:
    case haFull:
      // haFull starts on the very edge; DrawCellGraphic then stretches the right side to match.
      return Align == haFull ? R.Left : R.Left + 1;
    case haRight:
      return R.Right - G - 1;
    case haCenter:
      // A graphic as wide as the cell or wider starts at the left instead, so its left part stays
      // in view. One of 16 in a width of 40 starts 12 pixels in.
      return G < width ? R.Left + (width - G) / 2 : R.Left + 1;
    case haBeforeText: {
      // The graphic stands directly before the text, wherever that is aligned. With centred text
      // the pair is centred: in a width of 100, text of 40 and a graphic of 16 start at (100 - 40
      // - 16) / 2 = 22.
      const Integer left = TextAlign == taLeftJustify    ? R.Left + 1
                           : TextAlign == taRightJustify ? R.Right - W - G
                                                         : R.Left + (width - W - G) / 2;
      // Text and graphic together can be wider than the cell, which would put the start left of
      // it.
      return std::max(left, R.Left + 1);
    }
    case haAfterText:
      // The mirror case of haBeforeText: with the same numbers the centred pair starts at 22 and
      // the graphic follows the text at 62.
      return TextAlign == taLeftJustify    ? R.Left + W
             : TextAlign == taRightJustify ? R.Right - G - 1
                                           : R.Left + W + (width - W - G) / 2;
  }
  return R.Left + 1;
}

Integer PlacedTop(const TRect& R, TCellVAlign Align, Integer H) {
  const Integer height = R.Bottom - R.Top;
  switch (Align) {
    case vaTop:
    // Above the text means the top of the cell; the text itself plays no part in the vertical
    // place.
    case vaAboveText:
      return R.Top + 1;
    case vaBottom:
      return R.Bottom - H - 1;
    case vaCenter:
      // As with the width, a graphic too high for the cell starts at the top rather than above it.
      return H < height ? R.Top + (height - H) / 2 : R.Top + 1;
    case vaUnderText:
      // Sits flush with the bottom edge, one pixel lower than vaBottom.
      return R.Bottom - H;
    case vaFull:
      return R.Top;
  }
  return R.Top + 1;
}

// Anything but top or bottom counts as centred.
TCellVAlign ToCellVAlign(TVAlignment Align) {
  return Align == vtaTop ? vaTop : Align == vtaBottom ? vaBottom : vaCenter;
}

}  // namespace

// Returns the cell's graphic, or null with size 0 x 0 and DrawText true. HAlign and VAlign are not
// written in the null case, so the caller has to set them beforehand. DrawText tells whether the
// cell's text is shown as well as the graphic.
TCellGraphic* TProStringGrid::GetCellGraphicInfo(Integer ACol, Integer ARow, Integer& Width, Integer& Height,
                                                 bool& DrawText, TCellHAlign& HAlign, TCellVAlign& VAlign) {
  Width = 0;
  Height = 0;
  DrawText = true;
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr) return nullptr;
  HAlign = graphic->CellHAlign();
  VAlign = graphic->CellVAlign();
  const TCellType kind = graphic->CellType();
  // These kinds take the place of the text: they show it in another form, as a state, an image, a
  // bar or turned letters. ctCheckBox is absent because it stands next to its text.
  switch (kind) {
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctRotated:
    case ctDataImage:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
      DrawText = false;
      break;
    default:
      break;
  }
  // Kinds without a branch here, such as ctRadio, ctProgress and ctComment, keep 0 x 0 and are
  // drawn from the cell's rectangle instead of from a placed one.
  if (IsCheckKind(kind)) {
    Width = Height = controlLook_->CheckSize();
  } else if (kind == ctBitmap || kind == ctBitButton) {
    // CellBitmap holds objects of different classes depending on the kind, hence the checked cast;
    // anything that is not a bitmap leaves the size at 0.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap())) {
      Width = bitmap->Width();
      Height = bitmap->Height();
    }
    // The button's own size replaces that of the bitmap on it. CellIndex packs it, width in the
    // low word and height in the high one: 0x0014003C is 60 x 20.
    if (kind == ctBitButton) {
      Width = graphic->CellIndex() & 0xFFFF;
      // The mask after the shift drops the sign bits that a negative CellIndex would bring in.
      Height = (graphic->CellIndex() >> 16) & 0xFFFF;
    }
  } else if (kind == ctIcon) {
    if (const TIcon* icon = graphic->CellIcon()) {
      Width = icon->Width();
      Height = icon->Height();
    }
  } else if ((kind == ctImageList || kind == ctDataImage) && gridImages_ != nullptr) {
    Width = gridImages_->Width();
    Height = gridImages_->Height();
  } else if (kind == ctImages && gridImages_ != nullptr) {
    const TIntList* list = GetCellImages(ACol, ARow);
    // A cell without a list counts as having no images, which makes the running direction 0.
    const Integer count = list != nullptr ? list->Count() : 0;
    // CellBoolean lays the images side by side, otherwise they are stacked: three of 16 x 16 take
    // 48 x 16 or 16 x 48. The drawing loop in DrawCellGraphic steps the same way and has to stay
    // in line with this.
    Width = graphic->CellBoolean() ? count * gridImages_->Width() : gridImages_->Width();
    Height = graphic->CellBoolean() ? gridImages_->Height() : count * gridImages_->Height();
  } else if (kind == ctButton) {
    Width = graphic->CellIndex() & 0xFFFF;
    Height = (graphic->CellIndex() >> 16) & 0xFFFF;
  } else if (kind == ctProgressPie) {
    Width = Height = kPieSize;
  } else if (kind == ctPicture || kind == ctFilePicture) {
    // The picture is fitted to the whole span of a merged cell. The span is looked up by display
    // column, so ACol is converted first.
    const TRect cell = CellSpanRect(DisplColIndex(ACol), ARow);
    const TPoint size = graphic->GetPictureSize(cell.Right - cell.Left, cell.Bottom - cell.Top);
    Width = size.X;
    Height = size.Y;
  }
  return graphic;
}

// Supplies the number for data images, progress bars and range indicators. Only EProGridError is
// turned into 0; other exceptions go on to the caller.
double TProStringGrid::GraphicValue(Integer ACol, Integer ARow) {
  try {
    return GetFloats(ACol, ARow);
  } catch (const EProGridError&) {
    return 0;
  }
}

// Rect is the whole cell, r the cell less its margins, and placed the graphic's own rectangle
// inside r. Size and alignments are read from the graphic stored at ACol, ARow and not from the
// Graphic parameter, so callers must pass that same graphic.
void TProStringGrid::DrawCellGraphic(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect,
                                     TCellGraphic* Graphic, TVAlignment CellVAlign, TAlignment TextAlign,
                                     Integer TextWidth) {
  const TCellType kind = Graphic->CellType();
  // These kinds paint from Rect and bring their own indent or margins, so the text margins must
  // not be taken off as well.
  const bool unshrunk = kind == ctNode || kind == ctProgress || kind == ctRangeIndicator || kind == ctXPProgress;
  TRect r = Rect;
  if (!unshrunk) {
    // One pixel less than the margin, because PlacedLeft and PlacedTop add one: with a margin of 2
    // the cell shrinks by 1 and a left-aligned graphic starts 2 pixels in.
    r.Left += xMargin_ - 1;
    r.Right -= xMargin_ - 1;
    r.Top += yMargin_ - 1;
    r.Bottom -= yMargin_ - 1;
  }
  // Adds a gap of 2 pixels between text and graphic. Without text there is no gap, so a lone
  // graphic is not shifted.
  const Integer w = TextWidth > 0 ? TextWidth + 2 : TextWidth;
  Integer g = 0, h = 0;
  bool drawText = true;
  // Start values that stand if the cell turns out to have no graphic, since GetCellGraphicInfo
  // then leaves them alone.
  TCellHAlign hAlign = haLeft;
  TCellVAlign vAlign = vaTop;
  GetCellGraphicInfo(ACol, ARow, g, h, drawText, hAlign, vAlign);

  Integer left = PlacedLeft(r, hAlign, TextAlign, g, w);
  TCellVAlign verticalAlign = vAlign;
  if (IsCheckKind(kind)) {
    // A cell alignment other than the grid's default wins over the graphic's own; while the two
    // are equal, the graphic decides.
    if (CellVAlign != vAlignment_) verticalAlign = ToCellVAlign(CellVAlign);
    const Integer width = r.Right - r.Left;
    const bool checkBox = kind == ctCheckBox;
    // Check boxes follow the text's alignment and not CellHAlign. A ctCheckBox is set directly
    // before its text: in a width of 100 with w = 40 and g = 16, centred text starts at 30 and the
    // box at 14. The other kinds have no text and are placed alone, here at 42.
    if (TextAlign == taLeftJustify)
      left = r.Left + 1;
    else if (TextAlign == taRightJustify)
      left = checkBox ? r.Right - w - g - 1 : r.Right - g - 1;
    else
      left = checkBox && w > 0 ? r.Left + (width - w) / 2 - g : r.Left + (width - g) / 2;
    // A long text would otherwise push the box out over the left edge.
    left = std::max(left, r.Left + 1);
  }
  const Integer top = PlacedTop(r, verticalAlign, h);
  // Full alignment runs to the far edge of r in that direction; any other alignment keeps the
  // measured size.
  const TRect placed{left, top, hAlign == haFull ? r.Right : left + g, verticalAlign == vaFull ? r.Bottom : top + h};

  bool enabled = true;
  switch (kind) {
    case ctBitmap:
      if (auto* bitmap = dynamic_cast<TBitmap*>(Graphic->CellBitmap())) {
        if (Graphic->CellTransparent())
          DrawBitmapTransparent(ACanvas, bitmap, ACanvas->Brush()->Color(), placed);
        else
          ACanvas->Draw(placed.Left, placed.Top, bitmap);
      }
      break;
    case ctIcon:
      if (TIcon* icon = Graphic->CellIcon()) ACanvas->Draw(placed.Left, placed.Top, icon);
      break;
    case ctPicture:
      if (auto* picture = dynamic_cast<TPicture*>(Graphic->CellBitmap()); picture != nullptr && picture->Graphic()) {
        // For pictures CellAngle is no angle but a switch: a value other than 0 stretches the
        // picture to the placed rectangle, 0 draws it from the top left corner in its own size.
        if (Graphic->CellAngle() != 0)
          ACanvas->StretchDraw(placed, picture->Graphic());
        else
          ACanvas->Draw(placed.Left, placed.Top, picture->Graphic());
      }
      break;
    case ctFilePicture:
      if (auto* picture = dynamic_cast<TFilePicture*>(Graphic->CellBitmap())) picture->Draw(ACanvas, placed);
      break;
    case ctImageList:
      if (gridImages_ != nullptr) gridImages_->Draw(ACanvas, placed.Left, placed.Top, Graphic->CellIndex());
      break;
    case ctDataImage: {
      if (gridImages_ == nullptr) break;
      // CellIndex is an offset added to the cell's number: the text 3 with CellIndex 10 shows
      // image 13. The sum is made in 64 bits because both parts may lie near the 32-bit limit.
      const Int64 index = Int64(LimitedRound(GraphicValue(ACol, ARow), 0)) + Graphic->CellIndex();
      // An index outside the list draws nothing, so a stray number in the data leaves the cell
      // blank.
      if (index >= 0 && index < gridImages_->Count())
        gridImages_->Draw(ACanvas, placed.Left, placed.Top, static_cast<Integer>(index));
      break;
    }
    case ctImages:
      if (gridImages_ != nullptr) {
        const TIntList* list = GetCellImages(ACol, ARow);
        // The list may be null, which the loop condition covers.
        for (Integer i = 0; list != nullptr && i < list->Count(); ++i) {
          const Integer x = Graphic->CellBoolean() ? placed.Left + i * gridImages_->Width() : placed.Left;
          const Integer y = Graphic->CellBoolean() ? placed.Top : placed.Top + i * gridImages_->Height();
          gridImages_->Draw(ACanvas, x, y, list->Items(i));
        }
      }
      break;
    case ctCheckBox:
    case ctRowCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      // Only the look depends on this: a cell that cannot be edited gets the disabled glyph.
      CanEditCell(ACol, ARow, enabled);
      bool checked = Graphic->CellBoolean();
      // These two kinds keep their state in the cell's text and not in CellBoolean. The text has
      // to equal the checked value exactly; anything else, empty text included, shows unchecked.
      if (kind == ctDataCheckBox || kind == ctVirtCheckBox) {
        // A copy, so that DoGetCheckTrue can give this cell another checked value without touching
        // the grid's own.
        std::string checkTrue = checkTrue_;
        DoGetCheckTrue(ACol, ARow, checkTrue);
        checked = GetCellText(ACol, ARow) == checkTrue;
      }
      DrawCheckGlyph(ACanvas, ReadingRect(placed, Rect), checked, enabled);
      break;
    }
    case ctRadio:
      CanEditCell(ACol, ARow, enabled);
      // Gets r and not placed, because a radio group has no measured size and lays out its items
      // itself.
      DrawRadioGroup(ACanvas, ACol, ARow, r, Graphic, enabled);
      break;
    case ctProgress: {
      const ProGrid::TControlStyle style = controlLook_->ControlStyle();
      // The themed bar needs all of these conditions. If one fails, or the style cannot be opened,
      // control runs on to the classic bar below.
      if (isWinXP_ && controlLook_->ProgressXP() && (style == ProGrid::csWinXP || style == ProGrid::csTheme)) {
        const TRect themed{Rect.Left + controlLook_->ProgressMarginX(), Rect.Top + controlLook_->ProgressMarginY(),
                           Rect.Right - controlLook_->ProgressMarginX(), Rect.Bottom - controlLook_->ProgressMarginY()};
        // The value is used directly as a percentage here; CellErrFrom and CellErrLen play a part
        // only in the classic bar. Before the window exists the style is opened without one.
        if (DrawThemedProgress(ACanvas, HandleAllocated() ? WindowHandle() : nullptr, themed,
                               GraphicValue(ACol, ARow)))
          break;
      }
      const TRect bar{Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2};
      const TColor first = Graphic->CellColor();
      const TColor second = Graphic->CellColorTo();
      // With CellBoolean set, CellAngle and CellIndex hold the third and fourth colours; otherwise
      // these are the inverse of the first two.
      const TColor third = Graphic->CellBoolean() ? TColor(Graphic->CellAngle()) : InvertChannels(first);
      const TColor fourth = Graphic->CellBoolean() ? TColor(Graphic->CellIndex()) : InvertChannels(second);
      // NaN becomes CellErrFrom, the same number that is handed on to DrawProgressCell below.
      const double value = LimitedValue(GraphicValue(ACol, ARow), Graphic->CellErrFrom());
      DrawProgressCell(ACanvas, bar, first, second, third, fourth, value, controlLook_->ProgressMarginX(),
                       controlLook_->ProgressMarginY(), Graphic->CellErrFrom(), Graphic->CellErrLen(),
                       Graphic->CellText(), controlLook_->ProgressBorderColor(), false);
      break;
    }
    case ctRangeIndicator: {
      const TRect bar{Rect.Left + controlLook_->ProgressMarginX(), Rect.Top + controlLook_->ProgressMarginY(),
                      Rect.Right - controlLook_->ProgressMarginX(), Rect.Bottom - controlLook_->ProgressMarginY()};
      DrawRangeIndicator(ACanvas, bar, LimitedRound(GraphicValue(ACol, ARow), 0), Graphic->CellIndex(),
                         Graphic->CellBoolean(), Graphic->CellColor(), Graphic->CellColorTo());
      break;
    }
    case ctXPProgress:
      DrawXPProgress(ACanvas, ACol, ARow, Rect, Graphic);
      break;
    case ctProgressPie:
      // The pie keeps its fixed square even with full alignment, where placed itself is larger.
      DrawProgressPie(ACanvas, TRect{placed.Left, placed.Top, placed.Left + kPieSize, placed.Top + kPieSize},
                      Graphic->CellColor(), Graphic->CellAngle(), false);
      break;
    case ctComment: {
      // Setting ControlLook.CommentColor to clNone hides the markers of all cells, including those
      // with a colour of their own.
      if (controlLook_->CommentColor() == clNone) break;
      // CellAngle holds the comment's own colour; clNone there means the general one.
      const TColor color =
          TColor(Graphic->CellAngle()) != clNone ? TColor(Graphic->CellAngle()) : controlLook_->CommentColor();
      // A right-angled triangle in the top right corner with legs of 5 pixels, measured from the
      // full cell so that the margins do not move it.
      const TPoint corner[] = {{Rect.Right - 7, Rect.Top + 1}, {Rect.Right - 2, Rect.Top + 1},
                               {Rect.Right - 2, Rect.Top + 6}};
      ACanvas->Brush()->SetColor(color);
      ACanvas->Pen()->SetColor(color);
      ACanvas->Polygon(corner, 3);
      // The brush is set to the grid's colour and not to its earlier one, and the pen keeps the
      // marker's colour; code drawing afterwards must set what it needs.
      ACanvas->Brush()->SetColor(Color());
      break;
    }
    case ctButton:
    case ctBitButton:
      DrawCellButton(ACanvas, ACol, ARow, Rect, placed, Graphic);
      break;
    case ctNode:
      // Nodes show in column 0 alone, which is also where DrawNodeGlyph reads the level.
      if (ACol == 0) DrawNodeGlyph(ACanvas, ARow, Rect, Graphic->CellBoolean());
      break;
    case ctRotated:
      DrawRotatedCellText(ACanvas, ACol, ARow, Rect, Graphic->CellAngle(), CellVAlign, TextAlign);
      break;
    default:
      break;
  }
}

// Rect is both input and output: it comes in as the cell and goes out as the origin of the text,
// of which DrawRotatedCellText uses Left and Top.
void TProStringGrid::PlaceRotatedText(TCanvas* ACanvas, TRect& Rect, Integer Angle, TVAlignment VAlign,
                                      TAlignment HAlign, const std::string& Text) {
  // Measures the text unrotated, so the canvas font must not have been turned yet;
  // RotatedTextExtent then works out the space for the angle.
  const TSize extent = ACanvas->TextExtent(Text);
  const TRect inset{Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2};
  // The alignments travel as plain numbers, so reordering either enum would change where the text
  // lands.
  Rect = RotatedTextOrigin(inset, Angle, RotatedTextExtent(Angle, extent), static_cast<Integer>(HAlign),
                           static_cast<Integer>(VAlign));
}

void TProStringGrid::DrawRotatedCellText(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect,
                                         Integer Angle, TVAlignment VAlign, TAlignment HAlign) {
  const std::string text = GetCellText(ACol, ARow);
  // A copy, because PlaceRotatedText overwrites the rectangle it is given and Rect is still needed
  // for clipping.
  TRect origin = Rect;
  PlaceRotatedText(ACanvas, origin, Angle, VAlign, HAlign, text);
  TFont* font = ACanvas->Font();
  const Integer orientation = font->Orientation();
  // Orientation counts in tenths of a degree: 90 degrees becomes 900. Set only after the text has
  // been measured.
  font->SetOrientation(Angle * 10);
  const TBrushStyle brushStyle = ACanvas->Brush()->Style();
  // Keeps the text output from filling a background behind the turned letters; the old style is
  // put back below.
  ACanvas->Brush()->SetStyle(bsClear);
  // Clips to the cell less 2 pixels, the same inset that PlaceRotatedText used, while the text
  // starts at the computed origin.
  ACanvas->TextRect(TRect{Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2}, origin.Left, origin.Top,
                    text);
  ACanvas->Brush()->SetStyle(brushStyle);
  // The canvas font is shared with later cells, which would come out turned without this.
  font->SetOrientation(orientation);
}

// Copies the grid's progress settings into the plain structure that PaintProgressBar takes, then
// works out the percentage from the cell's value.
void TProStringGrid::DrawXPProgress(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect,
                                    TCellGraphic* Graphic) {
  const TGridProgressAppearance* look = progressAppearance_.get();
  TProgressAppearance appearance;
  appearance.Level0Color = look->Level0Color();
  appearance.Level0ColorTo = look->Level0ColorTo();
  appearance.Level1Color = look->Level1Color();
  appearance.Level1ColorTo = look->Level1ColorTo();
  appearance.Level2Color = look->Level2Color();
  appearance.Level2ColorTo = look->Level2ColorTo();
  appearance.Level3Color = look->Level3Color();
  appearance.Level3ColorTo = look->Level3ColorTo();
  appearance.Level1Perc = look->Level1Perc();
  appearance.Level2Perc = look->Level2Perc();
  appearance.BorderColor = look->BorderColor();
  appearance.ShowBorder = look->ShowBorder();
  appearance.Stacked = look->Stacked();
  appearance.ShowPercentage = look->ShowPercentage();
  // A local copy, so that the colour set here does not reach the grid's font. The appearance holds
  // a pointer to it, which makes the structure valid only until this method returns.
  TFont font;
  font.Assign(Font());
  font.SetColor(look->CompleteFontColor());
  appearance.Font = &font;
  appearance.CompletionSmooth = look->CompletionSmooth();
  appearance.ShowGradient = look->ShowGradient();
  appearance.Steps = look->Steps();
  // With clNone the unfilled part takes the brush colour of the moment and so blends with the
  // cell, provided the caller has left the cell's colour in the brush.
  appearance.Background = look->UnCompleteColor() != clNone ? look->UnCompleteColor() : ACanvas->Brush()->Color();
  const TRect bar{Rect.Left + controlLook_->ProgressMarginX(), Rect.Top + controlLook_->ProgressMarginY(),
                  Rect.Right - controlLook_->ProgressMarginX() - 1, Rect.Bottom - controlLook_->ProgressMarginY() - 1};
  // A range of 0 (a new graphic) shows 0 %; a quotient beyond the 32-bit range is limited first.
  const double range = double(Graphic->CellErrLen()) - double(Graphic->CellErrFrom());
  // With CellErrFrom 0 and CellErrLen 200, a value of 50 gives 50 * 100 / 200 = 25 %. The range is
  // a difference of doubles, so extreme ends cannot overflow it.
  const Integer percentage = range == 0 ? 0 : LimitedRound(GraphicValue(ACol, ARow) * 100 / range, 0);
  PaintProgressBar(ACanvas, bar, percentage, appearance);
}

void TProStringGrid::DrawCellButton(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Cell,
                                    const TRect& Placed, TCellGraphic* Graphic) {
  // Records where the button lies inside its cell, x in the low word and y in the high one: 3
  // right and 5 down gives 5 * 65536 + 3 = 327683. The value is written at each drawing, so it
  // describes the last one.
  Graphic->SetCellValue(double(((Placed.Top - Cell.Top) & 0xFFFF) << 16 | ((Placed.Left - Cell.Left) & 0xFFFF)));
  bool enabled = true;
  // With NoDisabledButtonLook the question is not even asked and the button is drawn as enabled.
  if (!controlLook_->NoDisabledButtonLook()) CanEditCell(ACol, ARow, enabled);
  const bool pressed = Graphic->CellBoolean();
  TRect caption = Placed;
  const HWND window = HandleAllocated() ? WindowHandle() : nullptr;
  // Disabled comes before pressed, so a button that is both shows as disabled.
  const int state = !enabled ? 4 : pressed ? 3 : 1;
  // The classic frame is drawn when visual styles are not in use or the themed part could not be
  // opened.
  if (!(isWinXP_ && DrawThemedPart(ACanvas, window, u"button", 1, state, Placed))) {
    TRect frame = Placed;
    UINT flags = DFCS_BUTTONPUSH;
    if (controlLook_->FlatButton()) flags |= DFCS_FLAT;
    if (pressed) flags |= DFCS_PUSHED;
    DrawFrameControl(ACanvas->Handle(), &frame, DFC_BUTTON, flags);
  }
  // While pressed, the room for glyph and caption loses one more pixel on each side.
  const Integer shrink = pressed ? 3 : 2;
  caption = TRect{caption.Left + shrink, caption.Top + shrink, caption.Right - shrink, caption.Bottom - shrink};
  // Only a ctBitButton shows a glyph, even if a plain ctButton carries a bitmap.
  if (auto* glyph = dynamic_cast<TBitmap*>(Graphic->CellBitmap()); Graphic->CellType() == ctBitButton && glyph) {
    DrawBitmapTransparent(ACanvas, glyph, clBtnFace, caption);
    // The caption is centred in what is left to the right of the glyph, after a gap of 2 pixels.
    caption.Left += glyph->Width() + 2;
  }
  // Otherwise the text would paint a box in the background colour over the button's face.
  SetBkMode(ACanvas->Handle(), TRANSPARENT);
  const std::string& text = Graphic->CellText();
  // DT_VCENTER takes effect only together with DT_SINGLELINE; a caption that is too long ends in
  // an ellipsis.
  DrawTextA(ACanvas->Handle(), text.c_str(), static_cast<int>(text.size()), &caption,
            DT_END_ELLIPSIS | DT_VCENTER | DT_CENTER | DT_SINGLELINE);
}

void TProStringGrid::DrawCheckGlyph(TCanvas* ACanvas, const TRect& Rect, bool Checked, bool Enabled) {
  // Either setting alone is enough to show the box as enabled, whatever the caller found.
  if (controlLook_->NoDisabledCheckRadioLook() || controlLook_->CheckAlwaysActive()) Enabled = true;
  const Integer size = controlLook_->CheckSize();
  const HWND window = HandleAllocated() ? WindowHandle() : nullptr;
  switch (controlLook_->ControlStyle()) {
    case ProGrid::csClassic:
    case ProGrid::csFlat: {
      // The classic box is centred in Rect; the bitmap, glyph and themed styles start from its top
      // left corner.
      const Integer left = Rect.Left + (Rect.Right - Rect.Left - size) / 2;
      const Integer top = Rect.Top + (Rect.Bottom - Rect.Top - size) / 2;
      TRect box{left, top, left + size, top + size};
      UINT flags = DFCS_BUTTONCHECK;
      if (Checked) flags |= DFCS_CHECKED;
      if (controlLook_->ControlStyle() == ProGrid::csFlat) flags |= DFCS_FLAT;
      if (!Enabled) flags |= DFCS_INACTIVE;
      DrawFrameControl(ACanvas->Handle(), &box, DFC_BUTTON, flags);
      break;
    }
    case ProGrid::csWinXP:
    case ProGrid::csDAV: {
      const bool xp = controlLook_->ControlStyle() == ProGrid::csWinXP;
      // Picks one of four glyphs per style: the base for checked, 1 more for unchecked, 2 more for
      // disabled. For csWinXP that is 5 to 8, so unchecked and disabled gives 5 + 1 + 2 = 8; for
      // csDAV it is 1 to 4.
      const int number = (xp ? 5 : 1) + (Checked ? 0 : 1) + (Enabled ? 0 : 2);
      DrawResourceGlyph(ACanvas, Rect.Left, Rect.Top, "PSGCHK0" + std::to_string(number));
      break;
    }
    case ProGrid::csVarlund: {
      FillRectColor(ACanvas, Rect, Enabled ? clBtnFace : clBtnShadow);
      // The edge is one continuous path from the bottom left corner. Left and top are drawn light,
      // then the pen changes colour in place and goes on along right and bottom, which makes the
      // box look raised.
      ACanvas->Pen()->SetColor(clBtnHighlight);
      ACanvas->MoveTo(Rect.Left, Rect.Bottom - 1);
      ACanvas->LineTo(Rect.Left, Rect.Top);
      ACanvas->LineTo(Rect.Right - 1, Rect.Top);
      ACanvas->Pen()->SetColor(clBtnShadow);
      ACanvas->LineTo(Rect.Right - 1, Rect.Bottom - 1);
      ACanvas->LineTo(Rect.Left, Rect.Bottom - 1);
      if (Checked) {
        ACanvas->Pen()->SetColor(Enabled ? controlLook_->Color() : clGray);
        // The tick is drawn 2 pixels thick; the pen goes back to 1 below, as later lines on this
        // canvas would be thick too.
        ACanvas->Pen()->SetWidth(2);
        const Integer middle = (Rect.Top + Rect.Bottom) / 2;
        ACanvas->MoveTo(Rect.Left + 3, middle);
        ACanvas->LineTo(Rect.Left + (Rect.Right - Rect.Left) / 2 - 1, Rect.Bottom - 4);
        ACanvas->LineTo(Rect.Right - 3, Rect.Top + 3);
        ACanvas->Pen()->SetWidth(1);
      }
      break;
    }
    case ProGrid::csGlyph: {
      TBitmap* glyph = Checked ? controlLook_->CheckedGlyph() : controlLook_->UnCheckedGlyph();
      // A glyph that is missing or empty leaves the cell without a box; there is no fallback to
      // another style.
      if (glyph != nullptr && !glyph->Empty()) DrawGlyphTransparent(ACanvas, Rect.Left, Rect.Top, glyph);
      break;
    }
    case ProGrid::csTheme: {
      if (!isWinXP_) break;
      // Themed state numbers: 1 unchecked, 5 checked, and 3 more for disabled, giving 4 and 8.
      const int state = Checked ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4);
      DrawThemedPart(ACanvas, window, u"button", 3, state, TRect{Rect.Left, Rect.Top, Rect.Left + size, Rect.Top + size});
      break;
    }
  }
}

// A diamond in the button face colour at Item (its left-top), lit from the top-left (from the
// bottom-right when checked), with an inner diamond in ControlLook.Color when checked.
void TProStringGrid::DrawDiamondRadio(TCanvas* ACanvas, TPoint Item, bool Checked) {
  const Integer x = Item.X, y = Item.Y;
  // Corners 6 pixels from the centre (x + 8, y + 8), so the diamond fits into the 16 pixel slot of
  // DrawRadioGroup.
  const TPoint outer[] = {{x + 2, y + 8}, {x + 8, y + 2}, {x + 14, y + 8}, {x + 8, y + 14}};
  ACanvas->Brush()->SetColor(clBtnFace);
  ACanvas->Pen()->SetColor(clBtnFace);
  ACanvas->Polygon(outer, 4);
  const TColor lit = Checked ? clGray : clWhite, shaded = Checked ? clWhite : clGray;
  // The outline goes from the left corner over the top to the right, then back over the bottom in
  // the other colour. The second half continues from the pen's position, so the order of these
  // calls matters.
  ACanvas->Pen()->SetColor(lit);
  ACanvas->MoveTo(outer[0].X, outer[0].Y);
  ACanvas->LineTo(outer[1].X, outer[1].Y);
  ACanvas->LineTo(outer[2].X, outer[2].Y);
  ACanvas->Pen()->SetColor(shaded);
  ACanvas->LineTo(outer[3].X, outer[3].Y);
  ACanvas->LineTo(outer[0].X, outer[0].Y);
  if (Checked) {
    // The same centre with corners 2 pixels away.
    const TPoint inner[] = {{x + 6, y + 8}, {x + 8, y + 6}, {x + 10, y + 8}, {x + 8, y + 10}};
    ACanvas->Brush()->SetColor(controlLook_->Color());
    ACanvas->Pen()->SetColor(controlLook_->Color());
    ACanvas->Polygon(inner, 4);
  }
}

void TProStringGrid::DrawRadioGroup(TCanvas* ACanvas, Integer ACol, Integer ARow, const TRect& Rect,
                                    TCellGraphic* Graphic, bool Enabled) {
  if (controlLook_->NoDisabledCheckRadioLook() || controlLook_->RadioAlwaysActive()) Enabled = true;
  // For a radio group CellBitmap holds the list of captions, one per button; without it nothing is
  // drawn.
  auto* captions = dynamic_cast<TStrings*>(Graphic->CellBitmap());
  if (captions == nullptr) return;
  const std::string cellText = GetCellText(ACol, ARow);
  const bool horizontal = Graphic->CellBoolean();
  const ProGrid::TControlStyle style = controlLook_->ControlStyle();
  const bool classic = style == ProGrid::csClassic || style == ProGrid::csFlat;
  const Integer slot = classic ? controlLook_->RadioSize() : kBitmapRadioSize;
  // Bitmap glyphs are 16 high, so lines grow to at least that to keep them from overlapping. The
  // sample text has both an ascender and a descender.
  const Integer lineHeight = classic ? ACanvas->TextHeight("gh") : std::max(slot, ACanvas->TextHeight("gh"));
  SetBkMode(ACanvas->Handle(), TRANSPARENT);
  // Running width of the captions already passed, which shifts the later items of a horizontal
  // group.
  Integer captionsBefore = 0;
  for (Integer i = 0; i < captions->Count(); ++i) {
    const std::string caption = captions->Strings(i);
    // A CellIndex of 0 or more selects by position. With -1 the cell's text decides, and then
    // equal captions are all shown as checked.
    const bool checked = i == Graphic->CellIndex() || (Graphic->CellIndex() == -1 && caption == cellText);
    TPoint item;
    TPoint text;
    if (horizontal) {
      // Both forms mean 2 pixels, plus one slot per earlier item, plus the earlier captions. With
      // a 16 pixel slot and a first caption 30 wide, the second item starts at 16 * 2 - 14 + 30 =
      // 48.
      item.X = classic ? Rect.Left + 2 + i * slot + captionsBefore : Rect.Left + 16 * (i + 1) - 14 + captionsBefore;
      item.Y = Rect.Top + (Rect.Bottom - Rect.Top - slot) / 2;
      text = {item.X + slot, item.Y - 2};
    } else {
      // A button without a caption is centred in the cell; the others stand at the left.
      item.X = caption.empty() ? Rect.Left + (Rect.Right - Rect.Left - slot) / 2 : Rect.Left + 2;
      item.Y = Rect.Top + i * lineHeight + 2;
      text = {Rect.Left + (classic ? slot + 6 : 20), Rect.Top + i * lineHeight};
    }
    // Added after the item is placed, so a caption moves only the items that follow it.
    captionsBefore += ACanvas->TextWidth(caption);
    if (classic) {
      // The flat style draws its box 2 pixels larger than the slot; the spacing of the items is
      // unaffected.
      const Integer size = style == ProGrid::csFlat ? slot + 2 : slot;
      TRect box{item.X, item.Y, item.X + size, item.Y + size};
      UINT flags = DFCS_BUTTONRADIO;
      if (checked) flags |= DFCS_CHECKED;
      if (style == ProGrid::csFlat) flags |= DFCS_FLAT;
      if (!Enabled) flags |= DFCS_INACTIVE;
      DrawFrameControl(ACanvas->Handle(), &box, DFC_BUTTON, flags);
    } else if (style == ProGrid::csWinXP || style == ProGrid::csDAV) {
      // The same numbering as in DrawCheckGlyph, over the radio glyphs.
      const int number = (style == ProGrid::csWinXP ? 5 : 1) + (checked ? 0 : 1) + (Enabled ? 0 : 2);
      DrawResourceGlyph(ACanvas, item.X, item.Y, "PSGRAD0" + std::to_string(number));
    } else if (style == ProGrid::csVarlund) {
      DrawDiamondRadio(ACanvas, item, checked);
    } else if (style == ProGrid::csGlyph) {
      TBitmap* glyph = checked ? controlLook_->RadioOnGlyph() : controlLook_->RadioOffGlyph();
      if (glyph != nullptr && !glyph->Empty()) DrawGlyphTransparent(ACanvas, item.X, item.Y, glyph);
    } else if (style == ProGrid::csTheme && isWinXP_) {
      const int state = checked ? (Enabled ? 5 : 8) : (Enabled ? 1 : 4);
      // The states match those of the themed check box; only the part number differs.
      DrawThemedPart(ACanvas, HandleAllocated() ? WindowHandle() : nullptr, u"button", 2, state,
                     TRect{item.X, item.Y, item.X + 16, item.Y + 16});
    }
    if (!caption.empty()) ACanvas->TextOut(text.X, text.Y, caption);
  }
}

void TProStringGrid::DrawNodeGlyph(TCanvas* ACanvas, Integer ARow, const TRect& Rect, bool Contracted) {
  const Integer indent = cellNode_->NodeIndent() * GetCellProperties(0, ARow)->NodeLevel();
  // The node's level sets the indent: at level 2 with NodeIndent 20 the glyph starts at 40 - 10 -
  // 4 = 26 pixels from the cell's left.
  const Integer left = Rect.Left + indent - cellNode_->NodeIndent() / 2 - 4;
  const Integer height = Rect.Bottom - Rect.Top;
  const Integer middle = Rect.Top + height / 2;
  switch (cellNode_->NodeType()) {
    case cnLeaf:
      DrawResourceGlyph(ACanvas, left, Rect.Top + (height - 12) / 2, Contracted ? "PSGLEAFCLOSE" : "PSGLEAFOPEN");
      return;
    case cnXP:
      DrawResourceGlyph(ACanvas, left + 4, Rect.Top + (height - 10) / 2, Contracted ? "XPNODEC" : "XPNODEO");
      return;
    case cnGlyph: {
      TBitmap* glyph = Contracted ? cellNode_->ContractGlyph() : cellNode_->ExpandGlyph();
      // Both pictures have to be filled. If either is empty the method goes on to the plain box,
      // so a node does not change its style between its two states.
      if (!cellNode_->ContractGlyph()->Empty() && !cellNode_->ExpandGlyph()->Empty()) {
        DrawGlyphTransparent(ACanvas, left, Rect.Top + (height - glyph->Height()) / 2, glyph);
        return;
      }
      break;
    }
    default:
      break;
  }
  // The 8 x 8 box in CellNode.Color, 4 pixels right of the glyph's left, vertically centred.
  TRect box{left + 4, middle - 4, left + 12, middle + 4};
  FillRectColor(ACanvas, box, cellNode_->Color());
  if (cellNode_->NodeType() != cnFlat) {
    // Raised while contracted, sunken while expanded. A cnGlyph node without its pictures ends up
    // here as well.
    DrawEdge(ACanvas->Handle(), &box, Contracted ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
    return;
  }
  // cnFlat: a 10 x 10 frame in NodeColor around it with a minus, and a plus when contracted.
  ACanvas->Brush()->SetColor(cellNode_->NodeColor());
  // One pixel outside the 8 x 8 box on each side, which leaves the filled area whole.
  ACanvas->FrameRect(TRect{box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1});
  ACanvas->Pen()->SetColor(cellNode_->NodeColor());
  ACanvas->MoveTo(box.Left + 1, middle);
  ACanvas->LineTo(box.Right - 1, middle);
  if (Contracted) {
    // The upright stroke that turns the minus into a plus, through the middle of the 8 pixel box.
    ACanvas->MoveTo(box.Left + 4, box.Top + 1);
    ACanvas->LineTo(box.Left + 4, box.Bottom - 1);
  }
}

// Tree lines run at x = Rect.Left + the node's indent - NodeIndent / 2 + 2, through the node glyph's
// middle and down the rows of its span.  A node row at level L and its plain child rows share
// level L; a node nested in it, and that node's rows, have level L + 1.
namespace {

void TreeLine(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas->MoveTo(X1, Y1);
  Canvas->LineTo(X2, Y2);
}

}  // namespace

// Whether the display row after ARow still belongs to the span of a node at Level.
bool TProStringGrid::TreeGoesOnBelow(Integer ARow, Integer Level) {
  const Integer next = ARow + 1;
  // Nothing follows the last row, and RowLevel must not be asked for a row past the end.
  if (next >= RowCount()) return false;
  const Integer nextLevel = RowLevel(next);
  // A deeper row is nested, and a plain row at the same level is a child; a node at the same level
  // starts a span of its own. After a level 1 node, a plain level 1 row gives true and another
  // level 1 node false.
  return nextLevel > Level || (nextLevel == Level && !IsNode(next));
}

// Draws the upright pieces above and below a node's glyph that join it to its neighbours;
// DrawTreeLines does the part for the other tree rows. Both compute x in the same way, or the
// lines would not meet between rows.
void TProStringGrid::DrawNodeTreeLine(TCanvas* ACanvas, Integer ARow, const TRect& Rect) {
  const Integer level = RowLevel(ARow);
  const Integer x = Rect.Left + level * cellNode_->NodeIndent() - cellNode_->NodeIndent() / 2 + 2;
  const Integer middle = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
  const TColor saved = ACanvas->Pen()->Color();
  ACanvas->Pen()->SetColor(cellNode_->TreeColor());
  // The lower half is drawn only while GetNodeState gives false and rows of the span follow.
  if (!GetNodeState(ARow) && TreeGoesOnBelow(ARow, level)) TreeLine(ACanvas, x, middle, x, Rect.Bottom);
  // The upper half needs a data row above at this level or deeper; fixed rows do not count.
  if (ARow - 1 >= FixedRows() && RowLevel(ARow - 1) >= level) TreeLine(ACanvas, x, Rect.Top, x, middle);
  ACanvas->Pen()->SetColor(saved);
}

void TProStringGrid::DrawTreeLines(TCanvas* ACanvas, Integer ARow, const TRect& Rect) {
  const Integer level = RowLevel(ARow);
  // A row at level 0 lies in no node and gets no lines.
  if (level <= 0) return;
  const Integer nodeIndent = cellNode_->NodeIndent();
  const Integer indent = level * nodeIndent;
  // With NodeIndent 20 at level 2 this is 40 - 10 + 2 = 32; the short branch then ends at 44 and
  // the full one at 60.
  const Integer x = Rect.Left + indent - nodeIndent / 2 + 2;
  const Integer middle = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
  const TColor saved = ACanvas->Pen()->Color();
  ACanvas->Pen()->SetColor(cellNode_->TreeColor());
  // The branch ends 4 pixels right of the indent, or, full, a whole indent further.
  const Integer branchEnd = Rect.Left + indent + (cellNode_->ShowTreeFull() ? nodeIndent : 4);
  TreeLine(ACanvas, x, middle, branchEnd, middle);
  // Runs 4 pixels past the row while the span goes on, and stops at the middle on its last row,
  // where it forms a corner with the branch.
  TreeLine(ACanvas, x, Rect.Top, x, TreeGoesOnBelow(ARow, level) ? Rect.Bottom + 4 : middle);
  // The lines of the outer nodes this row lies in: on down while their spans go on.
  for (Integer i = 1; i < level; ++i) {
    // Each step out is one indent to the left: from x = 32 at level 2, the line of the level 1
    // node is at 12.
    const Integer outerX = x - i * nodeIndent;
    // The remaining outer lines would lie further left still, so the loop can end.
    if (outerX < Rect.Left) break;
    // Asks about the outer level, not the row's own: the inner span may end here while the outer
    // one continues, and then only the inner line stops.
    TreeLine(ACanvas, outerX, Rect.Top, outerX, TreeGoesOnBelow(ARow, level - i) ? Rect.Bottom + 4 : middle);
  }
  ACanvas->Pen()->SetColor(saved);
}

// The size for the screen. The scale and the two extents passed on are not used in this mode.
void TProStringGrid::GetCellGraphicSize(Integer ACol, Integer ARow, TPoint& Size) {
  Size = GraphicSize(ACol, ARow, false, 1, 0, 0);
}

// The size for scaled output. Scale, AWidth and AHeight affect pictures only; other kinds come out
// in their own size or the cell's.
void TProStringGrid::GetCellGraphicSizeScaled(Integer ACol, Integer ARow, TPoint& Size, double Scale, Integer AWidth,
                                              Integer AHeight) {
  Size = GraphicSize(ACol, ARow, true, Scale, AWidth, AHeight);
}

// Tells how much room the graphic needs apart from the text. On screen, some kinds report 0 in a
// direction in which they share the text's room. Kinds without a branch, such as ctComment, take
// no room unless full alignment applies.
TPoint TProStringGrid::GraphicSize(Integer ACol, Integer ARow, bool Scaled, double Scale, Integer AWidth,
                                   Integer AHeight) {
  const TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  if (graphic == nullptr) return TPoint{0, 0};
  const TCellType kind = graphic->CellType();
  const TCellHAlign hAlign = graphic->CellHAlign();
  const TCellVAlign vAlign = graphic->CellVAlign();
  // Without text there is nothing to share the room with, so the graphic counts in both
  // directions.
  const bool noText = GetCellText(ACol, ARow).empty();
  const bool beside = hAlign == haBeforeText || hAlign == haAfterText || noText;
  const bool aboveOrBelow = vAlign == vaUnderText || vAlign == vaAboveText || noText;
  // Printed output counts bitmaps, icons and data images whole, whatever the text.
  const bool whole = Scaled && kind != ctImageList;
  TPoint size{0, 0};
  if (kind == ctBitmap) {
    // On screen, a 16 x 16 bitmap placed before the text and aligned to the top gives 16 x 0: it
    // widens the cell but adds no height.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap()))
      size = {whole || beside ? bitmap->Width() : 0, whole || aboveOrBelow ? bitmap->Height() : 0};
  } else if (kind == ctIcon) {
    // Unlike a bitmap, an icon counts its height in every case; only the width depends on the
    // text.
    if (const TIcon* icon = graphic->CellIcon()) size = {whole || beside ? icon->Width() : 0, icon->Height()};
  } else if ((kind == ctImageList || kind == ctDataImage) && gridImages_ != nullptr) {
    size = {whole || beside ? gridImages_->Width() : 0, gridImages_->Height()};
  } else if (IsCheckKind(kind)) {
    size = {controlLook_->CheckSize(), controlLook_->CheckSize()};
  } else if (kind == ctRadio) {
    if (auto* captions = dynamic_cast<TStrings*>(graphic->CellBitmap())) {
      TCanvas* canvas = Canvas();
      const Integer lineHeight = canvas->TextHeight("gh");
      // Each item takes 12 pixels for its button plus its caption. Captions of 30 and 45 give 42
      // and 57: side by side 99 wide and one line high, stacked 57 wide and two lines high.
      Integer sum = 0, widest = 12;
      for (Integer i = 0; i < captions->Count(); ++i) {
        const Integer item = canvas->TextWidth(captions->Strings(i)) + 12;
        sum += item;
        widest = std::max(widest, item);
      }
      size = graphic->CellBoolean() ? TPoint{sum, lineHeight} : TPoint{widest, lineHeight * captions->Count()};
    }
  } else if (kind == ctImages && gridImages_ != nullptr) {
    const TIntList* list = GetCellImages(ACol, ARow);
    const Integer count = list != nullptr ? list->Count() : 0;
    size = graphic->CellBoolean() ? TPoint{count * gridImages_->Width(), gridImages_->Height()}
                                  : TPoint{gridImages_->Width(), count * gridImages_->Height()};
  } else if (kind == ctPicture || kind == ctFilePicture) {
    if (Scaled) {
      const TPoint picture = graphic->GetPictureSize(AWidth, AHeight);
      // A scale of 0 or less counts as 1, which keeps the divisions below defined.
      const double scale = Scale > 0 ? Scale : 1;
      size = {static_cast<Integer>(Round(picture.X / scale)), static_cast<Integer>(Round(picture.Y / scale))};
    } else {
      // The picture is fitted to the merged cell, not just to the one at ACol, ARow.
      const TPoint extent = MergedCellExtent(ACol, ARow);
      size = graphic->GetPictureSize(extent.X, extent.Y);
    }
  } else if (kind == ctButton || kind == ctBitButton) {
    const Integer width = graphic->CellIndex() & 0xFFFF;
    const Integer height = (graphic->CellIndex() >> 16) & 0xFFFF;
    const bool textCentred = !noText && (hAlign == haCenter || hAlign == haFull);
    // On screen, a button behind centred text adds no width, and its height counts only when it
    // stands above or below the text or there is none.
    size = {Scaled || !textCentred ? width : 0, Scaled || aboveOrBelow ? height : 0};
  } else if (kind == ctProgressPie) {
    size = {kPieSize, kPieSize};
  } else if (Scaled && (kind == ctProgress || kind == ctXPProgress)) {
    // On paper a progress bar takes its whole cell; on screen it asks for no room and adapts to
    // the cell.
    size = {ColWidths(ACol), RowHeights(ARow)};
  }
  // Runs last because full alignment replaces the measured extent in its direction by that of the
  // merged cell, whatever the kind.
  if (!Scaled && (vAlign == vaFull || hAlign == haFull)) {
    const TPoint extent = MergedCellExtent(ACol, ARow);
    if (vAlign == vaFull) size.Y = extent.Y;
    if (hAlign == haFull) size.X = extent.X;
  }
  return size;
}
