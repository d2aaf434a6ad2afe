/*
 * Turns drawing on a printer device context into a PDF and hands it to the spooler. The exported
 * calls look up the HDC and forward to its PrinterContext. A document runs StartDoc, then
 * StartPage and EndPage for each sheet, then EndDoc or Abort. Drawing lands on a white bitmap;
 * EndPage puts its text and ink on the cairo surface, cairo streams PDF bytes into document_, and
 * EndDoc moves those into the job. A page is open only while pdf_ is set.
 */
#include "platform/shims/printing/print_context.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/gdi/raster/bitmap_object.h"
#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/device_contexts/region_data.h"
#include "platform/gdi/text/text_capture.h"
#include "platform/shims/printing/print_text_layer.h"

namespace {

// Both texts are per thread. The error stays until a later EndDoc fails to write or submit its
// document.
thread_local std::string LastPrintError;
thread_local std::string LastPrintHeldNote;

constexpr double kPointsPerInch = 72.0;
constexpr gdi::Pixel kPrintWhite = 0xFFFFFF;

// The printable size is the sheet less both margins: 4961 pixels across with offsets of 100 on
// each side gives a horzRes of 4761. Margins wider than the sheet give 0, not a negative size.
gdi::DeviceCaps CapsOfPage(const TPrinterPage& Page) {
  gdi::DeviceCaps Caps;
  Caps.technology = DT_RASPRINTER;
  Caps.bitsPixel = 32;
  Caps.logPixelsX = Page.DpiX;
  Caps.logPixelsY = Page.DpiY;
  Caps.physicalWidth = Page.PhysicalWidth;
  Caps.physicalHeight = Page.PhysicalHeight;
  Caps.physicalOffsetX = Page.OffsetLeft;
  Caps.physicalOffsetY = Page.OffsetTop;
  Caps.horzRes = std::max(0, Page.PhysicalWidth - Page.OffsetLeft - Page.OffsetRight);
  Caps.vertRes = std::max(0, Page.PhysicalHeight - Page.OffsetTop - Page.OffsetBottom);
  return Caps;
}

// Closure is the context's document_, so that string must outlive the cairo surface that writes to
// it.
cairo_status_t AppendPdfBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
  static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
  return CAIRO_STATUS_SUCCESS;
}

// The smallest rectangle holding every pixel that is not white; empty for a blank page.
TRect InkBounds(const gdi::PixelSurface& Surface) {
  // The bounds start inverted, so the first inked row sets all four sides and a blank page ends
  // with Right not above Left. Right and Bottom are exclusive: ink in columns 10 to 19 gives 10
  // and 20.
  TRect Bounds{Surface.Width(), Surface.Height(), 0, 0};
  for (int Y = 0; Y < Surface.Height(); ++Y) {
    const gdi::Pixel* Row = Surface.Row32(Y);
    int First = 0;
    while (First < Surface.Width() && (Row[First] & 0xFFFFFF) == kPrintWhite) ++First;
    if (First == Surface.Width()) continue;
    // Row[First] is known to be ink, so the scan from the right stops there at the latest and
    // needs no bound check.
    int Last = Surface.Width() - 1;
    while ((Row[Last] & 0xFFFFFF) == kPrintWhite) --Last;
    Bounds.Left = std::min(Bounds.Left, First);
    Bounds.Right = std::max(Bounds.Right, Last + 1);
    Bounds.Top = std::min(Bounds.Top, Y);
    Bounds.Bottom = Y + 1;
  }
  return Bounds.Right > Bounds.Left ? Bounds : TRect{};
}

// Owns the page bitmap paper_ and the cairo surface pdf_; DropPage and DropDocument are where they
// are freed.
class PrinterContext : public gdi::DeviceContext {
 public:
  // The base class starts with empty caps because the page is computed only in the body, from
  // members that must be initialised first.
  PrinterContext(const TPrintDestination& Destination, const TDevMode& DevMode, bool Information)
      : DeviceContext(Information ? Type::Display : Type::Surface, gdi::DeviceCaps{}),
        destination_(Destination),
        information_(Information) {
    TakeDevMode(DevMode);
  }
  ~PrinterContext() override {
    DropPage();
    DropDocument();
  }

