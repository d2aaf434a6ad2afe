// Font enumeration; see font_enumeration.h.
#include "platform/gdi/fonts/font_enumeration.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/fonts/font_cache.h"
#include "platform/gdi/fonts/font_object.h"
#include "platform/gdi/fonts/font_registry.h"
#include "platform/gdi/fonts/font_system.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_constants.h"

using namespace gdi;

namespace {

// One listed font in wide form, which RunA converts for the A calls. The initializers zero the
// fields MakeEntry does not set.
struct Entry {
  ENUMLOGFONTEXW font{};
  NEWTEXTMETRICEXW metrics{};
};

// What a call asks for: a face ("" for every family) and a character set (DEFAULT_CHARSET: each
// one a style covers); `once` gives every style a single entry, as the older calls do.
struct Query {
  std::u16string face;
  BYTE charset = DEFAULT_CHARSET;
  bool once = false;
};

// Also the order in which a style covering both sets is listed.
constexpr BYTE kCharsets[] = {ANSI_CHARSET, THAI_CHARSET};
// The cell height every entry asks for.  The entry gives the request itself, not the realized
// tmHeight: whole-pixel rounding makes a request for a cell of tmHeight pixels a smaller font.
constexpr LONG kListedCellHeight = 16;

// Copies at most N - 1 characters and always terminates, so a longer name is cut: 31 characters
// fit a face name of 32. Callers passing a std::u16string or a literal must name Char, since
// deduction does not convert them to a view.
template <class Char, std::size_t N>
void CopyName(std::basic_string_view<Char> name, Char (&out)[N]) {
  const std::size_t n = std::min(name.size(), N - 1);
  std::copy_n(name.data(), n, out);
  out[n] = 0;
}

std::u16string FaceOf(const LOGFONTW& lf) {
  std::u16string face;
  // The bound matters when the name fills the whole array and has no terminator.
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) face += lf.lfFaceName[i];
  return face;
}

bool Covers(const FamilyStyle& style, BYTE charset) { return charset == THAI_CHARSET ? style.thai : style.latin; }

// The style a family is listed in when no face is asked for: upright, nearest to normal weight.
const FamilyStyle& RegularStyle(const std::vector<FamilyStyle>& styles) {
  // The list must not be empty, because the result of min_element is dereferenced; Collect checks
  // this. Slant decides before weight, so an upright 700 beats an italic 400. On a tie, such as
  // 300 and 500, the first in the list wins.
  return *std::min_element(styles.begin(), styles.end(), [](const FamilyStyle& a, const FamilyStyle& b) {
    if (a.italic != b.italic) return b.italic;
    return std::abs(a.weight - FW_NORMAL) < std::abs(b.weight - FW_NORMAL);
  });
}

std::u16string FullName(std::u16string_view face, const FamilyStyle& style) {
  // Plain styles go by the face name alone; others are appended, as in "Loma Bold".
  if (style.name.empty() || style.name == u"Regular" || style.name == u"Book") return std::u16string(face);
  return std::u16string(face) + u" " + style.name;
}

DWORD StyleFlags(const FamilyStyle& style) {
  DWORD flags = 0;
  if (style.italic) flags |= NTM_ITALIC;
  if (style.weight >= FW_SEMIBOLD) flags |= NTM_BOLD;
  // NTM_REGULAR is given only when the style is neither italic nor at least semibold.
  return flags ? flags : NTM_REGULAR;
}

// The pitch and family a LOGFONT asks for, read back from the realized font's metrics.
BYTE PitchAndFamily(const TEXTMETRICW& tm) {
  // TMPF_FIXED_PITCH is set for variable pitch, the reverse of its name, so the low bits are
  // translated, not copied. A proportional sans face with 0x27 in the metrics becomes 0x22, a
  // monospaced one with 0x36 becomes 0x31.
  return BYTE((tm.tmPitchAndFamily & 0xF0) | (tm.tmPitchAndFamily & TMPF_FIXED_PITCH ? VARIABLE_PITCH : FIXED_PITCH));
}

