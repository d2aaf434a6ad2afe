#include "report/devices/pdf/rp_pdf_device.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/files/file_ops.h"
#include "platform/shims/shell/shell_execute.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/devices/pdf/rp_pdf_embedded_font.h"
#include "report/devices/pdf/rp_pdf_font.h"
#include "report/devices/pdf/rp_pdf_output_buffer.h"
#include "report/devices/pdf/rp_pdf_renderer.h"
#include "report/devices/pdf/rp_pdf_structure.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xobject.h"
#include "report/devices/pdf/rp_pdf_xref.h"
#include "report/output/printer/rp_printer.h"

PR_PUBLISH(TrpPDFDevice) { p.Property("PDFSettings", &TrpPDFDevice::PDFSettings, &TrpPDFDevice::SetPDFSettings); }

TrpPDFDevice::TrpPDFDevice(TComponent* AOwner)
    : TrpFileDevice(AOwner),
      pageContent_(std::make_unique<TMemoryStream>()),
      rendererManager_(std::make_unique<TrpPDFRendererManager>()),
      pdfSettings_(std::make_unique<TrpPDFSettings>()),
      xref_(std::make_unique<TrpPDFXref>()),
      printer_(std::make_unique<TrpPrinter>()) {
  xref_->SetPrinter(printer_.get());
}

TrpPDFDevice::~TrpPDFDevice() {
  // A job still running never reached its end: its unfinished file goes, nothing more is written.
  AbandonJob();
  rendererManager_.reset();
  xref_.reset();
}

void TrpPDFDevice::SetPDFSettings(TrpPDFSettings* Value) { pdfSettings_->Assign(Value); }

void TrpPDFDevice::StartJob() {
  TrpFileDevice::StartJob();
  TStream* output = OutputStream();
  if (output == nullptr) return;
  // A new table: the objects of an earlier job (and their numbers) are not this file's.
  xref_ = std::make_unique<TrpPDFXref>();
  xref_->SetPrinter(printer_.get());
  output->SetPosition(0);
  output_ = std::make_unique<TrpPDFOutputBuffer>(output, OutputName());
  deflater_ = std::make_unique<TrpPDFDeflater>(pdfSettings_->CompressionLevel());
  xref_->SetStream(output_.get());
  pageTree_ = nullptr;
  TrpPDFUtils::WriteLine(output_.get(), "%PDF-1.3");
  outlineClass_ = GetClass("TrpOutlineDrawCommand");
}

// The title is the settings' when they name one, else the report's document name, which only its
// pages carry: so objects 1 to 5 wait for the first page written (or the end of a job of none).
void TrpPDFDevice::WriteFixedObjects(const std::string& DocumentName) {
  procSet_ = xref_->AddObject(std::make_unique<TrpPDFProcSet>());
  gState_ = xref_->AddObject(std::make_unique<TrpPDFGState>());
  auto info = std::make_unique<TrpPDFInfo>();
  info->SetAuthor(pdfSettings_->Author());
  info->SetKeywords(pdfSettings_->Keywords());
  info->SetSubject(pdfSettings_->Subject());
  info->SetTitle(pdfSettings_->Title().empty() ? DocumentName : pdfSettings_->Title());
  info_ = xref_->AddObject(std::move(info));
  catalog_ = xref_->AddObject(std::make_unique<TrpPDFCatalog>());
  pageTree_ = xref_->AddObject(std::make_unique<TrpPDFPageTree>());
  pageTree_->Start();
}

void TrpPDFDevice::ReceivePage(TrpPage* Page) {
  TrpFileDevice::ReceivePage(Page);
  if (!PageWanted()) return;
  UpdateStatus(Page);
  if (DiscardPage()) return;
  try {
    WritePage(Page);
  } catch (const EWriteError&) {
    AbandonJob();
    throw;
  }
}

void TrpPDFDevice::WritePage(TrpPage* Page) {
  TStream* output = output_.get();
  if (output == nullptr || OutputStream() == nullptr) return;
  if (pageTree_ == nullptr) WriteFixedObjects(Page->DocumentName());
  xref_->NextPage();
  const TrpPageDef* pageDef = Page->GetPageDef();
  pageHeight_ = TrpPDFUtils::MMThousandthsToPoints(pageDef->mmHeight());
  const double width = TrpPDFUtils::MMThousandthsToPoints(pageDef->mmWidth());
  pageContent_->SetPosition(0);
  contentBuffer_ = pageContent_.get();
  {
    const ScopeExit detachBuffer([&] { contentBuffer_ = nullptr; });
    auto content = std::make_unique<TrpPDFContent>();
    content->SetContentStream(pageContent_.get());
    content->SetDeflater(deflater_.get());
    // Written once with the number it is about to get, so its head starts here; registering it
    // writes it again with that number.
    content->Write(output, xref_->ObjectCount() + 1);
    content_ = xref_->AddObject(std::move(content));
    content_->BeginStream();
    // Unlike drawing on a device, commands that start off the paper are written too.
    for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) RenderDrawCommand(Page->GetDrawCommands(i));
    content_->EndStream();
    rendererManager_->PageWritten();
  }
  auto page = std::make_unique<TrpPDFPage>();
  page->SetParent(pageTree_->ObjectNumber());
  page->SetProcSet(procSet_->ObjectNumber());
  page->SetGState(gState_->ObjectNumber());
  page->SetPageHeight(pageHeight_);
  page->SetPageWidth(Integer(Round(width)));
  page_ = xref_->AddObject(std::move(page));
  page_->WritePage(xref_.get());
  pageTree_->AddPage(xref_->ObjectCount());
  // Nothing comes back to a written page: only the offsets stay, so memory stays flat over the pages.
  xref_->Retire(content_);
  xref_->Retire(page_);
  content_ = nullptr;
  page_ = nullptr;
}

