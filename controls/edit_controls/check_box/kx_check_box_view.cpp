/*
 * Lays out and paints the check box: the box or glyph, the caption beside it and the focus
 * rectangle. Calculate first fills the view info with settings, rectangles and the glyph state;
 * EditValueToDrawValue then adds the check state and, where no caption shows in place, clears the
 * text. Painting reads that view info and hands the box to DrawCheckBoxGlyph, which picks a user
 * strip, a skin painter, the system theme or classic drawing. Flat classic styles also need a
 * shared check mark mask that BuildCheckMarkMask has to create beforehand. Layout and drawing
 * choose the box kind in the same order, so its size and picture fit together.
 */
#include "controls/edit_controls/check_box/kx_check_box_view.h"

#include <algorithm>

#include "controls/editors/framework/kx_custom_edit.h"
#include "controls/editors/framework/kx_edit_utils.h"
#include "controls/editors/text_edit/kx_text_edit_view_data.h"
#include "controls/foundation/classes/kd_theme_manager.h"
#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/controls/kx_control_routines.h"
#include "controls/foundation/graphics/kx_canvas.h"
#include "controls/foundation/graphics/kx_text_flags.h"
#include "controls/foundation/looks/kx_classic_painters.h"
#include "controls/foundation/looks/kx_native_painter.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/classic_look/system_bitmaps.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/painting/painting.h"

PR_IMPLEMENT_CLASS(TkxCustomCheckBoxViewInfo)
PR_IMPLEMENT_CLASS(TkxCustomCheckBoxViewData)

