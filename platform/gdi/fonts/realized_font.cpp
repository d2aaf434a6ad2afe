// Realizing a font with fontconfig, cairo and the shaper; see realized_font.h.
#include "platform/gdi/fonts/realized_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <hb-ot.h>
#include <hb.h>
#include <fontconfig/fontconfig.h>
#include <glib.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/cluster_shaper.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/gdi/fonts/font_system.h"
#include "platform/gdi/fonts/glyph_cache.h"
#include "platform/gdi/text/text_constants.h"

namespace gdi {
namespace {

constexpr std::int32_t kNotLookedUp = -1;
constexpr gunichar kKoKai = 0x0E01;

// The Thai stacks that reach highest and lowest in everyday text: tall consonants under an above
// vowel and mai ek or mai tho, under thanthakhat, under a tone mark and sara am; a tone mark over a
// consonant with a below vowel; yo ying under a below vowel; ru and lu; the tall leading vowels.
// (Mai tri and mai chattawa above an above vowel, and do chada, to patak and tho than under a below
// vowel, reach a row or two further; fitting them too would shrink all Thai by a fifth for a
// handful of rare syllables.)  The deepest stack comes second: a trial size too large for the cell
// is then told after two stacks.
constexpr std::u16string_view kThaiStacks[] = {u"\u0E1B\u0E34\u0E48", u"\u0E0D\u0E39", u"\u0E1F\u0E37\u0E49",
                                               u"\u0E1D\u0E31\u0E48", u"\u0E1B\u0E31\u0E49", u"\u0E2C\u0E35\u0E48",
                                               u"\u0E1B\u0E4C", u"\u0E1B\u0E48\u0E33", u"\u0E01\u0E39\u0E49",
                                               u"\u0E24", u"\u0E26", u"\u0E43", u"\u0E44", u"\u0E42"};

// The configuration marks faces whose bold file carries the regular strokes (with the bold
// advances) as "simulatedbold": their glyphs are emboldened as the platform simulates bold.
bool SimulatesBold(const FcPattern* pattern) {
  FcBool value = FcFalse;
  return FcPatternGetBool(pattern, "simulatedbold", 0, &value) == FcResultMatch && value;
}

// The family the font files give the face its first name in.
std::u16string FamilyOf(const FcPattern* pattern) {
  FcChar8* family = nullptr;
  FcPatternGetString(pattern, FC_FAMILY, 0, &family);
  return Utf8ToUtf16(family ? reinterpret_cast<const char*>(family) : "");
}

// The weighted average advance of the lowercase letters and the space (font_metrics.h), 0 when
// the face lacks one of them.
int WeightedAverage(FT_Face face) {
  long sum = 0;
  for (int i = 0; i < 27; ++i) {
    const FT_UInt glyph = FT_Get_Char_Index(face, i < 26 ? FT_ULong('a' + i) : FT_ULong(' '));
    FT_Fixed advance = 0;
    if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    sum += long(advance) * kAverageWidthWeights[i];
  }
  return int(std::lround(sum / 1000.0));
}

cairo_scaled_font_t* CreateScaled(const LoadedFace& source, double xScale, double scale, int escapement,
                                  const cairo_font_options_t* options) {
  cairo_matrix_t matrix = source.matrix, ctm, stretch;
  cairo_matrix_init_scale(&stretch, xScale * scale, scale);
  cairo_matrix_multiply(&matrix, &matrix, &stretch);
  if (escapement) {
    cairo_matrix_t rotation;
    // Counter-clockwise on the screen, whose y axis points down.
    cairo_matrix_init_rotate(&rotation, -escapement * std::numbers::pi / 1800.0);
    cairo_matrix_multiply(&matrix, &matrix, &rotation);
  }
  cairo_matrix_init_identity(&ctm);
  return cairo_scaled_font_create(source.cairo, &matrix, &ctm, options);
}

FaceTables ReadTables(const LoadedFace& source) {
  FaceTables t;
  cairo_scaled_font_t* scaled = CreateScaled(source, 1.0, 1.0, 0, FontSystem::Instance().Options());
  const ScopeExit destroy([scaled] { cairo_scaled_font_destroy(scaled); });
  FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
  if (!face) return t;
  t.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  t.hheaAscender = face->ascender;
  t.hheaDescender = face->descender;
  t.hheaLineGap = face->height - (face->ascender - face->descender);
  t.maxAdvance = face->max_advance_width;
  t.underlinePosition = face->underline_position;
  t.underlineThickness = face->underline_thickness;
  t.fixedPitch = FT_IS_FIXED_WIDTH(face);
  t.weightedAverage = WeightedAverage(face);
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    t.winAscent = os2->usWinAscent;
    t.winDescent = os2->usWinDescent;
    t.xAvgCharWidth = os2->xAvgCharWidth;
    t.strikeoutPosition = os2->yStrikeoutPosition;
    t.strikeoutSize = os2->yStrikeoutSize;
    t.fixedPitch = t.fixedPitch || os2->panose[3] == 9;
    t.serif = os2->panose[0] == 2 && os2->panose[1] >= 2 && os2->panose[1] <= 10;
  }
  if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
    t.hheaLineGap = hhea->Line_Gap;
  cairo_ft_scaled_font_unlock_face(scaled);
  return t;
}

// The process's language as a language tag: the character-type locale's name, lower case, '_' as
// '-', up to its code set or modifier ("th_TH.UTF-8" -> "th-th", "C" -> "c").
std::string ProcessLanguage() {
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  std::string tag;
  for (const char* c = locale ? locale : "C"; *c == '_' || *c == '-' || std::isalnum(static_cast<unsigned char>(*c));
       ++c)
    tag += *c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(*c)));
  return tag;
}