// With the font system locked.
Entry MakeEntry(std::u16string_view face, const FamilyStyle& style, BYTE charset) {
  LOGFONTW request{};
  request.lfHeight = kListedCellHeight;
  request.lfWeight = style.weight;
  request.lfItalic = style.italic;
  request.lfCharSet = charset;
  CopyName(face, request.lfFaceName);
  const std::shared_ptr<RealizedFont> font = AcquireRealizedFont(request);
  const TEXTMETRICW& tm = font->Metrics();
  Entry e;
  LOGFONTW& lf = e.font.elfLogFont;
  lf = request;
  // The precision, quality and pitch values are filled in after the font was realized from the
  // request, so they describe the entry and have no part in choosing the font.
  lf.lfOutPrecision = OUT_STROKE_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = PitchAndFamily(tm);
  CopyName<char16_t>(FullName(face, style), e.font.elfFullName);
  CopyName<char16_t>(style.name, e.font.elfStyle);
  CopyName<char16_t>(charset == THAI_CHARSET ? u"Thai" : u"Western", e.font.elfScript);
  NEWTEXTMETRICW& ntm = e.metrics.ntmTm;
  ntm.tm = tm;
  ntm.ntmFlags = StyleFlags(style);
  ntm.ntmSizeEM = UINT(font->PixelsPerEm());
  ntm.ntmCellHeight = UINT(tm.tmHeight);
  ntm.ntmAvgWidth = UINT(tm.tmAveCharWidth);
  FONTSIGNATURE& sig = e.metrics.ntmFontSig;
  sig.fsUsb[0] = (style.latin ? 1u : 0u) | (style.thai ? 1u << 24 : 0u);   // Basic Latin, Thai
  sig.fsCsb[0] = (style.latin ? 1u : 0u) | (style.thai ? 1u << 16 : 0u);   // code pages 1252, 874
  return e;
}

void AddStyle(const Query& q, std::u16string_view face, const FamilyStyle& style, std::vector<Entry>& out) {
  if (q.once) {
    // A style that covers neither set is still listed here, as ANSI_CHARSET; the loop below would
    // leave it out.
    out.push_back(MakeEntry(face, style, style.thai ? THAI_CHARSET : ANSI_CHARSET));
    return;
  }
  // A style with Latin and Thai gives two entries for DEFAULT_CHARSET and one for THAI_CHARSET. A
  // query for a set outside kCharsets matches nothing.
  for (BYTE charset : kCharsets)
    if ((q.charset == DEFAULT_CHARSET || q.charset == charset) && Covers(style, charset))
      out.push_back(MakeEntry(face, style, charset));
}

std::vector<Entry> Collect(const Query& q) {
  // Held until the whole list is built, since the registry and AcquireRealizedFont both need it,
  // and released on return, before RunEnumeration makes its first callback.
  auto lock = FontSystem::Instance().Lock();
  std::vector<Entry> entries;
  if (q.face.empty()) {
    for (const std::u16string& family : InstalledFamilies()) {
      const std::vector<FamilyStyle> styles = FamilyStyles(family);
      // The test also keeps RegularStyle from getting an empty list.
      if (!styles.empty()) AddStyle(q, family, RegularStyle(styles), entries);
    }
    return entries;
  }
  if (q.face.front() == u'@') return entries;   // no vertical faces are installed
  // The styles come from the resolved family but the entries carry the name asked for: "Tahoma"
  // mapped to Loma lists Loma's styles as Tahoma.
  for (const FamilyStyle& style : FamilyStyles(ResolvedFamily(q.face))) AddStyle(q, q.face, style, entries);
  return entries;
}

// Lists the entries through the callback, which gets them with no lock held.
template <class Call>
int RunEnumeration(HDC dc, const Query& q, Call call) {
  if (!FindDC(dc)) return 0;
  // Stays 1 when there is nothing to list.
  int result = 1;
  // Collect finishes before the first callback, so fonts a callback creates cannot change the list
  // being walked.
  for (const Entry& e : Collect(q))
    if (!(result = call(e))) break;
  return result;
}