  // page_ and the caps are derived from the device mode, so a new mode has to come through here to
  // keep the three in step.
  void TakeDevMode(const TDevMode& DevMode) {
    devMode_ = DevMode;
    page_ = PrinterPageOf(destination_, devMode_);
    SetCaps(CapsOfPage(page_));
  }

  int StartDoc(const std::string& Name) {
    // An information context gets no pdf_, and so the page calls, EndDoc and Abort refuse it as
    // well.
    if (information_ || pdf_ != nullptr) return SP_ERROR;
    title_ = Name;
    document_.clear();
    pagesStarted_ = 0;
    // EndPage sets the size again for each page. On failure cairo answers an error surface, not
    // null, hence the status check and the ordinary cleanup.
    pdf_ = cairo_pdf_surface_create_for_stream(AppendPdfBytes, &document_, PagePointsWide(), PagePointsHigh());
    if (cairo_surface_status(pdf_) != CAIRO_STATUS_SUCCESS) {
      DropDocument();
      return SP_ERROR;
    }
    return 1;
  }

  int StartPage() {
    if (pdf_ == nullptr || pageOpen_) return SP_ERROR;
    gdi::BitmapObject* Bitmap = PaperOfPageSize();
    if (Bitmap == nullptr) return SP_ERROR;
    // Printable is in pixels of the whole sheet. With a left offset of 100, device x = 0 falls on
    // paper column 100.
    const TRect Printable{page_.OffsetLeft, page_.OffsetTop, page_.PhysicalWidth - page_.OffsetRight,
                          page_.PhysicalHeight - page_.OffsetBottom};
    SetSurface(Bitmap, {page_.OffsetLeft, page_.OffsetTop}, gdi::RegionData(Printable));
    // The page's text is kept while it is open (only then: text output elsewhere skips the listeners).
    gdi::SetTextCapture(*this, &text_);
    pageOpen_ = true;
    ++pagesStarted_;
    return 1;
  }

  int EndPage() {
    if (!pageOpen_) return SP_ERROR;
    gdi::PixelSurface& Surface = gdi::FindObject<gdi::BitmapObject>(paper_)->Surface();
    // cairo needs a page's size before anything is drawn on that page, so this precedes the text
    // and the ink.
    cairo_pdf_surface_set_size(pdf_, PagePointsWide(), PagePointsHigh());
    const TRect Ink = InkBounds(Surface);
    // The page's text goes under its ink: white on the paper, covered where the ink is.
    WriteText();
    // The page's pixels stay as they are until the page is written, then whiten again.
    cairo_surface_t* Image = PaintInk(Surface, Ink);
    cairo_surface_show_page(pdf_);
    // A colour image reads the bitmap's own memory, so it is released after the page is shown and
    // before the pixels are overwritten.
    if (Image != nullptr) cairo_surface_destroy(Image);
    // Whitening just the ink's rectangle makes the kept bitmap blank again without touching the
    // whole sheet. A blank page has an empty Ink and skips the loop.
    for (int Y = Ink.Top; Y < Ink.Bottom; ++Y)
      std::memset(Surface.Row32(Y) + Ink.Left, 0xFF, std::size_t(Ink.Right - Ink.Left) * 4);
    SetSurface(nullptr, {}, std::nullopt);
    gdi::SetTextCapture(*this, nullptr);
    pageOpen_ = false;
    return cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
  }

