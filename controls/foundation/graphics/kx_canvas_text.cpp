// TkxCanvas: measuring and drawing text by the library's text-flag word.
//
// Text goes out through DrawTextA when it may span lines or needs prefixes or ellipses, else
// through ExtTextOutA, which the canvas aligns itself; either way it is clipped to its rectangle
// unless its single-line extent fits.  Disabled text leaves a pixel for its embossed copy.
#include "controls/foundation/graphics/kx_canvas.h"

#include "platform/gdi/text/text_constants.h"

namespace {

bool NeedsDrawText(TkxTextFlags Flags) {
  return (Flags & tfSingleLine) == 0 || (Flags & (tfShowPrefix | tfEndEllipsis | tfPathEllipsis)) != 0;
}

void OffsetRectBy(TRect& R, Integer DX, Integer DY) {
  R = {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

}  // namespace

TSize TkxCanvas::GetTextSize(const std::string& Text) {
  // The font must be selected in the context before measuring, or the extent would be that of
  // whatever font is there.
  canvas_->RequiredState({csHandleValid, csFontValid});
  TSize size{0, 0};
  GetTextExtentString(GetHandle(), Text, size, -1);
  return size;
}

Integer TkxCanvas::FontHeight(TFont* Font) {
  // Font stays assigned to the canvas afterwards; a caller that needs the former font sets it
  // again.
  SetFont(Font);
  return GetTextHeight("Qq");
}

void TkxCanvas::CalcTextRect(const std::string& Text, TRect& R, TkxTextFlags Flags) {
  // DT_CALCRECT overwrites R, so the size of the box to align in is taken first, before the
  // one-pixel widening as well.
  const Integer width = R.Width(), height = R.Height();
  const UINT drawFlags = TextFlagsToDrawFlags(Flags);
  if (width <= 0 && !Text.empty()) R.Right = R.Left + 1;   // word-broken text can be measured
  canvas_->RequiredState({csHandleValid, csFontValid});
  // Vertical centring is left out of the measuring because it is done below by moving the result.
  // A return of 0 gives an empty rectangle, which is still aligned.
  if (DrawTextString(GetHandle(), Text, R, -1, (drawFlags & ~DT_VCENTER) | DT_CALCRECT) == 0) {
    R.Right = R.Left;
    R.Bottom = R.Top;
  }
  // In a box 100 wide a text 40 wide gives dx 60: centred it moves by 30, right-aligned by 60. A
  // text wider than the box gives a negative dx and sticks out on both sides when centred.
  const Integer dx = width - R.Width(), dy = height - R.Height();
  if ((drawFlags & DT_CENTER) != 0) OffsetRectBy(R, dx / 2, 0);
  else if ((drawFlags & DT_RIGHT) != 0) OffsetRectBy(R, dx, 0);
  if ((drawFlags & DT_VCENTER) != 0) OffsetRectBy(R, 0, dy / 2);
  else if ((drawFlags & DT_BOTTOM) != 0) OffsetRectBy(R, 0, dy);
}

void TkxCanvas::AlignMultiLineText(TRect& R, const std::string& Text, TkxVerticalAlignment Alignment, bool WordBreak,
                                   bool ShowPrefix, bool Enabled, bool KeepWordsWhole) {
  if (Alignment == kxvaTop) return;
  const Integer d = Enabled ? 0 : 1;
  TkxTextFlags flags = tfAlignLeft | tfAlignTop;
  if (WordBreak) flags |= tfWordBreak;
  if (ShowPrefix) flags |= tfShowPrefix;
  if (KeepWordsWhole) flags |= tfKeepWordsWhole;
  // Disabled text is measured one pixel narrower to leave room for the embossed copy, which can
  // change where lines break. Top and left alignment keep CalcTextRect from moving the result.
  TRect measured{0, 0, R.Width() - d, 0};
  CalcTextRect(Text, measured, flags);
  const Integer height = measured.Height();
  // For R from 0 to 50 and a text 30 high the top becomes 20, or 19 when disabled; centred it is
  // 10. A text higher than R moves the top above R.
  if (Alignment == kxvaBottom) R.Top = R.Bottom - height - d;
  else R.Top = (R.Top + R.Bottom - height) / 2;
}

void TkxCanvas::DrawText(const std::string& Text, const TRect& R, TkxTextFlags Flags, bool Enabled) {
  if (Text.empty()) return;
  TRect r = R;
  const bool byDrawText = NeedsDrawText(Flags);
  const TSize size = GetTextSize(Text);
  if (r.Width() >= size.cx && r.Height() >= size.cy) Flags |= tfNoClip;
  const Integer d = Enabled ? 0 : 1;
  UINT drawFlags = 0;
  if (byDrawText) {
    // DrawText honours bottom and centre alignment for single lines only, so several lines are
    // placed by moving the top of r.
    if ((Flags & tfSingleLine) == 0 && (Flags & (tfAlignBottom | tfAlignVCenter)) != 0)
      AlignMultiLineText(r, Text, (Flags & tfAlignBottom) != 0 ? kxvaBottom : kxvaCenter, (Flags & tfWordBreak) != 0,
                         (Flags & tfShowPrefix) != 0, Enabled, (Flags & tfKeepWordsWhole) != 0);
    drawFlags = TextFlagsToDrawFlags(Flags);
  } else {
    // ExtTextOut draws from the top left corner of r, so aligning means moving that corner. In a
    // width of 100 a text of 40 starts at 60 when right-aligned, or at 59 when disabled, so that
    // its highlight still ends at 100. Text that does not fit keeps its start visible.
    if (size.cx < r.Width()) {
      const TkxTextFlags horizontal = Flags & tfHorizontalAlignments;
      if (horizontal == tfAlignRight) r.Left = r.Right - size.cx - d;
      else if (horizontal == tfAlignHCenter) r.Left = (r.Left + r.Right - size.cx) / 2;
    }
    if (size.cy < r.Height()) {
      const TkxTextFlags vertical = Flags & tfVerticalAlignments;
      if (vertical == tfAlignBottom) r.Top = r.Bottom - size.cy - d;
      else if (vertical == tfAlignVCenter) r.Top = (r.Top + r.Bottom - size.cy) / 2;
    }
  }
  const TBrushStyle brushStyle = GetBrush()->Style();
  const TColor fontColor = GetFont()->Color();
  if (!Enabled) {
    OffsetRectBy(r, 1, 1);
    // With a clear brush the second pass paints no background over the highlight drawn by the
    // first.
    GetBrush()->SetStyle(bsClear);
    GetFont()->SetColor(clBtnHighlight);
    OutputText(Text, r, Flags, byDrawText, drawFlags);
    OffsetRectBy(r, -1, -1);
    GetFont()->SetColor(clBtnShadow);
  }
  OutputText(Text, r, Flags, byDrawText, drawFlags);
  if (GetBrush()->Style() != brushStyle) GetBrush()->SetStyle(brushStyle);
  GetFont()->SetColor(fontColor);
}

void TkxCanvas::OutputText(const std::string& Text, const TRect& R, TkxTextFlags Flags, bool ByDrawText,
                           UINT DrawFlags) {
  // Needed for each pass: DrawText changes the font colour and brush style in between, and the
  // direct GDI calls below see only what has been brought into the context.
  canvas_->RequiredState({csHandleValid, csFontValid, csBrushValid});
  // DrawTextString takes a rectangle it may change, so it gets a copy.
  TRect r = R;
  if (ByDrawText) DrawTextString(GetHandle(), Text, r, -1, DrawFlags);
  else ExtTextOutString(GetHandle(), Text, {R.Left, R.Top}, (Flags & tfNoClip) != 0 ? 0 : ETO_CLIPPED, &R, -1);
}