// Face 0 of a request: matched for the process's language, as text in general is.
LoadedFace LoadPrimary(const LOGFONTW& lf, int pixels) {
  FcPattern* request = RequestPattern(lf, pixels, ProcessLanguage().c_str());
  FcPattern* match = MatchFace(request);
  FcPatternDestroy(request);
  return match ? LoadFace(match) : LoadedFace{};
}

int NormalisedEscapement(LONG tenths) {
  const int e = int(tenths % 3600);
  return e < 0 ? e + 3600 : e;
}

bool IsInvisible(GUnicodeType type) {
  return type == G_UNICODE_CONTROL || type == G_UNICODE_FORMAT || type == G_UNICODE_LINE_SEPARATOR ||
         type == G_UNICODE_PARAGRAPH_SEPARATOR || type == G_UNICODE_SURROGATE;
}

}  // namespace

RealizedFont::RealizedFont(const LOGFONTW& request) : request_(request) {
  escapement_ = NormalisedEscapement(request.lfEscapement);
  const int provisional = request.lfHeight < 0 ? int(std::min<long>(-long(request.lfHeight), 2048)) : 16;
  LoadedFace primary = LoadPrimary(request, provisional);
  const FaceTables tables = primary.pattern ? ReadTables(primary) : FaceTables{};
  scaled_ = ScaleMetrics(tables, request);
  if (primary.pattern && scaled_.ppem != provisional) {
    ReleaseFace(primary);
    primary = LoadPrimary(request, scaled_.ppem);
  }
  if (primary.pattern) {
    actualFamily_ = FamilyOf(primary.pattern);
    AddFace(primary);
  }

  TEXTMETRICW& tm = scaled_.tm;
  tm.tmCharSet = request.lfCharSet == DEFAULT_CHARSET ? THAI_CHARSET : request.lfCharSet;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFFFC;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  if (tables.xAvgCharWidth == 0 && tables.weightedAverage == 0 && !faces_.empty())
    tm.tmAveCharWidth = std::max(1, Char(U'x').advance);
  glyphs_ = std::make_unique<GlyphCache>(*this);
  clusters_ = std::make_unique<ClusterShaper>(*this);
}

