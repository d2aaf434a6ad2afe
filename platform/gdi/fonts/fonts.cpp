// Font creation, face names, metrics and character widths; see fonts.h.
#include "platform/gdi/fonts/fonts.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/font_object.h"
#include "platform/gdi/fonts/font_registry.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/symbol_encoding.h"
#include "platform/gdi/text/text_call.h"
#include "platform/gdi/text/text_constants.h"

using namespace gdi;

namespace {

// Characters first .. last of a range the calls accept (at most 64 Ki at once).
bool ValidRange(UINT first, UINT last, const int* widths) { return widths && first <= last && last - first < 0x10000; }

// Shared body of the four width calls, which differ only in toChar. It gets the selected font's
// LOGFONT with each code because what a byte means can depend on the face. A range of 0x41 .. 0x43
// writes three ints, so widths needs last - first + 1 entries.
template <class ToChar>
BOOL CharWidths(HDC dc, UINT first, UINT last, int* widths, ToChar toChar) {
  if (!ValidRange(first, last, widths)) return 0;
  TextCall call(dc);
  if (!call) return 0;
  for (UINT c = first; c <= last; ++c) *widths++ = call.Font().Char(toChar(call.Font().Request(), c)).advance;
  return 1;
}

// Codes up to 0xFF are bytes, read through the symbol table for a symbol face and through code
// page 874 otherwise: 0xA1 becomes U+0E01 in a Thai text face. Larger codes pass through as
// Unicode values.
char32_t AnsiCodePoint(const LOGFONTW& font, UINT c) {
  if (c > 0xFF) return char32_t(c);
  const auto byte = static_cast<unsigned char>(c);
  return IsSymbolFace(font) ? SymbolToUnicode(byte) : Cp874ToUnicode(byte);
}
char32_t WideCodePoint(const LOGFONTW&, UINT c) { return char32_t(c); }

// The face name GetTextFace reports, as UTF-16.
std::u16string TextFace(HDC dc) {
  TextCall call(dc);
  if (!call) return {};
  const LOGFONTW& lf = call.Font().Request();
  std::u16string requested;
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) requested += lf.lfFaceName[i];
  // An empty or unknown request reports the matched family. That is itself empty when no face was
  // matched, which the callers turn into 0.
  return !requested.empty() && IsKnownFace(requested) ? requested : call.Font().ActualFamily();
}

// With "Tahoma", a null buffer gives 7; a count of 4 stores "Tah" and a NUL and gives 4; a count
// of 1 stores only the NUL.
template <class Char>
int CopyFace(const std::basic_string<Char>& face, int count, Char* out) {
  if (!out) return int(face.size()) + 1;
  // Must come before the conversion below, where a negative count would become a huge size.
  if (count <= 0) return 0;
  const std::size_t n = std::min(face.size(), std::size_t(count - 1));
  std::copy_n(face.data(), n, out);
  out[n] = 0;
  return int(n) + 1;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) return nullptr;
  LOGFONTW lf = *logFont;
  // A name filling all 32 characters loses its last one, so the stored name always ends in a NUL.
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return AddObject<HFONT>(std::make_unique<FontObject>(lf));
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (!logFont) return nullptr;
  const LOGFONTW lf = ToLogFontW(*logFont);
  return CreateFontIndirectW(&lf);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const char16_t* face) {
  // The casts keep the low 8 bits, so 256 becomes 0. The empty braces zero the face name, which
  // terminates whatever the loop copies.
  LOGFONTW lf{height, width, escapement, orientation, weight, BYTE(italic), BYTE(underline), BYTE(strikeOut),
              BYTE(charSet), BYTE(outPrecision), BYTE(clipPrecision), BYTE(quality), BYTE(pitchAndFamily), {}};
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, const char* face) {
  // A null face becomes an empty name, as in the W form. The string must live until CreateFontW
  // has copied it.
  const std::u16string wide = face ? Cp874ToUtf16(face) : std::u16string();
  return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                     outPrecision, clipPrecision, quality, pitchAndFamily, wide.c_str());
}

int GetTextFaceW(HDC dc, int count, char16_t* face) {
  const std::u16string name = TextFace(dc);
  return name.empty() ? 0 : CopyFace(name, count, face);
}

int GetTextFaceA(HDC dc, int count, char* face) {
  const std::u16string name = TextFace(dc);
  // Converted before copying, so that count and the result are in code page 874 bytes.
  return name.empty() ? 0 : CopyFace(Utf16ToCp874(name), count, face);
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  if (!metrics) return 0;
  TextCall call(dc);
  if (!call) return 0;
  *metrics = call.Font().Metrics();
  return 1;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  TEXTMETRICW w;
  // The order matters: w is filled only once GetTextMetricsW succeeds.
  if (!metrics || !GetTextMetricsW(dc, &w)) return 0;
  *metrics = ToTextMetricA(w);
  return 1;
}

// Realizing a font replaces a requested DEFAULT_CHARSET with THAI_CHARSET, which keeps the failure
// value distinct.
int GetTextCharset(HDC dc) {
  TEXTMETRICW w;
  return GetTextMetricsW(dc, &w) ? w.tmCharSet : DEFAULT_CHARSET;
}

BOOL GetCharWidthA(HDC dc, UINT first, UINT last, int* widths) { return CharWidths(dc, first, last, widths, AnsiCodePoint); }
BOOL GetCharWidthW(HDC dc, UINT first, UINT last, int* widths) { return CharWidths(dc, first, last, widths, WideCodePoint); }
// Same as GetCharWidthA: codes up to 0xFF are still read as bytes, not as Unicode.
BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, int* widths) {
  return CharWidths(dc, first, last, widths, AnsiCodePoint);
}
BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, int* widths) {
  return CharWidths(dc, first, last, widths, WideCodePoint);
}
