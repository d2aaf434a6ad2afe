// The objects that give a PDF file its structure (docs/format-pdf-output.md): the fixed objects
// of the start (procedure set, graphics state, document information, catalog, page tree) and the
// two objects of every page (content stream, page).
#pragma once

#include <memory>
#include <string>

#include "report/core/types/rp_types.h"
#include "report/devices/pdf/rp_pdf_object.h"

class TrpPDFDeflater;
class TrpPDFXref;

// [/PDF /Text /ImageB /ImageC]
class TrpPDFProcSet : public TrpPDFObject {
  PR_CLASS(TrpPDFProcSet, TrpPDFObject)

 public:
  void Write(TStream* Stream, Integer ObjectNumber) override;
};

// The one graphics state the pages name /GS1 (stroke adjustment on).
class TrpPDFGState : public TrpPDFObject {
  PR_CLASS(TrpPDFGState, TrpPDFObject)

 public:
  void Write(TStream* Stream, Integer ObjectNumber) override;
};

// The document information: creator, producer, the creation time of the platform's clock and the
// four texts of the settings (plain ASCII as literal strings, others as UTF-16 in hexadecimal).
class TrpPDFInfo : public TrpPDFObject {
  PR_CLASS(TrpPDFInfo, TrpPDFObject)

 public:
  void Write(TStream* Stream, Integer ObjectNumber) override;

  const std::string& Author() const { return author_; }
  void SetAuthor(const std::string& Value) { author_ = Value; }
  const std::string& Keywords() const { return keywords_; }
  void SetKeywords(const std::string& Value) { keywords_ = Value; }
  const std::string& Subject() const { return subject_; }
  void SetSubject(const std::string& Value) { subject_ = Value; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& Value) { title_ = Value; }

 private:
  std::string author_, keywords_, subject_, title_;
};

// The catalog, naming the page tree as the object that follows it.
class TrpPDFCatalog : public TrpPDFObject {
  PR_CLASS(TrpPDFCatalog, TrpPDFObject)

 public:
  void Write(TStream* Stream, Integer ObjectNumber) override;
};

// The page tree.  Registered with the fixed objects, but its text collects in a buffer (Start,
// AddPage) that Finish copies to the file after the last page.
class TrpPDFPageTree : public TrpPDFObject {
  PR_CLASS(TrpPDFPageTree, TrpPDFObject)

 public:
  TrpPDFPageTree();
  ~TrpPDFPageTree() override;

  void Start();
  void AddPage(Integer ObjectNumber);
  void Finish();
  Integer Count() const { return count_; }

 private:
  std::unique_ptr<TMemoryStream> kids_;
  Integer count_ = 0;
};

// A page: its box, its resources (the pictures drawn on it, every font registered so far) and
// its content stream, found by counting back over the objects registered since it.
class TrpPDFPage : public TrpPDFObject {
  PR_CLASS(TrpPDFPage, TrpPDFObject)

 public:
  void SetParent(Integer Value) { parentNumber_ = Value; }
  void SetProcSet(Integer Value) { procSetNumber_ = Value; }
  void SetGState(Integer Value) { gStateNumber_ = Value; }
  void SetPageHeight(double Value) { pageHeight_ = Value; }
  void SetPageWidth(Integer Value) { pageWidth_ = Value; }
  // Writes the page object at its registered place; marks the fonts it lists first as counted.
  void WritePage(TrpPDFXref* Xref);

 private:
  Integer parentNumber_ = 0;
  Integer procSetNumber_ = 0;
  Integer gStateNumber_ = 0;
  double pageHeight_ = 0;   // points
  Integer pageWidth_ = 0;   // points
};

// A page's content stream.  BeginStream writes the head with room for the length; the renderers
// fill the content buffer from its position; EndStream compresses what they wrote (the buffer up to
// its position: a buffer reused from an earlier page may hold more) into the file with the
// deflater and writes the length back.
class TrpPDFContent : public TrpPDFObject {
  PR_CLASS(TrpPDFContent, TrpPDFObject)

 public:
  void SetContentStream(TMemoryStream* Value) { buffer_ = Value; }
  void SetDeflater(TrpPDFDeflater* Value) { deflater_ = Value; }
  void BeginStream();
  void EndStream();

 private:
  TrpPDFDeflater* deflater_ = nullptr;
  Int64 dataEnd_ = 0;
  Int64 lengthPosition_ = 0;
  TMemoryStream* buffer_ = nullptr;
  Int64 dataStart_ = 0;
};

// The nine blanks written where a number is known only later (a stream's length, an object number).
inline constexpr const char* kPDFReservedBlanks = "         ";
// Writes Value as digits over the nine blanks reserved at Position, and returns the stream's
// position to where it was.  EPrintError when Value needs more than nine digits.
void WritePDFReservedNumber(TStream* Stream, Int64 Position, Int64 Value);
