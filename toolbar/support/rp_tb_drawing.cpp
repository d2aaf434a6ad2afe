/*
 * Draws and measures what the toolbars need beyond plain GDI calls: text running downwards,
 * inverted drag frames, clipping for non-client painting, and small one-colour glyphs. The
 * functions that create a font, brush, bitmap or region hand it to the caller, who must delete it.
 * The drawing functions put the selected objects and colours of the DC back before they delete
 * their own objects, while ClipToUpdateRegion leaves its clipping in place on purpose.
 * DrawRotatedText builds on CreateRotatedFont for the font and on RotatedTextToDraw for the
 * shortened text and its accelerator position.
 */
#include "toolbar/support/rp_tb_drawing.h"

#include <array>
#include <string>

#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/gdi/fonts/font_enumeration.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/shapes/draw.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/gdi/text/text_out.h"
#include "platform/gdi/text/text_state.h"
#include "platform/user/windows/window_pos.h"
#include "toolbar/support/rp_tb_common.h"

namespace {

// The frame of R, Size thick: R less R shrunk by Size (an empty region without R).
HRGN FrameRegion(const TRect* R, TSize Size) {
  // An empty region lets DrawDragFrame combine and paint as usual when there is no new frame,
  // which then only erases the old one.
  if (R == nullptr) return CreateEmptyRegion();
  HRGN frame = CreateRectRgnIndirect(R);
  // For a rectangle 0, 0, 100, 50 and a Size of 4 by 4 this is 4, 4, 96, 46, and the ring around
  // it remains.
  HRGN inside = CreateRectRgn(R->Left + Size.cx, R->Top + Size.cy, R->Right - Size.cx, R->Bottom - Size.cy);
  CombineRgn(inside, inside, frame, RGN_AND);
  CombineRgn(frame, frame, inside, RGN_DIFF);
  DeleteObject(inside);
  return frame;
}

// Combines the brush with the screen by exclusive or, so painting the same region twice restores
// it. It replaces the clipping and leaves the brush selected; the caller has to save and restore
// the DC around it.
void InvertRegion(HDC DC, HRGN Region, HBRUSH Brush) {
  SelectClipRgn(DC, Region);
  SelectObject(DC, Brush);
  TRect box{};
  GetClipBox(DC, &box);
  PatBlt(DC, box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top, PATINVERT);
}

int FoundFont(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM Found) {
  *reinterpret_cast<bool*>(Found) = true;
  // Returning 0 ends the enumeration, as one match is enough.
  return 0;
}

Integer TextWidth(HDC DC, std::string_view S) {
  TSize size{};
  // The extent is measured as if the text were horizontal, so with a rotated font cx is still the
  // length along the text.
  GetTextExtentPoint32A(DC, S.data(), static_cast<int>(S.size()), &size);
  return size.cx;
}

// Deletes the markers of S; the position of the accelerator character, or npos.
size_t RemovePrefixes(std::string& S) {
  size_t accel = std::string::npos;
  std::string plain;
  for (size_t i = 0; i < S.size(); ++i) {
    // Unlike StripAccelChars this keeps a lone "&" at the very end. "Save &As" becomes "Save As"
    // with position 5, counted in the text without markers.
    if (S[i] == '&' && i + 1 < S.size()) {
      ++i;
      if (S[i] != '&') accel = plain.size();
    }
    plain += S[i];
  }
  S = plain;
  return accel;
}

// Shortens S with "..." until it fits Height pixels; a too short room keeps the first character.
void AddEndEllipsis(HDC DC, std::string& S, Integer Height, size_t& Accel) {
  if (S.size() <= 1 || TextWidth(DC, S) <= Height) return;
  if (Height < 3) {
    S.resize(1);
  } else {
    // The whole text is already too long, so at least one character makes way for the dots; the
    // loop then stops at one character even if that still does not fit.
    S.pop_back();
    while (S.size() >= 2 && TextWidth(DC, S + "...") > Height) S.pop_back();
  }
  // Has to come before the dots are added: once the accelerator character is cut off, its position
  // would point at a dot and underline it.
  if (Accel != std::string::npos && Accel >= S.size()) Accel = std::string::npos;
  S += "...";
}

}  // namespace

