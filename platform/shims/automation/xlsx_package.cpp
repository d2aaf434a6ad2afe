/*
 * Streams the XML parts of a zip archive to a handler, block by block. ReadPart locates an entry,
 * feeds its inflated bytes to an expat parser, and the C callbacks pass the parser's events on to
 * the handler. A context on ReadPart's stack ties the two sides together and carries a handler's
 * exception back across the C code. One allowance of inflated bytes is shared by all parts read
 * from the same package.
 */
#include "platform/shims/automation/xlsx_package.h"

#include <expat.h>

#include <exception>
#include <memory>

#include "platform/core/strings/format.h"
#include "platform/shims/automation/zip_library.h"

namespace {

// expat joins namespace and local name with the '|' given to XML_ParserCreateNS, so "urn:x|row"
// gives "row". A name without a namespace has no bar and comes back whole.
std::string_view LocalName(std::string_view name) {
  const std::size_t bar = name.rfind('|');
  return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

// The parser's callbacks run inside C code, which exceptions must not cross: a callback keeps what
// it threw and stops the parser, and ReadPart throws it again.
struct TParseContext {
  XML_Parser parser;
  TXmlPartHandler& handler;
  std::exception_ptr error;
  bool doctype = false;
};

template <class Call>
void Guarded(void* data, Call call) {
  auto* context = static_cast<TParseContext*>(data);
  // expat may still make some callbacks after it was told to stop. They must neither reach the
  // handler again nor replace the first error.
  if (context->error) return;
  try {
    call(*context);
  } catch (...) {
    context->error = std::current_exception();
    XML_StopParser(context->parser, XML_FALSE);
  }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  Guarded(data, [&](TParseContext& c) { c.handler.StartElement(LocalName(name), TXmlAttributes(attributes)); });
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
  Guarded(data, [&](TParseContext& c) { c.handler.EndElement(LocalName(name)); });
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  Guarded(data, [&](TParseContext& c) { c.handler.Text(std::string_view(text, std::size_t(length))); });
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto* context = static_cast<TParseContext*>(data);
  // The flag lets ReadPart tell this stop from malformed XML, since expat itself would only report
  // that parsing was aborted.
  context->doctype = true;
  XML_StopParser(context->parser, XML_FALSE);
}

struct TParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

struct TEntryClose {
  void operator()(zip_file_t* file) const { ZipLibrary().Fclose(file); }
};

[[noreturn]] void RaiseDamaged(std::string_view part, std::string_view why) {
  throw EWorkbookFileError(Format("the part %s is damaged: %s", {std::string(part), std::string(why)}));
}

}  // namespace

// Attributes that differ only in their namespace look alike here, and the first one wins.
const char* TXmlAttributes::Find(std::string_view localName) const {
  for (const char** pair = pairs_; *pair != nullptr; pair += 2)
    if (LocalName(pair[0]) == localName) return pair[1];
  return nullptr;
}

TXlsxPackage::TXlsxPackage(const std::string& nativePath, std::uint64_t maxInflatedBytes)
    : inflatedLeft_(maxInflatedBytes) {
  const TZipLibrary& zip = ZipLibrary();
  int error = 0;
  zip_ = zip.Open(nativePath.c_str(), ZIP_RDONLY, &error);
  if (zip_ == nullptr) {
    // A failed open leaves no archive to ask for its error, so the message is built from the code.
    // It belongs to the zip_error_t and has to be copied before ErrorFini releases it.
    zip_error_t text;
    zip.ErrorInitWithCode(&text, error);
    const std::string why = zip.ErrorStrerror(&text);
    zip.ErrorFini(&text);
    throw EWorkbookFileError(Format("it is no workbook package (%s)", {why}));
  }
}

// Discard closes the archive without trying to write anything back.
TXlsxPackage::~TXlsxPackage() { ZipLibrary().Discard(zip_); }

bool TXlsxPackage::HasPart(std::string_view name) const {
  return ZipLibrary().NameLocate(zip_, std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

void TXlsxPackage::ReadPart(std::string_view name, TXmlPartHandler& handler) {
  const TZipLibrary& zip = ZipLibrary();
  const zip_int64_t index = zip.NameLocate(zip_, std::string(name).c_str(), ZIP_FL_NOCASE);
  if (index < 0) throw EWorkbookFileError(Format("the part %s is missing", {std::string(name)}));
  std::unique_ptr<zip_file_t, TEntryClose> entry(zip.FopenIndex(zip_, zip_uint64_t(index), 0));
  if (!entry) RaiseDamaged(name, zip.Strerror(zip_));
  std::unique_ptr<XML_ParserStruct, TParserFree> parser(XML_ParserCreateNS(nullptr, '|'));
  if (!parser) throw EOutOfMemory("Out of memory");
  TParseContext context{parser.get(), handler, nullptr};
  XML_SetUserData(parser.get(), &context);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t read = zip.Fread(entry.get(), buffer, sizeof buffer);
    if (read < 0) RaiseDamaged(name, zip.FileStrerror(entry.get()));
    // Compared before subtracting, because the unsigned allowance would otherwise wrap round to a
    // huge number. With 1000 bytes left, a block of 1000 passes and leaves 0, and one more byte
    // raises.
    if (std::uint64_t(read) > inflatedLeft_)
      throw EWorkbookFileError("the package inflates to more bytes than a workbook may hold");
    inflatedLeft_ -= std::uint64_t(read);
    // The read of 0 bytes at the entry's end must reach the parser as its final block, for only
    // then does expat report elements left open or an empty document.
    if (XML_Parse(parser.get(), buffer, int(read), read == 0) != XML_STATUS_OK) {
      // Stopping the parser makes XML_Parse fail as well, so the kept exception is looked at
      // before the parser's own error.
      if (context.error) std::rethrow_exception(context.error);
      if (context.doctype) RaiseDamaged(name, "it holds a document type declaration");
      RaiseDamaged(name, Format("%s at line %d", {XML_ErrorString(XML_GetErrorCode(parser.get())),
                                                  Int64(XML_GetCurrentLineNumber(parser.get()))}));
    }
    if (read == 0) return;
  }
}