RealizedFont::~RealizedFont() {
  glyphs_.reset();
  clusters_.reset();
  for (FontFace& f : faces_) {
    if (f.markDraw != f.markMeasure && f.markDraw != f.draw) cairo_scaled_font_destroy(f.markDraw);
    if (f.markMeasure != f.measure) cairo_scaled_font_destroy(f.markMeasure);
    if (f.draw != f.measure) cairo_scaled_font_destroy(f.draw);
    cairo_scaled_font_destroy(f.measure);
    hb_font_destroy(f.shaper);
    ReleaseFace(f.source);
  }
  if (fallbacks_) FcFontSetDestroy(fallbacks_);
  if (fallbackRequest_) FcPatternDestroy(fallbackRequest_);
}

void RealizedFont::AddFace(LoadedFace source) {
  FontFace face;
  face.source = source;
  face.unitsPerEm = int(hb_face_get_upem(source.shaper));
  face.shaper = hb_font_create(source.shaper);
  face.emboldened = SimulatesBold(source.pattern);
  hb_codepoint_t koKai = 0;
  if (!faces_.empty() && hb_font_get_nominal_glyph(face.shaper, kKoKai, &koKai)) FitIntoCell(face);
  face.measure = CreateScaled(source, XScale(), face.scale, 0, FontSystem::Instance().Options());
  face.draw = CreateDraw(face, true, face.measure);
  face.markMeasure = face.measure;
  face.markDraw = face.draw;
  if (face.fitted) {
    face.markMeasure = CreateScaled(source, XScale(), face.scale, 0, FontSystem::Instance().UnhintedOptions());
    face.markDraw = CreateDraw(face, false, face.markMeasure);
  }
  faces_.push_back(face);
}

bool RealizedFont::Antialiased() const {
  return request_.lfQuality == ANTIALIASED_QUALITY || request_.lfQuality == CLEARTYPE_QUALITY;
}

cairo_scaled_font_t* RealizedFont::CreateDraw(const FontFace& face, bool hinted, cairo_scaled_font_t* measure) const {
  if (!escapement_ && !Antialiased()) return measure;
  const FontSystem& system = FontSystem::Instance();
  const cairo_font_options_t* options = Antialiased() ? system.AntialiasedOptions(hinted)
                                        : hinted       ? system.Options()
                                                       : system.UnhintedOptions();
  return CreateScaled(face.source, XScale(), face.scale, escapement_, options);
}

namespace {

// The ink box of a glyph, its origin on the baseline: rendered up to kLargestSeparatedEm, above it
// the outline's extents (to a pixel), without a mask of up to a million pixels a glyph.
TRect GlyphInkBox(const InkFonts& ink, cairo_scaled_font_t* font, std::uint32_t glyph, int ppem) {
  if (ppem <= kLargestSeparatedEm) return ink.Render(font, glyph).box;
  return OutlineInkBox(font, glyph);
}

// Ink rows above and below the baseline.
struct StackInk {
  int above = 0;
  int below = 0;
};

// The ink rows of the Thai stacks with the face at `pixels` (its scale set for them); the
// measuring stops once the two together exceed `limit` (then the size is too large for the cell
// whatever the other stacks add).
StackInk MeasureStacks(const FontFace& face, double xScale, int pixels, int limit) {
  GlyphMaskMemo masks;   // the stacks share letters and marks
  const InkFonts trial{CreateScaled(face.source, xScale, face.scale, 0, FontSystem::Instance().Options()),
                       CreateScaled(face.source, xScale, face.scale, 0, FontSystem::Instance().UnhintedOptions()),
                       &masks};
  StackInk ink;
  for (const std::u16string_view stack : kThaiStacks) {
    for (const PlacedGlyph& g : ShapeWithFace(face, 0, pixels * xScale, pixels, trial, stack)) {
      const TRect box = GlyphInkBox(trial, trial.For(face, g.glyph), g.glyph, pixels);
      if (box.Bottom <= box.Top) continue;
      ink.above = std::max(ink.above, -int(box.Top + g.dy));
      ink.below = std::max(ink.below, int(box.Bottom + g.dy));
    }
    if (ink.above + ink.below > limit) break;
  }
  cairo_scaled_font_destroy(trial.letters);
  cairo_scaled_font_destroy(trial.marks);
  return ink;
}

}  // namespace

