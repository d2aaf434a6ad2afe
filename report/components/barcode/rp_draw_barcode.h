// TrpDrawBarCode: the draw command of a one-dimensional bar code.  It keeps the symbol's data and
// settings and renders the symbol on any canvas at that canvas's resolution: the patterns (one
// character per device pixel, see rp_barcode_encoders.h) are built anew for each resolution, the
// bars are filled rectangles, one per run of equal pixels.
//
// Lengths: BarWidth in thousandths of a millimetre; SymbolWidth, SymbolHeight and SideMargin in
// device pixels along and across the reading direction (before rotation).  The first drawing
// settles Data (check digits, Code 128's automatic encoding); later ones leave it as it is.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/objects/geometry.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/control_types.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/types/rp_types.h"
#include "report/output/draw_commands/rp_resolution_drawing.h"

class TCanvas;
class TFont;
class TMetafile;
class TrpFont;

class TrpDrawBarCode : public TrpDrawCommand, public IrpResolutionDrawing {
  PR_CLASS(TrpDrawBarCode, TrpDrawCommand)

 public:
  explicit TrpDrawBarCode(TComponent* AOwner);
  ~TrpDrawBarCode() override;
  // The base's, then every published property of another bar code (the font by content).
  void Assign(TPersistent* Source) override;

  // A printer device draws the command with DrawToPrinter, the screen device with DrawToScreen;
  // any other device answers False and draws nothing.
  bool Draw(TrpDevice* Device) override;
  // On the printer device's canvas at the printer's resolution, inside the command's rectangle and
  // its border's lines; then the device draws the border.  No box shows meanwhile.  Always True.
  virtual bool DrawToPrinter(TrpDevice* Device);
  // AsMetafile stretched into the rectangle the screen device gives the command.  Always True.
  virtual bool DrawToScreen(TrpDevice* Device);
  // The command as a picture recorded for the "Screen" pseudo printer (background unless
  // Transparent, the symbol inside the border's lines, the border), owned by the caller.
  std::unique_ptr<TMetafile> AsMetafile();
  // The command whole at Resolution: what AsMetafile records, at Canvas's resolution.
  void DrawAtResolution(TCanvas* Canvas, const TRect& Rect, TPoint Resolution) override;
  // The same with the bars (bearer bars and add-on's too) as rectangles to Modules.
  void DrawWithModuleShapes(TCanvas* Canvas, const TRect& Rect, TPoint Resolution, IrpModuleShapes* Modules) override;

