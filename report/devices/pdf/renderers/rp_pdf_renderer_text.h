// TrpPDFRendererText: the registered renderer of text commands (and of the variable and
// calculation texts that descend from them).  Each text is written by a renderer of its own: a
// word-wrapped text or memo by a TrpPDFRendererWrappedText, any other by a
// TrpPDFRendererStandardText; they are kept until their page is written (PageWritten) or this
// renderer is freed with its device, so that a long document holds no more of them than its
// largest page's texts (kept for the whole document they were a quarter of a kilobyte a text).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/runtime/units.h"
#include "report/devices/pdf/renderers/rp_pdf_renderer_custom_text.h"

class TrpPDFRendererText : public TrpPDFRenderer {
  PR_CLASS(TrpPDFRendererText, TrpPDFRenderer)

 public:
  TrpPDFRendererText();
  // Frees the text renderers from last to first.
  ~TrpPDFRendererText() override;
  void SetDrawCommand(TrpDrawCommand* Value) override;
  TClass DrawCommandClass() const override;
  void Render() override;
  // Frees the page's text renderers from last to first.
  void PageWritten() override;

  Integer RendererCount() const { return Integer(renderers_.size()); }

 private:
  TrpDrawText* drawCommand_ = nullptr;
  std::vector<std::unique_ptr<TrpPDFRendererCustomText>> renderers_;
};

// Started with the PDF writer: registers the text renderer; at exit unregisters it.
extern const Unit rpPDFRendererTextUnit;
