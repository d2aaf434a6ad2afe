// TrpPDFRenderer: the base of the renderers that write a draw command's operators into a page's
// content stream, and TrpPDFRendererManager: the process-wide registry of renderer classes by the
// draw-command class each renders, and per PDF device the renderer instances in use.
//
// Coordinates: report positions are thousandths of a millimetre from the paper's top-left corner,
// y downward; PDF user space is points from the bottom-left corner, y upward.  A command's left
// edge is P(Left), its bottom edge PageHeight - P(Top + Height) (P: MMThousandthsToPoints).
//
// The registry is filled at start-up by the renderer units and read while pages are written; it
// has its own lock, so registering from one thread while another device looks up is safe.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/components/object.h"

class TStream;
class TrpDrawCommand;
class TrpPDFSettings;
class TrpPDFXref;
class TrpPrinter;

class TrpPDFRenderer : public TObject {
  PR_CLASS(TrpPDFRenderer, TObject)

 public:
  TrpPDFRenderer() = default;

  virtual void SetDrawCommand(TrpDrawCommand* Value) { drawCommand_ = Value; }
  // The draw-command class the renderer class renders (descendants answer theirs).
  virtual TClass DrawCommandClass() const = 0;
  // Appends the command's operator lines to the stream.
  virtual void Render() = 0;
  // The page's content stream is complete: what a renderer kept for the page's commands can go.
  virtual void PageWritten() {}

  void SetXref(TrpPDFXref* Value) { xref_ = Value; }
  void SetStream(TStream* Value) { stream_ = Value; }
  void SetPDFSettings(TrpPDFSettings* Value) { pdfSettings_ = Value; }
  void SetPageHeight(double Value) { pageHeight_ = Value; }
  void SetPrinter(TrpPrinter* Value) { printer_ = Value; }

  TrpDrawCommand* DrawCommand() const { return drawCommand_; }
  TrpPDFXref* Xref() const { return xref_; }
  TStream* Stream() const { return stream_; }
  TrpPDFSettings* PDFSettings() const { return pdfSettings_; }
  double PageHeight() const { return pageHeight_; }
  TrpPrinter* Printer() const { return printer_; }

  static std::string FormatNumber(double Value);
  // Text and CR LF appended to the content stream.
  void WriteLine(std::string_view Text);

 private:
  TrpDrawCommand* drawCommand_ = nullptr;
  TrpPDFSettings* pdfSettings_ = nullptr;
  TrpPDFXref* xref_ = nullptr;
  TStream* stream_ = nullptr;
  double pageHeight_ = 0;
  TrpPrinter* printer_ = nullptr;
};

class TrpPDFRendererManager : public TObject {
  PR_CLASS(TrpPDFRendererManager, TObject)

 public:
  TrpPDFRendererManager();
  // Frees the instances from last to first.
  ~TrpPDFRendererManager() override;

  // Lists RendererClass (a creatable TrpPDFRenderer descendant) for the draw-command class it
  // renders, replacing any class listed for that command class.
  static void RegisterRenderer(TClass RendererClass);
  // Takes RendererClass off the list when it is listed.
  static void UnRegisterRenderer(TClass RendererClass);

  // The renderer class listed for CommandClass, else for its nearest ancestor up to
  // TrpDrawCommand; nil when none is.
  TClass FindRendererClass(TClass CommandClass) const;
  // This manager's one instance of RendererClass, created on first need.
  TrpPDFRenderer* GetRendererInstance(TClass RendererClass);
  // The instance of the renderer class for the command's class; nil when there is none.
  TrpPDFRenderer* GetRenderer(const TrpDrawCommand* DrawCommand);
  // Tells every instance that a page is written (TrpPDFRenderer::PageWritten).
  void PageWritten();

 private:
  std::vector<std::unique_ptr<TrpPDFRenderer>> renderers_;
};
