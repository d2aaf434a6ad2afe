/*
 * Paints a text editor from its view info, and answers where its base line lies and whether its
 * text is cut off. Painting runs from PaintBackgroundAndBorder through PaintTextEdit and the
 * virtual DrawText to DrawTextOutRows, which builds the row cache if it isn't initialised and then
 * draws from it. The truncation test makes a layout of its own and leaves that cache alone.
 * Changes to the text, flags or selection reach the screen only once the cache has been marked not
 * initialised.
 */
#include "controls/editors/text_edit/kx_text_edit_view_info.h"

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_screen_canvas.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"

PR_IMPLEMENT_CLASS(TkxCustomTextEditViewInfo)

namespace {

// A width or height no text reaches, small enough that row positions inside it cannot overflow.
constexpr Integer kUnlimitedTextExtent = 0x3FFFFFFF;

// The inner edit shows the text of a live edit-class editor; everything else draws its own.
bool DrawsOwnText(const TkxCustomTextEditViewInfo& AViewInfo) {
  // Any one of these conditions is enough; the inner edit shows the text only when all four fail.
  TkxCustomEdit* edit = AViewInfo.Edit;
  return edit == nullptr || edit->PaintsFromData() || edit->InnerEdit() == nullptr || !AViewInfo.IsEditClass;
}

// 0 plain, 1 the combo-box look of an editable style, 2 that of a list-only or no-typing style.
Integer ComboMode(const TkxCustomTextEditViewInfo& AViewInfo) {
  if (!AViewInfo.ComboBoxLook) return 0;
  return AViewInfo.EditingStyle == tesListOnly || AViewInfo.EditingStyle == tesNoTyping ? 2 : 1;
}

}  // namespace

void PaintTextEdit(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo) {
  DrawEditBackground(Canvas, AViewInfo, !(AViewInfo.Transparent || AViewInfo.DrawSelectionBar), ComboMode(AViewInfo));
  TRect r = AViewInfo.ClientRect;
  if (!AViewInfo.IsInplace) {
    if ((!AViewInfo.NativeStyle || AViewInfo.DrawSelectionBar) && !AViewInfo.Transparent &&
        AViewInfo.EditingStyle != tesNoTyping)
      Canvas.FrameRect(r, AViewInfo.BackgroundColor);
    // From here on r lies inside the one-pixel frame; the owner-draw handler, the selection bar
    // and the focus rectangle all use this smaller rectangle.
    InflateRect(&r, -1, -1);
  }
  if (AViewInfo.OwnerDraw) {
    // The handler gets r itself, so a change it makes to the rectangle also applies to the focus
    // rectangle below.
    AViewInfo.OwnerDrawHandler(&Canvas, r);
  } else {
    // The bar goes down before the text, which would otherwise be covered.
    if (AViewInfo.DrawSelectionBar) Canvas.FillSolidRect(r, clHighlight);
    if (DrawsOwnText(AViewInfo)) AViewInfo.DrawText(Canvas);
  }
  if (AViewInfo.IsEditClass || !AViewInfo.Focused || AViewInfo.IsInplace || AViewInfo.PopupOpen) return;
  // The colours are set before the canvas is asked for a valid handle and font, so that the focus
  // rectangle is drawn with them.
  Canvas.GetFont()->SetColor(AViewInfo.DrawSelectionBar ? clHighlightText : clBtnText);
  Canvas.SetBrushColor(AViewInfo.DrawSelectionBar ? clHighlight : AViewInfo.BackgroundColor);
  Canvas.Canvas()->RequiredState(TCanvasState{csHandleValid, csFontValid});
  Canvas.DrawFocusRect(r);
}

void DrawTextEditText(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo) {
  if (AViewInfo.Text.empty()) return;
  if (AViewInfo.Font != nullptr) Canvas.SetFont(AViewInfo.Font);
  // The colour follows SetFont, because assigning the font would replace a colour set earlier.
  Canvas.GetFont()->SetColor(AViewInfo.DrawSelectionBar ? clHighlightText : AViewInfo.TextColor);
  DrawTextOutRows(Canvas, AViewInfo);
}

void DrawTextOutRows(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo) {
  TkxTextOutData& data = AViewInfo.TextOutData;
  if (!data.Initialized) PrepareTextOutData(Canvas, AViewInfo);
  // The rows are drawn through the raw handle, so the canvas must have its font selected there
  // first.
  Canvas.Canvas()->RequiredState(TCanvasState{csHandleValid, csFontValid});
  DrawTextRows(Canvas.GetHandle(), data.TextRect, data.TextParams, data.ForceEndEllipsis, data.SelTextColor,
               data.SelBackgroundColor, data.SelLength, data.SelStart, data.RowCount, data.Rows);
}