std::string RotatedTextToDraw(HDC DC, std::string_view S, Integer Height, UINT Format, size_t& Accel) {
  std::string text(S);
  // Markers go first, so they are not measured and the position refers to the text as shown.
  Accel = (Format & DT_NOPREFIX) == 0 ? RemovePrefixes(text) : std::string::npos;
  if ((Format & DT_END_ELLIPSIS) != 0) AddEndEllipsis(DC, text, Height, Accel);
  return text;
}

Integer GetTextHeight(HDC DC) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(DC, &metrics);
  return metrics.tmHeight;
}

Integer GetTextWidth(HDC DC, std::string_view S, bool StripAccel) {
  return StripAccel ? TextWidth(DC, StripAccelChars(S)) : TextWidth(DC, S);
}

Integer GetPlainTextWidth(HDC DC, std::string_view S) { return TextWidth(DC, S); }

HRGN CreateEmptyRegion() { return CreateRectRgn(0, 0, 0, 0); }

HBITMAP CreateTopDownDib32(Integer Width, Integer Height, void** Bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = Width;
  // A negative height puts the top row first in memory. Rows of 32-bit pixels need no padding, so
  // pixel (x, y) is at index y * Width + x. The memory belongs to the bitmap and goes with it.
  info.bmiHeader.biHeight = -Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  *Bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, Bits, nullptr, 0);
}

HBRUSH CreateHalftoneBrush() {
  std::array<WORD, 8> rows{};
  // The bits alternate along each row and from one row to the next, giving a checkerboard. Rows
  // are WORDs because CreateBitmap expects each scan line to fill whole words.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = i % 2 == 0 ? 0x5555 : 0xAAAA;
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows.data());
  HBRUSH brush = CreatePatternBrush(pattern);
  // The brush keeps its own copy of the pattern, so the bitmap can go at once.
  DeleteObject(pattern);
  return brush;
}

void DrawDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, HBRUSH NewBrush, HBRUSH OldBrush, TSize NewSize,
                   TSize OldSize) {
  // No brush for the old frame means it was drawn with the new one.
  if (OldBrush == nullptr) OldBrush = NewBrush;
  const bool sameBrush = OldBrush == NewBrush;
  HRGN newFrame = FrameRegion(NewRect, NewSize);
  HRGN oldFrame = OldRect != nullptr ? FrameRegion(OldRect, OldSize) : nullptr;
  HRGN paint = newFrame;
  HRGN xorRegion = nullptr;
  if (oldFrame != nullptr && sameBrush) {
    xorRegion = CreateEmptyRegion();
    // With one brush, inverting both frames would cancel out where they overlap. Painting only the
    // difference gives the same picture without touching those pixels, so they do not flicker.
    CombineRgn(xorRegion, newFrame, oldFrame, RGN_XOR);
    paint = xorRegion;
  }
  const int saved = SaveDC(DC);
  // Different brushes do not cancel, so the old frame is erased with its own brush before the new
  // one is drawn. OldRect, OldSize and OldBrush must match the earlier call, or traces remain.
  if (!sameBrush && oldFrame != nullptr) InvertRegion(DC, oldFrame, OldBrush);
  InvertRegion(DC, paint, NewBrush);
  RestoreDC(DC, saved);
  for (HRGN region : {newFrame, oldFrame, xorRegion})
    if (region != nullptr) DeleteObject(region);
}

void DrawHalftoneDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect, TSize NewSize, TSize OldSize) {
  HBRUSH brush = CreateHalftoneBrush();
  // Each call makes a new brush, but its pattern is the same, so a frame drawn by one call is
  // erased by the next.
  DrawDragFrame(DC, NewRect, OldRect, brush, nullptr, NewSize, OldSize);
  DeleteObject(brush);
}

void ClipToUpdateRegion(HWND Wnd, HDC DC, HRGN Rgn) {
  // The region handle of a non-client paint message may be 1, meaning the whole window; neither
  // that nor null is a real region, and the clipping stays as it is.
  if (reinterpret_cast<std::uintptr_t>(Rgn) <= 1) return;
  TRect window{};
  GetWindowRect(Wnd, &window);
  if (SelectClipRgn(DC, Rgn) == ERROR) {
    HRGN whole = CreateRectRgnIndirect(&window);
    SelectClipRgn(DC, whole);
    DeleteObject(whole);
  }
  // The region is in screen coordinates, the DC counts from the window's corner. For a window at
  // 200, 100 the screen point 210, 105 becomes 10, 5. The fall-back above uses screen coordinates
  // too, so one shift serves both.
  OffsetClipRgn(DC, -window.Left, -window.Top);
}