namespace {

constexpr ThemedObjectType kCheckBoxButtonThemeType = 0;   // "Button"
constexpr int kCheckBoxThemePart = 3;
constexpr DWORD kCheckMarkRop = 0x00B8074A;

// Owns the one mask shared by all check boxes. It is null until BuildCheckMarkMask succeeds and
// again after FreeCheckMarkMask.
std::unique_ptr<TBitmap>& CheckMarkMask() {
  static std::unique_ptr<TBitmap> mask;
  return mask;
}

TkxButtonState GlyphStateToButtonState(TkxCheckGlyphState AState) {
  switch (AState) {
    case cgsHot: return kxbsHot;
    case cgsPressed: return kxbsPressed;
    case cgsDisabled: return kxbsDisabled;
    default: return kxbsNormal;
  }
}

TRect ShrunkCheckRect(TRect R, Integer D) {
  InflateRect(&R, -D, -D);
  return R;
}

// Cuts one cell out of the strip and paints it into CheckRect. A strip 78 wide with 6 cells has
// cells of 13, so index 4 is copied from x = 52. The copied width is that of CheckRect, which the
// layout took from the same division.
void DrawUserGlyph(TkxCanvas& Canvas, const TkxCheckBoxGlyphParams& P) {
  // Keeps the division below from running with a zero count when the routine is called with
  // parameters not made by the view info.
  const Integer count = std::max(P.GlyphCount, 1);
  const Integer cellWidth = P.Glyph->Width() / count;
  const Integer index = GetCheckGlyphIndex(P.State, P.GlyphState, P.SupportGrayed, count);
  const Integer width = P.CheckRect.Right - P.CheckRect.Left, height = P.CheckRect.Bottom - P.CheckRect.Top;
  TBitmap cell;
  cell.SetSize(width, height);
  // clNone stands for "no background" and cannot fill the cell, so the window colour takes its
  // place.
  const TColor background = P.BackgroundColor == clNone ? clWindow : P.BackgroundColor;
  cell.Canvas()->Brush()->SetColor(background);
  cell.Canvas()->FillRect(TRect{0, 0, width, height});
  // Centres the cut vertically: a strip 20 high and a box 13 high start at row 3.
  const Integer top = (P.Glyph->Height() - height) / 2;
  cell.Canvas()->CopyRect(TRect{0, 0, width, height}, P.Glyph->Canvas(),
                          TRect{index * cellWidth, top, index * cellWidth + width, top + height});
  // Strips have no cells for the disabled state, so it is passed on as a flag instead of being
  // chosen by index.
  PaintGlyphOnCanvas(Canvas, P.CheckRect.Left, P.CheckRect.Top, nullptr, background, P.GlyphState != cgsDisabled, &cell);
}

// A focused box is highlighted even when the mouse is away, and so is an enabled one at design
// time. A disabled box is not, whichever other flags are set.
bool IsHighlightFrame(const TkxCheckBoxGlyphParams& P) {
  return P.GlyphState == cgsHot || P.GlyphState == cgsPressed || (P.Designing && P.GlyphState != cgsDisabled) ||
         (P.GlyphState == cgsNormal && P.Focused);
}

// R is changed in place: it shrinks by AOffset, and by one more for the flat and 3D styles.
// AOffset is 2 less the border width, so a border width of 1 leaves a ring of 1 pixel outside the
// frame.
void DrawClassicFrame(TkxCanvas& Canvas, TRect& R, const TkxCheckBoxGlyphParams& P, Integer AOffset) {
  // The ring between the box's edge and the frame is otherwise painted by nobody here, so a box
  // that is not transparent fills it with the background colour.
  if (P.DrawBackground && AOffset > 0) Canvas.FrameRect(R, P.BackgroundColor, AOffset);
  InflateRect(&R, -AOffset, -AOffset);
  switch (P.BorderStyle) {
    case ebsSingle: Canvas.FrameRect(R, P.BorderColor); break;
    case ebsThick: Canvas.FrameRect(R, P.BorderColor, 2); break;
    case ebsFlat:
      Canvas.Draw3DEdge(R, true, true);
      InflateRect(&R, -1, -1);
      Canvas.FrameRect(R, clBtnFace);
      break;
    case ebs3D:
      Canvas.Draw3DEdge(R, true, true);
      InflateRect(&R, -1, -1);
      Canvas.DrawTwoColorFrame(R, cl3DDkShadow, cl3DLight);
      break;
    case ebsUltraFlat:
    case ebsOffice11: {
      const bool office11 = P.BorderStyle == ebsOffice11;
      TColor color = IsHighlightFrame(P) ? GetHighlightBorderColor(office11) : clBtnShadow;
      // An idle Office 11 frame uses the text colour, which leaves the shadow colour to its
      // disabled state. The ultra flat style uses the shadow colour for both.
      if (office11 && P.GlyphState == cgsNormal && !P.Designing && !P.Focused) color = clBtnText;
      Canvas.FrameRect(R, color);
      break;
    }
    default: break;
  }
}

// Paints the mark in AColor through the mask: its black pixels take the brush colour and its white
// ones leave the face as it is. Without a mask nothing is drawn, and the box then looks unchecked.
void DrawCheckMark(TkxCanvas& Canvas, const TRect& AInterior, TColor AColor) {
  TBitmap* mask = GetCheckMarkMask();
  if (mask == nullptr) return;
  Canvas.PushClipRegion();
  Canvas.IntersectClipRect(AInterior);
  Canvas.SetBrushColor(AColor);
  // BitBlt works on the raw handle, so the canvas has to select its brush into it first.
  Canvas.Canvas()->RequiredState({csHandleValid, csBrushValid});
  // The mask covers the whole box with its 2 pixel border, while AInterior starts inside that
  // border. Shifting by 2 lines them up, and the clip region cuts off the mask's border.
  BitBlt(Canvas.GetHandle(), AInterior.Left - 2, AInterior.Top - 2, mask->Width(), mask->Height(),
         mask->Canvas()->Handle(), 0, 0, kCheckMarkRop);
  Canvas.PopClipRegion();
}

void DrawFlatInterior(TkxCanvas& Canvas, const TRect& AInterior, const TkxCheckBoxGlyphParams& P,
                      TkxCheckBoxState AState) {
  const bool office11 = P.BorderStyle == ebsOffice11;
  TColor face = clBtnFace;
  // In the normal state an inactive grayed box gets the button face instead of the window colour.
  // It has no mark, so this face is what sets it apart from an unchecked box.
  if (P.GlyphState == cgsNormal)
    face = P.State == cbsGrayed && P.NullStyle == nssInactive ? clBtnFace : clWindow;
  else if (P.GlyphState != cgsDisabled)
    face = GetFlatButtonStateColor(P.GlyphState == cgsPressed, office11);
  Canvas.FillSolidRect(AInterior, face);
  const bool marked = AState == cbsChecked || (AState == cbsGrayed && P.NullStyle == nssGrayedChecked);
  if (!marked) return;
  // A grayed mark uses the same dim colour as a disabled one.
  DrawCheckMark(Canvas, AInterior,
                AState == cbsGrayed || P.GlyphState == cgsDisabled ? clBtnShadow : clBtnText);
}

// Translates the state into DrawFrameControl flags. A grayed box needs the three-state button
// kind, and DFCS_CHECKED then adds its mark; with nssInactive it gets DFCS_INACTIVE instead. The
// disabled look is built from the three-state kind pressed down, for every check state.
UINT FrameControlState(const TkxCheckBoxGlyphParams& P, TkxCheckBoxState AState) {
  const bool grayedChecked = AState == cbsGrayed && P.NullStyle == nssGrayedChecked;
  const bool marked = AState == cbsChecked || grayedChecked;
  if (P.GlyphState == cgsDisabled)
    return DFCS_BUTTON3STATE | DFCS_PUSHED | (marked ? DFCS_CHECKED : DFCS_INACTIVE);
  UINT flags = 0;
  if (AState == cbsChecked) flags = DFCS_CHECKED;
  else if (AState == cbsGrayed) flags = DFCS_BUTTON3STATE | (grayedChecked ? DFCS_CHECKED : DFCS_INACTIVE);
  if (P.GlyphState == cgsPressed) flags |= DFCS_PUSHED;
  return flags;
}

// DrawFrameControl draws a border of its own. The rectangle is therefore 2 pixels larger on each
// side than the interior and clipped to it, so the frame drawn earlier by DrawClassicFrame
// survives.
void DrawFrameControlInterior(TkxCanvas& Canvas, const TRect& AInterior, const TkxCheckBoxGlyphParams& P,
                              TkxCheckBoxState AState) {
  TRect r = AInterior;
  InflateRect(&r, 2, 2);
  Canvas.PushClipRegion();
  Canvas.IntersectClipRect(AInterior);
  // DFCS_BUTTONCHECK is zero, so combining it with DFCS_BUTTON3STATE still gives the three-state
  // kind.
  UINT state = DFCS_BUTTONCHECK | FrameControlState(P, AState);
  if (P.BorderStyle != ebs3D) state |= DFCS_FLAT;
  DrawFrameControl(Canvas.GetHandle(), &r, DFC_BUTTON, state);
  Canvas.PopClipRegion();
}

}  // namespace