void RealizedFont::FitIntoCell(FontFace& face) {
  face.fitted = true;
  const TEXTMETRICW& tm = Metrics();
  const int ppem = scaled_.ppem, smallest = std::max(1, (ppem * 3 + 3) / 4);
  for (int pixels = ppem;; --pixels) {
    face.scale = double(pixels) / ppem;
    // The whole ink is wanted where the size is the last tried, or where it sets the next one.
    const bool whole = pixels <= smallest || (pixels == ppem && ppem > kLargestSeparatedEm);
    const StackInk ink = MeasureStacks(face, XScale(), pixels, whole ? std::numeric_limits<int>::max() : tm.tmHeight);
    const int above = ink.above, below = ink.below;
    if (above + below > tm.tmHeight && pixels > smallest) {
      // A large em's ink grows in proportion: go on from a pixel above where it would fit.
      if (pixels == ppem && ppem > kLargestSeparatedEm)
        pixels = std::max(smallest + 1, std::min(pixels, ppem * tm.tmHeight / (above + below) + 2));
      continue;
    }
    face.raise = below > tm.tmDescent ? below - tm.tmDescent : above > tm.tmAscent ? tm.tmAscent - above : 0;
    return;
  }
}

int RealizedFont::FallbackFace(char32_t c) {
  if (!fallbackRequest_) {
    // The fallbacks' order is the one for text of no particular language.
    fallbackRequest_ = RequestPattern(request_, scaled_.ppem, "en");
    fallbacks_ = SortFaces(fallbackRequest_);
  }
  if (!fallbacks_) return 0;
  for (int i = 0; i < fallbacks_->nfont; ++i)
    if (FaceHasChar(fallbacks_->fonts[i], c)) return FaceOf(fallbacks_->fonts[i]);
  return 0;
}

int RealizedFont::FaceOf(FcPattern* font) {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (SameFaceFile(faces_[i].source.pattern, font)) return int(i);
  if (faces_.size() >= CharInfo::kNoFace) return 0;   // never reached with the configured fallbacks
  AddFace(LoadFace(PrepareFace(fallbackRequest_, font)));
  return int(faces_.size() - 1);
}

const CharInfo& RealizedFont::Char(char32_t c) {
  if (c >= 0x10000) {
    auto [it, added] = astral_.try_emplace(c);
    if (added) it->second = Lookup(c);
    return it->second;
  }
  std::unique_ptr<Page>& page = pages_[c >> 8];
  if (!page) {
    page = std::make_unique<Page>();
    for (CharInfo& info : *page) info.advance = kNotLookedUp;
  }
  CharInfo& info = (*page)[c & 0xFF];
  if (info.advance == kNotLookedUp) info = Lookup(c);
  return info;
}

CharInfo RealizedFont::Lookup(char32_t c) {
  CharInfo info;
  const GUnicodeType type = g_unichar_type(gunichar(c));
  if (faces_.empty() || IsInvisible(type)) return info;
  info.mark = type == G_UNICODE_NON_SPACING_MARK || type == G_UNICODE_ENCLOSING_MARK;
  int face = FaceHasChar(faces_[0].source.pattern, c) ? 0 : FallbackFace(c);
  hb_codepoint_t glyph = 0;
  if (!hb_font_get_nominal_glyph(faces_[std::size_t(face)].shaper, c, &glyph)) {
    face = 0;
    glyph = 0;
  }
  info.face = std::uint8_t(face);
  info.glyph = glyph;
  if (!info.mark) {
    cairo_glyph_t g{glyph, 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(faces_[std::size_t(face)].measure, &g, 1, &extents);
    info.advance = std::int32_t(std::lround(extents.x_advance));
  }
  return info;
}

bool IsMarkGlyph(const FontFace& face, std::uint32_t glyph) {
  return hb_ot_layout_get_glyph_class(hb_font_get_face(face.shaper), glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK ||
         hb_font_get_glyph_h_advance(face.shaper, glyph) == 0;
}

}  // namespace gdi
