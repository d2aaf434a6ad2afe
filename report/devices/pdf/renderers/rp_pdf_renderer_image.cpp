/*
 * Writes the PDF operators that show a picture command inside its cell. Render first gets the
 * image object from AddImageDrawing, then clips if needed, places and shows the picture.
 * CalcPlacement leaves its result in x_, y_, width_ and height_, which WriteImage turns into the
 * matrix, so it has to run first. The command's measures count down from the page's top in
 * thousandths of a millimetre; the placement counts up from the bottom in points.
 */
#include "report/devices/pdf/renderers/rp_pdf_renderer_image.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_bitmap_output.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xobject.h"
#include "report/devices/pdf/rp_pdf_xref.h"

PR_IMPLEMENT_CLASS(TrpPDFRendererImage)

void TrpPDFRendererImage::SetDrawCommand(TrpDrawCommand* Value) {
  // The cast gives null for a command of another class, and Render reads drawCommand_ without
  // testing it, so a TrpDrawImage must be set before Render.
  TrpPDFRenderer::SetDrawCommand(Value);
  drawCommand_ = dynamic_cast<TrpDrawImage*>(Value);
}

TClass TrpPDFRendererImage::DrawCommandClass() const { return TrpDrawImage::StaticClass(); }

void TrpPDFRendererImage::Render() {
  const TPicture* picture = drawCommand_->Picture();
  if (picture == nullptr || picture->Graphic() == nullptr || picture->Graphic()->Empty()) return;
  // The record (and a new image object) first: its name is what the operators refer to.
  const TrpPDFImage* image = AddImageDrawing(Xref(), drawCommand_, PDFSettings());
  // Returning here leaves no "q" without its "Q", as nothing has been written yet.
  if (image == nullptr) return;
  WriteLine("q");
  // The clip ends with the "Q" below, so the border drawn after that is not cut by it.
  if (IsLargerThanCell() && !drawCommand_->Stretch()) WriteClipPath();
  CalcPlacement();
  WriteImage(image->Name());
  WriteLine("Q");
  if (drawCommand_->Border()->Visible())
    TrpPDFUtils::DrawBorder(Stream(), drawCommand_,
                            {drawCommand_->Left(), drawCommand_->Height(), drawCommand_->Width(),
                             drawCommand_->Top() + drawCommand_->Height()},
                            PageHeight());
}

bool TrpPDFRendererImage::IsLargerThanCell() const {
  const TPicture* picture = drawCommand_->Picture();
  return ::IsLargerThanCell(drawCommand_, picture->Width(), picture->Height());
}

void TrpPDFRendererImage::WriteClipPath() {
  const double xl = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  const double xr = xl + TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  const double yb = PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top() + drawCommand_->Height());
  const double yt = yb + TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  TrpPDFUtils::WriteClipPath(Stream(), xl, xr, yb, yt);
}

void TrpPDFRendererImage::CalcPlacement() {
  const double x = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Left());
  const double w = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Width());
  const double h = TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Height());
  const double yb =
      TrpPDFUtils::RoundTo(PageHeight() - TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top() + drawCommand_->Height()), 2);
  const Integer screen = ScreenPixelsPerInch();
  const double pw = TrpPDFUtils::PixelsToPoints(drawCommand_->Picture()->Width(), screen);
  const double ph = TrpPDFUtils::PixelsToPoints(drawCommand_->Picture()->Height(), screen);
  double sw = 0, sh = 0;
  if (drawCommand_->MaintainAspectRatio()) {
    const double ratio = CalcFitRatio(float(pw), float(ph), float(w), float(h));
    sw = pw * ratio;
    sh = ph * ratio;
  }
  const bool center = drawCommand_->Center();
  // Centring also works for a picture larger than its cell: 200 points wide in a cell of 100, it
  // starts at x + 50 - 100, so 50 points stick out on either side and are clipped.
  if (!drawCommand_->Stretch()) {
    width_ = pw;
    height_ = ph;
    x_ = center ? x + w / 2 - pw / 2 : x;
    y_ = center ? yb + h / 2 - ph / 2
                : TrpPDFUtils::RoundTo(PageHeight() - (TrpPDFUtils::MMThousandthsToPoints(drawCommand_->Top()) + ph), 2);
  } else if (!drawCommand_->MaintainAspectRatio()) {
    x_ = x;
    y_ = yb;
    width_ = w;
    height_ = h;
  } else {
    // A picture of 200 by 100 points in a cell of 100 by 100, with a ratio of 0.5, becomes 100 by
    // 50. Its bottom then lies at yb + 50, so that the tops meet, or at yb + 25 when centred.
    width_ = sw;
    height_ = sh;
    x_ = center ? x + w / 2 - sw / 2 : x;
    y_ = center ? yb + h / 2 - sh / 2 : yb + h - sh;
  }
}

void TrpPDFRendererImage::WriteImage(const std::string& Name) {
  // PDF paints an image into a unit square, so the matrix's scale is the wanted size itself and
  // its last two numbers are the bottom-left corner.
  WriteLine(FormatNumber(width_) + " 0 0 " + FormatNumber(height_) + " " + FormatNumber(x_) + " " + FormatNumber(y_) +
            " cm");
  WriteLine("/" + Name + " Do");
}

const Unit rpPDFRendererImageUnit = {"rpPDFRendererImage",
                                     [] { TrpPDFRendererManager::RegisterRenderer(TrpPDFRendererImage::StaticClass()); },
                                     [] { TrpPDFRendererManager::UnRegisterRenderer(TrpPDFRendererImage::StaticClass()); }};
