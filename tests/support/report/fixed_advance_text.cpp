/*
 * Measures text on a memory device context with a monospace font selected, taking the advance from
 * the width of a single "0". The constructor needs the font selected before it measures, and the
 * destructor undoes the setup in reverse.
 */
#include "tests/support/report/fixed_advance_text.h"

#include <string>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/font_types.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"

FixedAdvanceText::FixedAdvanceText(int HeightPixels) {
  dc_ = CreateCompatibleDC(nullptr);
  font_ = CreateFontA(-HeightPixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
  oldFont_ = SelectObject(dc_, font_);
  TSize one{};
  GetTextExtentPoint32A(dc_, "0", 1, &one);
  advance_ = one.cx;
}

FixedAdvanceText::~FixedAdvanceText() {
  // GDI objects must not be deleted while selected, so the old font goes back first.
  SelectObject(dc_, oldFont_);
  DeleteObject(font_);
  DeleteDC(dc_);
}

int FixedAdvanceText::MeasuredWidth(std::string_view Text) const {
  TSize size{};
  const std::string text(Text);
  GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}
