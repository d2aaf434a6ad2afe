// TrpPrinterOutputDevice: the printer device ("Printer").  It runs one printer document per job on
// its own TrpPrinter, applies each page's printer setup before the page, and draws every draw
// command of a page on the printer's canvas in printer pixels, relative to the printable area.
//
// Copies: with Collation the whole request is printed Copies times, the publisher asked again for
// each further copy when the job would end; without Collation or DelegateCopies each page is
// printed Copies times in a row; with DelegateCopies alone the driver makes them.  Between duplex
// copies a blank side follows a copy of an odd number of printed sides, so that every copy starts
// on a sheet of its own; none follows the last copy.
//
// Point weights (lines, borders) become Round(resolution x weight / 72) pixels, halves to even:
// the horizontal resolution for vertical strokes, the vertical one for horizontal strokes.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/objects/geometry.h"
#include "report/core/producer/rp_output_devices.h"

class TCanvas;
class TrpDrawCommand;
class TrpDrawImage;
class TrpDrawLine;
class TrpDrawShape;
class TrpDrawText;
class TrpPage;
class TrpPrinter;
class TrpPrinterCanvas;

class TrpPrinterOutputDevice : public TrpPrinterDevice {
  PR_CLASS(TrpPrinterOutputDevice, TrpPrinterDevice)

 public:
  explicit TrpPrinterOutputDevice(TComponent* AOwner);
  ~TrpPrinterOutputDevice() override;

  TObject* Printer() const override;
  void ApplyPrinterSetup(TrpPrinterSetup* Setup) override;
  bool GetPrinterSetup(TrpPrinterSetup* Setup) const override;
  bool CanPrint() const override;

  void StartJob() override;
  // Ends the document once the last collated copy is printed.
  void EndJob() override;
  // Drops the document: nothing of the job reaches the spooler.
  void CancelJob() override;
  void ReceivePage(TrpPage* Page) override;
  // Texts, shapes, lines and images; any other command answers False and is not drawn.
  bool Draw(TrpDrawCommand* DrawCommand) override;

  // The command's device rectangle (its DrawRect) in printer pixels of the printable area.
  void CalcDrawRect(TrpDrawCommand* DrawCommand) override;
  // The command's border around Rect, sides growing inward.
  void DrawBorder(TrpDrawCommand* DrawCommand, const TRect& Rect) override;
  // The printer's canvas while a job runs, else nil.
  TCanvas* Canvas() const override;

  // False while collated copies remain: the next copy has been asked for, the job goes on.
  virtual bool PrintNextCopy();
  virtual void DrawShape(TrpDrawShape* DrawCommand);
  virtual void DrawLine(TrpDrawLine* DrawCommand);
  virtual void DrawImage(TrpDrawImage* DrawCommand);
  virtual void DrawText(TrpDrawText* DrawCommand);
  virtual void DrawBitmap(TrpDrawImage* DrawCommand);
  // Metafiles: drawn off-screen at the box's size, then copied onto the page.
  virtual void DrawGraphic(TrpDrawImage* DrawCommand);
  // The graphic stretched onto the page with the canvas's copy mode (SRCAND when transparent).
  virtual void DrawImageDirect(TrpDrawImage* DrawCommand);

  Integer CopiesRemaining() const { return copiesRemaining_; }
  Integer LastPageNo() const { return lastPageNo_; }
  TrpPrinter* OwnPrinter() const { return printer_.get(); }

 protected:
  // The cancel dialog's progress text for Page (nil: before the first page).
  void UpdateStatus(TrpPage* Page);

 private:
  void StartPage(TrpPage* Page);
  void EndPage(TrpPage* Page);
  void PrintBlankSide();
  void DrawPlainText(TrpDrawText* DrawCommand);
  void DrawRotatedText(TrpDrawText* DrawCommand);
  // The picture's rectangle on the page for DrawImageDirect and DrawBitmap; clips the canvas to
  // the box when the picture keeps its natural size (Clip: the region selected, else nil).
  TRect PlacePicture(TrpDrawImage* DrawCommand, HRGN& Clip);
  void DrawPlacedPicture(TrpDrawImage* DrawCommand, bool Direct);
  Integer PointsToPixels(float Weight, Integer Axis) const;
  Integer MMToPixels(Integer Value, Integer Axis) const;
  Integer ScreenToPixels(Integer Pixels, Integer Axis) const;

  TrpPrinterCanvas* canvas_ = nullptr;
  Integer copiesRemaining_ = 1;
  Integer lastPageNo_ = 0;
  Integer sidesThisCopy_ = 0;
  bool firstPageOfJob_ = true;
  Integer pageOffsetX_ = 0;
  Integer pageOffsetY_ = 0;
  std::unique_ptr<TrpPrinter> printer_;
};
