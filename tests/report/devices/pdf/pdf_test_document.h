// What the PDF writer's tests share: a document written into memory the way the PDF device lays
// one out (fixed objects, per page a content object filled by the test and a page object, then the
// tail), the reading of a finished file by its cross-reference table alone, inflating a stream,
// and keeping a document in the folder PR_TEST_OUTPUT names.
#pragma once

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/numbers/float_math.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "report/devices/pdf/rp_pdf_embedded_font.h"
#include "report/devices/pdf/rp_pdf_font.h"
#include "report/devices/pdf/rp_pdf_structure.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xobject.h"
#include "report/devices/pdf/rp_pdf_xref.h"
#include "report/output/printer/rp_printer.h"

class PdfTestDocument {
 public:
  static constexpr Integer kA4Width = 210000, kA4Height = 297000;   // thousandths of a millimetre

  explicit PdfTestDocument(TStream* Output = nullptr) : output_(Output != nullptr ? Output : &memory_) {
    xref_.SetPrinter(&printer_);
  }

  // The header and objects 1 to 5.
  void Start() {
    output_->SetPosition(0);
    xref_.SetStream(output_);
    TrpPDFUtils::WriteLine(output_, "%PDF-1.3");
    procSet_ = xref_.AddObject(std::make_unique<TrpPDFProcSet>());
    gState_ = xref_.AddObject(std::make_unique<TrpPDFGState>());
    auto info = std::make_unique<TrpPDFInfo>();
    info->SetAuthor(settings_.Author());
    info->SetKeywords(settings_.Keywords());
    info->SetSubject(settings_.Subject());
    info->SetTitle(settings_.Title());
    info_ = xref_.AddObject(std::move(info));
    catalog_ = xref_.AddObject(std::make_unique<TrpPDFCatalog>());
    pageTree_ = xref_.AddObject(std::make_unique<TrpPDFPageTree>());
    pageTree_->Start();
  }

  // One page; Fill writes the page's operators into the content buffer (and may register images
  // and fonts, as renderers do).
  void AddPage(const std::function<void(TMemoryStream& Content, double PageHeight)>& Fill = {},
               Integer Width = kA4Width, Integer Height = kA4Height) {
    xref_.NextPage();
    const double pageHeight = TrpPDFUtils::MMThousandthsToPoints(Height);
    TMemoryStream buffer;
    TrpPDFDeflater deflater(settings_.CompressionLevel());
    auto content = std::make_unique<TrpPDFContent>();
    content->SetContentStream(&buffer);
    content->SetDeflater(&deflater);
    content->Write(output_, xref_.ObjectCount() + 1);
    TrpPDFContent* added = xref_.AddObject(std::move(content));
    added->BeginStream();
    if (Fill) Fill(buffer, pageHeight);
    added->EndStream();
    auto page = std::make_unique<TrpPDFPage>();
    page->SetParent(pageTree_->ObjectNumber());
    page->SetProcSet(procSet_->ObjectNumber());
    page->SetGState(gState_->ObjectNumber());
    page->SetPageHeight(pageHeight);
    page->SetPageWidth(Integer(Round(TrpPDFUtils::MMThousandthsToPoints(Width))));
    TrpPDFPage* pageObject = xref_.AddObject(std::move(page));
    pageObject->WritePage(&xref_);
    pageTree_->AddPage(xref_.ObjectCount());
  }

  // The tail: the embedded faces' font files registered, then page tree, images, fonts, font
  // files, cross-reference table and trailer.
  void Finish() { WritePDFTail(&xref_, pageTree_, info_, catalog_); }

  std::string Bytes() { return std::string(static_cast<const char*>(memory_.Memory()), std::size_t(memory_.Size())); }

  // Writes the document into the folder PR_TEST_OUTPUT names, when it names one.
  void Keep(const std::string& FileName) {
    const char* folder = std::getenv("PR_TEST_OUTPUT");
    if (folder == nullptr || *folder == 0) return;
    std::ofstream(std::string(folder) + "/" + FileName, std::ios::binary) << Bytes();
  }

  TrpPDFXref& Xref() { return xref_; }
  TrpPDFSettings& Settings() { return settings_; }
  TrpPrinter& Printer() { return printer_; }

 private:
  TMemoryStream memory_;
  TStream* output_;
  TrpPrinter printer_;
  TrpPDFXref xref_;
  TrpPDFSettings settings_;
  TrpPDFObject* procSet_ = nullptr;
  TrpPDFObject* gState_ = nullptr;
  TrpPDFInfo* info_ = nullptr;
  TrpPDFCatalog* catalog_ = nullptr;
  TrpPDFPageTree* pageTree_ = nullptr;
};

// A finished file read by its trailer and cross-reference table only: each object's text from its
// offset to its "endobj", by number.  Failures are left in Problem.
struct PdfFileObjects {
  std::map<Integer, std::string> Objects;
  Integer Size = 0;
  std::string Problem;

  explicit PdfFileObjects(const std::string& File) {
    const auto start = File.rfind("startxref\r\n");
    if (start == std::string::npos) {
      Problem = "no startxref";
      return;
    }
    std::size_t position = std::stoul(File.substr(start + 11));
    if (File.compare(position, 6, "xref\r\n") != 0) {
      Problem = "startxref does not point at xref";
      return;
    }
    position += 6;
    const auto lineEnd = File.find("\r\n", position);
    Size = Integer(std::stoi(File.substr(position + 2, lineEnd - position - 2)));
    position = lineEnd + 2 + 20;   // the free entry
    for (Integer number = 1; number < Size; ++number, position += 20) {
      const std::string entry = File.substr(position, 20);
      const std::size_t offset = std::stoul(entry.substr(0, 10));
      const std::string head = std::to_string(number) + " 0 obj\r\n";
      if (entry.substr(10) != " 00000 n\r\n" || File.compare(offset, head.size(), head) != 0) {
        Problem = "entry " + std::to_string(number) + " does not point at its object";
        return;
      }
      Objects[number] = File.substr(offset, File.find("endobj\r\n", offset) + 8 - offset);
    }
  }
};

// What a command prints (standard output and errors): the real readers' answers.
inline std::string PdfToolOutput(const std::string& Command) {
  std::string output;
  if (FILE* pipe = popen((Command + " 2>&1").c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

// The bytes between "stream" CR LF and the CR LF before "endstream" of an object's text.
inline std::string PdfStreamData(const std::string& Object) {
  const auto start = Object.find("stream\r\n") + 8;
  return Object.substr(start, Object.rfind("\r\nendstream") - start);
}

// The zlib-decoded bytes of an object's stream.
inline std::string PdfInflatedStream(const std::string& Object) {
  const std::string packed = PdfStreamData(Object);
  z_stream z{};
  inflateInit(&z);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = uInt(packed.size());
  std::string plain;
  char chunk[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    result = inflate(&z, Z_NO_FLUSH);
    plain.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  return result == Z_STREAM_END ? plain : "<not a whole zlib stream>";
}

// The number after Key ("/Length ") in Text; -1 when Key is absent.
inline long long PdfNumberAfter(const std::string& Text, const std::string& Key) {
  const auto at = Text.find(Key);
  return at == std::string::npos ? -1 : std::stoll(Text.substr(at + Key.size()));
}