HFONT CreateRotatedFont(HDC DC) {
  LOGFONTA font{};
  if (GetObjectA(GetCurrentObject(DC, OBJ_FONT), sizeof font, &font) == 0) return nullptr;
  // Tenths of a degree: 270 degrees counterclockwise makes the text run downwards. The TrueType
  // precision below is asked for because bitmap fonts do not rotate in general.
  font.lfEscapement = 2700;
  font.lfOrientation = 2700;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  std::string face = font.lfFaceName;
  if (SameText(face, "MS Sans Serif") || SameText(face, "Microsoft Sans Serif")) face = "Arial";
  // A face with a vertical variant ("@" + name) draws East Asian text upright when it runs down.
  bool vertical = false;
  // The face name field holds 31 characters and a terminator, so the name may have at most 30 to
  // leave room for the "@".
  if (face.size() <= 30) EnumFontsA(DC, ("@" + face).c_str(), &FoundFont, reinterpret_cast<LPARAM>(&vertical));
  if (vertical) face = "@" + face;
  face.copy(font.lfFaceName, sizeof font.lfFaceName - 1);
  // copy writes no terminator, and the rest of a longer former name may still follow.
  font.lfFaceName[std::min(face.size(), sizeof font.lfFaceName - 1)] = '\0';
  return CreateFontIndirectA(&font);
}

void DrawRotatedText(HDC DC, std::string_view S, const TRect& R, UINT Format) {
  if (S.empty()) return;
  HFONT rotated = CreateRotatedFont(DC);
  const int saved = SaveDC(DC);
  const ScopeExit restore([&] {
    // The font must leave the DC before it can be deleted. The guard also covers the early return
    // for text without an underline.
    RestoreDC(DC, saved);
    if (rotated != nullptr) DeleteObject(rotated);
  });
  if (rotated != nullptr) SelectObject(DC, rotated);
  TEXTMETRICA metrics{};
  GetTextMetricsA(DC, &metrics);
  // Centres a column as wide as the font is high: 20 pixels of room and a height of 14 leave 3 on
  // the left.
  const Integer x = R.Left + (R.Right - R.Left - metrics.tmHeight) / 2;
  size_t accel = std::string::npos;
  const std::string text = RotatedTextToDraw(DC, S, R.Bottom - R.Top, Format, accel);
  Integer top = R.Top;
  if ((Format & DT_CENTER) != 0) top += (R.Bottom - R.Top - TextWidth(DC, text)) / 2;
  if ((Format & DT_NOCLIP) == 0) IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
  // With the text turned, its bottom faces left, so x is the left edge of the column and the
  // letters extend to the right of it.
  SetTextAlign(DC, TA_BOTTOM);
  TextOutA(DC, x, top, text.data(), static_cast<int>(text.size()));
  if (accel == std::string::npos || (Format & DT_HIDEPREFIX) != 0) return;
  const Integer start = top + TextWidth(DC, std::string_view(text).substr(0, accel));
  const Integer length = TextWidth(DC, std::string_view(text).substr(accel, 1));
  // The baseline lies tmDescent to the right of x; the underline belongs below it, which here
  // means further left.
  const Integer lineX = x + metrics.tmDescent - 2;
  const TRect line{lineX, start, lineX + 1, start + length};
  HBRUSH brush = CreateSolidBrush(GetTextColor(DC));
  FillRect(DC, &line, brush);
  DeleteObject(brush);
}

void DrawMonoGlyph(HDC DC, const Byte* Rows, Integer X, Integer Y, HBRUSH Brush) {
  // Black source pixels (set bits, text colour black) take the brush; white ones keep the target.
  constexpr DWORD kBrushWhereBlack = 0x00E20746;
  // Scan lines are padded to whole words, so Rows must hold 16 bytes, two for each row, of which
  // the first carries the pixels.
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, Rows);
  HDC memory = CreateCompatibleDC(DC);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldBrush = SelectObject(DC, Brush);
  // In a copy from a monochrome bitmap, set bits take the background colour and clear bits the
  // text colour. Both are fixed here so that the caller's colours do not alter the raster
  // operation.
  const COLORREF oldText = SetTextColor(DC, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(DC, RGB(255, 255, 255));
  BitBlt(DC, X, Y, 8, 8, memory, 0, 0, kBrushWhereBlack);
  SetBkColor(DC, oldBack);
  SetTextColor(DC, oldText);
  SelectObject(DC, oldBrush);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);
}