  int EndDoc() {
    if (pdf_ == nullptr) return SP_ERROR;
    // A page the caller left open is completed and counts as part of the document.
    if (pageOpen_) EndPage();
    // Finishing makes cairo write the rest of the PDF, so document_ is complete only after this
    // call.
    cairo_surface_finish(pdf_);
    const bool Written = cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
    DropDocument();
    // A document without pages reaches no printer (the PDF would hold one blank sheet).
    if (Written && pagesStarted_ == 0) return 1;
    if (!Written) {
      LastPrintError = "The document could not be written.";
      return SP_ERROR;
    }
    TPrintSpooler* Spooler = GetPrintSpooler();
    // The options follow the device mode in force now, not the one at StartDoc. Moving document_
    // avoids copying the PDF; the clear below gives the moved-from string a known state.
    TPrintJob Job{destination_.Name, title_, std::move(document_), PrintJobOptionsOf(destination_, devMode_)};
    document_.clear();
    std::string Message;
    if (Spooler == nullptr) Message = "No print spooler.";
    if (Spooler == nullptr || !Spooler->SubmitJob(Job, Message)) {
      LastPrintError = Message;
      return SP_ERROR;
    }
    // A stopped queue takes the job and holds it: the print is done, but nothing comes out yet.
    LastPrintHeldNote = Spooler->HeldJobNote();
    return 1;
  }

  int Abort() {
    if (pdf_ == nullptr) return SP_ERROR;
    // PDF bytes already written stay in document_ unread until the next StartDoc clears them.
    DropPage();
    DropDocument();
    return 1;
  }

 private:
  // PDF sizes are in points: 4961 pixels at 600 dpi are 4961 * 72 / 600 = 595.32 points.
  double PagePointsWide() const { return page_.PhysicalWidth * kPointsPerInch / page_.DpiX; }
  double PagePointsHigh() const { return page_.PhysicalHeight * kPointsPerInch / page_.DpiY; }

  // A white page of the paper's size: the one kept from the last page while the size stays.
  gdi::BitmapObject* PaperOfPageSize() {
    gdi::BitmapObject* Bitmap = gdi::FindObject<gdi::BitmapObject>(paper_);
    if (Bitmap != nullptr && Bitmap->Width() == page_.PhysicalWidth && Bitmap->Height() == page_.PhysicalHeight)
      return Bitmap;
    // The old bitmap goes before the new one is made, so two sheets are not held at once: 4961 x
    // 7016 pixels of four bytes take about 139 MB.
    DropPage();
    paper_ = gdi::NewBitmap(page_.PhysicalWidth, page_.PhysicalHeight, 32, false, true);
    Bitmap = gdi::FindObject<gdi::BitmapObject>(paper_);
    if (Bitmap == nullptr) return nullptr;
    std::memset(Bitmap->Surface().Bits(), 0xFF, Bitmap->Surface().ByteSize());
    return Bitmap;
  }

  void WriteText() {
    cairo_t* Cr = cairo_create(pdf_);
    // After this scale one unit is one printer pixel: at 600 dpi, 600 units cover 72 points.
    cairo_scale(Cr, kPointsPerInch / page_.DpiX, kPointsPerInch / page_.DpiY);
    text_.Draw(Cr);
    cairo_destroy(Cr);
  }