// --- Glyph routines ---

Integer GetCheckGlyphIndex(TkxCheckBoxState AState, TkxCheckGlyphState AGlyphState, bool ASupportGrayed,
                           Integer AGlyphCount) {
  // Counts the cells of one press state: unchecked, checked and, with three, grayed. Without
  // grayed support a count of 4 gives 2 cells, while 6 or 5 gives 3.
  const Integer cells = ASupportGrayed || AGlyphCount % 3 == 0 || AGlyphCount % 2 == 1 ? 3 : 2;
  Integer index = Integer(AState) + (AGlyphState == cgsPressed ? cells : 0);
  // A strip without pressed cells falls back to the unpressed ones. With 3 cells, pressed and
  // checked gives 1 + 3 = 4, which wraps to 1; with 6 cells the 4 stays.
  if (index >= AGlyphCount && index >= cells) index %= cells;
  // A strip narrower than one state's cells: stay inside it.
  if (AGlyphCount > 0 && index >= AGlyphCount) index %= AGlyphCount;
  return index;
}

TBitmap* GetCheckMarkMask() { return CheckMarkMask().get(); }

// Derives the mark from the system's check box image by comparing the first cell with the one to
// its right. Pixels that differ belong to the mark and become black, equal ones white, so the
// border common to both drops out.
void BuildCheckMarkMask() {
  const HBITMAP system = LoadSystemBitmap(OBM_CHECKBOXES);
  // If the system image cannot be loaded, a mask built earlier stays in place.
  if (system == nullptr) return;
  TBitmap boxes;
  boxes.SetHandle(system);   // the bitmap deletes the system image with itself
  // The cell size comes from the same painter that gives the classic box its size in GetGlyphSize,
  // so the mask and the drawn box match.
  const TSize size = TkxStandardLookAndFeelPainter::Class()->GetCheckBoxGlyphSize();
  auto mask = std::make_unique<TBitmap>();
  mask->SetSize(size.cx, size.cy);
  TCanvas* source = boxes.Canvas();
  TCanvas* target = mask->Canvas();
  for (Integer y = 0; y < size.cy; ++y)
    for (Integer x = 0; x < size.cx; ++x)
      target->SetPixels(x, y, source->Pixels(x, y) == source->Pixels(x + size.cx, y) ? clWhite : clBlack);
  // Stored when complete; an older mask is freed by the move.
  CheckMarkMask() = std::move(mask);
}

void FreeCheckMarkMask() { CheckMarkMask().reset(); }

