/*
 * Prints a report's pages through a TrpPrinter, turning draw commands into GDI calls on its
 * canvas. StartJob opens the document and takes the canvas, ReceivePage prints a page's copies one
 * after another, and EndJob closes the document once the last collated copy is through. StartPage
 * sets the page offsets that CalcDrawRect needs, and Draw stores the device rectangle that the
 * drawing methods then read. Those methods use canvas_ without a check, so they may run only while
 * a job is open.
 */
#include "report/devices/printer/rp_printer_output_device.h"

#include <algorithm>
#include <string>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/numbers/float_math.h"
#include "platform/gdi/device_contexts/clip.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/pens_brushes.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/pen.h"
#include "platform/ui/pictures/picture.h"
#include "report/core/printables/rp_bitmap_output.h"
#include "report/core/pages/rp_border.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/draw_commands/rp_draw_image.h"
#include "report/output/draw_commands/rp_draw_line.h"
#include "report/output/draw_commands/rp_draw_shape.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"

PR_IMPLEMENT_CLASS(TrpPrinterOutputDevice)

namespace {

constexpr Integer kPrinterAxisHorizontal = 0;
constexpr Integer kPrinterAxisVertical = 1;

// Integer halves toward zero, as the placement of pictures divides.
Integer HalfOf(Integer Value) { return Value / 2; }

// A picture of IW x IH pixels in a W x H box: fitted keeping its proportions (Fit) or at its own
// size, from the box's corner or centred; relative to the box's corner.
TRect PlacedInBox(Integer IW, Integer IH, Integer W, Integer H, bool Fit, bool Center) {
  // Both sides are scaled by one ratio and cut to whole pixels. Without Fit the size stays as it
  // is: 100 x 50 centred in 300 x 150 gives the corner 100, 50, and a picture wider than the box
  // gets a negative x, so it overhangs on both sides.
  if (Fit) {
    const double ratio =
        CalcFitRatio(static_cast<float>(IW), static_cast<float>(IH), static_cast<float>(W), static_cast<float>(H));
    IW = static_cast<Integer>(Trunc(IW * ratio));
    IH = static_cast<Integer>(Trunc(IH * ratio));
  }
  const Integer x = Center ? HalfOf(W - IW) : 0, y = Center ? HalfOf(H - IH) : 0;
  return TRect{x, y, x + IW, y + IH};
}

TRect MovedBy(const TRect& Rect, Integer X, Integer Y) {
  return TRect{Rect.Left + X, Rect.Top + Y, Rect.Right + X, Rect.Bottom + Y};
}

}  // namespace

TrpPrinterOutputDevice::TrpPrinterOutputDevice(TComponent* AOwner)
    : TrpPrinterDevice(AOwner), printer_(std::make_unique<TrpPrinter>()) {}

TrpPrinterOutputDevice::~TrpPrinterOutputDevice() = default;

TObject* TrpPrinterOutputDevice::Printer() const { return printer_.get(); }

void TrpPrinterOutputDevice::ApplyPrinterSetup(TrpPrinterSetup* Setup) { printer_->SetPrinterSetup(Setup); }

bool TrpPrinterOutputDevice::GetPrinterSetup(TrpPrinterSetup* Setup) const {
  Setup->Assign(printer_->GetPrinterSetup());
  return true;
}

// The screen pseudo-printer does not count as a printer, and a named printer must also yield a
// device context.
bool TrpPrinterOutputDevice::CanPrint() const {
  return printer_->GetPrinterName() != kScreenPrinterName && printer_->GetDeviceContext() != nullptr;
}

// Set by StartJob and cleared when the job ends or is cancelled.
TCanvas* TrpPrinterOutputDevice::Canvas() const { return canvas_; }

// --- job -----------------------------------------------------------------------------------------

void TrpPrinterOutputDevice::StartJob() {
  // A second start during a job is ignored, so it can't reset the copy counters halfway.
  if (JobRunning()) return;
  TrpPrinterDevice::StartJob();
  UpdateStatus(nullptr);
  printer_->BeginDoc();
  canvas_ = printer_->GetCanvas();
  // Tells StartPage to read the number of collated copies, once for the job.
  firstPageOfJob_ = true;
  // A cancelled job may have left collated copies to print: they belong to that job only.
  copiesRemaining_ = 1;
  sidesThisCopy_ = 0;
}

void TrpPrinterOutputDevice::EndJob() {
  // While collated copies remain, PrintNextCopy asks for the pages again and the document stays
  // open. With three copies the first two calls return here and the third ends the job.
  if (!JobRunning() || !PrintNextCopy()) return;
  printer_->EndDoc();
  canvas_ = nullptr;
  TrpPrinterDevice::EndJob();
}

