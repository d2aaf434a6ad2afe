/*
 * Draws the parts of a cell on a canvas supplied by the caller: colour bands, centred text, an
 * error zig-zag, a drop-down button and bitmaps. Pen and brush changes are not undone, so later
 * drawing on that canvas has to set its own. The two gradient functions share one rounding and
 * clamping helper. The combo button tries the visual style first and falls back to the classic
 * frame control, and a resource bitmap is loaded and then passed to the routine that replaces its
 * transparent colour.
 */
#include "grid/foundation/base/cell_drawing.h"

#include <algorithm>
#include <memory>

#include "grid/foundation/text/theme_api.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/edit/edit.h"
#include "platform/user/system/resource_bitmap.h"
#include "platform/user/messages/send_message.h"
#include "platform/window_classes/edit/edit_window.h"

namespace {

// A channel of From moved by Delta, kept within a byte.
Integer Channel(Integer From, double Delta) { return std::clamp<Integer>(From + Integer(Round(Delta)), 0, 255); }

}  // namespace

void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, Integer Steps, const TRect& Rect,
                  bool Horizontal) {
  // System colours are resolved to real RGB values first, because the channels are interpolated
  // one by one.
  const COLORREF from = ColorToRGB(FromColor);
  if (ToColor == clNone) {
    Canvas->Brush()->SetColor(TColor(from));
    Canvas->Pen()->SetColor(TColor(from));
    Canvas->FillRect(Rect);
    return;
  }
  const COLORREF to = ColorToRGB(ToColor);
  const Integer steps = std::max(Steps, 1);
  const double step = double(Horizontal ? Rect.Width() : Rect.Height()) / steps;
  // The extra pixel makes neighbouring bands overlap, so rounding leaves no gap. For a height of
  // 100 and 64 steps, step is 1.5625 and a band 3 pixels long; band 1 starts at 2 and band 2 at 3.
  const Integer bandLength = Integer(Round(step)) + 1;
  for (Integer k = 0; k < steps; ++k) {
    // Dividing by steps stops the last band just short of ToColor: from 0 to 255 in 64 steps, band
    // 63 gets 251.
    const auto channel = [&](BYTE f, BYTE t) { return Channel(f, double(k) * (Integer(t) - Integer(f)) / steps); };
    const TColor color = TColor(RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                                    channel(GetBValue(from), GetBValue(to))));
    // Computed from k afresh, so rounding errors do not add up over the bands.
    const Integer start = Integer(Round(k * step));
    TRect band = Rect;
    if (Horizontal) {
      band.Left = Rect.Left + start;
      band.Right = std::min(band.Left + bandLength, Rect.Right);
    } else {
      band.Top = Rect.Top + start;
      band.Bottom = std::min(band.Top + bandLength, Rect.Bottom);
    }
    Canvas->Brush()->SetColor(color);
    Canvas->Pen()->SetColor(color);
    Canvas->FillRect(band);
  }
}

TColor GradientStepColor(TColor FromColor, TColor ToColor, Integer FirstStep, Integer LastStep, Integer Step) {
  // Equal steps would make span 0 and the division below meaningless.
  if (ToColor == clNone || FirstStep == LastStep) return FromColor;
  const COLORREF from = ColorToRGB(FromColor);
  const COLORREF to = ColorToRGB(ToColor);
  const double span = double(LastStep) - FirstStep;
  // Step counts from 0, not from FirstStep. With steps 0 to 10 and a channel from 0 to 200, step 5
  // gives 100; a step outside the span is held by the clamp.
  const auto channel = [&](BYTE f, BYTE t) { return Channel(f, (Integer(t) - Integer(f)) / span * Step); };
  return TColor(RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                    channel(GetBValue(from), GetBValue(to))));
}

void FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color) {
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(Rect);
}

void DrawCentredText(TCanvas* Canvas, const TRect& Rect, const std::string& Text) {
  const TSize extent = Canvas->TextExtent(Text);
  Canvas->Brush()->SetStyle(bsClear);
  // Text wider than Rect starts left of it and loses both ends: a width of 50 and an extent of 80
  // give an offset of -15.
  Canvas->TextRect(Rect, Rect.Left + (Rect.Width() - extent.cx) / 2, Rect.Top + (Rect.Height() - extent.cy) / 2, Text);
}