int RunW(HDC dc, const Query& q, FONTENUMPROCW proc, LPARAM param) {
  if (!proc) return 0;
  // The pointers lead into the entry, which is gone once the enumeration returns; a callback that
  // wants to keep the data must copy it.
  return RunEnumeration(dc, q, [&](const Entry& e) { return proc(&e.font.elfLogFont, &e.metrics.ntmTm.tm, TRUETYPE_FONTTYPE, param); });
}

template <std::size_t N>
void CopyAnsi(const WCHAR (&from)[N], char (&to)[N]) {
  // The view is made from a pointer and ends at the first zero, so it relies on the terminator
  // CopyName wrote.
  CopyName<char>(Utf16ToCp874(std::u16string_view(from)), to);
}

int RunA(HDC dc, const Query& q, FONTENUMPROCA proc, LPARAM param) {
  if (!proc) return 0;
  return RunEnumeration(dc, q, [&](const Entry& e) {
    // Built anew for each entry and valid only during its callback.
    ENUMLOGFONTEXA font{};
    font.elfLogFont = ToLogFontA(e.font.elfLogFont);
    CopyAnsi(e.font.elfFullName, font.elfFullName);
    CopyAnsi(e.font.elfStyle, font.elfStyle);
    CopyAnsi(e.font.elfScript, font.elfScript);
    NEWTEXTMETRICEXA metrics{};
    const NEWTEXTMETRICW& w = e.metrics.ntmTm;
    // Filled by position: the order must follow the fields of the structure.
    metrics.ntmTm = {ToTextMetricA(w.tm), w.ntmFlags, w.ntmSizeEM, w.ntmCellHeight, w.ntmAvgWidth};
    metrics.ntmFontSig = e.metrics.ntmFontSig;
    return proc(&font.elfLogFont, &metrics.ntmTm.tm, TRUETYPE_FONTTYPE, param);
  });
}

// A null face becomes the empty name, which Collect takes as a request for every family.
std::u16string AnsiFace(const char* face) { return face ? Cp874ToUtf16(face) : std::u16string(); }
std::u16string WideFace(const char16_t* face) { return face ? std::u16string(face) : std::u16string(); }

}  // namespace

int EnumFontFamiliesExW(HDC dc, const LOGFONTW* logFont, FONTENUMPROCW proc, LPARAM param, DWORD) {
  if (!logFont) return 0;
  // Only the face name and character set of logFont select fonts; its other fields and the flags
  // argument are ignored.
  return RunW(dc, {FaceOf(*logFont), logFont->lfCharSet, false}, proc, param);
}

int EnumFontFamiliesExA(HDC dc, const LOGFONTA* logFont, FONTENUMPROCA proc, LPARAM param, DWORD) {
  if (!logFont) return 0;
  return RunA(dc, {FaceOf(ToLogFontW(*logFont)), logFont->lfCharSet, false}, proc, param);
}

int EnumFontFamiliesW(HDC dc, const char16_t* family, FONTENUMPROCW proc, LPARAM param) {
  // The older calls have no character set argument, so `once` picks one for each style.
  return RunW(dc, {WideFace(family), DEFAULT_CHARSET, true}, proc, param);
}

int EnumFontFamiliesA(HDC dc, const char* family, FONTENUMPROCA proc, LPARAM param) {
  return RunA(dc, {AnsiFace(family), DEFAULT_CHARSET, true}, proc, param);
}

// The older call lists what EnumFontFamilies lists.
int EnumFontsW(HDC dc, const char16_t* face, FONTENUMPROCW proc, LPARAM param) {
  return EnumFontFamiliesW(dc, face, proc, param);
}

int EnumFontsA(HDC dc, const char* face, FONTENUMPROCA proc, LPARAM param) {
  return EnumFontFamiliesA(dc, face, proc, param);
}