void TrpPDFDevice::RenderDrawCommand(TrpDrawCommand* DrawCommand) {
  // The outline does not go into the file.
  if (outlineClass_ != nullptr && DrawCommand->InheritsFrom(outlineClass_)) return;
  TrpPDFRenderer* renderer = rendererManager_->GetRenderer(DrawCommand);
  if (renderer == nullptr) return;
  renderer->SetDrawCommand(DrawCommand);
  renderer->SetStream(contentBuffer_);
  renderer->SetPDFSettings(pdfSettings_.get());
  renderer->SetXref(xref_.get());
  renderer->SetPageHeight(pageHeight_);
  renderer->SetPrinter(printer_.get());
  renderer->Render();
}

void TrpPDFDevice::EndJob() {
  // Without a started file (never started, or cancelled) there is nothing to end.
  TStream* output = OutputStream();
  if (output == nullptr || output_ == nullptr) return;
  try {
    if (pageTree_ == nullptr) WriteFixedObjects({});
    // The pages' buffers go before the tail compresses the font programs.
    ReleasePageBuffers();
    xrefPosition_ = WritePDFTail(xref_.get(), pageTree_, info_, catalog_);
    output_->Flush();
  } catch (const EWriteError&) {
    AbandonJob();
    throw;
  }
  output_.reset();
  pageTree_ = nullptr;
  const bool ownFile = WritesOwnFile();
  TrpFileDevice::EndJob();
  if (ownFile && pdfSettings_->OpenPDFFile() && FileExists(FileName()))
    OpenFile(FileName(), {}, ExtractFileDir(FileName()), SW_SHOWNORMAL);
}

void TrpPDFDevice::CancelJob() {
  // The common cancellation first (the job stops, its listeners hear of it), as every stream
  // device's; then the unfinished file goes.
  const bool ownFile = WritesOwnFile();
  TrpFileDevice::CancelJob();
  // What the output buffer still holds belongs to the unfinished document: it is dropped.
  ReleasePageBuffers();
  output_.reset();
  pageTree_ = nullptr;
  if (ownFile) RemoveFile();
}

void TrpPDFDevice::ReleasePageBuffers() {
  deflater_.reset();
  pageContent_->Clear();
}

bool TrpPDFDevice::OpenFile(const std::string& FileName, const std::string& Parameters, const std::string& Folder,
                            int ShowCommand) {
  return ShellExecuteA(nullptr, "open", FileName.c_str(), Parameters.c_str(), Folder.c_str(), ShowCommand) > 32;
}

Int64 WritePDFTail(TrpPDFXref* Xref, TrpPDFPageTree* PageTree, const TrpPDFInfo* Info, const TrpPDFCatalog* Catalog) {
  TStream* output = Xref->Stream();
  RegisterPDFFontFiles(Xref);
  PageTree->Finish();
  for (Integer i = 0; i < Xref->ImageObjectCount(); ++i) Xref->GetImageObject(i)->Flush(output->Position());
  TrpPDFFontManager* fonts = Xref->FontManager();
  Integer trueTypes = 0;
  for (Integer i = 0; i < fonts->FontCount(); ++i) {
    fonts->GetFont(i)->Flush(output->Position());
    if (!fonts->GetFont(i)->TrueType()) continue;
    fonts->GetDescriptor(trueTypes)->Flush(output->Position());
    fonts->GetWidths(trueTypes++)->Flush(output->Position());
  }
  for (Integer i = 0; i < fonts->FontFileCount(); ++i) fonts->GetFontFile(i)->Flush(output->Position());
  const Int64 xrefPosition = output->Position();
  Xref->WriteXref();
  for (const std::string& line :
       {std::string("trailer"), "<< /Size " + std::to_string(Xref->ObjectCount() + 1),
        "/Info " + std::to_string(Info->ObjectNumber()) + " 0 R",
        "/Root " + std::to_string(Catalog->ObjectNumber()) + " 0 R", std::string(">>"), std::string("startxref"),
        std::to_string(xrefPosition), std::string("%%EOF")})
    TrpPDFUtils::WriteLine(output, line);
  return xrefPosition;
}

const Unit rpPDFDeviceUnit = {"rpPDFDevice", [] { RegisterDeviceClass<TrpPDFDevice>(); },
                              [] { UnRegisterDeviceClass(TrpPDFDevice::StaticClass()); }};
