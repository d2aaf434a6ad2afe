// Which font files draw a text: for each character of a code page 874 text in the font selected
// into a context, the face that draws it (the named face, or a fallback such as the Thai face
// fitted into the named face's cell, docs/platform-gdi-text.md), with where that face's file lies
// and how it is scaled and raised.  For writers that embed the faces actually drawn (PDF).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"

struct TFontFaceFile {
  std::string FileName;         // the font file (UTF-8 path)
  int FaceIndex = 0;            // the face's index in that file
  std::string PostScriptName;   // the face's PostScript name ("NotoLoopedThaiUI-Regular")
  double Scale = 1.0;           // the face's em over the selected font's
  int Raise = 0;                // pixels the face's glyphs stand above the font's baseline
  bool Fallback = false;        // not the face the font names
};

// Faces: every face the text uses, in order of first use; FaceOfByte: for each byte of Text the
// index into Faces of the face that draws it, -1 for a byte that draws nothing (controls).  False
// for an invalid context.
BOOL GetTextFaceFilesA(HDC dc, std::string_view Text, std::vector<TFontFaceFile>& Faces, std::vector<int>& FaceOfByte);