void PrepareTextOutData(TkxCanvas& Canvas, TkxCustomTextEditViewInfo& AViewInfo) {
  TkxTextOutData& data = AViewInfo.TextOutData;
  // Cleared before any early return, so an empty text or rectangle leaves no old rows to draw.
  data.RowCount = 0;
  data.Rows.clear();
  const std::string& text = AViewInfo.Text;
  if (text.empty()) return;
  CalcTextParams(Canvas.Canvas(), AViewInfo.TextFlags, data.TextParams);
  data.TextRect = AViewInfo.TextRect;
  // Returning here leaves the cache not initialised, and the next drawing tries again.
  if (IsRectEmpty(&data.TextRect)) return;
  const bool allFitted = MakeTextRows(Canvas.Canvas(), text.data(), Integer(text.size()), data.TextRect,
                                      AViewInfo.MaxLineCount, data.RowCount, data.Rows, data.TextParams);
  data.ForceEndEllipsis = !allFitted;
  if (data.RowCount > 0) {
    // Once there are rows, the line limit decides about the ellipsis; the plain fit result above
    // stands only when there are none.
    data.ForceEndEllipsis =
        LimitRowsToMaxLineCount(AViewInfo.MaxLineCount, allFitted, data.TextParams, data.RowCount);
    // Placed after the limit has been applied, so that the positions follow from the final row
    // count.
    PlaceTextRows(Canvas.GetHandle(), data.TextRect, data.TextParams, data.RowCount, data.Rows);
  }
  data.SelStart = AViewInfo.SelStart;
  data.SelLength = AViewInfo.SelLength;
  // Only the cache's copies are clipped; the view info keeps the selection it was given. In a text
  // of 5 characters, a selection of 10 starting at 3 covers just the last 2.
  ClipSelectionToText(Integer(text.size()), data.SelStart, data.SelLength);
  data.SelTextColor = AViewInfo.SelTextColor;
  data.SelBackgroundColor = AViewInfo.SelBackgroundColor;
  data.Initialized = true;
}

bool TkxCustomTextEditViewInfo::GetTruncatedTextInfo(TkxCanvas& Canvas, TPoint P, const TRect& AArea, TRect& ARect,
                                                     bool& AIsMultiLine, std::string& AText) {
  TRect area = AArea;
  if (IsRectEmpty(&area)) {
    area = TextRect;
  } else {
    // AArea is relative to the bounds: with bounds starting at 100, an area from 10 to 50 becomes
    // 110 to 150, and P is shifted the same way below.
    OffsetRect(&area, Bounds.Left, Bounds.Top);
    IntersectRect(&area, &area, &Bounds);
  }
  // When this fails, the output parameters are left untouched.
  if (!PtInRect(&area, TPoint{P.X + Bounds.Left, P.Y + Bounds.Top}) || !IsTextTruncatedIn(Canvas, area)) return false;
  AIsMultiLine = (TextFlags & tofWordBreak) != 0 && (TextFlags & tofSingleLine) == 0;
  AText = Text;
  ARect = TextRect;
  return true;
}

bool TkxCustomTextEditViewInfo::IsTextTruncatedIn(TkxCanvas& Canvas, const TRect& AArea) {
  if (Font != nullptr) Canvas.SetFont(Font);
  TkxTextLayoutParams params;
  // The vertical flags are dropped because the row heights are added up from the top of the text
  // rectangle.
  CalcTextParams(Canvas.Canvas(), (TextFlags & ~tofVertMask) | tofRowCountResult, params);
  const Integer layoutWidth = params.WordBreak ? TextRect.Right - TextRect.Left : kUnlimitedTextExtent;
  const TRect layout{TextRect.Left, TextRect.Top, TextRect.Left + layoutWidth, kUnlimitedTextExtent};
  Integer rowCount = 0;
  TkxTextRows rows;
  if (!MakeTextRows(Canvas.Canvas(), Text.data(), Integer(Text.size()), layout, MaxLineCount, rowCount, rows, params))
    return true;
  const Integer lineHeight = Canvas.GetTextHeight("Zg");
  // Heights accumulate row by row: from a top of 4 with rows of 16, the bottoms are 20 and 36, so
  // an area ending at 30 cuts the second row.
  Integer bottom = TextRect.Top;
  for (Integer i = 0; i < rowCount; ++i) {
    std::string row(rows[std::size_t(i)].Text, std::size_t(rows[std::size_t(i)].TextLength));
    while (!row.empty() && IsBlankChar(row.back())) row.pop_back();
    // An empty or all-blank row still takes up a line's height, though no width.
    const TSize size = row.empty() ? TSize{0, lineHeight} : Canvas.GetTextSize(row);
    if (size.cx > layoutWidth || TextRect.Left + size.cx > AArea.Right) return true;
    bottom += size.cy;
    if (bottom > AArea.Bottom) return true;
  }
  return false;
}

void TkxCustomTextEditViewInfo::DrawText(TkxCanvas& Canvas) { DrawTextEditText(Canvas, *this); }

Integer TkxCustomTextEditViewInfo::GetTextBaseLine() {
  // For a text rectangle from 10 to 30 and a font height of 12, the base line is 21 at the top, 29
  // at the bottom and 25 when centred.
  const Integer h = GetSharedScreenCanvas()->FontHeight(Font);
  switch (VertAlignment) {
    case taTopJustify: return TextRect.Top - 1 + h;
    case taBottomJustify: return TextRect.Bottom - 1;
    case taVCenter: return TextRect.Top + h + (TextRect.Bottom - TextRect.Top - h) / 2 - 1;
  }
  return TextRect.Top - 1 + h;
}

void TkxCustomTextEditViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) { PaintTextEdit(Canvas, *this); }

void TkxCustomTextEditViewInfo::OffsetRects(Integer DX, Integer DY) {
  inherited::OffsetRects(DX, DY);
  OffsetRect(&TextRect, DX, DY);
  // A cache not yet built needs no move, since it will start from the text rectangle just shifted.
  if (!TextOutData.Initialized) return;
  OffsetRect(&TextOutData.TextRect, DX, DY);
  for (TkxTextRowInfo& row : TextOutData.Rows) {
    row.X += DX;
    row.Y += DY;
  }
}
