// TrpPDFDevice ("PDF"): the file device that writes a report's pages as one PDF file
// (docs/format-pdf-output.md).  StartJob writes the header; the first page written (or EndJob, for a
// job of no page) writes the fixed objects 1 to 5 before it, the information dictionary's title
// being the settings' Title or, when that is empty, the page's document name.  Every page
// received becomes a content object, filled by the renderer of each draw command, and a page
// object; EndJob writes the page tree, the buffered image and font objects, the cross-reference
// table and the trailer, and opens the finished file when the settings ask for it.
//
// Texts are measured on the canvas of the device's own printer, so the file lays out as the
// printer device prints.  A cancelled job runs the common cancellation, closes the file and deletes
// it; a following EndJob writes nothing.  Each job starts a new object table.
#pragma once

#include <memory>
#include <string>

#include "platform/core/runtime/units.h"
#include "report/core/producer/rp_output_devices.h"

class TMemoryStream;
class TrpDrawCommand;
class TrpPDFCatalog;
class TrpPDFContent;
class TrpPDFDeflater;
class TrpPDFGState;
class TrpPDFInfo;
class TrpPDFOutputBuffer;
class TrpPDFPage;
class TrpPDFPageTree;
class TrpPDFProcSet;
class TrpPDFRendererManager;
class TrpPDFSettings;
class TrpPDFXref;
class TrpPrinter;

class TrpPDFDevice : public TrpFileDevice {
  PR_CLASS(TrpPDFDevice, TrpFileDevice)

 public:
  explicit TrpPDFDevice(TComponent* AOwner = nullptr);
  ~TrpPDFDevice() override;

  static std::string DeviceTypeName() { return "PDF"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  void CancelJob() override;
  void EndJob() override;
  void ReceivePage(TrpPage* Page) override;
  void StartJob() override;
  std::string DefaultExt() const override { return "pdf"; }
  std::string FileFilter() const override { return "PDF files|*.pdf"; }
  std::string Description(Integer /*LanguageIndex*/) const override { return "PDF File"; }

  TrpPDFSettings* PDFSettings() const { return pdfSettings_.get(); }
  // Copies Value (Assign).
  void SetPDFSettings(TrpPDFSettings* Value);
  // The page's content object and page object; nothing without an output stream.
  void WritePage(TrpPage* Page);
  // The command's operators by its renderer; nothing for an outline command or a command no
  // renderer takes.
  void RenderDrawCommand(TrpDrawCommand* DrawCommand);
  // The system's "open" of FileName; whether it started.
  bool OpenFile(const std::string& FileName, const std::string& Parameters, const std::string& Folder,
                int ShowCommand);

  TrpPDFXref* Xref() const { return xref_.get(); }
  TrpPrinter* Printer() const { return printer_.get(); }

 private:
  // The pages' compressor freed and their operators' buffer emptied.
  void ReleasePageBuffers();
  // Objects 1 to 5: procedure set, graphics state, information, catalog and the page tree started.
  void WriteFixedObjects(const std::string& DocumentName);

  TrpPDFContent* content_ = nullptr;
  // The page being written's operators (pageContent_ while a page is written, else nil).
  TMemoryStream* contentBuffer_ = nullptr;
  // Kept from page to page, so that a page costs no more memory than its operators: the
  // operators' buffer, the compressor of the content streams and the blocks gathered for the file
  // (a job's, over its output stream).
  std::unique_ptr<TMemoryStream> pageContent_;
  std::unique_ptr<TrpPDFDeflater> deflater_;
  std::unique_ptr<TrpPDFOutputBuffer> output_;
  double pageHeight_ = 0;
  TrpPDFPage* page_ = nullptr;
  TrpPDFCatalog* catalog_ = nullptr;
  TrpPDFGState* gState_ = nullptr;
  TrpPDFInfo* info_ = nullptr;
  TrpPDFPageTree* pageTree_ = nullptr;
  TrpPDFProcSet* procSet_ = nullptr;
  std::unique_ptr<TrpPDFRendererManager> rendererManager_;
  std::unique_ptr<TrpPDFSettings> pdfSettings_;
  std::unique_ptr<TrpPDFXref> xref_;
  Int64 xrefPosition_ = 0;
  std::unique_ptr<TrpPrinter> printer_;
  // The report outline's command class (registered by name), looked up when a job starts.
  TClass outlineClass_ = nullptr;
};

// The end of a document written into Xref's stream: the embedded faces' font files registered, the
// page tree closed, every image object, font (a TrueType font with its descriptor and widths) and
// font file, the cross-reference table and the trailer naming Info and Catalog.  Answers the
// table's position.
Int64 WritePDFTail(TrpPDFXref* Xref, TrpPDFPageTree* PageTree, const TrpPDFInfo* Info, const TrpPDFCatalog* Catalog);

// At start-up registers TrpPDFDevice with the device class registry ("PDF"); at exit unregisters it.
extern const Unit rpPDFDeviceUnit;
