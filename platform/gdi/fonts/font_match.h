// Matching a font request to font files with fontconfig, and loading a matched face for cairo and
// the shaper.
//
// The request pattern holds the family list, weight, slant, width, the pixel size (and the point
// size at 96 dots per inch), the language, and the rendering options of the font system
// (font_system.h); the configuration's pattern edits and fontconfig's defaults are applied to it.
// A font's face 0 is the best match for it (one comparison against the configured fonts); the
// ordered list of fallbacks (fontconfig's sort of every configured font) is made only when a
// character is missing from face 0, which most text never meets.
//
// A loaded face's cairo font face is made from its render-prepared pattern (so the configuration's
// rendering edits reach it) and its font matrix scales the em to the pattern's pixel size.  The
// shaper's face is read once per font file and face index and shared by every size and style.
//
// Every function must be called with the font system locked.
#pragma once

#include <cairo.h>

#include "platform/gdi/fonts/font_types.h"

typedef struct _FcPattern FcPattern;
typedef struct _FcFontSet FcFontSet;
typedef struct hb_face_t hb_face_t;

namespace gdi {

// The substituted request pattern for `lf` at `pixels` pixels an em; the caller destroys it.
FcPattern* RequestPattern(const LOGFONTW& lf, int pixels, const char* language);
// The render-prepared best match, or nullptr when no font is configured; the caller destroys it.
FcPattern* MatchFace(FcPattern* request);
// Every configured face in order of preference, or nullptr; the caller destroys it.
FcFontSet* SortFaces(FcPattern* request);
// The render-prepared pattern of `font` (one entry of SortFaces) for `request`.
FcPattern* PrepareFace(FcPattern* request, FcPattern* font);
// Whether the face's character map has `c`.
bool FaceHasChar(const FcPattern* face, char32_t c);
// Whether two patterns name the same face of the same file.
bool SameFaceFile(const FcPattern* a, const FcPattern* b);

// A matched face made ready for cairo and the shaper.
struct LoadedFace {
  FcPattern* pattern = nullptr;           // render-prepared, reference held
  cairo_font_face_t* cairo = nullptr;     // reference held
  cairo_matrix_t matrix{};                // the em at the pattern's pixel size
  hb_face_t* shaper = nullptr;            // shared, never released
};

// Takes the pattern's reference.  ReleaseFace gives up the references LoadFace took.
LoadedFace LoadFace(FcPattern* prepared);
void ReleaseFace(LoadedFace& face);

}  // namespace gdi
