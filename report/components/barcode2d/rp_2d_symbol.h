// TrpStCustom2DBarcode: the common base of the two-dimensional symbols (PDF417, MaxiCode).
//
// A graphic control that needs no parent or window: it keeps the symbol's settings, lays out the
// symbol and its caption inside its bounds and renders both into its own bitmap; painting copies
// that bitmap.  The report renders a symbol by creating one off-screen, setting its properties
// and painting it onto a device context at the device's resolution (PaintToCanvas / PaintToDC).
//
// All lengths are pixels of the bitmap: screen pixels, unless a rendering at another resolution
// scales them (RenderToResolution).
//
// A property write that the symbol refuses raises E2DBarcodeError after putting the old value
// back and encoding again with it, so a refused write leaves the control as it was.  Encoding runs
// at the write; the layout and the picture when the bitmap is next asked for or painted.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_types.h"
#include "platform/ui/controls/graphic_control.h"
#include "report/core/types/rp_exceptions.h"

class IrpModuleShapes;

PR_DECLARE_EXCEPTION(E2DBarcodeError, EDuvudiDuzoderError);

// The report messages that carry E2DBarcodeError's texts (message N of the program's table).
enum T2DBarcodeMessage : Integer {
  msg2DBarHeightBelowOne = 2001,  // "Bar Height cannot be less than one"
  msg2DBarHeightToWidthBelowOne,  // "BarHeightToWidth cannot be less than one"
  msg2DBarWidthBelowOne,          // "Bar Width cannot be less than one"
  msg2DInvalidColumns,            // "Invalid Number of columns"
  msg2DInvalidRows,               // "Invalid number of rows"
  msg2DInvalidPostalCode,         // "Invalid Postal Code"
  msg2DInvalidQuietZone,          // "Invalid Quiet Zone"
  msg2DCodeTooLarge,              // "Code too large for barcode"
  msg2DGliOutOfRange,             // "GLI value out of range"
  msg2DInvalidCodeword,           // "Invalid Codeword"
  msg2DBarHeightOrRatioRequired,  // "Either BarHeight or BarHeightToWidth is required"
  msg2DHorizontalSizeRequired,    // "Horizontal size needs to be specified"
  msg2DVerticalSizeRequired,      // "Vertical size needs to be specified"
};

[[noreturn]] void Raise2DBarcodeError(T2DBarcodeMessage Message);

class TrpStCustom2DBarcode : public TGraphicControl {
  PR_CLASS(TrpStCustom2DBarcode, TGraphicControl)

 public:
  explicit TrpStCustom2DBarcode(TComponent* AOwner);
  ~TrpStCustom2DBarcode() override;