void DrawErrorUnderline(TWinControl* Parent, TCanvas* Canvas, const std::string& Text, const TRect& Rect,
                        Integer Offset, Integer Start, Integer Length) {
  // The positions come from a hidden edit control laid out like the cell's text.
  TPoint first{};
  TPoint last{};
  {
    // The control lives only in this block and is destroyed before the drawing starts. It gets its
    // parent before Handle is used, as a child window needs one.
    std::unique_ptr<TEdit> edit(new TEdit(nullptr));
    edit->SetVisible(false);
    edit->SetParent(Parent);
    edit->SetBoundsRect(Rect);
    edit->SetText(Text);
    const auto position = [&](Integer index) {
      // The message packs x and y into two 16-bit halves, read as signed so that a character
      // scrolled out to the left keeps its negative x.
      const LRESULT at = SendMessageA(edit->Handle(), EM_POSFROMCHAR, WPARAM(index), 0);
      return TPoint{SmallInt(LOWORD(at)), SmallInt(HIWORD(at))};
    };
    const Integer lastIndex = Start + Length - 1;
    first = position(Start);
    if (lastIndex < Integer(Text.size())) {
      last = position(lastIndex);
    } else {
      // Past the end of the text: 4 pixels right of the last character.
      last = Text.empty() ? TPoint{} : position(Integer(Text.size()) - 1);
      last.X += 4;
    }
  }
  TPen* pen = Canvas->Pen();
  pen->SetColor(clRed);
  pen->SetWidth(2);
  const Integer endX = Rect.Left + last.X;
  const Integer baseY = Rect.Top + last.Y + Offset;
  Integer x = Rect.Left + first.X;
  Canvas->MoveTo(x, Rect.Top + first.Y + Offset + 3);
  bool up = true;   // the first step rises from the lower offset
  const auto step = [&] {
    x += 3;
    Canvas->LineTo(x, baseY + (up ? 0 : 3));
    up = !up;
  };
  while (x < endX) step();
  // One step more than the loop needs, so a single character, where x equals endX at once, still
  // gets a stroke. From x 10 to endX 20 the loop stops at 22 and this ends at 25.
  step();
}

bool DrawThemedComboButton(HDC DC, HWND Window, const TRect& Button, int State) {
  if (VerUZED::OpenThemeData() == nullptr || VerUZED::DrawThemeBackground() == nullptr ||
      VerUZED::CloseThemeData() == nullptr)
    return false;
  HTHEME theme = VerUZED::OpenThemeData()(Window, u"combobox");
  if (theme == nullptr) return false;
  VerUZED::DrawThemeBackground()(theme, DC, 1, State, &Button, nullptr);
  VerUZED::CloseThemeData()(theme);
  return true;
}

void DrawComboButton(TCanvas* Canvas, HWND Window, const TRect& Rect, bool Themed) {
  TRect button{Rect.Right - 18, Rect.Top + 1, Rect.Right - 2, Rect.Bottom - 1};
  if (Themed && DrawThemedComboButton(Canvas->Handle(), Window, button, 1)) return;
  DrawFrameControl(Canvas->Handle(), &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
}

void DrawBitmapTransparent(TCanvas* Canvas, TBitmap* Bitmap, TColor Background, const TRect& Rect) {
  const Integer width = Bitmap->Width();
  const Integer height = Bitmap->Height();
  // Leaves before the corner pixel is read, which an empty bitmap does not have.
  if (width <= 0 || height <= 0) return;
  const TRect whole{0, 0, width, height};
  TBitmap copy;
  copy.SetSize(width, height);
  // The brush must be set before BrushCopy, which puts its colour in place of the transparent one.
  copy.Canvas()->Brush()->SetColor(Background);
  copy.Canvas()->BrushCopy(whole, Bitmap, whole, Bitmap->Canvas()->Pixels(0, 0));
  // Only the top-left of Rect counts: a larger bitmap runs past its right and bottom edges.
  Canvas->CopyRect(TRect{Rect.Left, Rect.Top, Rect.Left + width, Rect.Top + height}, copy.Canvas(), whole);
}

void DrawResourceBitmap(TCanvas* Canvas, TColor Background, const TRect& Rect, const std::string& Name) {
  HBITMAP handle = LoadBitmapA(nullptr, Name.c_str());
  if (handle == nullptr) return;
  TBitmap bitmap;
  bitmap.SetHandle(handle);
  DrawBitmapTransparent(Canvas, &bitmap, Background, Rect);
}
