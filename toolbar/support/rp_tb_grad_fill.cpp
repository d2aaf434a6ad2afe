/*
 * Fills a rectangle with a two-colour gradient through a routine chosen at run time. GradFill asks
 * GradientRectProc for it, which binds the library if needed and answers either the library
 * version or the line-by-line one. The binding lives in one static state that FinalizeGradFill
 * resets.
 */
#include "toolbar/support/rp_tb_grad_fill.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/shims/libraries/image_blending.h"
#include "platform/ui/graphics/canvas.h"
#include "toolbar/support/rp_tb_gdi_colors.h"

namespace {

struct GradFillState {
  HMODULE library = nullptr;
  bool initialised = false;
  GradientFillProc gradientFill = nullptr;   // the library's export; null while unbound or absent
  TrpTBGradientRectProc rectProc = nullptr;
};

GradFillState& GradFillModule() {
  static GradFillState state;
  return state;
}

// A 16-bit vertex channel holds the 8-bit component in its high byte.
COLOR16 VertexChannel(COLORREF C, int Shift) { return COLOR16(((C >> Shift) & 0xFF) << 8); }

TRIVERTEX GradVertex(LONG X, LONG Y, TColor C) {
  const COLORREF rgb = ColorToRGB(C);
  return TRIVERTEX{X, Y, VertexChannel(rgb, 0), VertexChannel(rgb, 8), VertexChannel(rgb, 16), 0};
}

// Multiplying before dividing keeps the precision. From 0 to 255 with N = 4, steps 1 to 4 give 63,
// 127, 191 and 255; I = N lands exactly on End.
Integer GradStep(Integer Start, Integer End, Integer I, Integer N) { return Start + (End - Start) * I / N; }

TColor GradLineColor(COLORREF Start, COLORREF End, Integer I, Integer N) {
  Integer channels[3];
  for (int k = 0; k < 3; ++k)
    channels[k] = GradStep(Integer((Start >> (8 * k)) & 0xFF), Integer((End >> (8 * k)) & 0xFF), I, N);
  return TColor(RGB(channels[0], channels[1], channels[2]));
}

}  // namespace

void InitGradientFill() {
  GradFillState& s = GradFillModule();
  if (s.initialised) return;
  s.library = LoadLibraryA("msimg32.dll");
  if (s.library != nullptr) s.gradientFill = reinterpret_cast<GradientFillProc>(GetProcAddress(s.library, "GradientFill"));
  s.rectProc = s.gradientFill != nullptr ? GradientRectMsImg : GradientRectFallback;
  // Set even when the library or its export is absent, so a failed load is not retried on each
  // fill.
  s.initialised = true;
}

void FinalizeGradFill() {
  GradFillState& s = GradFillModule();
  if (s.library != nullptr) FreeLibrary(s.library);
  // The reset also drops the export's address, which is invalid once the library is freed, and
  // clears initialised so that binding can happen again.
  s = GradFillState{};
}

TrpTBGradientRectProc GradientRectProc() {
  InitGradientFill();
  return GradFillModule().rectProc;
}

void GradientRectMsImg(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical) {
  // A caller may still hold this routine's address after FinalizeGradFill, so the library is bound
  // again here if necessary.
  InitGradientFill();
  const GradientFillProc fill = GradFillModule().gradientFill;
  if (fill == nullptr) return;   // the library went away: its stand-in draws nothing
  const TRIVERTEX vertices[2] = {GradVertex(R.Left, R.Top, StartColor), GradVertex(R.Right, R.Bottom, EndColor)};
  GRADIENT_RECT mesh{0, 1};
  fill(DC, vertices, 2, &mesh, 1, Vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void GradientRectFallback(HDC DC, const TRect& R, TColor StartColor, TColor EndColor, bool Vertical) {
  const Integer n = Vertical ? R.Bottom - R.Top : R.Right - R.Left;
  if (n < 1) return;
  const COLORREF start = ColorToRGB(StartColor), end = ColorToRGB(EndColor);
  for (Integer i = 1; i <= n; ++i) {
    const TRect line = Vertical ? TRect{R.Left, R.Top + i - 1, R.Right, R.Top + i}
                                : TRect{R.Left + i - 1, R.Top, R.Left + i, R.Bottom};
    FillRectColor(DC, line, GradLineColor(start, end, i, n));
  }
}

void GradFill(TCanvas* Canvas, const TRect& Rect, TColor Color1, TColor Color2, bool Vertical) {
  // The colours are swapped on purpose: Color2 is the start colour and Color1 the end.
  GradientRectProc()(Canvas->Handle(), Rect, Color2, Color1, Vertical);
}

const Unit rpTBGradFillUnit = {"rpTBGradFill", nullptr, FinalizeGradFill};