  // Measures the symbol on Printer (a TrpCustomPrinter; the process-wide printer when nil, a
  // screen-resolution bitmap when there is none) and sets Width and Height to its extent
  // (swapped for the vertical orientations), in thousandths of a millimetre.
  void CalcSize(TObject* Printer);
  // Builds the patterns at the canvas's horizontal resolution and lays the symbol out without
  // drawing: SymbolWidth and SymbolHeight are set.
  void MeasureOnCanvas(TCanvas* Canvas);
  // Lays the symbol out at Resolution (horizontal, vertical pixels per inch) with its box's
  // top-left corner at (Left, Top) and, with DoDraw, paints it.  The patterns must have been built
  // at the matching resolution before.
  virtual void DrawBarCode(TCanvas* Canvas, Integer Left, Integer Top, TPoint Resolution, bool DoDraw);
  // The encoders at Resolution pixels per inch along the reading direction.
  void BuildPattern(Integer Resolution);
  void BuildAddOnPattern(Integer Resolution);
  // The resolution the patterns are built at for Resolution: the vertical one for the vertical
  // orientations.
  Integer ReadingResolution(TPoint Resolution) const;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment Value) { alignment_ = Value; }
  const std::string& AddOnCode() const { return addOnCode_; }
  void SetAddOnCode(const std::string& Value) { addOnCode_ = Value; }
  bool AutoEncode() const { return autoEncode_; }
  void SetAutoEncode(bool Value) { autoEncode_ = Value; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool Value) { autoSize_ = Value; }
  bool AutoSizeFont() const { return autoSizeFont_; }
  void SetAutoSizeFont(bool Value) { autoSizeFont_ = Value; }
  TrpBarCodeType BarCodeType() const { return barCodeType_; }
  void SetBarCodeType(TrpBarCodeType Value) { barCodeType_ = Value; }
  TColor BarColor() const { return barColor_; }
  void SetBarColor(TColor Value) { barColor_ = Value; }
  Integer BarWidth() const { return barWidth_; }
  void SetBarWidth(Integer Value) { barWidth_ = Value; }
  bool BearerBars() const { return bearerBars_; }
  void SetBearerBars(bool Value) { bearerBars_ = Value; }
  bool CalcCheckDigit() const { return calcCheckDigit_; }
  void SetCalcCheckDigit(bool Value) { calcCheckDigit_ = Value; }
  bool CodeOK() const { return codeOK_; }
  void SetCodeOK(bool Value) { codeOK_ = Value; }
  TColor Color() const { return color_; }
  void SetColor(TColor Value) { color_ = Value; }
  const std::string& Data() const { return data_; }
  void SetData(const std::string& Value) { data_ = Value; }
  TrpFont* Font() const { return font_.get(); }
  void SetFont(TFont* Value);   // copies; nil is ignored
  TrpBarCodeOrientation Orientation() const { return orientation_; }
  void SetOrientation(TrpBarCodeOrientation Value) { orientation_ = Value; }
  bool PrintHumanReadable() const { return printHumanReadable_; }
  void SetPrintHumanReadable(bool Value) { printHumanReadable_ = Value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value) { transparent_ = Value; }
  float WideBarRatio() const { return wideBarRatio_; }
  void SetWideBarRatio(float Value) { wideBarRatio_ = Value; }

  const std::string& BarPattern() const { return barPattern_; }
  const std::string& AddOnPattern() const { return addOnPattern_; }
  Integer SymbolWidth() const { return symbolWidth_; }
  Integer SymbolHeight() const { return symbolHeight_; }
  Integer SideMargin() const { return sideMargin_; }
  // The text of the fault the last pattern building found (Code 128's messages), empty when none;
  // kept whether or not a box showed it.
  const std::string& FaultMessage() const { return faultMessage_; }
  // True while the command draws on a printer: no message box is shown then.
  bool DrawingToPrinter() const { return drawingToPrinter_; }
  void SetDrawingToPrinter(bool Value) { drawingToPrinter_ = Value; }

 private:
  struct Layout;
  // Work with DrawingToPrinter set (no message box), cleared again also when Work fails.
  void WhileADeviceDraws(const std::function<void()>& Work);
  // Patterns at Resolution, then the symbol drawn with its box's corner at Rect's.
  void DrawInRect(TCanvas* Canvas, const TRect& Rect, TPoint Resolution);
  bool IsVertical() const;
  void ReportError(const std::string& Text) const;
  // The symbol's extent and the canvas font; the bar area's end (pixels from the top).
  Integer LayOut(TCanvas* Canvas, TPoint Resolution, Integer Module);
  void FitFont(TCanvas* Canvas, Integer VerticalResolution, Integer Module);
  void Paint(TCanvas* Canvas, const Layout& Box) const;
  void PaintBars(TCanvas* Canvas, const Layout& Box) const;
  // A UPC/EAN bar from X1 to X2: short under the digit boxes, long elsewhere.
  void PaintUpcEanBar(TCanvas* Canvas, const Layout& Box, Integer X1, Integer X2) const;
  // The spans (from, to: pixels along the symbol) of the boxes UPC/EAN digits print in; none
  // without the readable line or for other types.
  std::vector<std::pair<Integer, Integer>> DigitBoxes(Integer Module) const;
  void PaintText(TCanvas* Canvas, const Layout& Box) const;
  void PaintAddOn(TCanvas* Canvas, const Layout& Box) const;

  TAlignment alignment_ = taLeftJustify;
  std::string addOnCode_;
  bool autoEncode_ = false;
  bool autoSize_ = true;
  bool autoSizeFont_ = true;
  TrpBarCodeType barCodeType_ = bcCode39;
  TColor barColor_ = 0;
  Integer barWidth_ = 0;
  bool bearerBars_ = false;
  bool calcCheckDigit_ = true;
  bool codeOK_ = true;
  TColor color_ = 0xFFFFFF;
  std::string data_;
  std::unique_ptr<TrpFont> font_;
  TrpBarCodeOrientation orientation_ = orLeftToRight;
  bool printHumanReadable_ = true;
  bool transparent_ = false;
  float wideBarRatio_ = 3;

  std::string barPattern_;
  std::string addOnPattern_;
  Integer symbolWidth_ = 0;
  Integer symbolHeight_ = 0;
  Integer sideMargin_ = 0;
  Integer frameClearance_ = 0;   // pixels kept light between a visible frame and the symbol
  std::string faultMessage_;
  bool drawingToPrinter_ = false;
  // Set while DrawWithModuleShapes draws.
  IrpModuleShapes* moduleShapes_ = nullptr;
};
