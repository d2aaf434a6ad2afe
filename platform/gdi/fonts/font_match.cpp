// Font matching and face loading; see font_match.h.
#include "platform/gdi/fonts/font_match.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/font_system.h"
#include "platform/gdi/text/text_constants.h"

namespace gdi {
namespace {

// Turns a LOGFONTW into a fontconfig request, and a matched pattern into faces that cairo and the
// shaper can use. RequestPattern builds the substituted request that MatchFace and SortFaces
// compare fonts against; an entry picked from SortFaces goes through PrepareFace with that same
// request before LoadFace. LoadFace takes over the prepared pattern and ReleaseFace gives it up.
// The table of shaper faces is shared by all loaded faces and has no lock of its own, so it
// depends on the caller's.
constexpr double kMatchDpi = 96.0;

std::string FaceNameUtf8(const LOGFONTW& lf) {
  std::u16string face;
  for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) face += lf.lfFaceName[i];
  return Utf16ToUtf8(face);
}

// The generic family the pitch and family ask for, so that an unknown face still gets a font of
// the right kind.
const char* GenericFamily(const LOGFONTW& lf) {
  // The high four bits hold the family and the low two the pitch. The family is tested first:
  // FF_ROMAN with FIXED_PITCH (0x11) gives "serif", not "monospace".
  const int family = lf.lfPitchAndFamily & 0xF0, pitch = lf.lfPitchAndFamily & 0x03;
  return family == FF_ROMAN                                 ? "serif"
         : family == FF_MODERN || pitch == FIXED_PITCH ? "monospace"
                                                         : "sans-serif";
}

void AddFamilies(FcPattern* pattern, const LOGFONTW& lf) {
  std::string face = FaceNameUtf8(lf);
  // A leading '@' asks for the vertical variant of a face; there are none, the face itself serves.
  if (!face.empty() && face[0] == '@') face.erase(0, 1);
  std::replace(face.begin(), face.end(), ',', ' ');
  // The order counts: fontconfig prefers earlier families, so the generic one decides only when
  // the named face is not found.
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(GenericFamily(lf)));
}

// A pattern without a file gives an empty path and index 0. The index keeps apart the faces of a
// collection, which share one path.
std::pair<std::string, int> FileOf(const FcPattern* face) {
  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetString(face, FC_FILE, 0, &file);
  FcPatternGetInteger(face, FC_INDEX, 0, &index);
  return {file ? reinterpret_cast<const char*>(file) : "", index};
}

// The shaper's face of a font file, read once: the file is mapped, never read into memory.
hb_face_t* SharedShaperFace(const FcPattern* face) {
  static auto* faces = new std::map<std::pair<std::string, int>, hb_face_t*>;   // lives with the process
  auto [it, added] = faces->try_emplace(FileOf(face), nullptr);
  if (added) {
    // The path is read from the map's own key. hb_face_create takes its own reference to the blob,
    // so the local one is dropped at once. A file that cannot be opened leaves an empty face in
    // the table, and it is not tried again.
    hb_blob_t* blob = hb_blob_create_from_file(it->first.first.c_str());
    it->second = hb_face_create(blob, unsigned(it->first.second));
    hb_blob_destroy(blob);
  }
  return it->second;
}

// The pattern's transform (FC_MATRIX, identity when none) in cairo's orientation, scaled to its
// pixel size.
cairo_matrix_t FontMatrix(const FcPattern* face) {
  FcMatrix m;
  FcMatrixInit(&m);
  FcMatrix* element = nullptr;
  for (int i = 0; FcPatternGetMatrix(face, FC_MATRIX, i, &element) == FcResultMatch; ++i)
    FcMatrixMultiply(&m, &m, element);
  double pixels = 0;
  FcPatternGetDouble(face, FC_PIXEL_SIZE, 0, &pixels);
  cairo_matrix_t matrix;
  // Cairo's y axis points down and fontconfig's up, so the off-diagonal terms change sign. A slant
  // of xy = 0.2 becomes -0.2, and a point 10 above the baseline (y = -10) moves 2 to the right.
  cairo_matrix_init(&matrix, m.xx, -m.yx, -m.xy, m.yy, 0, 0);
  cairo_matrix_scale(&matrix, pixels, pixels);
  return matrix;
}

}  // namespace

FcPattern* RequestPattern(const LOGFONTW& lf, int pixels, const char* language) {
  // A weight of 0 or less means "don't care" and becomes 400; 50 is raised to 100.
  const int weight = lf.lfWeight > 0 ? std::clamp<int>(lf.lfWeight, 100, 1000) : FW_NORMAL;
  FcPattern* p = FcPatternCreate();
  FcPatternAddDouble(p, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
  FcPatternAddInteger(p, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(p, FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(p, FC_VARIABLE, FcDontCare);
  FcPatternAddDouble(p, FC_DPI, kMatchDpi);
  // Both sizes describe the same em: 16 pixels at 96 dots per inch are 12 points.
  FcPatternAddDouble(p, FC_SIZE, pixels * 72.0 / kMatchDpi);
  FcPatternAddDouble(p, FC_PIXEL_SIZE, pixels);
  AddFamilies(p, lf);
  FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>(language));
  FontSystem& system = FontSystem::Instance();
  // The order matters: the configuration's rules need the complete request, cairo's options fill
  // in only what those rules left unset, and the defaults come last so that they override neither.
  FcConfigSubstitute(system.Config(), p, FcMatchPattern);
  cairo_ft_font_options_substitute(system.Options(), p);
  FcDefaultSubstitute(p);
  return p;
}

FcPattern* MatchFace(FcPattern* request) {
  FcResult result = FcResultNoMatch;
  return FcFontMatch(FontSystem::Instance().Config(), request, &result);
}

// FcTrue trims the list: a face that adds no characters to those before it is left out. The
// entries are the configuration's raw patterns, so they need PrepareFace before loading.
FcFontSet* SortFaces(FcPattern* request) {
  FcResult result = FcResultNoMatch;
  return FcFontSort(FontSystem::Instance().Config(), request, FcTrue, nullptr, &result);
}

FcPattern* PrepareFace(FcPattern* request, FcPattern* font) {
  return FcFontRenderPrepare(FontSystem::Instance().Config(), request, font);
}

// The character set still belongs to the pattern and is not freed here. A pattern without one
// counts as lacking the character.
bool FaceHasChar(const FcPattern* face, char32_t c) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, FcChar32(c));
}

bool SameFaceFile(const FcPattern* a, const FcPattern* b) { return FileOf(a) == FileOf(b); }

// The pattern is stored without a new reference, so the caller must not destroy it afterwards.
LoadedFace LoadFace(FcPattern* prepared) {
  LoadedFace face;
  face.pattern = prepared;
  face.cairo = cairo_ft_font_face_create_for_pattern(prepared);
  face.matrix = FontMatrix(prepared);
  face.shaper = SharedShaperFace(prepared);
  return face;
}

void ReleaseFace(LoadedFace& face) {
  if (face.cairo) cairo_font_face_destroy(face.cairo);
  if (face.pattern) FcPatternDestroy(face.pattern);
  // Clearing the fields makes a second release do nothing; the shaper's face is only forgotten,
  // since the shared table keeps it.
  face = LoadedFace{};
}

}  // namespace gdi
