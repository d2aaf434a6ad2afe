// Text measured with fixed advance widths, so that report tests compute expected positions by
// hand: every character of a monospace face ("Courier New", mapped by the project's font
// configuration to a metric-compatible monospace font) advances by the same whole number of
// pixels, so a text of n characters is n advances wide.
//
// The object holds a memory device context at the screen's resolution with the font selected;
// report code measures on DC() (or a canvas attached to it) as it would on a screen or printer.
#pragma once

#include <string_view>

#include "platform/gdi/objects/gdi_types.h"

class FixedAdvanceText {
 public:
  // The face at a cell height of HeightPixels pixels (a negative LOGFONT height: the em size).
  explicit FixedAdvanceText(int HeightPixels = 13);
  ~FixedAdvanceText();
  FixedAdvanceText(const FixedAdvanceText&) = delete;
  FixedAdvanceText& operator=(const FixedAdvanceText&) = delete;

  HDC DC() const { return dc_; }
  HFONT Font() const { return font_; }
  // The advance of every character, in pixels.
  int Advance() const { return advance_; }
  // What a text of that many characters must measure: Count advances.
  int ExpectedWidth(int Count) const { return Count * advance_; }
  // The width the device context measures for Text.
  int MeasuredWidth(std::string_view Text) const;

 private:
  HDC dc_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  int advance_ = 0;
};