// Works on a copy of the parameters, since the background and state are normalised before drawing.
// The first matching kind wins: strip, painter, theme, then classic drawing.
void DrawCheckBoxGlyph(TkxCanvas& Canvas, const TkxCheckBoxGlyphParams& AParams) {
  TkxCheckBoxGlyphParams p = AParams;
  if (!p.DrawBackground) p.BackgroundColor = clNone;
  // With nssUnchecked a grayed value looks unchecked. The result is written back to p.State
  // because the strip and flat routines read the state from there.
  const TkxCheckBoxState state = p.State == cbsGrayed && p.NullStyle == nssUnchecked ? cbsUnchecked : p.State;
  p.State = state;
  if (p.Glyph != nullptr) return DrawUserGlyph(Canvas, p);
  if (p.Painter != nullptr) {
    if (p.DrawBackground) Canvas.FillSolidRect(p.CheckRect, p.BackgroundColor);
    p.Painter->PaintCheckBox(Canvas, p.CheckRect, GlyphStateToButtonState(p.GlyphState), state == cbsChecked,
                             state == cbsGrayed);
    return;
  }
  if (p.NativeStyle) {
    const RECT r = p.CheckRect;
    // Theme states come in groups of four per check state: unchecked starts at 1, checked at 5,
    // grayed at 9. The formula depends on TkxCheckGlyphState being ordered normal, hot, pressed,
    // disabled.
    kdUxTheme::DrawThemeBackground(OpenThemeOfType(kCheckBoxButtonThemeType), Canvas.GetHandle(), kCheckBoxThemePart,
                                   1 + 4 * Integer(state) + Integer(p.GlyphState), r, nullptr);
    return;
  }
  TRect frame = p.CheckRect;
  // Ring and border together take 2 pixels on each side whatever the style, so the interior below
  // can be shrunk by a fixed 2.
  const Integer offset = 2 - GetContainerBorderWidth(p.BorderStyle);
  DrawClassicFrame(Canvas, frame, p, offset);
  const TRect interior = ShrunkCheckRect(p.CheckRect, 2);
  if (p.BorderStyle == ebsUltraFlat || p.BorderStyle == ebsOffice11) DrawFlatInterior(Canvas, interior, p, state);
  else DrawFrameControlInterior(Canvas, interior, p, state);
}

// --- TkxCustomCheckBoxViewInfo ---

TkxCheckBoxGlyphParams TkxCustomCheckBoxViewInfo::GlyphParams(TkxLookAndFeelPainterClass APainter) const {
  TkxCheckBoxGlyphParams p;
  p.CheckRect = CheckBoxRect;
  p.State = State;
  p.GlyphState = CheckGlyphState;
  // With a null Glyph, DrawCheckBoxGlyph moves on to the painter, theme or classic kinds. HasGlyph
  // also covers a cell count of zero.
  p.Glyph = HasGlyph ? Glyph : nullptr;
  p.GlyphCount = GlyphCount;
  p.BorderStyle = CheckBorderStyle;
  p.NativeStyle = NativeStyle;
  p.BorderColor = BorderColor;
  p.BackgroundColor = BackgroundColor;
  p.DrawBackground = !Transparent;
  p.Designing = Designing;
  p.Focused = Focused;
  // Makes GetCheckGlyphIndex count three cells per press state for every strip, whatever its cell
  // count.
  p.SupportGrayed = true;
  p.Painter = APainter;
  p.NullStyle = NullStyle;
  return p;
}

// Paints from back to front: background, box, caption, then the focus rectangle.
void TkxCustomCheckBoxViewInfo::PaintBackgroundAndBorder(TkxCanvas& Canvas) {
  const TRect checkArea = ShrunkCheckRect(CheckBoxRect, CheckBorderOffset);
  // A user strip is treated as letting the background through. For a themed box the theme itself
  // is asked, using the part and state that will be drawn.
  bool glyphNeedsBackground = HasGlyph;
  if (!glyphNeedsBackground && NativeStyle) {
    glyphNeedsBackground = kdUxTheme::IsThemeBackgroundPartiallyTransparent(
                               OpenThemeOfType(kCheckBoxButtonThemeType), kCheckBoxThemePart,
                               1 + 4 * Integer(State) + Integer(CheckGlyphState)) != 0;
  }
  PaintBackground(Canvas, Bounds, HasTransparentBackground() && glyphNeedsBackground, checkArea);
  DrawCheckBoxGlyph(Canvas, GlyphParams(SkinPainter));
  // A centred box leaves TextRect at its full width, so a caption would run across the box.
  if (CheckAlignment != taCenter) DrawText(Canvas);
  // An empty FocusRect is how CalculateFocusRect says that no focus is shown.
  if (!IsRectEmpty(&FocusRect)) Canvas.DrawFocusRect(FocusRect);
}

