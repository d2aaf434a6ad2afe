// The font objects of a PDF file: a font (TrueType, or one of the standard Type 1 fonts), and for
// a TrueType font its descriptor and its widths.  Every font is known by its PDF name
// (TrpPDFUtils::GetPDFFontName) and uses WinAnsiEncoding.  A TrueType font whose face file the
// drawing layer names is embedded: its base name is the face's PostScript name behind a subset
// tag, its descriptor names its font file and the font its ToUnicode map (numbers written over
// reserved blanks once they are registered after the last page).  Each keeps its whole text in
// its buffer until the end of the document.
//
// Descriptor and widths are measured at an em of 1000 pixels, so their numbers are the
// thousandths of the em that PDF reads (Descent negative, below the baseline).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/fonts/font_faces.h"
#include "platform/gdi/fonts/font_types.h"
#include "report/devices/pdf/rp_pdf_object.h"

class TFont;
class TrpPDFXref;

class TrpPDFFont : public TrpPDFBufferedObject {
  PR_CLASS(TrpPDFFont, TrpPDFBufferedObject)

 public:
  TrpPDFFont();
  ~TrpPDFFont() override;

  // The base Write, then the TrueType or the standard font's text into the buffer.
  void Write(TStream* Stream, Integer ObjectNumber) override;

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* Value);   // copies
  const std::string& Name() const { return name_; }
  void SetFontName(const std::string& Value) { name_ = Value; }
  bool TrueType() const { return trueType_; }
  void SetTrueType(bool Value) { trueType_ = Value; }
  // Set by the first page object that lists the font (which counts the font's objects then).
  bool Counted() const { return counted_; }
  void SetCounted(bool Value) { counted_ = Value; }
  const TEXTMETRICA& TextMetrics() const { return textMetrics_; }
  void SetTextMetrics(const TEXTMETRICA& Value) { textMetrics_ = Value; }
  // The face file embedded for the font (none: named only).
  const TFontFaceFile& FaceFile() const { return faceFile_; }
  void SetFaceFile(const TFontFaceFile& Value) { faceFile_ = Value; }
  bool Embedded() const { return !faceFile_.FileName.empty(); }
  // Writes the number of the font's ToUnicode map over the blanks reserved for it.
  void SetToUnicode(Integer ObjectNumber);

 protected:
  // "/ToUnicode", blanks for the map's number, " 0 R".
  void ReserveToUnicode(TMemoryStream* Buffer);

 private:
  void WriteTrueType();
  void WriteType1();

  std::unique_ptr<TFont> font_;
  std::string name_;
  bool trueType_ = false;
  bool counted_ = false;
  TEXTMETRICA textMetrics_{};
  TFontFaceFile faceFile_;
  Int64 toUnicodePosition_ = 0;
};

class TrpPDFFontDescriptor : public TrpPDFBufferedObject {
  PR_CLASS(TrpPDFFontDescriptor, TrpPDFBufferedObject)

 public:
  TrpPDFFontDescriptor();
  ~TrpPDFFontDescriptor() override;

  void Write(TStream* Stream, Integer ObjectNumber) override;
  void SetFont(TFont* Value);   // copies
  void SetFontName(const std::string& Value) { name_ = Value; }
  void SetTextMetrics(const TEXTMETRICA& Value) { textMetrics_ = Value; }
  // The descriptor's flags from the metrics: fixed pitch 1, serif 2, symbolic 4 (the symbol
  // character set only) or non-symbolic 32, script 8, italic 64.
  std::string GetFlags() const;
  // The face file embedded (none: the descriptor names no font file).
  void SetFaceFile(const TFontFaceFile& Value) { faceFile_ = Value; }
  // Writes the font file's number over the blanks reserved for it.
  void SetFontFile(Integer ObjectNumber);

 protected:
  // "/FontFile2", blanks for the file's number, " 0 R".
  void ReserveFontFile(TMemoryStream* Buffer);

 private:
  void WriteDescriptor();

  std::unique_ptr<TFont> font_;
  std::string name_;
  TEXTMETRICA textMetrics_{};
  TFontFaceFile faceFile_;
  Int64 fontFilePosition_ = 0;
};

class TrpPDFFontWidths : public TrpPDFBufferedObject {
  PR_CLASS(TrpPDFFontWidths, TrpPDFBufferedObject)

 public:
  TrpPDFFontWidths();
  ~TrpPDFFontWidths() override;

  void Write(TStream* Stream, Integer ObjectNumber) override;
  void SetFont(TFont* Value);   // copies
  void SetTextMetrics(const TEXTMETRICA& Value) { textMetrics_ = Value; }

 protected:
  // The object's text: the widths in code order, a line written as soon as it passes 90
  // characters.
  void WriteWidthLines(Integer ObjectNumber, const std::vector<int>& Widths);

 private:
  void WriteWidths();

  std::unique_ptr<TFont> font_;
  TEXTMETRICA textMetrics_{};
};

// The base name of a face's subset: its PostScript name (Fallback when it has none) behind a tag
// of six capitals drawn from that name.
std::string PDFSubsetFontName(const std::string& PostScriptName, const std::string& Fallback);

// The PDF font of Font (measured with Metrics, read on the printer's canvas): the registered font
// of the same PDF name, else a new one registered with, for a TrueType font, its descriptor and
// widths (three consecutive numbers).  The size plays no part: Arial 8 and Arial 12 share one.
TrpPDFFont* RegisterPDFFont(TrpPDFXref* Xref, TFont* Font, const TEXTMETRICA& Metrics);
