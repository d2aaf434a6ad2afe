// The Default theme's frames: docks, dock panels, floating windows, toolbars and status bars.
#include <array>

#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/non_client/caption_paint.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/system/system_parameters.h"
#include "toolbar/support/rp_tb_colors.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_gdi_colors.h"
#include "toolbar/support/rp_tb_gradients.h"
#include "toolbar/themes/default/rp_tbt_default_parts.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_frame_geometry.h"

namespace {

constexpr TrpTBGlyphPattern kPanelCross = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
constexpr TrpTBGlyphPattern kToolbarCross = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00};
constexpr UINT kCaptionTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// Pressed is tested before hot, so a state with both bits gives 3; hot alone gives 2 and neither
// gives 1.
Integer CloseButtonStatePart(Integer State) { return (State & CDBS_PRESSED) != 0 ? 3 : (State & CDBS_HOT) != 0 ? 2 : 1; }

// A close button cell of a toolbar or dock panel: themed TOOLBAR button or classic edges; the
// cell comes back where the cross goes (offset when pushed).
void DrawCloseCell(HDC DC, TRect& Cell, Integer State) {
  const bool pushed = (State & CDBS_PRESSED) != 0;
  // The background goes to the unshifted cell and only then does the cell move, so a pushed button
  // keeps its place while the cross the caller draws next sits one pixel down and right.
  if (DrawThemePart(tcToolbar, DC, 1, CloseButtonStatePart(State), Cell)) {
    if (pushed) OffsetRect(&Cell, 1, 1);
    return;
  }
  TRect edge = Cell;
  if (pushed) {
    DrawEdge(DC, &edge, BDR_SUNKENOUTER, BF_RECT);
    OffsetRect(&Cell, 1, 1);
  } else if ((State & CDBS_HOT) != 0) {
    DrawEdge(DC, &edge, BDR_RAISEDINNER, BF_RECT);
  }
}

// A null caption is drawn as an empty string. The clear brush keeps a box from being painted
// behind the text, and on return the brush is solid, whatever style it had before.
void DrawCaptionText(TCanvas* Canvas, const char* Caption, TRect R, UINT Format, bool Rotated, TColor C) {
  Canvas->Font()->Assign(CaptionFont());
  Canvas->Font()->SetColor(C);
  Canvas->Brush()->SetStyle(bsClear);
  HDC dc = Canvas->Handle();
  const std::string text = Caption != nullptr ? Caption : "";
  if (Rotated) DrawRotatedText(dc, text, R, Format);
  else DrawTextA(dc, text.c_str(), Integer(text.size()), &R, Format);
  Canvas->Brush()->SetStyle(bsSolid);
}

// N is the diagonal's distance from the corner and is advanced here, so successive calls step up
// and left by one pixel. With N at 0 the line goes from (Right - 2, Bottom - 2) to (Right - 1,
// Bottom - 3).
void DrawSizeGripLine(HDC DC, const TRect& R, Integer& N, TColor C) {
  DrawLineColor(DC, R.Right - N - 2, R.Bottom - 2, R.Right - 1, R.Bottom - N - 3, C);
  ++N;
}

}  // namespace

void TrpTBTDefaultTheme::DrawDockBackground(TCanvas* Canvas, const TRect&, const TRect& ARect, Integer Position) {
  TRect r = ARect;
  if (Position == 3 || Position == 4) ++r.Bottom;
  DrawThemePart(tcRebar, Canvas->Handle(), 0, 0, r);   // without visual styles the dock paints itself
}