void TkxCustomCheckBoxViewInfo::DrawText(TkxCanvas& Canvas) {
  if (Font != nullptr) Canvas.SetFont(Font);
  Canvas.GetFont()->SetColor(TextColor);
  Canvas.GetBrush()->SetStyle(bsClear);
  // A disabled caption keeps its normal look when the style assigns a text colour, when the native
  // theme draws, or when the control is an inner part of another.
  const bool enabled = HostedAsInnerControl || Enabled || TextColorAssigned || NativeStyle;
  Canvas.DrawText(Text, TextRect, TextFlags, enabled);
  // The clear brush keeps the text from painting its background; it is set back to solid for what
  // is drawn next on this canvas.
  Canvas.GetBrush()->SetStyle(bsSolid);
}

// Adds the two states to what the base copies. They are what the repaint checks compare, so a copy
// made before a recalculation can serve as the old view info; the rectangles of this class are not
// copied here.
void TkxCustomCheckBoxViewInfo::Assign(TObject* Source) {
  TkxCustomTextEditViewInfo::Assign(Source);
  if (auto* source = dynamic_cast<TkxCustomCheckBoxViewInfo*>(Source)) {
    State = source->State;
    CheckGlyphState = source->CheckGlyphState;
  }
}

std::unique_ptr<TkxRegion> TkxCustomCheckBoxViewInfo::GetRepaintRegion(TkxContainerViewInfo* AOldViewInfo) {
  std::unique_ptr<TkxRegion> region = TkxCustomTextEditViewInfo::GetRepaintRegion(AOldViewInfo);
  auto* old = dynamic_cast<TkxCustomCheckBoxViewInfo*>(AOldViewInfo);
  // A null region from the base is passed on untouched. Otherwise the box is added when its look
  // changed, even if the base found nothing to repaint there.
  if (region != nullptr && old != nullptr && (old->State != State || old->CheckGlyphState != CheckGlyphState)) {
    region->CombineWith(TkxRegion::CreateFromRect(CheckBoxRect), roAdd);
  }
  return region;
}

// The box and focus rectangles belong to this class, so they have to move along with the base's or
// they would stay behind when the view shifts.
void TkxCustomCheckBoxViewInfo::OffsetRects(Integer DX, Integer DY) {
  TkxCustomTextEditViewInfo::OffsetRects(DX, DY);
  OffsetRect(&CheckBoxRect, DX, DY);
  OffsetRect(&FocusRect, DX, DY);
}

// Invalidates the box alone, not the caption. With no old view info it invalidates as well but
// returns false; true means that a known earlier look has changed.
bool TkxCustomCheckBoxViewInfo::RepaintCheckBox(TWinControl* AControl, const TkxCustomCheckBoxViewInfo* AOld) {
  if (AControl == nullptr || !AControl->HandleAllocated()) return false;
  const bool changed = AOld == nullptr || AOld->State != State || AOld->CheckGlyphState != CheckGlyphState;
  if (changed) {
    TRect r = CheckBoxRect;
    // The rectangle is moved by the view's offsets into the window's coordinates before it is
    // invalidated.
    OffsetRect(&r, LeftOffset, TopOffset);
    InvalidateRect(AControl->WindowHandle(), &r, FALSE);
  }
  return AOld != nullptr && changed;
}

// --- TkxCustomCheckBoxViewData ---

TkxTextFlags TkxCustomCheckBoxViewData::GetDrawTextFlags() const {
  TkxCustomCheckBoxProperties* properties = CheckBoxProperties();
  // Right alignment also gives left-aligned text, because there the alignment places the box and
  // the caption runs up to it from the left.
  TkxTextFlags flags = properties->Alignment()->Horz() == taCenter ? tfAlignHCenter : tfAlignLeft;
  flags |= tfShowPrefix | tfSingleLine;
  // Word wrapping and the single-line flag exclude each other, so one is removed when the other is
  // set.
  if (properties->MultiLine()) flags = TkxTextFlags((flags & ~tfSingleLine) | tfWordBreak | tfNoClip);
  flags |= IsInplace || !properties->MultiLine() ? tfAlignVCenter : tfAlignTop;
  return flags;
}

// In place, with no caption and no request to use the alignment, the box is centred. The layout,
// focus and size code all go by this result and not by the property.
TAlignment TkxCustomCheckBoxViewData::EffectiveAlignment() const {
  TkxCustomCheckBoxProperties* properties = CheckBoxProperties();
  if (!IsInplace || properties->UseAlignmentWhenInplace() || !Caption.empty())
    return properties->Alignment()->Horz();
  return taCenter;
}