  std::string Code() const { return code_; }
  void SetCode(const std::string& Value);
  Integer BarWidth() const { return barWidth_; }
  virtual void SetBarWidth(Integer Value);
  Integer BarHeight() const { return barHeight_; }
  virtual void SetBarHeight(Integer Value);
  Integer BarHeightToWidth() const { return barHeightToWidth_; }
  virtual void SetBarHeightToWidth(Integer Value);
  bool RelativeBarHeight() const { return relativeBarHeight_; }
  virtual void SetRelativeBarHeight(bool Value);
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor Value);
  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  bool ExtendedSyntax() const { return extendedSyntax_; }
  void SetExtendedSyntax(bool Value);
  Integer QuietZone() const { return quietZone_; }
  void SetQuietZone(Integer Value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value);
  TTextLayout CaptionLayout() const { return captionLayout_; }
  void SetCaptionLayout(TTextLayout Value);
  // The rendered picture at the control's size; writing copies a picture into it.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value);
  std::string Version() const { return "4.03"; }
  void SetVersion(const std::string&) {}
  Integer BarCodeHeight() { return CalcBarCodeHeight(Height()); }
  Integer BarCodeWidth() { return CalcBarCodeWidth(Width()); }

  // Left, top, right, bottom of the symbol inside the bitmap, as the last layout (Bitmap, Paint,
  // a rendering) set them.
  TRect DrawingRect() const { return drawingRect_; }

  // Renders the symbol and its caption into the bitmap at A × B pixels.
  void GenerateBarcodeBitmap(Integer A, Integer B);
  // Renders at the resolution of Canvas's device and copies the picture there, top-left at Point.
  void PaintToCanvas(TCanvas* Canvas, TPoint Point);
  void PaintToDC(HDC DC, TPoint Point);
  void PaintToDCSize(HDC DC, TPoint Point, Integer VerticalDPI, Integer HorizontalDPI);
  // The logical pixels per inch of the bitmap's canvas (the screen's).
  void GetCurrentResolution(Integer& Horizontal, Integer& Vertical);

  virtual Integer CalcBarCodeWidth(Integer AvailableWidth) = 0;
  virtual Integer CalcBarCodeHeight(Integer AvailableHeight) = 0;
  // Renders the symbol for a device of the given resolution into Target (Height and Width: the
  // picture's size).  The settings measured in pixels are scaled by the device's resolution over
  // the screen's for the rendering and restored after it, also on failure.
  virtual void RenderToResolution(TBitmap* Target, Integer HorizontalDPI, Integer& Height, Integer& Width,
                                  Integer VerticalDPI);

  // While Modules is set, painting hands the dark modules to it (moved by Offset, where the
  // symbol's picture is painted) instead of putting them into the picture.
  void SetModuleShapes(IrpModuleShapes* Modules, TPoint Offset);

  void Dispatch(TMessage& Message) override;
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;

 protected:
  virtual void DrawBarcode() = 0;
  virtual void GenerateCodewords() = 0;
  void Paint() override;

  // The canvas DrawBarcode paints on (the bitmap's).
  TCanvas* BitmapCanvas() { return bitmap_->Canvas(); }
  // A dark module in Color(): on the bitmap's canvas (its brush and pen already Color()), or as a
  // shape when module shapes are set.
  void FillModule(const TRect& Rect);
  void FillModulePolygon(const TPoint* Points, Integer Count);
  void FillModuleEllipse(const TRect& Box);
  // A ring PenWidth wide in Color() round an ellipse filled with BackgroundColor() (the canvas's
  // pen width is left at 1 after it).
  void ModuleRing(const TRect& Box, Integer PenWidth);

  // The write protocol of every property: nothing when unchanged; else store, encode again when
  // Encodes, mark the picture for a new layout; on an E2DBarcodeError put the old value back, redo
  // the work with it (ignoring a second E2DBarcodeError) and raise the first error again.
  template <class T>
  void WriteProperty(T& Field, const T& Value, bool Encodes) {
    if (Field == Value) return;
    T previous = Field;
    Field = Value;
    try {
      Rebuild(Encodes);
    } catch (const E2DBarcodeError&) {
      Field = previous;
      RebuildQuietly(Encodes);
      throw;
    }
  }
  void Rebuild(bool Encodes);
  void RebuildQuietly(bool Encodes);
  // Runs before a property write lays the symbol out again (module sizes that follow settings).
  virtual void BeforeLayout() {}

  // Renders at the resolution given (the settings in pixels scaled for it) into the symbol's bitmap,
  // hands the picture to Use, and puts the settings back, also on failure.
  void RenderAtResolution(Integer HorizontalDPI, Integer VerticalDPI, const std::function<void(TBitmap* Picture)>& Use);

  // Hooks of RenderToResolution for the settings a symbol keeps in pixels beyond BarWidth and
  // BarHeight: scale them by X and Y for a device of HorizontalDPI × VerticalDPI, and put them back.
  virtual void ScaleForResolution(double X, double Y, Integer HorizontalDPI, Integer VerticalDPI);
  virtual void RestoreScreenResolution() {}

  Integer barWidth_ = 2;
  Integer barHeight_ = 8;
  Integer barHeightToWidth_ = 0;
  bool relativeBarHeight_ = false;

 private:
  std::string code_;
  TColor backgroundColor_ = 0xFFFFFF;
  std::string caption_;
  bool extendedSyntax_ = true;
  Integer quietZone_ = 8;
  TAlignment alignment_ = taCenter;
  TTextLayout captionLayout_ = tlBottom;
  TRect drawingRect_{};
  std::unique_ptr<TBitmap> bitmap_;
  // Set until the first layout, by every property write and resize, and by a rendering at another
  // resolution: the bitmap is generated again when next asked for (painting generates it anyway).
  bool bitmapStale_ = true;
  // Pixels per inch of the caption font while rendering for a device (0: the screen's).
  Integer renderFontPixelsPerInch_ = 0;
  // Set by SetModuleShapes; a module's place there is its place on the bitmap moved by the offset.
  IrpModuleShapes* moduleShapes_ = nullptr;
  TPoint moduleOffset_{};
  TRect MovedModuleBox(const TRect& Box) const;
};
