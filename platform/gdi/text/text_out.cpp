// TextOut, ExtTextOut and TabbedTextOut; see text_out.h.
#include "platform/gdi/text/text_out.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/shapes/paint.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_call.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_output.h"
#include "platform/gdi/text/text_units.h"

using namespace gdi;

namespace {

// Draws single-line text for TextOut, ExtTextOut and TabbedTextOut. Each exported function
// validates its text, packs its arguments into an OutputRequest and passes it through ExtOutput or
// TabbedOutput to Output, which does the work: it picks the reference point, lays the run out,
// fills the opaque rectangle, paints, and moves the current position. The width has to be known
// before painting because the alignment is worked out from it. OutputResult carries the size back
// for the tabbed calls, while the others only look at whether there is a result.
struct OutputRequest {
  int x = 0, y = 0;
  UINT options = 0;
  const TRect* rect = nullptr;
  const int* dx = nullptr;   // the spacing array, already reduced to one advance per unit
  bool tabbed = false;
  int tabCount = 0;
  const int* tabStops = nullptr;
  int tabOrigin = 0;
};

struct OutputResult {
  int width = 0;
  int height = 0;
};

// Lays the run out, draws it at the reference point and moves the current position when asked.
// Empty for an invalid context.
std::optional<OutputResult> Output(HDC dc, const OutputRequest& request, std::u16string_view text) {
  TextCall call(dc);
  if (!call) return std::nullopt;
  DeviceContext& context = call.Dc();
  DcState& state = context.State();
  const bool updateCp = state.textAlign & TA_UPDATECP;
  // With TA_UPDATECP the caller's x and y are ignored; the copy also keeps the starting point for
  // the position update below.
  const TPoint reference = updateCp ? state.position : TPoint{request.x, request.y};
  // A spacing array replaces the context's character extra and justification, so the spacing
  // starts out blank.
  RunSpacing spacing = request.dx ? RunSpacing{} : call.Spacing();
  spacing.dx = request.dx;
  TabStops tabs;
  if (request.tabbed) {
    tabs = CallerTabStops(call.Font(), request.tabCount, request.tabStops);
    spacing.tabs = &tabs;
    // Stops are measured from tabOrigin, not from the run's start. With reference.X 100 and
    // tabOrigin 20 the run starts at 80, and with stops every 64 a leading tab reaches 128, an
    // advance of 48.
    spacing.start = reference.X - request.tabOrigin;
  }
  thread_local std::vector<int> x;
  const int width = LayoutRun(call.Font(), text, spacing, x);
  // The fill comes before the glyphs so that it does not cover them, and it does not depend on
  // there being text.
  if (request.rect && (request.options & ETO_OPAQUE))
    PaintRect(context, context.ToSurfaceRect(NormalizedRect(*request.rect)), ColorPaint(context, state.bkColor),
              Rop3Index(PATCOPY));
  const TRect* clip = request.rect && (request.options & ETO_CLIPPED) ? request.rect : nullptr;
  TextPainter painter = AlignedPainter(call, reference, state.textAlign, width, clip);
  if (!text.empty()) PaintRun(call, painter, text, x);
  // TA_CENTER includes the TA_RIGHT bit, so centring has to be ruled out by comparing the full
  // mask before TA_RIGHT is tested. Along follows the escapement, so rotated text moves both
  // coordinates.
  if (updateCp && (state.textAlign & TA_CENTER) != TA_CENTER)
    state.position = painter.Along(reference, state.textAlign & TA_RIGHT ? -width : width);
  return OutputResult{width, call.Font().Metrics().tmHeight};
}

BOOL ExtOutput(HDC dc, OutputRequest request, std::u16string_view text) {
  if (request.options & ETO_GLYPH_INDEX) return 0;
  std::vector<int> advances;   // ETO_PDY: the horizontal half of each (dx, dy) pair
  // Pairs (8, 0), (7, 0) become the advances 8, 7. The vector is declared outside this block
  // because request.dx points into it until Output returns.
  if (request.dx && (request.options & ETO_PDY)) {
    for (std::size_t i = 0; i < text.size(); ++i) advances.push_back(request.dx[2 * i]);
    request.dx = advances.data();
  }
  return Output(dc, request, text).has_value();
}

LONG TabbedOutput(HDC dc, const OutputRequest& request, std::u16string_view text) {
  const std::optional<OutputResult> result = Output(dc, request, text);
  // Failure gives 0, while an empty text still returns the font's height in the high word.
  return result ? LONG((result->width & 0xFFFF) | (result->height & 0xFFFF) << 16) : 0;
}

bool ValidText(const void* text, int count) { return count >= 0 && (count == 0 || text); }

}  // namespace

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const TRect* rect, const char16_t* text, UINT count,
                 const int* dx) {
  // The range check comes first so that the conversion to int cannot turn a huge count negative.
  if (count > 0x7FFFFFFF || !ValidText(text, int(count))) return 0;
  // The values are matched to OutputRequest's fields by position, so the order of its fields
  // matters here and in the tabbed calls.
  return ExtOutput(dc, {x, y, options, rect, dx}, {text, count});
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const TRect* rect, const char* text, UINT count, const int* dx) {
  if (count > 0x7FFFFFFF || !ValidText(text, int(count))) return 0;
  return ExtOutput(dc, {x, y, options, rect, dx}, AnsiUnits(dc, text, count));
}

BOOL TextOutW(HDC dc, int x, int y, const char16_t* text, int count) {
  return ValidText(text, count) && ExtTextOutW(dc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL TextOutA(HDC dc, int x, int y, const char* text, int count) {
  return ValidText(text, count) && ExtTextOutA(dc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

LONG TabbedTextOutW(HDC dc, int x, int y, const char16_t* text, int count, int tabCount, const int* tabStops,
                    int tabOrigin) {
  if (!ValidText(text, count)) return 0;
  return TabbedOutput(dc, {x, y, 0, nullptr, nullptr, true, tabCount, tabStops, tabOrigin}, {text, std::size_t(count)});
}

LONG TabbedTextOutA(HDC dc, int x, int y, const char* text, int count, int tabCount, const int* tabStops,
                    int tabOrigin) {
  if (!ValidText(text, count)) return 0;
  return TabbedOutput(dc, {x, y, 0, nullptr, nullptr, true, tabCount, tabStops, tabOrigin},
                      AnsiUnits(dc, text, std::size_t(count)));
}