TSize TkxCustomCheckBoxViewData::GetGlyphSize(const TkxCustomCheckBoxViewInfo& AInfo) const {
  // HasGlyph implies a count above zero, so the division is defined. A 78 by 13 strip with 6 cells
  // gives 13 by 13.
  if (AInfo.HasGlyph) return TSize{AInfo.Glyph->Width() / AInfo.GlyphCount, AInfo.Glyph->Height()};
  if (AInfo.SkinPainter != nullptr) return AInfo.SkinPainter->GetCheckBoxGlyphSize();
  if (AInfo.NativeStyle) return TkxWinXPLookAndFeelPainter::Class()->GetCheckBoxGlyphSize();
  return TkxStandardLookAndFeelPainter::Class()->GetCheckBoxGlyphSize();
}

// Splits the client area into box and caption. Standalone and left-aligned, an area of 100 by 21
// with a 13 by 13 glyph first gives check (2,2,98,19) and text (2,1,98,19). Centring moves the box
// to (2,4,15,17), and the caption starts 3 pixels further, at 18.
void TkxCustomCheckBoxViewData::CalcCheckBoxRects(TkxCustomCheckBoxViewInfo& AInfo, TSize AGlyphSize) const {
  TRect text = AInfo.ClientRect, check = AInfo.ClientRect;
  if (IsInplace) {
    if (AInfo.CheckAlignment == taLeftJustify) {
      text.Right -= 2;
      check.Left += 2;
    } else if (AInfo.CheckAlignment == taRightJustify) {
      text.Left += 2;
      check.Right -= 2;
    }
    const TRect offsets = GetContentOffsets();
    text.Top += offsets.Top;
    text.Bottom -= offsets.Bottom;
  } else {
    text = TRect{text.Left + 2, text.Top + 1, text.Right - 2, text.Bottom - 2};
    InflateRect(&check, -2, -2);
  }
  const Integer checkHeight = check.Bottom - check.Top;
  // A glyph taller than the area is not centred; it starts at the top and runs out below.
  if (AGlyphSize.cy < checkHeight) check.Top += (checkHeight - AGlyphSize.cy) / 2;
  check.Bottom = check.Top + AGlyphSize.cy;
  // When the glyph takes the whole width, the caption gets an empty rectangle and the box may
  // reach past the right edge.
  if (AGlyphSize.cx >= check.Right - check.Left) {
    text.Right = text.Left;
    check.Right = check.Left + AGlyphSize.cx;
  } else if (AInfo.CheckAlignment == taCenter) {
    check.Left += (check.Right - check.Left - AGlyphSize.cx) / 2;
    check.Right = check.Left + AGlyphSize.cx;
  } else if (AInfo.CheckAlignment == taRightJustify) {
    check.Left = check.Right - AGlyphSize.cx;
    text.Right = check.Left - 3;
  } else {
    check.Right = check.Left + AGlyphSize.cx;
    text.Left = check.Right + 3;
  }
  // A disabled caption that neither theme nor skin draws gets one more pixel to the right and
  // below.
  if (!Enabled && !AInfo.NativeStyle && AInfo.SkinPainter == nullptr) {
    text.Right += 1;
    text.Bottom += 1;
  }
  AInfo.TextRect = text;
  AInfo.CheckBoxRect = check;
}

// The order of the tests sets the priority: disabled beats a held space key, which beats design
// time and the mouse. The mouse test uses the whole bounds, so pointing at the caption also makes
// the box hot.
TkxCheckGlyphState TkxCustomCheckBoxViewData::CalculateGlyphState(const TkxCustomCheckBoxViewInfo& AInfo, TPoint P,
                                                                  Integer Button, TShiftState Shift) const {
  if (!Enabled) return cgsDisabled;
  if (SpaceKeyPressed) return cgsPressed;
  if (Designing) return cgsNormal;
  if (!PtInRect(&AInfo.Bounds, P)) return cgsNormal;
  if (Shift.Empty()) return cgsHot;
  // Pressed needs the left button alone, and either this event is for that button or the box was
  // pressed already. Moving in with the button held down from elsewhere leaves the box normal.
  if (Shift == TShiftState{ssLeft} && (Button == kxmbLeft || AInfo.CheckGlyphState == cgsPressed)) return cgsPressed;
  return cgsNormal;
}