// A cancelled job's document is dropped, not ended: ended, the pages made so far went to the spooler
// as a finished job (a print cut after its first page printed that page).
void TrpPrinterOutputDevice::CancelJob() {
  printer_->AbortDoc();
  canvas_ = nullptr;
  TrpPrinterDevice::CancelJob();
}

// Answers true when no collated copy is left to print. The last copy returns before the blank side
// is considered, as nothing follows it. Example: on a duplex printer a copy of 5 sides gets a
// blank sixth, so the next copy starts on a fresh sheet.
bool TrpPrinterOutputDevice::PrintNextCopy() {
  if (copiesRemaining_ <= 1) return true;
  --copiesRemaining_;
  // A copy of an odd number of sides would leave the next copy's first page on its last sheet's back.
  if (printer_->GetPrinterSetup()->Duplex() != dpNone && sidesThisCopy_ % 2 == 1) PrintBlankSide();
  // Both counters are settled before the pages are requested, so pages arriving during that call
  // are already counted for the new copy.
  sidesThisCopy_ = 0;
  RequestPages();
  return false;
}

// Goes straight to the printer and not through StartPage, so the blank side is not counted and the
// printer setup stays as it is.
void TrpPrinterOutputDevice::PrintBlankSide() {
  printer_->NewPage();
  printer_->EndPage();
}

void TrpPrinterOutputDevice::ReceivePage(TrpPage* Page) {
  TrpPrinterDevice::ReceivePage(Page);
  if (!JobRunning() || JobCancelled() || !PageWanted()) return;
  UpdateStatus(Page);
  if (DiscardPage()) return;
  const TrpPrinterSetup* setup = printer_->GetPrinterSetup();
  // Collated copies come from repeating the whole run, and delegated ones are not made here, so in
  // both cases a page is printed once. Otherwise the copies follow one another: two copies of two
  // pages come out as 1, 1, 2, 2.
  const Integer copies = setup->Collation() || setup->DelegateCopies() ? 1 : Page->PrinterSetup()->Copies();
  lastPageNo_ = Page->AbsolutePageNo();
  for (Integer copy = 0; copy < copies; ++copy) {
    StartPage(Page);
    DrawPage(Page);
    EndPage(Page);
  }
}

void TrpPrinterOutputDevice::StartPage(TrpPage* Page) {
  // Done for the first page only: the pages come through here again for every further collated
  // copy, and reading the count again would restart it. It has to be read before the page's own
  // setup replaces the printer's below.
  if (firstPageOfJob_) {
    const TrpPrinterSetup* setup = printer_->GetPrinterSetup();
    if (setup->Collation()) copiesRemaining_ = setup->Copies();
    firstPageOfJob_ = false;
  }
  printer_->SetPrinterSetup(Page->PrinterSetup());
  printer_->NewPage();
  Integer left = 0, top = 0, right = 0, bottom = 0;
  printer_->GetPageOffsets(left, top, right, bottom);
  // Stored negated so that CalcDrawRect can simply add them: a left offset of 50 pixels moves
  // position 200 to 150. They are asked for on every page, since each page applies its own setup.
  pageOffsetX_ = -left;
  pageOffsetY_ = -top;
  // Counted for PrintNextCopy, which needs to know whether the copy ended on an odd side.
  ++sidesThisCopy_;
}

void TrpPrinterOutputDevice::EndPage(TrpPage* /*Page*/) { printer_->EndPage(); }

// Builds the progress text and shows it if there is a cancel dialog. A null Page stands for the
// start of the job. Without a publisher the run counts as completed, so the text with the total
// page count is used.
void TrpPrinterOutputDevice::UpdateStatus(TrpPage* Page) {
  auto* dialog = dynamic_cast<TrpCustomCancelDialog*>(CancelDialog());
  const bool completed = Publisher() == nullptr || Publisher()->LastPageSeen();
  std::string text;
  if (Page == nullptr) {
    text = LoadMessageText(2);
  } else if (DiscardPage() && !completed) {
    // A discarded page keeps the text already shown, which makes the comparison below return
    // without touching the dialog.
    if (dialog == nullptr) return;
    text = dialog->PrintProgress();
  } else if (completed) {
    text = FormatMessageText(28, {std::to_string(Page->AbsolutePageNo()), std::to_string(Page->AbsolutePageCount()),
                                  Page->DocumentName(), printer_->GetPrinterName()});
  } else {
    text = FormatMessageText(
        27, {std::to_string(Page->AbsolutePageNo()), Page->DocumentName(), printer_->GetPrinterName()});
  }
  // An unchanged text skips the message processing too.
  if (dialog == nullptr || dialog->PrintProgress() == text) return;
  dialog->SetPrintProgress(text);
  // Lets the dialog repaint and react to clicks while the job keeps this thread busy.
  if (Application != nullptr) Application->ProcessMessages();
}