  // Black-and-white and grey ink goes into the PDF as a 1-bit or 8-bit mask painted black (a
  // fraction of the bytes of a colour image, and so of the time spent compressing it); any other
  // ink as an opaque colour image read in place from the page (the top byte, which GDI leaves as
  // it likes, ignored).  Answers the surface to free after the page is written.
  cairo_surface_t* PaintInk(gdi::PixelSurface& Surface, const TRect& Ink) {
    if (Ink.Right <= Ink.Left) return nullptr;
    const int W = Ink.Right - Ink.Left, H = Ink.Bottom - Ink.Top;
    const InkKind Kind = KindOfInk(Surface, Ink);
    cairo_surface_t* Image = nullptr;
    if (Kind == InkKind::Colour) {
      unsigned char* First = reinterpret_cast<unsigned char*>(Surface.Row32(Ink.Top) + Ink.Left);
      Image = cairo_image_surface_create_for_data(First, CAIRO_FORMAT_RGB24, W, H, Surface.Stride());
    } else {
      Image = InkMask(Surface, Ink, Kind == InkKind::BlackAndWhite ? CAIRO_FORMAT_A1 : CAIRO_FORMAT_A8);
    }
    cairo_t* Cr = cairo_create(pdf_);
    cairo_scale(Cr, kPointsPerInch / page_.DpiX, kPointsPerInch / page_.DpiY);
    if (Kind == InkKind::Colour) {
      cairo_set_source_surface(Cr, Image, Ink.Left, Ink.Top);
      // Nearest filtering asks for the printer pixels as they are, without smoothing between
      // neighbours.
      cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_NEAREST);
      cairo_paint(Cr);
    } else {
      cairo_set_source_rgb(Cr, 0, 0, 0);
      cairo_pattern_t* Mask = cairo_pattern_create_for_surface(Image);
      cairo_pattern_set_filter(Mask, CAIRO_FILTER_NEAREST);
      // The mask's own origin is the ink's corner, so the drawing moves there; the colour branch
      // gives the same offset with its source.
      cairo_translate(Cr, Ink.Left, Ink.Top);
      cairo_mask(Cr, Mask);
      cairo_pattern_destroy(Mask);
    }
    cairo_destroy(Cr);
    return Image;
  }

  enum class InkKind { BlackAndWhite, Grey, Colour };

  // One coloured pixel settles the answer at once, while grey must wait for the rest of the scan.
  // 0x808080 has three equal bytes and is grey; 0x800000 is colour.
  static InkKind KindOfInk(const gdi::PixelSurface& Surface, const TRect& Ink) {
    InkKind Kind = InkKind::BlackAndWhite;
    for (int Y = Ink.Top; Y < Ink.Bottom; ++Y) {
      const gdi::Pixel* Row = Surface.Row32(Y);
      for (int X = Ink.Left; X < Ink.Right; ++X) {
        const gdi::Pixel P = Row[X] & 0xFFFFFF;
        if (P == 0 || P == kPrintWhite) continue;
        const gdi::Pixel B = P & 0xFF;
        if (((P >> 8) & 0xFF) != B || (P >> 16) != B) return InkKind::Colour;
        Kind = InkKind::Grey;
      }
    }
    return Kind;
  }

  // The ink's darkness as a mask: A1 sets a bit for black, A8 holds 255 - grey.
  static cairo_surface_t* InkMask(const gdi::PixelSurface& Surface, const TRect& Ink, cairo_format_t Format) {
    const int W = Ink.Right - Ink.Left, H = Ink.Bottom - Ink.Top;
    // cairo hands out new image surfaces zeroed, which the A1 branch relies on, as it only ever
    // sets bits.
    cairo_surface_t* Mask = cairo_image_surface_create(Format, W, H);
    unsigned char* Bits = cairo_image_surface_get_data(Mask);
    const int Stride = cairo_image_surface_get_stride(Mask);
    for (int Y = 0; Y < H; ++Y) {
      const gdi::Pixel* Row = Surface.Row32(Ink.Top + Y) + Ink.Left;
      unsigned char* Out = Bits + std::ptrdiff_t(Y) * Stride;
      if (Format == CAIRO_FORMAT_A8) {
        // Grey 64 becomes a mask of 191, and black painted through it on white paper gives 64
        // back.
        for (int X = 0; X < W; ++X) Out[X] = static_cast<unsigned char>(255 - (Row[X] & 0xFF));
        continue;
      }
      auto* Words = reinterpret_cast<std::uint32_t*>(Out);  // A1: bit X % 32 of word X / 32, native order
      for (int X = 0; X < W; ++X) {
        if ((Row[X] & 0xFFFFFF) == 0) Words[X >> 5] |= std::uint32_t{1} << (X & 31);
      }
    }
    // The bits were written behind cairo's back, so it has to be told before the surface is used.
    cairo_surface_mark_dirty(Mask);
    return Mask;
  }

  // Capture and surface are detached before the bitmap is deleted, so that the context keeps no
  // reference to it. Works with no page open too.
  void DropPage() {
    gdi::SetTextCapture(*this, nullptr);
    text_.Clear();
    if (pageOpen_) SetSurface(nullptr, {}, std::nullopt);
    pageOpen_ = false;
    if (paper_ != nullptr) DeleteObject(paper_);
    paper_ = nullptr;
  }

  // Destroying an unfinished surface makes cairo finish it, which still appends to document_; the
  // destructor body therefore calls this while the members are alive.
  void DropDocument() {
    if (pdf_ != nullptr) cairo_surface_destroy(pdf_);
    pdf_ = nullptr;
  }

  TPrintDestination destination_;
  TDevMode devMode_;
  TPrinterPage page_;
  bool information_;
  std::string title_;
  std::string document_;
  cairo_surface_t* pdf_ = nullptr;
  HBITMAP paper_ = nullptr;
  bool pageOpen_ = false;
  int pagesStarted_ = 0;   // of the open document
  PrintTextLayer text_;    // the open page's text
};

