// TrpPDFRendererGeneric: the renderer of every draw command that has none of its own (bar codes,
// rich text, any other kind).  A command that draws itself at any resolution (bar codes, rich
// text) is drawn over white at 600 pixels per inch, as a printer prints it (DrawCommandAtResolution),
// a bar code's dark modules apart as filled paths over that picture (TrpPDFModuleShapes) and the
// text it draws (rich text, captions) as text runs in its fonts over it (TrpPDFTextCapture), when
// the device has a printer to measure fonts on;
// any other as the screen shows it, at 100 % over white (DrawCommandToBitmap).  The bitmap is
// placed as a picture of the command's size by the renderer registered for pictures, at the
// command's place.  The pictures are named "rpGeneric0",
// "rpGeneric1", ... in the order this renderer made them, so none is taken for another.
//
// The picture commands and their renderers are kept until the renderer is freed: the image
// objects the picture renderers register belong to the document's object table and are written
// at its end.  Each picture's pixels are dropped once its image object holds them.
#pragma once

#include <memory>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/core/runtime/units.h"
#include "report/devices/pdf/rp_pdf_renderer.h"

class TrpDrawImage;
class TrpPDFModuleShapes;
class TrpPDFSettings;
class TrpPDFTextCapture;

class TrpPDFRendererGeneric : public TrpPDFRenderer {
  PR_CLASS(TrpPDFRendererGeneric, TrpPDFRenderer)

 public:
  TrpPDFRendererGeneric();
  // Frees the renderers, then the picture commands, each from last to first.
  ~TrpPDFRendererGeneric() override;

  TClass DrawCommandClass() const override;
  // EPrintError when no renderer is registered for pictures or no screen device draws commands;
  // a failure of the screen drawing goes on as it came.
  void Render() override;

 private:
  // The document's settings, but pictures are never scaled down to the screen's resolution: they
  // are drawn at the output's already.
  TrpPDFSettings* PictureSettings();
  // The modules' paths in `q` .. `Q`, nothing when the command drew none.
  void WriteModules(const TrpPDFModuleShapes& Modules);
  // Whether fonts can be measured for text runs (on the printer's canvas).
  bool CanWriteText() const;
  // The runs' text objects in `q` .. `Q` clipped to the command's rectangle; nothing without runs.
  void WriteTexts(const TrpPDFTextCapture& Texts);

  std::unique_ptr<TrpPDFSettings> pictureSettings_;
  std::vector<std::unique_ptr<TrpDrawImage, TObjectDeleter>> images_;
  std::vector<std::unique_ptr<TrpPDFRenderer>> renderers_;
};

// The unit rpPDFRendererGeneric: registers the generic renderer at start-up, after the renderers
// of the kinds it does not cover; unregisters it at exit.
extern const Unit rpPDFRendererGenericUnit;