// --- units ---------------------------------------------------------------------------------------

Integer TrpPrinterOutputDevice::PointsToPixels(float Weight, Integer Axis) const {
  Integer x = 0, y = 0;
  printer_->GetPixelsPerInch(x, y);
  const Integer resolution = Axis == kPrinterAxisVertical ? y : x;
  // A point is 1/72 inch: a weight of 1 at 600 pixels per inch is 8.33, so 8 pixels. A very thin
  // weight can round to 0, which DrawLine raises to 1.
  return static_cast<Integer>(Round(resolution * static_cast<double>(Weight) / 72));
}

Integer TrpPrinterOutputDevice::MMToPixels(Integer Value, Integer Axis) const {
  return static_cast<Integer>(FromMMThousandths(Value, utPrinterPixels, Axis, printer_.get()));
}

Integer TrpPrinterOutputDevice::ScreenToPixels(Integer Pixels, Integer Axis) const {
  return static_cast<Integer>(Trunc(ScreenPixelsToUnits(Pixels, utPrinterPixels, Axis, printer_.get())));
}

void TrpPrinterOutputDevice::CalcDrawRect(TrpDrawCommand* DrawCommand) {
  // The far edges are converted as positions, not as a converted width added to the left. A
  // command at 1000 with width 2000 and its neighbour at 3000 both convert 3000, so their edges
  // meet on the same pixel whatever the rounding.
  const Integer left = DrawCommand->Left(), top = DrawCommand->Top();
  DrawCommand->SetDrawRect(TRect{MMToPixels(left, kPrinterAxisHorizontal) + pageOffsetX_,
                                 MMToPixels(top, kPrinterAxisVertical) + pageOffsetY_,
                                 MMToPixels(left + DrawCommand->Width(), kPrinterAxisHorizontal) + pageOffsetX_,
                                 MMToPixels(top + DrawCommand->Height(), kPrinterAxisVertical) + pageOffsetY_});
}

void TrpPrinterOutputDevice::DrawBorder(TrpDrawCommand* DrawCommand, const TRect& Rect) {
  // The canvas pen may still have the width of the last shape drawn.
  canvas_->Pen()->SetWidth(1);
  TrpBorder::DrawBorder(canvas_, Rect, DrawCommand->Border());
}

// --- drawing -------------------------------------------------------------------------------------

bool TrpPrinterOutputDevice::Draw(TrpDrawCommand* DrawCommand) {
  // Has to come first, as the drawing methods take their position from the stored rectangle. A
  // command of no known kind gets its rectangle too, but is answered with false.
  CalcDrawRect(DrawCommand);
  if (auto* text = dynamic_cast<TrpDrawText*>(DrawCommand)) DrawText(text);
  else if (auto* shape = dynamic_cast<TrpDrawShape*>(DrawCommand)) DrawShape(shape);
  else if (auto* line = dynamic_cast<TrpDrawLine*>(DrawCommand)) DrawLine(line);
  else if (auto* image = dynamic_cast<TrpDrawImage*>(DrawCommand)) DrawImage(image);
  else return false;
  return true;
}

void TrpPrinterOutputDevice::DrawLine(TrpDrawLine* DrawCommand) {
  const TrpLinePositionType position = DrawCommand->LinePosition();
  const bool vertical = position == lpLeft || position == lpRight;
  // Thickness is measured across the line, so a vertical line uses the horizontal resolution. This
  // matters on printers whose two resolutions differ.
  const Integer across = vertical ? kPrinterAxisHorizontal : kPrinterAxisVertical;
  const Integer thickness = std::max(1, PointsToPixels(DrawCommand->Weight(), across));
  canvas_->Pen()->Assign(DrawCommand->Pen());
  // Only the pen's colour and style are wanted: the thickness is built from parallel one-pixel
  // lines below.
  canvas_->Pen()->SetWidth(1);
  // The second stroke of a double line lies two thicknesses in; a hairline's gap is two screen pixels.
  const Integer gap = DrawCommand->Pen()->Width() == 0 ? ScreenToPixels(2, across) : 2 * thickness;
  const Integer strokes = DrawCommand->LineStyle() == lsDouble ? 2 : 1;
  const TRect r = DrawCommand->GetDrawRect();
  // One-pixel lines growing inward from the line's side, stroke by stroke.
  for (Integer stroke = 0; stroke < strokes; ++stroke) {
    for (Integer i = 0; i < thickness; ++i) {
      const Integer in = stroke * gap + i;
      // Bottom and right lines subtract the distance and top and left ones add it, so a thick line
      // stays inside the command's rectangle.
      const TPoint from = position == lpTop      ? TPoint{r.Left, r.Top + in}
                          : position == lpBottom ? TPoint{r.Left, r.Bottom - in}
                          : position == lpLeft   ? TPoint{r.Left + in, r.Top}
                                                 : TPoint{r.Right - in, r.Top};
      canvas_->MoveTo(from.X, from.Y);
      if (vertical) canvas_->LineTo(from.X, r.Bottom);
      else canvas_->LineTo(r.Right, from.Y);
    }
  }
}