// Null for an unknown handle and for a device context of another kind.
PrinterContext* FindPrinterContext(HDC Dc) { return dynamic_cast<PrinterContext*>(gdi::FindDC(Dc)); }

HDC CreatePrinterContext(const std::string& Device, const TDevMode* DevMode, bool Information) {
  HPRINTER Printer = OpenPrinterA(Device);
  if (Printer == nullptr) return nullptr;
  TDevMode Mode;
  DocumentPropertiesA(nullptr, Printer, Device, &Mode, DevMode, DevMode ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER);
  // The context gets its own copy of the destination, so the printer connection can be closed
  // straight away.
  TPrintDestination Destination = Printer->Destination;
  ClosePrinter(Printer);
  return gdi::AddObject<HDC>(std::make_unique<PrinterContext>(Destination, Mode, Information));
}

}  // namespace

HDC CreatePrinterIC(const std::string& Device, const TDevMode* DevMode) {
  return CreatePrinterContext(Device, DevMode, true);
}

HDC CreatePrinterDC(const std::string& Device, const TDevMode* DevMode) {
  return CreatePrinterContext(Device, DevMode, false);
}

int StartDocA(HDC Dc, const std::string& DocumentName) {
  // Cleared before the handle is checked, so even a refused StartDocA drops the previous job's
  // note.
  LastPrintHeldNote.clear();
  PrinterContext* Context = FindPrinterContext(Dc);
  return Context ? Context->StartDoc(DocumentName) : SP_ERROR;
}

int StartPage(HDC Dc) {
  PrinterContext* Context = FindPrinterContext(Dc);
  return Context ? Context->StartPage() : SP_ERROR;
}

int EndPage(HDC Dc) {
  PrinterContext* Context = FindPrinterContext(Dc);
  return Context ? Context->EndPage() : SP_ERROR;
}

int EndDoc(HDC Dc) {
  PrinterContext* Context = FindPrinterContext(Dc);
  return Context ? Context->EndDoc() : SP_ERROR;
}

int AbortDoc(HDC Dc) {
  PrinterContext* Context = FindPrinterContext(Dc);
  return Context ? Context->Abort() : SP_ERROR;
}

HDC ResetDCA(HDC Dc, const TDevMode* DevMode) {
  PrinterContext* Context = FindPrinterContext(Dc);
  if (Context == nullptr || DevMode == nullptr) return nullptr;
  Context->TakeDevMode(*DevMode);
  return Dc;
}

std::string LastPrintErrorMessage() { return LastPrintError; }

std::string LastPrintHeldJobNote() { return LastPrintHeldNote; }