// Needs the alignment, text and text rectangle already in AInfo, so it runs after
// CalcCheckBoxRects. It starts by clearing FocusRect, so each early return means no focus is
// shown.
void TkxCustomCheckBoxViewData::CalculateFocusRect(TCanvas* Canvas, TkxCustomCheckBoxViewInfo& AInfo) const {
  AInfo.FocusRect = TRect{};
  if (!IsEditorFocused()) return;
  const bool center = AInfo.CheckAlignment == taCenter;
  // Where a caption can show, focus goes around the text and a centred box gets none. In place
  // without a caption it is the reverse: a centred box shows focus, provided bit 0x10 of
  // PaintOptions is set.
  const bool shows = !IsInplace || CheckBoxProperties()->ShowsCaptionInplace() ? !center
                                                                              : center && (AInfo.PaintOptions & 0x10) != 0;
  if (!shows) return;
  TRect r{};
  if (center) {
    r = ShrunkCheckRect(AInfo.ClientRect, 1);
  } else if (!AInfo.Text.empty()) {
    r = AInfo.TextRect;
    // Without FullFocusRect the rectangle shrinks to the measured text. With no canvas nothing can
    // be measured, and the full text rectangle is used.
    if (!CheckBoxProperties()->FullFocusRect() && Canvas != nullptr) {
      TkxCanvas canvas(Canvas);
      if (AInfo.Font != nullptr) canvas.SetFont(AInfo.Font);
      canvas.CalcTextRect(AInfo.Text, r, AInfo.TextFlags);
    }
    InflateRect(&r, 1, 1);
  }
  if (IsRectEmpty(&r)) return;
  if (center) {
    r.Top = std::max(r.Top, AInfo.ClientRect.Top);
    r.Bottom = std::min(r.Bottom, AInfo.ClientRect.Bottom);
  } else {
    // The rectangle may exceed the text area by 1 pixel, except at top and bottom in place, where
    // it stays 1 pixel inside. It also ends a pixel before the right border.
    TRect limit = AInfo.TextRect;
    if (IsInplace) InflateRect(&limit, 1, -1);
    else InflateRect(&limit, 1, 1);
    IntersectRect(&r, &r, &limit);
    r.Right = std::min(r.Right, AInfo.BorderRect.Right - 1);
  }
  AInfo.FocusRect = r;
}

void TkxCustomCheckBoxViewData::Calculate(TCanvas* Canvas, const TRect& ABounds, TPoint P, Integer Button,
                                          TShiftState Shift, TkxCustomEditViewInfo& AViewInfo, bool IsMouseEvent) {
  // The base runs first: the steps below read fields such as NativeStyle and SkinPainter that this
  // method does not set itself.
  TkxCustomEditViewData::Calculate(Canvas, ABounds, P, Button, Shift, AViewInfo, IsMouseEvent);
  auto& info = static_cast<TkxCustomCheckBoxViewInfo&>(AViewInfo);
  TkxCustomCheckBoxProperties* properties = CheckBoxProperties();
  // The box has no border of its own: the whole bounds are its client area.
  info.BorderRect = ABounds;
  info.ClientRect = ABounds;
  info.IsEditClass = true;
  info.DrawSelectionBar = false;
  info.PopupOpen = false;
  info.TextFlags = GetDrawTextFlags();
  info.Text = Caption;
  info.Designing = Designing;
  info.HostedAsInnerControl = HostedAsInnerControl;
  if (!IsInplace && Edit != nullptr) info.Transparent = Edit->Transparent();
  info.CheckAlignment = EffectiveAlignment();
  const TkxEditBorderStyle styleBorder = GetEditStyle()->BorderStyle();
  // The value 2 marks a hot-tracked box that is focused or under the mouse and switches the border
  // style. At design time and in place there is no tracking.
  const Integer hot = Designing || IsInplace || !GetEditStyle()->HotTrack() ? 0 : (FocusedOrHot ? 2 : 1);
  // Indexed by the ordinal of the style's border style, so the entries must follow the order of
  // TkxEditBorderStyle and grow with it.
  static constexpr TkxEditBorderStyle kHotBorders[] = {ebsFlat, ebsThick, ebsThick, ebs3D, ebs3D, ebsUltraFlat,
                                                        ebsOffice11};
  info.CheckBorderStyle = hot == 2 ? kHotBorders[styleBorder] : styleBorder;
  info.Glyph = properties->GetGlyph();
  info.GlyphCount = properties->GlyphCount();
  info.NullStyle = properties->NullStyle();
  info.HasGlyph = info.GlyphCount > 0 && info.Glyph != nullptr;
  // Strips, skins and themes fill the box rectangle themselves and need no ring; classic frames
  // leave 2 pixels less their width.
  info.CheckBorderOffset = info.NativeStyle || info.HasGlyph || info.SkinPainter != nullptr
                               ? 0
                               : 2 - GetContainerBorderWidth(info.CheckBorderStyle);
  // The order counts here: the rectangles need the glyph fields and alignment set above, and the
  // focus rectangle needs the text rectangle.
  CalcCheckBoxRects(info, GetGlyphSize(info));
  // info still holds the glyph state of the previous calculation at this point, which is how a
  // press is carried on from one mouse move to the next.
  info.CheckGlyphState = CalculateGlyphState(info, P, Button, Shift);
  CalculateFocusRect(Canvas, info);
  // In place, a single border is highlighted when hot, and at design time unless the box is
  // disabled.
  if (IsInplace && info.CheckBorderStyle == ebsSingle)
    info.BorderColor = info.CheckGlyphState == cgsHot || (Designing && info.CheckGlyphState != cgsDisabled)
                           ? clHighlight
                           : clBtnShadow;
  info.TextColorAssigned = GetEditStyle()->IsValueAssigned(csvTextColor);
}

