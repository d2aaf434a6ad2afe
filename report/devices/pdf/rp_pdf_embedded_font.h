// The face the platform draws Thai with, embedded: readers have no Thai face of the report font's
// name, so the Thai letters travel in the file.  The fitted Thai face of a report font
// (docs/platform-gdi-text.md) becomes a simple TrueType font of one byte a character: code page
// 874's Thai bytes named uni0E01 .. uni0E5B over WinAnsiEncoding, not symbolic, its widths the
// face's advances per 1000 of its em, and its font file the face subset to the characters used.
//
// Its font, descriptor and widths objects are registered when a page first uses it, like any
// TrueType font's; its font file only after the last page (RegisterPDFFontFiles), when every
// character is known, its number then written into the descriptor.
//
// TrpPDFUtils::GetFontRuns splits a text into runs of one font each for the text renderers: the
// report font's bytes, and the Thai bytes in the embedded face at its own size and rise.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/gdi/fonts/font_faces.h"
#include "report/devices/pdf/rp_pdf_font.h"

class TrpPDFFontFile;
class TrpPDFThousandUnitFace;

class TrpPDFEmbeddedFont : public TrpPDFFont {
  PR_CLASS(TrpPDFEmbeddedFont, TrpPDFFont)

 public:
  explicit TrpPDFEmbeddedFont(const TFontFaceFile& Face = {});
  ~TrpPDFEmbeddedFont() override;
  void Write(TStream* Stream, Integer ObjectNumber) override;

  // The characters drawn in this font so far (what its font file must hold).
  void AddCharacter(char32_t Character) { characters_.insert(Character); }
  const std::set<char32_t>& Characters() const { return characters_; }
  // The face's file at 1000 units to the em, opened on first use.
  const TrpPDFThousandUnitFace& Units();

 private:
  std::set<char32_t> characters_;
  std::unique_ptr<TrpPDFThousandUnitFace> units_;
};

// The descriptor of an embedded face: its metrics per 1000 of its em and its font file, whose
// number is written over blanks reserved for it once the file is registered.
class TrpPDFEmbeddedFontDescriptor : public TrpPDFFontDescriptor {
  PR_CLASS(TrpPDFEmbeddedFontDescriptor, TrpPDFFontDescriptor)

 public:
  explicit TrpPDFEmbeddedFontDescriptor(const TFontFaceFile& Face = {});
  void Write(TStream* Stream, Integer ObjectNumber) override;

 private:
  TFontFaceFile face_;
};

// The widths of an embedded face's Thai bytes, per 1000 of its em.
class TrpPDFEmbeddedFontWidths : public TrpPDFFontWidths {
  PR_CLASS(TrpPDFEmbeddedFontWidths, TrpPDFFontWidths)

 public:
  explicit TrpPDFEmbeddedFontWidths(const TFontFaceFile& Face = {});
  void Write(TStream* Stream, Integer ObjectNumber) override;

 private:
  TFontFaceFile face_;
};

// The font program of an embedded face, subset to the characters given (cmap kept),
// Flate-compressed.
class TrpPDFFontFile : public TrpPDFBufferedObject {
  PR_CLASS(TrpPDFFontFile, TrpPDFBufferedObject)

 public:
  explicit TrpPDFFontFile(const TFontFaceFile& Face = {}, std::set<char32_t> Characters = {})
      : face_(Face), characters_(std::move(Characters)) {}
  // EPrintError when the face's file cannot be read or subset.
  void Write(TStream* Stream, Integer ObjectNumber) override;

 private:
  TFontFaceFile face_;
  std::set<char32_t> characters_;
};

// The ToUnicode map of an embedded font: each byte the font shows to its character (code page
// 874), so that readers copy and search the text as the characters it shows (a CMap stream,
// ranges of consecutive bytes).  An embedded Thai face maps its Thai bytes, an embedded report
// font the Latin bytes code page 874 shares with WinAnsi.
class TrpPDFToUnicode : public TrpPDFBufferedObject {
  PR_CLASS(TrpPDFToUnicode, TrpPDFBufferedObject)

 public:
  explicit TrpPDFToUnicode(bool Thai = true) : thai_(Thai) {}
  void Write(TStream* Stream, Integer ObjectNumber) override;

 private:
  bool thai_;
};

// The embedded font of Face: the registered one of its name, else a new font, descriptor and
// widths (three consecutive numbers).
TrpPDFEmbeddedFont* RegisterEmbeddedPDFFont(TrpPDFXref* Xref, const TFontFaceFile& Face);
// After the last page: a font file for every embedded font (the Thai faces and the report fonts
// whose face is known), each named in its descriptor, and its ToUnicode map, named in the font.
void RegisterPDFFontFiles(TrpPDFXref* Xref);
