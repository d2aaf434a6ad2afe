// Drawing a run as ExtTextOut does; see text_output.h.
#include "platform/gdi/text/text_output.h"

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_call.h"
#include "platform/gdi/text/text_capture.h"
#include "platform/gdi/text/text_constants.h"

namespace gdi {
namespace {

// Hands the run to the context's text listener, if it has one: true when the listener keeps it
// instead of its glyphs being drawn.
bool CaptureRun(TextCall& call, const TextPainter& painter, std::u16string_view text, const std::vector<int>& x) {
  TextCapture* capture = FindTextCapture(call.Dc());
  // Without a listener the caller draws the glyphs itself.
  if (capture == nullptr) return false;
  return capture->TakeRun(CapturedRun{text, x, painter.OriginX(), painter.OriginY(), call.Font(),
                                      call.Dc().State().textColor});
}

}  // namespace

TextPainter AlignedPainter(TextCall& call, TPoint reference, UINT align, int width, const TRect* clip) {
  const TEXTMETRICW& tm = call.Font().Metrics();
  TPoint offset;
  // TA_CENTER contains the TA_RIGHT bit and has to be tested first, as a whole. A width of 101
  // gives an offset of -50.
  if ((align & TA_CENTER) == TA_CENTER) offset.X = -(width / 2);
  else if (align & TA_RIGHT) offset.X = -width;
  // TA_BASELINE likewise contains the TA_BOTTOM bit. Moving the cell up by the ascent puts the
  // baseline on the reference point.
  if ((align & TA_BASELINE) == TA_BASELINE) offset.Y = -tm.tmAscent;
  else if (align & TA_BOTTOM) offset.Y = -tm.tmHeight;
  return TextPainter(call.Dc(), call.Font(), reference, offset, clip);
}

void PaintRun(TextCall& call, TextPainter& painter, std::u16string_view text, const std::vector<int>& x, bool glyphs) {
  const DcState& state = call.Dc().State();
  const TEXTMETRICW& tm = call.Font().Metrics();
  // The last offset is the run's width; LayoutRun stores one even for empty text, so back() has an
  // element to return.
  const int width = x.back();
  // A path takes the glyphs and bars, not the background box.
  if (state.bkMode == OPAQUE && !painter.Recording()) painter.FillBox(0, 0, width, tm.tmHeight, state.bkColor);
  // A listener that keeps the run suppresses only its glyphs: the background box and the bars are
  // still painted. While a path is recorded the listener is not asked, so the outlines reach the
  // path.
  if (glyphs && !text.empty() && !painter.Recording()) glyphs = !CaptureRun(call, painter, text, x);
  if (glyphs) painter.DrawGlyphs(text, x, state.textColor);
  const Decorations& d = call.Font().Decor();
  if (tm.tmUnderlined) {
    // y grows downward from the cell's top, so the underline offset is added to the ascent and the
    // strike-out offset below is subtracted. Ascent 12, offset 2 and thickness 1 fill row 14.
    const int top = tm.tmAscent + d.underlineOffset;
    painter.FillBox(0, top, width, top + d.underlineThickness, state.textColor);
  }
  if (tm.tmStruckOut) {
    const int top = tm.tmAscent - d.strikeoutOffset;
    painter.FillBox(0, top, width, top + d.strikeoutThickness, state.textColor);
  }
}

void PaintUnderline(TextCall& call, TextPainter& painter, const std::vector<int>& x, std::size_t from,
                    std::size_t to) {
  const TEXTMETRICW& tm = call.Font().Metrics();
  const Decorations& d = call.Font().Decor();
  const int top = tm.tmAscent + d.underlineOffset;
  // The bar stops where unit `to` starts. Since x has one entry more than the text has units, `to`
  // may equal the text's length.
  painter.FillBox(x[from], top, x[to], top + d.underlineThickness, call.Dc().State().textColor);
}

}  // namespace gdi
