// DrawText and DrawTextEx; see draw_text.h.
#include "platform/gdi/text/draw_text.h"

#include <algorithm>
#include <string>

#include "platform/gdi/text/draw_text_layout.h"
#include "platform/gdi/text/line_measure.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_call.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_output.h"
#include "platform/gdi/text/text_units.h"

using namespace gdi;

namespace {

// Works only from the finished layout: line.at already holds the effect of DT_CENTER, DT_RIGHT and
// the vertical flags, so each painter is made left- and top-aligned whatever the format says.
// Offsets are measured again from the shown text, which an ellipsis may have changed since it was
// split into lines.
void DrawLines(TextCall& call, LineMeasure& measure, const DrawTextLayout& layout, const TRect& rect, UINT flags) {
  const TRect* clip = flags & DT_NOCLIP ? nullptr : &rect;
  for (const DrawTextLine& line : layout.lines) {
    const std::vector<int> x = measure.Offsets(line.shown.text);
    TextPainter painter = AlignedPainter(call, line.at, TA_LEFT | TA_TOP, x.back(), clip);
    if (!(flags & DT_PREFIXONLY)) PaintRun(call, painter, line.shown.text, x);
    if (flags & DT_HIDEPREFIX) continue;
    // A mark is an index into the shown units, the same indexing as x, so one accelerator is
    // underlined from its own unit to the next.
    for (std::size_t unit : line.marks) PaintUnderline(call, painter, x, unit, unit + 1);
  }
}

// Lays out and draws (or only measures) a text of UTF-16 units; writes back the rectangle, the
// processed length and the modified text.  Returns the height, or 0 for an invalid context.
template <class Char, class Write>
int Run(HDC dc, std::u16string_view text, TRect* rect, UINT format, DRAWTEXTPARAMS* params, Char* buffer,
        Write write) {
  TextCall call(dc);
  if (!call) return 0;
  const DrawTextFormat f = DrawTextFormat::From(format, params);
  // With a tab length of 8 and an average character width of 6, stops fall every 48 units.
  const TabStops tabs{0, nullptr, f.tabLength * call.Font().Metrics().tmAveCharWidth};
  LineMeasure measure(call.Font(), call.Spacing(), f.flags & DT_EXPANDTABS ? &tabs : nullptr);
  const DrawTextLayout layout = LayoutDrawText(measure, call.Font().Metrics(), text, *rect, f);
  // The layout carries its own rectangle, so the caller's changes only under DT_CALCRECT; when
  // drawing, it still serves as the clip.
  if (f.flags & DT_CALCRECT) *rect = layout.rect;
  else DrawLines(call, measure, layout, *rect, f.flags);
  if (params) params->uiLengthDrawn = UINT(layout.lengthDrawn);
  // For wide callers `text` views the very memory written here, so this must stay after layout and
  // drawing. The modified text is a string of its own and does not change under the write.
  if (layout.modified && buffer) write(*layout.modified, buffer);
  return layout.height;
}

// Stores size() + 1 units, the last one the NUL.
void WriteWide(const std::u16string& text, char16_t* buffer) {
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
}


// A null text passes only with count 0; with -1 there would be nothing to search for a terminator.
bool Valid(const void* text, int count, const TRect* rect) { return rect && count >= -1 && (text || count == 0); }

}  // namespace

int DrawTextExW(HDC dc, char16_t* text, int count, TRect* rect, UINT format, DRAWTEXTPARAMS* params) {
  if (!Valid(text, count, rect)) return 0;
  return Run(dc, {text, TextCount(text, count)}, rect, format, params, text, WriteWide);
}

int DrawTextExA(HDC dc, char* text, int count, TRect* rect, UINT format, DRAWTEXTPARAMS* params) {
  if (!Valid(text, count, rect)) return 0;
  // The shown units go back to bytes through the same context that decoded them; the NUL is placed
  // by the byte count, which need not equal the unit count.
  const auto writeAnsi = [dc](const std::u16string& units, char* buffer) {
    const std::string bytes = AnsiBytes(dc, units);
    std::copy(bytes.begin(), bytes.end(), buffer);
    buffer[bytes.size()] = 0;
  };
  return Run(dc, AnsiUnits(dc, text, TextCount(text, count)), rect, format, params, text, writeAnsi);
}

// The platform's DrawText writes into its "constant" text too when DT_MODIFYSTRING asks for it.
int DrawTextW(HDC dc, const char16_t* text, int count, TRect* rect, UINT format) {
  return DrawTextExW(dc, const_cast<char16_t*>(text), count, rect, format, nullptr);
}

int DrawTextA(HDC dc, const char* text, int count, TRect* rect, UINT format) {
  return DrawTextExA(dc, const_cast<char*>(text), count, rect, format, nullptr);
}