// Works from the outside in: the frames, then the caption strip with its close cell and text. The
// small caption height sets both the strip's thickness and the close cell's length; a side caption
// swaps the axes.
void TrpTBTDefaultTheme::DrawDockPanelFrame(TCanvas* Canvas, const TRect& ARect,
                                            const TrpTBTDockPanelDrawInfo& PanelInfo) {
  HDC dc = Canvas->Handle();
  const Integer c = GetSystemMetrics(SM_CYSMCAPTION);
  const bool horizontal = PanelInfo.CaptionHorizontal != 0, captioned = PanelInfo.ShowCaption != 0;
  TRect r = ARect;
  FrameRectColor(dc, r, buttonFaceColor_, true);
  TRect inner = r;
  if (captioned) (horizontal ? inner.Top : inner.Left) += c;
  FrameRectColor(dc, inner, clWindow, false);
  if (!captioned) return;
  TRect strip = horizontal ? TRect{r.Left, r.Top, r.Right, r.Top + c} : TRect{r.Left, r.Top, r.Left + c, r.Bottom};
  // BF_ADJUST shrinks the strip by the edge just drawn, so the backgrounds painted below do not
  // cover it.
  DrawEdge(dc, &strip, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  const auto background = [&](const TRect& area) {
    if (UseVisualStyles())
      FillRectGradient(dc, area, AddToColor(buttonFaceColor_, 12), AddToColor(buttonFaceColor_, -12), horizontal);
    else
      FillRectColor(dc, area, buttonFaceColor_);
  };
  if ((PanelInfo.CloseButtonState & CDBS_VISIBLE) != 0) {
    TRect cell = strip;
    // The strip's new end and the cell's start get the same value, so the two meet without
    // overlap. This also keeps the later background(strip) from painting over the finished cross.
    if (horizontal) strip.Right = cell.Left = strip.Right - c;
    else strip.Bottom = cell.Top = strip.Bottom - c;
    background(cell);
    // For a horizontal caption with c at 17, the cell is 17 by 15 inside the strip's edge. It
    // becomes 15 by 13 here, 14 by 13 after the next step, and 10 by 9 for the cross.
    InflateRect(&cell, -1, -1);
    (horizontal ? cell.Left : cell.Top) += 1;
    DrawCloseCell(dc, cell, PanelInfo.CloseButtonState);
    InflateRect(&cell, -2, -2);
    DrawGlyphPattern(dc, cell, 7, 6, kPanelCross, clBtnText);
  }
  background(strip);
  TRect text = strip;
  if (horizontal) InflateRect(&text, -2, 0);
  else InflateRect(&text, 0, -2);
  // DT_NOPREFIX shows an ampersand in the caption as it stands, unlike the themed floating
  // caption, whose DT_HIDEPREFIX takes it as a mnemonic mark and hides it.
  DrawCaptionText(Canvas, PanelInfo.Caption, text, kCaptionTextFormat | DT_NOPREFIX, !horizontal, clBtnText);
}

// The border goes first because its themed top piece also spans the caption's height, and the text
// and button are then laid on it. One test of window part 2 picks the themed or classic path for
// border and caption alike.
void TrpTBTDefaultTheme::DrawFloatingFrame(TCanvas* Canvas, const TRect& ARect,
                                           const TrpTBTFloatingDrawInfo& FloatingInfo) {
  const TrpTBTFloatingDrawInfo& f = FloatingInfo;
  HDC dc = Canvas->Handle();
  const Integer state = f.Active != 0 ? 1 : 2, cap = GetSystemMetrics(SM_CYSMCAPTION);
  const bool themed = ThemePartHandle(tcWindow, 2) != nullptr;
  if ((f.RedrawParts & WRP_BORDER) != 0) {
    if (themed) {
      const TPoint b = f.BorderSize;
      // The sides start where the top piece ends and stop where this bottom one begins. With a
      // border of 3 and a caption height of 17, the top piece is 20 rows high.
      DrawThemePart(tcWindow, dc, 12, state, {ARect.Left, ARect.Bottom - b.Y, ARect.Right, ARect.Bottom});
      DrawThemePart(tcWindow, dc, 2, state, {ARect.Left, ARect.Top, ARect.Right, ARect.Top + b.Y + cap});
      DrawThemePart(tcWindow, dc, 10, state, {ARect.Left, ARect.Top + b.Y + cap, ARect.Left + b.X, ARect.Bottom - b.Y});
      DrawThemePart(tcWindow, dc, 11, state, {ARect.Right - b.X, ARect.Top + b.Y + cap, ARect.Right, ARect.Bottom - b.Y});
    } else {
      // BF_MIDDLE would fill the whole window, so the interior is clipped away first. Restoring
      // the DC lifts that clip; otherwise the caption drawn next would be cut off.
      const int saved = SaveDC(dc);
      ExcludeClipRect(dc, ARect.Left + f.BorderSize.X, ARect.Top + f.BorderSize.Y, ARect.Right - f.BorderSize.X,
                      ARect.Bottom - f.BorderSize.Y);
      TRect r = ARect;
      DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
      RestoreDC(dc, saved);
    }
  }
  if (f.ShowCaption == 0) return;
  const bool closeShown = (f.CloseButtonState & CDBS_VISIBLE) != 0;
  if (themed) {
    // The caption height is what both borders and the client height leave over: a window 100 high
    // with borders of 3 and a client height of 77 leaves 17.
    TRect area{ARect.Left + f.BorderSize.X, ARect.Top + f.BorderSize.Y, ARect.Right - f.BorderSize.X,
               ARect.Bottom - f.BorderSize.Y - f.ClientHeight};
    if ((f.RedrawParts & WRP_CAPTION) != 0) {
      TRect text = area;
      if (closeShown && (f.RedrawParts & WRP_CLOSEBTN) != 0) text.Right -= cap;
      DrawCaptionText(Canvas, f.Caption, text, kCaptionTextFormat | DT_HIDEPREFIX,
                      false, f.Active != 0 ? clCaptionText : clInactiveCaptionText);
    }
    if (closeShown) {
      TRect button{area.Right - area.Height(), area.Top, area.Right, area.Bottom - 1};
      InflateRect(&button, -2, -2);
      DrawThemePart(tcWindow, dc, 19, CloseButtonStatePart(f.CloseButtonState), button);
    }
    return;
  }
  DrawClassicFloatingCaption(dc, f);
}

// Caption and close button can be repainted separately. The caption pass paints everything but the
// button face, including the ring around it, and the button pass paints just that face, so neither
// disturbs the other.
void TrpTBTDefaultTheme::DrawClassicFloatingCaption(HDC DC, const TrpTBTFloatingDrawInfo& f) {
  BOOL gradient = FALSE;
  if (SystemParametersInfoA(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0) == FALSE) gradient = FALSE;
  const bool closeShown = (f.CloseButtonState & CDBS_VISIBLE) != 0;
  const TRect close = GetFloatingCloseButtonRect(f, true);
  if ((f.RedrawParts & WRP_CAPTION) != 0) {
    TRect caption = GetFloatingCaptionRect(f, true, closeShown);
    UINT flags = DC_SMALLCAP | DC_TEXT | (f.Active != 0 ? DC_ACTIVE : 0) | (gradient != FALSE ? DC_GRADIENT : 0);
    const int saved = SaveDC(DC);
    if (closeShown) ExcludeClipRect(DC, close.Left, close.Top, close.Right, close.Bottom);
    ::DrawCaption(f.WindowHandle, DC, &caption, flags);
    RestoreDC(DC, saved);
    const TRect line{caption.Left, caption.Bottom, caption.Right + (closeShown ? close.Width() : 0), caption.Bottom + 1};
    FillRectColor(DC, line, clBtnFace);
  }
  if (!closeShown) return;
  TRect button = close;
  InflateRect(&button, -2, -2);
  if ((f.RedrawParts & WRP_CAPTION) != 0) {
    // With gradients on, the ring takes the colour that the caption gradient reaches at its right
    // end.
    const Integer index = f.Active != 0 ? (gradient != FALSE ? COLOR_GRADIENTACTIVECAPTION : COLOR_ACTIVECAPTION)
                                        : (gradient != FALSE ? COLOR_GRADIENTINACTIVECAPTION : COLOR_INACTIVECAPTION);
    const int saved = SaveDC(DC);
    ExcludeClipRect(DC, button.Left, button.Top, button.Right, button.Bottom);
    FillRectColor(DC, close, SysColor(index));
    RestoreDC(DC, saved);
  }
  if ((f.RedrawParts & WRP_CLOSEBTN) != 0)
    DrawFrameControl(DC, &button, DFC_CAPTION, DFCS_CAPTIONCLOSE | ((f.CloseButtonState & CDBS_PRESSED) != 0 ? DFCS_PUSHED : 0));
}

// The canvas brush must already hold the toolbar's background, because FillRect uses it. A toolbar
// that cannot be dragged shows neither gripper nor close button, whereas dhNone drops just the
// gripper.
void TrpTBTDefaultTheme::DrawToolbarFrame(TCanvas* Canvas, const TRect& ARect,
                                          const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  HDC dc = Canvas->Handle();
  TRect r = ARect;
  Canvas->FillRect(r);
  if (ToolbarInfo.BorderStyle == 1) {
    if (UseVisualStyles())
      DrawEdge3D(dc, r, AddToColor(ToolbarInfo.EffectiveColor, 24), AddToColor(ToolbarInfo.EffectiveColor, -32), false);
    else
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  }
  if (ToolbarInfo.AllowDrag == 0) return;
  const Integer s = GetDragHandleSize(ToolbarInfo);
  const bool vertical = ToolbarInfo.IsVertical != 0;
  const TRect handle = vertical ? TRect{r.Left, r.Top, r.Right, r.Top + s} : TRect{r.Left, r.Top, r.Left + s, r.Bottom};
  if (ToolbarInfo.DragHandleStyle != dhNone) DrawToolbarGripper(dc, handle, ToolbarInfo);
  if ((ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0) DrawToolbarCloseButton(dc, ToolbarInfo);
}

void TrpTBTDefaultTheme::DrawToolbarGripper(HDC DC, const TRect& Handle, const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  const bool vertical = ToolbarInfo.IsVertical != 0;
  const bool closeShown = (ToolbarInfo.CloseButtonState & CDBS_VISIBLE) != 0;
  const Integer s = GetDragHandleSize(ToolbarInfo);
  // Along: the handle's length across the toolbar; the close button's cell is at its far end.
  const Integer alongStart = vertical ? Handle.Left : Handle.Top;
  const Integer alongEnd = (vertical ? Handle.Right : Handle.Bottom) - (closeShown ? s - 1 : 0);
  const Integer acrossStart = vertical ? Handle.Top : Handle.Left;
  const auto bar = [vertical](Integer a0, Integer a1, Integer c0, Integer c1) {
    return vertical ? TRect{a0, c0, a1, c1} : TRect{c0, a0, c1, a1};
  };
  if (ThemePartHandle(tcRebar, vertical ? 2 : 1) != nullptr) {
    // The themed grip's length is cut to a multiple of 4 and centred. On a horizontal toolbar a
    // span of 22 gives a length of 20 and runs from 1 to 22, while a span of 24 starts one earlier
    // and runs from -1 to 24.
    const Integer full = alongEnd - alongStart, length = full & ~3;
    Integer start = alongStart + (full - length) / 2;
    if ((full & 2) == 0) --start;
    const Integer end = start + length + (vertical ? 2 : 1);
    const Integer centre = acrossStart + (s - 6) / 2;
    DrawThemePart(tcRebar, DC, vertical ? 2 : 1, 0, bar(start, end, centre, centre + 6));
    return;
  }
  // Indexed by DragHandleStyle, so the entries must keep the order of its values. From an offset
  // of 2, the two copies of a double grip cover 2 to 5 and 5 to 8 across the handle.
  static constexpr std::array<Integer, 3> kOffsets = {2, 0, 2}, kCloseOffsets = {3, 0, 5};
  const size_t style = size_t(ToolbarInfo.DragHandleStyle);
  const Integer offset = (closeShown ? kCloseOffsets : kOffsets)[style];
  const Integer end = alongEnd - (closeShown ? 2 : 0);
  for (Integer copy = 0; copy < (ToolbarInfo.DragHandleStyle == dhDouble ? 2 : 1); ++copy) {
    const Integer c0 = acrossStart + offset + 3 * copy;
    TRect grip = bar(alongStart + 1, end - 1, c0, c0 + 3);
    DrawEdge(DC, &grip, BDR_RAISEDINNER, BF_RECT);
    SetPixelV(DC, grip.Left, grip.Bottom - 1, ColorToRGB(clBtnHighlight));
  }
}

void TrpTBTDefaultTheme::DrawToolbarCloseButton(HDC DC, const TrpTBTToolbarDrawInfo& ToolbarInfo) {
  TRect cell = GetToolbarCloseButtonRect(ToolbarInfo);
  const Integer shorten = UseVisualStyles() ? 1 : 2;
  cell.Bottom -= shorten;
  if (ToolbarInfo.IsVertical != 0) cell.Left += shorten;
  else cell.Right -= shorten;
  DrawCloseCell(DC, cell, ToolbarInfo.CloseButtonState);
  DrawGlyphPattern(DC, cell, 7, 7, kToolbarCross, clBtnText);
}

void TrpTBTDefaultTheme::DrawStatusBarPart(TCanvas* Canvas, const TRect& ARect, Integer Part) {
  HDC dc = Canvas->Handle();
  if (Part >= 0 && Part <= 3 && DrawThemePart(tcStatus, dc, Part, 0, ARect)) return;
  TRect r = ARect;
  switch (Part) {
    case 0: FillRectColor(dc, r, statusColor_); return;
    case 1: r.Right -= 2; [[fallthrough]];
    case 2: DrawEdge3D(dc, r, clBtnShadow, clBtnHighlight, false); return;
    case 3: break;
    default: return;
  }
  Integer n = 0;
  const Integer size = MinInt(r.Width(), r.Height());
  // Sizes of 15 or more get 4 lines a pass and 12 in all, 9 to 14 get 3 and 9, and 8 or less get 2
  // and 6, so the grip shrinks with the bar. From 9 to 11 the third line is a gap in the status
  // colour, not a second shadow line.
  for (int i = 0; i < 3; ++i) {
    if (size > 8) {
      if (size >= 15) DrawSizeGripLine(dc, r, n, statusColor_);
      DrawSizeGripLine(dc, r, n, size >= 12 ? clBtnShadow : statusColor_);
    }
    DrawSizeGripLine(dc, r, n, clBtnShadow);
    DrawSizeGripLine(dc, r, n, clBtnHighlight);
  }
  // n now holds the number of lines drawn, so this path follows the bottom row and right column as
  // far as the grip reaches.
  const std::array<TPoint, 3> corner = {TPoint{r.Right - n - 1, r.Bottom - 1}, {r.Right - 1, r.Bottom - 1},
                                        {r.Right - 1, r.Bottom - n - 2}};
  PolylineColor(dc, corner.data(), 2, statusColor_);
}