void TrpPrinterOutputDevice::DrawShape(TrpDrawShape* DrawCommand) {
  TPen* pen = canvas_->Pen();
  pen->Assign(DrawCommand->Pen());
  canvas_->Brush()->Assign(DrawCommand->Brush());
  // Width 0 means a hairline of one printer pixel. Other widths are screen pixels, converted with
  // the horizontal resolution for all sides of the shape.
  const Integer width =
      DrawCommand->Pen()->Width() == 0 ? 1 : ScreenToPixels(DrawCommand->Pen()->Width(), kPrinterAxisHorizontal);
  pen->SetWidth(width);
  const HDC dc = canvas_->Handle();
  // With a filled shape the gaps in a dashed outline or a hatched brush are painted white. A clear
  // brush leaves the background mode as it is.
  if (canvas_->Brush()->Style() != bsClear) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0xFFFFFF);
  }
  // A wide pen keeps its dashes only as a geometric pen of the pattern's style.
  if (pen->Style() != psSolid && pen->Style() != psClear && width > 1) {
    // Indexed by the pen's style value, so the entries must stay in the order of the style
    // enumeration.
    static constexpr DWORD kDashStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                            PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    const LOGBRUSH solid{BS_SOLID, ColorToRGB(pen->Color()), 0};
    pen->SetHandle(
        ExtCreatePen(PS_GEOMETRIC | (kDashStyles[pen->Style()] & 0x7F), static_cast<DWORD>(width), &solid, 0, nullptr));
  }
  const TRect r = DrawCommand->GetDrawRect();
  switch (DrawCommand->ShapeType()) {
    case stRectangle:
      if (canvas_->Brush()->Style() == bsClear) {
        // A polyline does not close itself, so the first corner is repeated as the fifth point.
        const TPoint outline[] = {
            {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}};
        canvas_->Polyline(outline, 5);
      } else {
        canvas_->Rectangle(r);
      }
      break;
    case stRoundRect:
      // The corner sizes are converted per axis, so the rounding keeps its shape where the
      // resolutions differ.
      canvas_->RoundRect(r.Left, r.Top, r.Right, r.Bottom,
                         MMToPixels(DrawCommand->XCornerRound(), kPrinterAxisHorizontal),
                         MMToPixels(DrawCommand->YCornerRound(), kPrinterAxisVertical));
      break;
    case stEllipse: canvas_->Ellipse(r); break;
    default: break;  // squares and circles arrive as rectangles, round rectangles and ellipses
  }
}

// --- pictures ------------------------------------------------------------------------------------

void TrpPrinterOutputDevice::DrawImage(TrpDrawImage* DrawCommand) {
  if (DrawCommand == nullptr || DrawCommand->Picture() == nullptr) return;
  TGraphic* graphic = DrawCommand->Picture()->Graphic();
  if (graphic == nullptr || graphic->Empty()) return;
  // Chooses the way to the printer. A bitmap is drawn directly only if it is monochrome and
  // DirectDraw is set; a colour bitmap goes through DrawBitmap even with DirectDraw. Other
  // graphics go directly if asked, else as the bitmap the command supplies, and without one
  // through the offscreen canvas of DrawGraphic.
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    if (bitmap->Monochrome() && DrawCommand->DirectDraw()) DrawImageDirect(DrawCommand);
    else DrawBitmap(DrawCommand);
  } else if (DrawCommand->DirectDraw()) {
    DrawImageDirect(DrawCommand);
  } else if (DrawCommand->GetBitmap() != nullptr) {
    DrawBitmap(DrawCommand);
  } else {
    DrawGraphic(DrawCommand);
  }
}