void TkxCustomCheckBoxViewData::EditValueToDrawValue(TCanvas* Canvas, const Variant& AEditValue,
                                                     TkxCustomEditViewInfo& AViewInfo) {
  auto& info = static_cast<TkxCustomCheckBoxViewInfo&>(AViewInfo);
  // With HideText the box is drawn checked whatever the value is.
  info.State = HideText ? cbsChecked : CheckBoxProperties()->EditValueToState(AEditValue);
  if (IsInplace && !CheckBoxProperties()->ShowsCaptionInplace()) info.Text.clear();
  // Calculated again because it depends on the text, which may just have been cleared; a box that
  // is not centred then has no focus rectangle.
  CalculateFocusRect(Canvas, info);
}

// Works from the rectangles in the view info, so Calculate has to run before it. The sizes found
// here are added to those of the base class.
void TkxCustomCheckBoxViewData::GetFixedPartSize(TCanvas* Canvas, TkxCustomEditViewInfo& AViewInfo, TSize& FixedSize,
                                                 TSize& MinContentSize) {
  TkxCustomEditViewData::GetFixedPartSize(Canvas, AViewInfo, FixedSize, MinContentSize);
  auto& info = static_cast<TkxCustomCheckBoxViewInfo&>(AViewInfo);
  TSize size{info.CheckBoxRect.Right - info.CheckBoxRect.Left, info.CheckBoxRect.Bottom - info.CheckBoxRect.Top};
  const bool center = info.CheckAlignment == taCenter;
  TkxCanvas canvas(Canvas);
  canvas.SetFont(GetEditStyle()->GetEffectiveFont());
  if (IsInplace) {
    // In place, the caption's width is added to everything in the bounds that is not text. With
    // bounds of 100, a text area of 80 and a caption of 50, the result is 50 + 20 = 70.
    if (!Caption.empty() && !center)
      size.cx = canvas.GetTextWidth(StripHotKeyPrefixes(Caption)) + (info.Bounds.Right - info.Bounds.Left) -
                (info.TextRect.Right - info.TextRect.Left);
    else
      size.cx += 4;
    // Adds 2 to the height for a border offset of 0 and nothing for an offset of 1.
    size.cy += 2 * (1 - info.CheckBorderOffset);
  } else {
    // Matches the 2 pixels that CalcCheckBoxRects leaves above and below a standalone box.
    size.cy += 4;
  }
  // "Gg" stands in for the text where one line's height is enough. A standalone caption is
  // measured itself, since it may wrap to several lines.
  const std::string text = center || IsInplace ? std::string("Gg") : StripHotKeyPrefixes(Caption);
  Integer width = info.TextRect.Right - info.TextRect.Left;
  if (!Enabled && !info.NativeStyle) width -= 1;
  // A width of at least 1 keeps the measurement usable when the text rectangle is empty.
  TRect r{0, 0, std::max(width, 1), 0};
  // The prefix flag is removed because the hot key marks are already stripped from the text.
  canvas.CalcTextRect(text.empty() ? std::string("Gg") : text, r, TkxTextFlags(GetDrawTextFlags() & ~tfShowPrefix));
  size.cy = std::max(size.cy, r.Bottom - r.Top);
  FixedSize.cx += size.cx;
  FixedSize.cy += size.cy;
}
