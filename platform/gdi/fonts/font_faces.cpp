/*
 * Reports which font files supply the glyphs of a code page 874 string. Each byte is looked up in
 * the font realized for the context, and every face met for the first time is described from its
 * fontconfig pattern. The caller gets the faces in order of first use and, for each byte, an index
 * into them or -1 where no face has the character.
 */
#include "platform/gdi/fonts/font_faces.h"

#include <fontconfig/fontconfig.h>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/fonts/realized_font.h"
#include "platform/gdi/text/text_call.h"

namespace {

TFontFaceFile FaceFileOf(const gdi::FontFace& face, bool fallback) {
  TFontFaceFile file;
  file.Scale = face.scale;
  file.Raise = face.raise;
  file.Fallback = fallback;
  const FcPattern* pattern = face.source.pattern;
  FcChar8* text = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &text) == FcResultMatch) file.FileName = reinterpret_cast<char*>(text);
  if (FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &text) == FcResultMatch)
    file.PostScriptName = reinterpret_cast<char*>(text);
  FcPatternGetInteger(pattern, FC_INDEX, 0, &file.FaceIndex);
  return file;
}

}  // namespace

// Faces is appended to while the indices count from this call's first face, so it must come in
// empty.
BOOL GetTextFaceFilesA(HDC dc, std::string_view Text, std::vector<TFontFaceFile>& Faces, std::vector<int>& FaceOfByte) {
  gdi::TextCall call(dc);
  if (!call) return 0;
  gdi::RealizedFont& font = call.Font();
  std::vector<int> listed;   // the realized font's face index of each entry of Faces
  FaceOfByte.assign(Text.size(), -1);
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const gdi::CharInfo& info = font.Char(Cp874ToUnicode(static_cast<unsigned char>(Text[i])));
    if (info.face == gdi::CharInfo::kNoFace) continue;
    std::size_t entry = 0;
    while (entry < listed.size() && listed[entry] != info.face) ++entry;
    if (entry == listed.size()) {
      listed.push_back(info.face);
      // Face 0 is the font's own; any other is marked as a fallback.
      Faces.push_back(FaceFileOf(font.Face(info.face), info.face != 0));
    }
    FaceOfByte[i] = int(entry);
  }
  return 1;
}
