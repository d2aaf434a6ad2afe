/*
 * Draws text at an angle by selecting a turned GDI font into a canvas's context for the length of
 * one output call. Both drawing routines share one helper that prepares the canvas, runs the given
 * output and puts the context back, and differ only in how they output the text.
 */
#include "report/output/draw_commands/rp_draw_routines.h"

#include <cstring>

#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_out.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/types/rp_units.h"

float MMThousandthsToInches(Integer Value) { return FromMMThousandths(Value, utInches, 0, nullptr); }

HFONT CreateRotatedFont(const TFont* Font, Integer Angle) {
  LOGFONTA font{};
  // A negative height asks GDI for the character height rather than the cell height. Size 10 at 96
  // pixels per inch is 13.33, which gives -13.
  font.lfHeight = -static_cast<LONG>(Round(static_cast<double>(Font->Size()) * Font->PixelsPerInch() / 72.0));
  font.lfWidth = 0;
  // GDI counts in tenths of a degree, so 90 becomes 900.
  font.lfEscapement = Angle * 10;
  font.lfOrientation = Angle * 10;
  font.lfWeight = Font->Style().Contains(fsBold) ? FW_BOLD : FW_DONTCARE;
  font.lfItalic = Font->Style().Contains(fsItalic) ? 1 : 0;
  font.lfUnderline = Font->Style().Contains(fsUnderline) ? 1 : 0;
  font.lfStrikeOut = Font->Style().Contains(fsStrikeOut) ? 1 : 0;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  // The structure starts zeroed and the copy stops one byte short, so a long name is cut but still
  // terminated.
  std::strncpy(font.lfFaceName, Font->Name().c_str(), sizeof(font.lfFaceName) - 1);
  return CreateFontIndirectA(&font);
}

namespace {

// Runs Draw with Font turned by Angle selected into the canvas over a clear brush; the canvas's
// own font is selected first, so that drawing through the canvas keeps the turned one, and the font
// and brush style come back afterwards, also when drawing raises.
template <class Draw>
void WithRotatedFont(TCanvas* Canvas, const TFont* Font, Integer Angle, Draw DrawWith) {
  const TBrushStyle brushStyle = Canvas->Brush()->Style();
  Canvas->Brush()->SetStyle(bsClear);
  // Measuring an empty string makes the canvas select its own font now; done later, that would
  // push the turned font out.
  Canvas->TextWidth(std::string());
  HDC dc = Canvas->Handle();
  HFONT rotated = CreateRotatedFont(Font, Angle);
  HGDIOBJ previous = SelectObject(dc, rotated);
  ScopeExit restore([&] {
    // The turned font has to leave the context before it is deleted, as GDI objects must not be
    // deleted while selected.
    SelectObject(dc, previous);
    DeleteObject(rotated);
    Canvas->Brush()->SetStyle(brushStyle);
  });
  DrawWith(dc);
}

}  // namespace

void DrawRotatedText(TCanvas* Canvas, const TFont* Font, Integer X, const std::string& Text, Integer Angle, Integer Y) {
  WithRotatedFont(Canvas, Font, Angle, [&](HDC dc) { TextOutA(dc, X, Y, Text.data(), static_cast<int>(Text.size())); });
}

void DrawRotatedTextClipped(TCanvas* Canvas, const TFont* Font, Integer X, Integer Y, const std::string& Text,
                            Integer Angle, const TRect& Clip) {
  // TextRect goes through the canvas for its clipping, which is why the helper has the canvas
  // settle its own font beforehand.
  WithRotatedFont(Canvas, Font, Angle, [&](HDC) { Canvas->TextRect(Clip, X, Y, Text); });
}
