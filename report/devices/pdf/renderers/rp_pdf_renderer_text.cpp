/*
 * Hands each text command to a new renderer made for that text and passes on everything it needs
 * to draw. The renderers pile up in renderers_ until PageWritten empties the list, which the
 * destructor also does.
 */
#include "report/devices/pdf/renderers/rp_pdf_renderer_text.h"

#include "platform/classes/type_info/publisher.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_standard_text.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_wrapped_text.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererText)

TrpPDFRendererText::TrpPDFRendererText() = default;

TrpPDFRendererText::~TrpPDFRendererText() { PageWritten(); }

// Elements are popped one by one because clear() promises no order of destruction.
void TrpPDFRendererText::PageWritten() {
  while (!renderers_.empty()) renderers_.pop_back();
}

void TrpPDFRendererText::SetDrawCommand(TrpDrawCommand* Value) {
  TrpPDFRenderer::SetDrawCommand(Value);
  drawCommand_ = dynamic_cast<TrpDrawText*>(Value);
}

TClass TrpPDFRendererText::DrawCommandClass() const { return TrpDrawText::StaticClass(); }

void TrpPDFRendererText::Render() {
  if (drawCommand_->WordWrap() || drawCommand_->IsMemo())
    renderers_.push_back(std::make_unique<TrpPDFRendererWrappedText>());
  else
    renderers_.push_back(std::make_unique<TrpPDFRendererStandardText>());
  // The list owns the renderer; this pointer is only borrowed, and PageWritten ends its life.
  TrpPDFRendererCustomText* renderer = renderers_.back().get();
  // A new renderer knows nothing of the page, so stream, settings, table, page height and printer
  // must all be handed over before its Render.
  renderer->SetDrawCommand(drawCommand_);
  renderer->SetStream(Stream());
  renderer->SetPDFSettings(PDFSettings());
  renderer->SetXref(Xref());
  renderer->SetPageHeight(PageHeight());
  renderer->SetPrinter(Printer());
  renderer->Render();
}

const Unit rpPDFRendererTextUnit = {"rpPDFRendererText",
                                    [] { TrpPDFRendererManager::RegisterRenderer(TrpPDFRendererText::StaticClass()); },
                                    [] { TrpPDFRendererManager::UnRegisterRenderer(TrpPDFRendererText::StaticClass()); }};