// Answers the picture's rectangle in device pixels and, for an unstretched picture, selects a clip
// region into the canvas. The caller owns that region and must deselect and delete it; Clip is
// null when nothing was selected.
TRect TrpPrinterOutputDevice::PlacePicture(TrpDrawImage* DrawCommand, HRGN& Clip) {
  const TRect r = DrawCommand->GetDrawRect();
  TGraphic* graphic = DrawCommand->Picture()->Graphic();
  // The graphic's pixels count as screen pixels: 96 of them on a 96 dpi screen are one inch, thus
  // 600 pixels on a 600 dpi printer.
  const Integer iw = ScreenToPixels(graphic->Width(), kPrinterAxisHorizontal);
  const Integer ih = ScreenToPixels(graphic->Height(), kPrinterAxisVertical);
  Clip = nullptr;
  // Stretching without keeping the proportions fills the whole box, so neither placement nor
  // clipping is needed.
  if (DrawCommand->Stretch() && !DrawCommand->MaintainAspectRatio()) return r;
  if (!DrawCommand->Stretch()) {
    // At its own size the picture is cut at the box.
    Clip = CreateRectRgn(r.Left, r.Top, r.Right, r.Bottom);
    SelectClipRgn(canvas_->Handle(), Clip);
  }
  return MovedBy(PlacedInBox(iw, ih, r.Right - r.Left, r.Bottom - r.Top, DrawCommand->Stretch(), DrawCommand->Center()),
                 r.Left, r.Top);
}

void TrpPrinterOutputDevice::DrawPlacedPicture(TrpDrawImage* DrawCommand, bool Direct) {
  HRGN clip = nullptr;
  const TRect r = PlacePicture(DrawCommand, clip);
  // SRCAND combines picture and page bit by bit: white leaves what is already printed there, black
  // stays black, so the white parts appear transparent.
  canvas_->SetCopyMode(DrawCommand->Transparent() ? SRCAND : SRCCOPY);
  if (Direct) canvas_->StretchDraw(r, DrawCommand->Picture()->Graphic());
  else if (DrawCommand->Transparent()) PrintGraphic(canvas_, r, DrawCommand->GetBitmap(), SRCCOPY);
  else StretchDrawDIBits(canvas_, r, DrawCommand->GetBitmap(), SRCCOPY);
  // Drawn round the picture and not round the box, and before the clip is removed, so the border
  // of an oversized picture is cut at the box as well.
  if (DrawCommand->Border()->Visible()) DrawBorder(DrawCommand, r);
  if (clip == nullptr) return;
  // Without this reset everything drawn later on the page would still be cut at this picture's
  // box.
  SelectClipRgn(canvas_->Handle(), nullptr);
  DeleteObject(clip);
}

void TrpPrinterOutputDevice::DrawImageDirect(TrpDrawImage* DrawCommand) { DrawPlacedPicture(DrawCommand, true); }

void TrpPrinterOutputDevice::DrawBitmap(TrpDrawImage* DrawCommand) { DrawPlacedPicture(DrawCommand, false); }

void TrpPrinterOutputDevice::DrawGraphic(TrpDrawImage* DrawCommand) {
  TGraphic* graphic = DrawCommand->Picture()->Graphic();
  const Integer iw = ScreenToPixels(graphic->Width(), kPrinterAxisHorizontal);
  const Integer ih = ScreenToPixels(graphic->Height(), kPrinterAxisVertical);
  const TRect device = DrawCommand->GetDrawRect();
  const Integer w = device.Right - device.Left, h = device.Bottom - device.Top;
  const bool stretchOnly = DrawCommand->Stretch() && !DrawCommand->MaintainAspectRatio();
  // Relative to the box's corner, because the offscreen canvas covers just the box. Its w x h size
  // also cuts an oversized picture, so no clip region is used here.
  const TRect picture =
      stretchOnly ? TRect{0, 0, w, h} : PlacedInBox(iw, ih, w, h, DrawCommand->Stretch(), DrawCommand->Center());
  {
    TrpDeviceCompatibleCanvas offscreen(canvas_->Handle(), w, h, nullptr);
    if (dynamic_cast<TBitmap*>(graphic) != nullptr) StretchDrawDIBits(&offscreen, picture, graphic, SRCCOPY);
    else offscreen.StretchDraw(picture, graphic);
    offscreen.CopyToDevice(device, nullptr, DrawCommand->Transparent() ? SRCAND : SRCCOPY);
  }
  // The border goes on the printer's canvas, so the picture's rectangle is moved back to page
  // coordinates: 100, 50 in a box at 500, 300 becomes 600, 350.
  if (DrawCommand->Border()->Visible()) DrawBorder(DrawCommand, MovedBy(picture, device.Left, device.Top));
}
