// Text extents; see text_extent.h.
#include "platform/gdi/text/text_extent.h"

#include <string_view>
#include <vector>

#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_call.h"
#include "platform/gdi/text/text_units.h"

using namespace gdi;

namespace {

// Measures single-line text for the extent calls without drawing anything. The exported functions
// check count and pointer, turn byte text into UTF-16 units with AnsiUnits, and end in one of two
// helpers: ExtentEx, which reads fit and partial off the offsets LayoutRun fills in, or
// TabbedSize, which needs just the total width. Both helpers first open a TextCall for the
// selected font and the context's spacing, and fail when it is not valid.
BOOL ExtentEx(HDC dc, std::u16string_view text, int maxExtent, int* fit, int* partial, TSize* size) {
  TextCall call(dc);
  if (!call) return 0;
  thread_local std::vector<int> x;
  const int width = LayoutRun(call.Font(), text, call.Spacing(), x);
  int fitted = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // x[i + 1] is where unit i ends, which makes it the extent of units 0 .. i.
    if (partial) partial[i] = x[i + 1];
    // Counting stops at the first unit that ends past maxExtent: with ends 5, 10, 15 and maxExtent
    // 12, fitted is 2. A surrogate pair's whole advance belongs to its first unit, so the count
    // does not stop inside a pair.
    if (fit && fitted == int(i) && x[i + 1] <= maxExtent) ++fitted;
  }
  if (fit) *fit = fitted;
  if (size) *size = {width, call.Font().Metrics().tmHeight};
  return 1;
}

// The width and tmHeight of a text with tabs; false for an invalid context.
bool TabbedSize(HDC dc, std::u16string_view text, int tabCount, const int* tabStops, int& width, int& height) {
  TextCall call(dc);
  if (!call) return false;
  const TabStops tabs = CallerTabStops(call.Font(), tabCount, tabStops);
  RunSpacing spacing = call.Spacing();
  // spacing keeps only the address, so tabs has to live until RunWidth returns.
  spacing.tabs = &tabs;
  width = RunWidth(call.Font(), text, spacing);
  height = call.Font().Metrics().tmHeight;
  return true;
}

DWORD TabbedExtent(HDC dc, std::u16string_view text, int tabCount, const int* tabStops) {
  int width = 0, height = 0;
  if (!TabbedSize(dc, text, tabCount, tabStops, width, height)) return 0;
  // Each half keeps 16 bits: a width of 70000 comes back as 4464, which is why TabbedTextWidthA
  // exists.
  return DWORD(width & 0xFFFF) | DWORD(height & 0xFFFF) << 16;
}

}  // namespace

BOOL GetTextExtentExPointW(HDC dc, const char16_t* text, int count, int maxExtent, int* fit, int* partial,
                           TSize* size) {
  // Null text is accepted with count 0; the result is then width 0 and the font's height.
  if (count < 0 || (count > 0 && !text)) return 0;
  return ExtentEx(dc, {text, std::size_t(count)}, maxExtent, fit, partial, size);
}

BOOL GetTextExtentExPointA(HDC dc, const char* text, int count, int maxExtent, int* fit, int* partial,
                           TSize* size) {
  if (count < 0 || (count > 0 && !text)) return 0;
  return ExtentEx(dc, AnsiUnits(dc, text, std::size_t(count)), maxExtent, fit, partial, size);
}

int TabbedTextWidthA(HDC dc, const char* text, int count, int tabCount, const int* tabStops) {
  if (count < 0 || (count > 0 && !text)) return 0;
  int width = 0, height = 0;
  return TabbedSize(dc, AnsiUnits(dc, text, std::size_t(count)), tabCount, tabStops, width, height) ? width : 0;
}

BOOL GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, TSize* size) {
  // size is optional in the Ex call but required here. The maxExtent of 0 has no effect because
  // fit is null.
  return size && GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, TSize* size) {
  return size && GetTextExtentExPointA(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentPointW(HDC dc, const char16_t* text, int count, TSize* size) {
  return GetTextExtentPoint32W(dc, text, count, size);
}

BOOL GetTextExtentPointA(HDC dc, const char* text, int count, TSize* size) {
  return GetTextExtentPoint32A(dc, text, count, size);
}

DWORD GetTabbedTextExtentW(HDC dc, const char16_t* text, int count, int tabCount, const int* tabStops) {
  if (count < 0 || (count > 0 && !text)) return 0;
  return TabbedExtent(dc, {text, std::size_t(count)}, tabCount, tabStops);
}

DWORD GetTabbedTextExtentA(HDC dc, const char* text, int count, int tabCount, const int* tabStops) {
  if (count < 0 || (count > 0 && !text)) return 0;
  return TabbedExtent(dc, AnsiUnits(dc, text, std::size_t(count)), tabCount, tabStops);
}
